#pragma once

#include "core/User.h"
#include "filetrans/PendingUploads.h"

#include <QEnableSharedFromThis>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class FileTransService;
class QTimer;
struct FileTaskRecord;

// The document-translation controller: file checks, upload queue, task polling, history,
// removal and download. Owned by Dispatch through a shared pointer; hands out weak references.
class FileTransCtrl : public QObject, public QEnableSharedFromThis<FileTransCtrl>
{
    Q_OBJECT
public:
    // Poll states of a task id.
    enum PollState { Waiting = 0, InFlight = 1, First = 2 };
    static constexpr int QuickPollMs = 1000;
    static constexpr int SlowPollMs = 10000;
    static constexpr int ChecksPerTick = 3;
    // Reads of the list after the first, and the wait before the second (doubled each time),
    // while no list has told the task of an upload whose answer was lost.
    static constexpr int ReadBackTries = 3;
    static constexpr int ReadBackMs = 1000;

    explicit FileTransCtrl(QObject* parent = nullptr);
    ~FileTransCtrl() override;

    void init();
    void translation(const QString& path, const QString& sourceLang, const QString& targetLang, const QString& domain);
    void transWithBrowser(const QString& sourceLang, const QString& targetLang);
    void removeTransHistory(const QVariantMap& task);
    // Sends a document whose upload failed once more; its row makes way for the new attempt.
    void retryUpload(const QString& fileId);
    void downloadTransHistory(const QString& fileId);
    void loadSupportLang(bool force);

    // True when the language table refuses the pair for the feature.
    bool checkLangSupport(const QString& feature, const QString& sourceLang, const QString& targetLang) const;
    void translateNext();

    void updateTransList();
    void startCheckRuntime(bool quick);
    void stopCheckRuntime();
    void checkTransProcess();

    // For the tests: the ids being polled with their states, and the timer's interval (0: off).
    QMap<QString, int> pollSnapshot();
    int pollInterval() const;
    const QString& nameFilter() const { return fileFilter; }

    // The file to write a download to: chosen plus "." + type unless it ends so already. Empty
    // when the type is not 1 to 10 letters and digits.
    static QString downloadTarget(const QString& chosen, const QString& type);
    // The name offered in the save dialog: the task's name without the type and separators,
    // "_trans", then the type; empty when nothing usable is left of the name.
    static QString suggestedName(const QString& fileName, const QString& type);
    // Strict Base64 (standard alphabet, padded); false for empty or malformed text.
    static bool decodeBase64(const QByteArray& text, QByteArray& out);

private:
    using Weak = QWeakPointer<FileTransCtrl>;
    using Upload = QSharedPointer<PendingUpload>;

    // One read of the task list: its number, the changes made before it was sent, its account.
    struct ListRead
    {
        quint64 number;
        quint64 changesBefore;
        User::Signature sentFor;
    };

    // The newest controller alive, the page's while one is shown: the only one that shows the
    // task list and polls. An older one kept by an answer on its way leaves both to it.
    static QSharedPointer<FileTransCtrl> listKeeper();
    bool keepsTheList() const;
    void stopPolling();
    void onWindowActiveChanged();
    // The tasks shown as running are checked, whether or not the list can be read.
    void pollShownTasks();
    static bool shouldPoll(const FileTaskRecord& record);
    void pollTask(const QString& fileId);
    void transProcess(const QString& fileId);
    void setPollState(const QString& fileId, int state);
    void dropPoll(const QString& fileId);
    // queued: the file came from the queue, which moves on when the file stops before submission.
    // repetitionAsked: the user has agreed to send a name again that an earlier upload may have made.
    void checkAndSubmit(const QString& path, const QString& sourceLang, const QString& targetLang,
                        const QString& domain, bool queued, bool repetitionAsked = false);
    void stopped(bool queued);
    void askRepetition(const QString& path, const QString& name, const QString& sourceLang,
                       const QString& targetLang, const QString& domain, bool queued);
    void submit(const PendingUpload& upload, bool queued);
    void onSubmitted(bool ok, const QVariantMap& reply, const Upload& upload);
    void showSubmitted(const QVariantMap& reply, const PendingUpload& upload);
    // The document stays in the list, marked with state (failed or unknown), with what a retry
    // needs; the row's id.
    static QString keepFailedUpload(const PendingUpload& upload, const QString& reason, int state);
    static QStringList listedIds();
    // Whether a list of the login now on is shown: then every task it holds is in it or was
    // added since.
    static bool listShown();
    // Reads the list until it tells the upload's task, ReadBackTries more times at most, later
    // each time; when none does, whether the service has it is unknown. The reads hold no
    // controller: they go on when the page is left, and the page shown then shows what they read.
    static void readBack(const QWeakPointer<PendingUpload>& upload);
    static void uploadOutcomeUnknown(PendingUpload& upload);
    // The login has ended: nothing more is asked about its tasks.
    void forgetAccount();
    void onProcessChecked(const QString& keptId, bool ok, const QVariantMap& reply);
    void applyProgress(int row, const QString& fileId, const QVariantMap& reply);
    // Polling stops; the row shows the message, which a dialog says too.
    void endInFailure(FileTaskRecord& record, const QString& fileId, const QString& message);
    void onTaskUnknown(const QString& fileId, const QVariantMap& reply);
    void onCheckFailed(const QVariantMap& error);
    // after: run once the answer has been dealt with, whatever it was.
    static void readList(const std::function<void()>& after = {});
    static void onListRead(const ListRead& read, bool ok, const QVariantMap& reply);
    void onListAnswer(const ListRead& read, bool ok, const QList<FileTaskRecord>& listed);
    void showList(const QList<FileTaskRecord>& listed);
    void onTransListFailed();
    void onRemoveConfirmed(const QString& fileId);
    // Whoever shows the list then reads it again: the answer is not the page's alone.
    static void onRemoved(const QString& fileId, bool ok, const QVariantMap& reply, const User::Signature& sentFor);
    // The download needs nothing of the controller: it goes on after a release.
    static void onHistoryLoaded(bool ok, const QVariantMap& reply, const User::Signature& askedFor);
    static void askWhereToSave(const QString& name, const QString& type, const QByteArray& bytes,
                               const User::Signature& askedFor);
    static void saveDownload(const QString& target, const QByteArray& bytes);

    QSharedPointer<FileTransService> service;
    QTimer* checkTimer = nullptr;
    QMutex pollMutex;
    QMap<QString, int> pollStates;
    QList<QVariantMap> pendingFiles;
    QString fileFilter;
    QStringList submittedNames;
    // One network toast while progress checks keep failing; cleared by the next good check.
    bool checkFailureShown = false;
    // When a failed list read is due again (0: none is).
    qint64 listRetryAt = 0;
};
