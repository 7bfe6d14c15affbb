#pragma once

#include "network/RequestService.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class State;

// What differs between the memory and the term repository controllers besides their service:
// names, busy/done codes, confirmation texts (translated in their context) and where State keeps
// their values.
struct RepoKind
{
    QString window;
    QString pageKey;
    int listBusy;
    int listDone;
    int entriesBusy;
    int entriesDone;
    const char* textContext;
    const char* deleteRepoTitle;
    const char* deleteRepoLine;
    const char* deleteRepoWarning;
    const char* deleteEntryTitle;
    const char* deleteEntryMessage;
    QVariantMap& (State::*map)();
    QString& (State::*curId)();
    void (State::*setCurId)(const QString&);
    int& (State::*entryPage)();
    void (State::*entryPageChange)();
    int& (State::*entryIndex)();
    void (State::*entryIndexChange)();
    void (State::*setList)(const QVariantMap&, bool);
    void (State::*updateEntries)(const QString&, int, const QVariantList&, int, int);
    void (State::*updateEntry)(const QString&, int, const QString&, const QString&, const QString&);
    int (State::*removeEntry)(const QString&, int, const QString&);
    void (State::*setListError)(const QString&);
    void (State::*setEntriesError)(const QString&);
};

// The service calls of one twin, by member of its service class.
template <class Ctrl>
struct RepoTraits;

// The one implementation of the two repository controllers. Ctrl derives from it and from
// QEnableSharedFromThis<Ctrl>; every reply handler holds the controller weakly.
template <class Ctrl>
class RepoCtrl
{
public:
    using Traits = RepoTraits<Ctrl>;
    using Service = typename Traits::Service;

    void init();
    void updateRepoList(bool reset);
    void updateRepoSentences(const QString& repoId, bool reset);
    void addRepo(const QString& name, const QString& sourceLang, const QString& targetLang, bool reversible);
    void addRepoSent(const QString& repoId, const QString& source, const QString& target);
    void deleteRepo(const QString& id, const QString& name, const QString& sourceLang, const QString& targetLang,
                    bool reversible);
    void deleteRepoSent(const QString& id, const QString& repoId, const QString& source, const QString& target);
    void updateRepoSent(const QString& id, const QString& repoId, const QString& source, const QString& target);

protected:
    RepoCtrl();
    ~RepoCtrl();

private:
    // 0 idle (more pages may exist), 1 loading the next page, 2 reloading from the first, -1 all loaded.
    enum LoadState { Idle = 0, LoadingNext = 1, Reloading = 2, AllLoaded = -1 };
    using Weak = QWeakPointer<Ctrl>;
    // The latest read sent for one page, until it is answered.
    struct PendingRead
    {
        int read = 0;
        int changes = 0;
    };

    Weak weakSelf();
    static const RepoKind& kind() { return Traits::kind(); }
    static QString text(const char* source);
    // A reply handler that sets the done code (when not 0), then runs fn(self, ok, data) only
    // while this controller lives and the login that asked is still signed in.
    template <class Fn>
    ServiceCallback answered(int doneCode, Fn fn);
    void onRepoList(bool reset, int page, int generation, int changes, bool ok, const QVariantMap& data);
    void onEntries(const QString& repoId, int page, int read, int changes, bool ok, const QVariantMap& data);
    static bool showsPage(const QString& repoId, int page);
    bool freshReadOnItsWay(const QString& repoId, int page) const;
    bool readAgainIfShown(const QString& repoId);
    static void storeEntries(const QString& repoId, int page, const QVariantMap& data);
    static void setSelection(int row);
    static void reportEntrySave(bool ok, const QVariantMap& data);
    // The service answered a change without making it.
    static void sayRefused(const QVariantMap& answer);
    void onEntryDeleted(const QString& id, const QString& repoId, int page, const QVariantMap& data);
    // What is said in a window that is closed would greet the user at its next opening.
    static int& openControllers();
    static void dropHudsWhileClosed();

    QSharedPointer<Service> service;
    LoadState loadState = Idle;
    // The page after the last one stored; a reset brings page 0, so 1 follows it.
    int nextRepoPage = 0;
    // Counts resets: a next-page reply asked for before the latest reset belongs to the old list.
    int listGeneration = 0;
    // Counts the repositories added and deleted here: a first page listed before one of them
    // would undo it.
    int listChanges = 0;
    // Counts the answered writes to entries, and the reads of entries sent: an answer to a read
    // sent before the latest change is not shown.
    int entriesChanges = 0;
    int lastEntriesRead = 0;
    QHash<QString, PendingRead> pendingReads;
};
