#pragma once

#include "core/User.h"

#include <QEnableSharedFromThis>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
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
    // while an upload whose answer was lost is not listed.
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

    // then: run once the read has ended (shown, failed or dropped) while the controller lives.
    void updateTransList(const std::function<void()>& then = {});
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

    // One read of the task list: its number, the changes made before it was sent, its account.
    struct ListRead
    {
        quint64 number;
        quint64 changesBefore;
        User::Signature sentFor;
    };

    // One document on its way to the server.
    struct Upload
    {
        QString path;
        QString name;
        QString type;
        QString sourceLang;
        QString targetLang;
        QString domain;
        // The tasks shown when it was sent: none of them is its own.
        QStringList listedBefore;
    };

    void onWindowActiveChanged();
    // The tasks shown as running are checked, whether or not the list can be read.
    void pollShownTasks();
    bool shouldPoll(const FileTaskRecord& record) const;
    // The list shown or the tasks polled changed here: a list read sent before is older than them.
    void listChanged() { ++listChanges; }
    void transProcess(const QString& fileId);
    void setPollState(const QString& fileId, int state);
    void dropPoll(const QString& fileId);
    // queued: the file came from the queue, which moves on when the file stops before submission.
    void checkAndSubmit(const QString& path, const QString& sourceLang, const QString& targetLang,
                        const QString& domain, bool queued);
    void stopped(bool queued);
    void askRepetition(const QString& path, const QString& name, const QString& sourceLang,
                       const QString& targetLang, const QString& domain, bool queued);
    void submit(const Upload& upload, bool queued);
    void onSubmitted(bool ok, const QVariantMap& reply, const Upload& upload);
    // The document stays in the list, marked with state (failed or unknown), with what a retry needs.
    static void keepFailedUpload(const Upload& upload, const QString& reason, int state);
    static QStringList listedIds();
    // Whether a task of the upload's name that was not listed before it was sent is shown.
    static bool uploadListed(const Upload& upload);
    // Whether a row says that an upload of that name may have reached the service.
    static bool outcomeUnknownShown(const QString& name);
    // Reads the list until it holds the upload's task, at most readsLeft more times; when none
    // does, whether the service has it is still unknown. The reads go on when the page is left.
    void readBackUpload(const Upload& upload, int readsLeft);
    void uploadOutcomeUnknown(const Upload& upload);
    // The login has ended: nothing more is asked about its tasks.
    void forgetAccount();
    void onProcessChecked(const QString& keptId, bool ok, const QVariantMap& reply);
    void applyProgress(int row, const QString& fileId, const QVariantMap& reply);
    // Polling stops; the row shows the message, which a dialog says too.
    void endInFailure(FileTaskRecord& record, const QString& fileId, const QString& message);
    void onTaskUnknown(const QString& fileId, const QVariantMap& reply);
    void onCheckFailed(const QVariantMap& error);
    void onListAnswer(const ListRead& read, bool ok, const QVariantMap& reply, const std::function<void()>& then);
    void onTransListLoaded(const QVariantMap& reply);
    void onTransListFailed();
    void onRemoveConfirmed(const QString& fileId);
    void onRemoved(const QString& fileId, bool ok, const QVariantMap& reply);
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
    // List reads on their way, and when a failed one is due again (0: none is).
    int listReads = 0;
    qint64 listRetryAt = 0;
    // List reads numbered as sent, the newest one shown, and the changes made here so far.
    quint64 lastReadSent = 0;
    quint64 lastReadShown = 0;
    quint64 listChanges = 0;
    // Tasks the user cancelled or deleted whose removal has not been answered: never polled.
    QSet<QString> leaving;
};
