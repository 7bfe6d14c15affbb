#include "term/RepoCtrl.h"

#include "core/Hud.h"
#include "core/OutcomeNotice.h"
#include "core/State.h"
#include "core/User.h"
#include "network/NetworkFailure.h"
#include "network/ServiceAnswer.h"
#include "term/RepoRecord.h"
#include "term/TermCtrl.h"
#include "term/TermSentCtrl.h"
#include "update/VexilService.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {

// A long entry cut to what names it, so that the question keeps its buttons in the window.
QString brief(const QString& text)
{
    constexpr int Most = 80;
    if (text.size() <= Most)
        return text;
    const int kept = text.at(Most - 2).isHighSurrogate() ? Most - 2 : Most - 1;
    return text.left(kept) + QChar(0x2026);
}

QString pageKey(const QString& repoId, int page)
{
    return repoId + QLatin1Char('\n') + QString::number(page);
}

// The controller that asked, while it lives and the login it asked for is still signed in: a
// window closed or an account signed out meanwhile owns no answer.
template <class Ctrl>
QSharedPointer<Ctrl> asker(const QWeakPointer<Ctrl>& weak, const User::Signature& askedFor)
{
    QSharedPointer<Ctrl> self = weak.toStrongRef();
    return self && User::instance()->isStill(askedFor) ? self : QSharedPointer<Ctrl>();
}

// Says the page was read again only where it was: another repository's page is read when chosen.
QString notMade(bool readAgain)
{
    return readAgain ? QCoreApplication::translate("RepoCtrl", "服务器未执行此次更改，已重新读取当前页")
                     : QCoreApplication::translate("RepoCtrl", "服务器未执行此次更改");
}

} // namespace

template <class Ctrl>
RepoCtrl<Ctrl>::RepoCtrl() : service(QSharedPointer<Service>::create())
{
    ++openControllers();
    static const bool watching = [] {
        QObject::connect(State::instance(), &State::windowHudChange, Hud::instance(), &dropHudsWhileClosed);
        return true;
    }();
    Q_UNUSED(watching)
}

template <class Ctrl>
RepoCtrl<Ctrl>::~RepoCtrl()
{
    --openControllers();
    // Quietly: the window that showed them is going away.
    if (State* state = State::instance()) {
        (state->*kind().curId)().clear();
        (state->*kind().map)().clear();
        (state->*kind().entryIndex)() = -1;
    }
    dropHudsWhileClosed();
}

template <class Ctrl>
int& RepoCtrl<Ctrl>::openControllers()
{
    static int open = 0;
    return open;
}

template <class Ctrl>
void RepoCtrl<Ctrl>::dropHudsWhileClosed()
{
    State* state = State::instance();
    if (openControllers() > 0 || !state)
        return;
    QList<int> tags;
    for (const QVariant& hud : state->windowHud()) {
        const QVariantMap request = hud.toMap();
        if (request.value(QStringLiteral("window")).toString() == kind().window)
            tags.append(request.value(QStringLiteral("tag")).toInt());
    }
    // Ended once its publisher is done with it: it keeps its callbacks only after it is listed.
    Hud* hud = Hud::instance();
    if (!tags.isEmpty() && hud) {
        QTimer::singleShot(0, hud, [hud, tags] {
            for (const int tag : tags)
                hud->cancelBtnTap(tag);
        });
    }
}

template <class Ctrl>
typename RepoCtrl<Ctrl>::Weak RepoCtrl<Ctrl>::weakSelf()
{
    return static_cast<Ctrl*>(this)->sharedFromThis();
}

template <class Ctrl>
template <class Fn>
ServiceCallback RepoCtrl<Ctrl>::answered(int doneCode, Fn fn)
{
    return [weak = weakSelf(), sentFor = User::instance()->signature(), doneCode, fn](bool ok,
                                                                                      const QVariantMap& data) {
        if (doneCode != 0)
            State::instance()->setRetcode(doneCode);
        if (const QSharedPointer<Ctrl> self = asker(weak, sentFor))
            fn(static_cast<RepoCtrl&>(*self), ok, data);
    };
}

template <class Ctrl>
QString RepoCtrl<Ctrl>::text(const char* source)
{
    return QCoreApplication::translate(kind().textContext, source);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::init()
{
    (State::instance()->*kind().curId)().clear();
    // A window opens without a selection, whatever the last one had.
    setSelection(-1);
    updateRepoList(true);
    VexilService::instance()->reportPv(kind().pageKey);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::updateRepoList(bool reset)
{
    if (reset) {
        if (loadState == Reloading)
            return;
        loadState = Reloading;
        ++listGeneration;
        nextRepoPage = 1;
    } else {
        // A reset on its way brings page 0 first; a next page now would take its slot and cancel it.
        if (loadState == AllLoaded || loadState == LoadingNext || loadState == Reloading)
            return;
        loadState = LoadingNext;
    }
    const int page = reset ? 0 : nextRepoPage;
    const int generation = listGeneration;
    const int changes = listChanges;
    State::instance()->setRetcode(kind().listBusy);
    (service.data()->*Traits::findRepos)(
        User::instance()->userId, page, term::ReposPerPage,
        answered(kind().listDone,
                 [reset, page, generation, changes](RepoCtrl& self, bool ok, const QVariantMap& data) {
                     self.onRepoList(reset, page, generation, changes, ok, data);
                 }));
}

template <class Ctrl>
void RepoCtrl<Ctrl>::onRepoList(bool reset, int page, int generation, int changes, bool ok, const QVariantMap& data)
{
    // A page of the list as it was before the latest reload would mix two listings.
    if (generation != listGeneration)
        return;
    // Listed before a repository was added or deleted here, a reload would undo that: it is read
    // anew. (A later page keeps what is listed already.)
    if (reset && changes != listChanges) {
        loadState = Idle;
        updateRepoList(true);
        return;
    }
    State* state = State::instance();
    if (!ok) {
        loadState = Idle;
        (state->*kind().setListError)(OutcomeNotice::reason(data));
        return;
    }
    const QVariantMap& stored = (state->*kind().map)();
    const QVariantList content = data.value(QStringLiteral("content")).toList();
    QVariantMap fresh;
    for (const QVariant& value : content) {
        const QVariantMap record = term::listedRepo(value.toMap());
        const QString id = record.value(QStringLiteral("id")).toString();
        if (!reset && stored.contains(id))
            continue;
        fresh.insert(id, record);
    }
    // The end of the list is known here alone: any key of the map may be a server's id.
    loadState = data.value(QStringLiteral("last")).toBool() ? AllLoaded : Idle;
    nextRepoPage = page + 1;
    (state->*kind().setListError)(QString());
    // A repository the service no longer lists is not current: the list then makes its first one so.
    const QString current = (state->*kind().curId)();
    const bool keepsCurrent = !current.isEmpty() && fresh.contains(current);
    if (reset && !keepsCurrent)
        (state->*kind().setCurId)(QString());
    (state->*kind().setList)(fresh, !reset);
    // The entries shown went with the old records.
    if (reset && keepsCurrent)
        updateRepoSentences(current, false);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::updateRepoSentences(const QString& repoId, bool reset)
{
    State* state = State::instance();
    if (!(state->*kind().map)().contains(repoId))
        return;
    int& shownPage = (state->*kind().entryPage)();
    if (reset) {
        shownPage = 0;
        emit(state->*kind().entryPageChange)();
    }
    const int page = shownPage;
    if (showsPage(repoId, page))
        (state->*kind().setEntriesError)(QString());
    state->setRetcode(kind().entriesBusy);
    const int read = ++lastEntriesRead;
    const int changes = entriesChanges;
    pendingReads.insert(pageKey(repoId, page), {read, changes});
    (service.data()->*Traits::findEntries)(
        repoId, page, term::EntriesPerPage,
        answered(kind().entriesDone, [repoId, page, read, changes](RepoCtrl& self, bool ok, const QVariantMap& data) {
            self.onEntries(repoId, page, read, changes, ok, data);
        }));
}

template <class Ctrl>
void RepoCtrl<Ctrl>::onEntries(const QString& repoId, int page, int read, int changes, bool ok, const QVariantMap& data)
{
    const QString key = pageKey(repoId, page);
    if (pendingReads.value(key).read == read)
        pendingReads.remove(key);
    // Answered from before a change to the entries, it would undo the change on screen. The page
    // shown is read again, unless a read sent since the change is on its way.
    if (changes != entriesChanges) {
        if (showsPage(repoId, page) && !freshReadOnItsWay(repoId, page))
            updateRepoSentences(repoId, false);
        return;
    }
    State* state = State::instance();
    // A late answer for a page the user has left says nothing about the one shown.
    if (showsPage(repoId, page))
        (state->*kind().setEntriesError)(ok ? QString() : OutcomeNotice::reason(data));
    if (!ok)
        return;
    const QVariant pageCount = data.value(QStringLiteral("total_pages"));
    // The shown page is gone (its last entries deleted): the last one left is shown instead.
    if (pageCount.isValid() && page > 0 && page >= pageCount.toInt() && showsPage(repoId, page)) {
        (state->*kind().entryPage)() = std::max(pageCount.toInt() - 1, 0);
        emit(state->*kind().entryPageChange)();
        setSelection(-1);
        updateRepoSentences(repoId, false);
        return;
    }
    storeEntries(repoId, page, data);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::storeEntries(const QString& repoId, int page, const QVariantMap& data)
{
    State* state = State::instance();
    // The selection stays on its entry, or goes with it; a page that is not shown leaves it alone.
    const bool shown = showsPage(repoId, page);
    const int selectedRow = (state->*kind().entryIndex)();
    const QVariantList shownRows = (state->*kind().map)()
                                       .value(repoId)
                                       .toMap()
                                       .value(QStringLiteral("sentences"))
                                       .toMap()
                                       .value(QString::number(page))
                                       .toList();
    const QString selectedId = shown && selectedRow >= 0 && selectedRow < shownRows.size()
                                   ? shownRows.at(selectedRow).toMap().value(QStringLiteral("id")).toString()
                                   : QString();
    const QVariantList entries = term::entriesOf(data.value(QStringLiteral("content")).toList());
    (state->*kind().updateEntries)(repoId, page, entries, data.value(QStringLiteral("total_elements")).toInt(),
                                   data.value(QStringLiteral("total_pages")).toInt());
    int row = shown ? -1 : selectedRow;
    for (int i = 0; shown && !selectedId.isEmpty() && i < entries.size(); ++i) {
        if (entries.at(i).toMap().value(QStringLiteral("id")).toString() == selectedId)
            row = i;
    }
    setSelection(row);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::setSelection(int row)
{
    State* state = State::instance();
    int& selected = (state->*kind().entryIndex)();
    if (selected == row)
        return;
    selected = row;
    emit(state->*kind().entryIndexChange)();
}

template <class Ctrl>
bool RepoCtrl<Ctrl>::showsPage(const QString& repoId, int page)
{
    State* state = State::instance();
    return (state->*kind().curId)() == repoId && (state->*kind().entryPage)() == page;
}

template <class Ctrl>
bool RepoCtrl<Ctrl>::freshReadOnItsWay(const QString& repoId, int page) const
{
    const auto pending = pendingReads.constFind(pageKey(repoId, page));
    return pending != pendingReads.constEnd() && pending->changes == entriesChanges;
}

template <class Ctrl>
bool RepoCtrl<Ctrl>::readAgainIfShown(const QString& repoId)
{
    // Another repository's pages are read anew when it is chosen again.
    if ((State::instance()->*kind().curId)() != repoId)
        return false;
    updateRepoSentences(repoId, false);
    return true;
}

template <class Ctrl>
void RepoCtrl<Ctrl>::addRepo(const QString& name, const QString& sourceLang, const QString& targetLang,
                             bool reversible)
{
    (service.data()->*Traits::addRepo)(name, sourceLang, targetLang, reversible,
                                       answered(0, [](RepoCtrl& self, bool ok, const QVariantMap& data) {
        if (!ok) {
            if (NetworkFailure::outcomeUnknown(data)) {
                ++self.listChanges;
                self.updateRepoList(true);
            }
            return;
        }
        // The one answer read beyond success: the new repository is listed from it.
        const QVariantMap record = term::addedRepo(data);
        const QString id = record.value(QStringLiteral("id")).toString();
        if (ServiceAnswer::madeRecord(ok, data) && !id.isEmpty()) {
            ++self.listChanges;
            (State::instance()->*kind().setList)({{id, record}}, true);
        } else {
            sayRefused(data);
        }
    }));
}

template <class Ctrl>
void RepoCtrl<Ctrl>::deleteRepo(const QString& id, const QString& name, const QString& sourceLang,
                                const QString& targetLang, bool reversible)
{
    const Weak weak = weakSelf();
    const QString message = text(kind().deleteRepoLine).arg(name) + QLatin1Char('\n') + text(kind().deleteRepoWarning);
    Hud::askAboutAccount(text(kind().deleteRepoTitle), message,
                         [weak, askedFor = User::instance()->signature(), id, name, sourceLang, targetLang, reversible] {
        const QSharedPointer<Ctrl> self = asker(weak, askedFor);
        if (!self)
            return;
        (self->service.data()->*Traits::deleteRepo)(id, name, sourceLang, targetLang, reversible,
                                                    self->answered(0, [id](RepoCtrl& self, bool ok,
                                                                           const QVariantMap& data) {
            if (!ok && NetworkFailure::outcomeUnknown(data)) {
                ++self.listChanges;
                self.updateRepoList(true);
                return;
            }
            if (ServiceAnswer::refused(ok, data))
                sayRefused(data);
            if (!ServiceAnswer::confirmed(ok, data))
                return;
            State* state = State::instance();
            // The first remaining repository becomes current once the list is back.
            if ((state->*kind().curId)() == id)
                (state->*kind().setCurId)(QString());
            ++self.listChanges;
            self.updateRepoList(true);
        }));
    }, kind().window);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::sayRefused(const QVariantMap& answer)
{
    Hud::warning(QCoreApplication::translate("RepoCtrl", "操作未完成"), OutcomeNotice::reason(answer), kind().window);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::reportEntrySave(bool ok, const QVariantMap& data)
{
    // The dialog stays open with what was typed until it reads ok; when the save may have been
    // made, it says so instead of offering a blind second one. A success is a save: the service
    // answers an entry's add or edit with nothing more.
    const bool unknown = !ok && NetworkFailure::outcomeUnknown(data);
    // A refusal without words stays empty: the dialog gives the shared words for a server error.
    QString detail;
    if (unknown)
        detail = OutcomeNotice::unknownMessage();
    else if (!ok)
        detail = NetworkFailure::describe(data);
    State::instance()->setRepoEntrySave({{QStringLiteral("window"), kind().window},
                                         {QStringLiteral("ok"), ok},
                                         {QStringLiteral("unknown"), unknown},
                                         {QStringLiteral("message"), detail}});
}

template <class Ctrl>
void RepoCtrl<Ctrl>::addRepoSent(const QString& repoId, const QString& source, const QString& target)
{
    (service.data()->*Traits::addEntry)(repoId, source, target,
                                        answered(0, [repoId](RepoCtrl& self, bool ok, const QVariantMap& data) {
        reportEntrySave(ok, data);
        ++self.entriesChanges;
        if (ok || NetworkFailure::outcomeUnknown(data))
            self.readAgainIfShown(repoId);
    }));
}

template <class Ctrl>
void RepoCtrl<Ctrl>::updateRepoSent(const QString& id, const QString& repoId, const QString& source,
                                    const QString& target)
{
    State* state = State::instance();
    const int page = (state->*kind().entryPage)();
    state->setRetcode(kind().entriesBusy);
    (service.data()->*Traits::updateEntry)(
        id, repoId, source, target,
        answered(kind().entriesDone, [id, repoId, page, source, target](RepoCtrl& self, bool ok,
                                                                        const QVariantMap& data) {
            reportEntrySave(ok, data);
            ++self.entriesChanges;
            if (ok)
                (State::instance()->*kind().updateEntry)(repoId, page, id, source, target);
            else if (NetworkFailure::outcomeUnknown(data))
                self.readAgainIfShown(repoId);
        }));
}

template <class Ctrl>
void RepoCtrl<Ctrl>::deleteRepoSent(const QString& id, const QString& repoId, const QString& source,
                                    const QString& target)
{
    const int page = (State::instance()->*kind().entryPage)();
    const Weak weak = weakSelf();
    // The entry is named: what is asked about must be what is deleted.
    const QString entry = QCoreApplication::translate("RepoCtrl", "原文：%1\n译文：%2").arg(brief(source), brief(target));
    Hud::askAboutAccount(text(kind().deleteEntryTitle), entry + QLatin1Char('\n') + text(kind().deleteEntryMessage),
                         [weak, askedFor = User::instance()->signature(), id, repoId, source, target, page] {
        const QSharedPointer<Ctrl> self = asker(weak, askedFor);
        if (!self)
            return;
        State::instance()->setRetcode(kind().entriesBusy);
        (self->service.data()->*Traits::deleteEntry)(
            id, repoId, source, target,
            self->answered(kind().entriesDone, [id, repoId, page](RepoCtrl& self, bool ok, const QVariantMap& data) {
                ++self.entriesChanges;
                if (ok)
                    self.onEntryDeleted(id, repoId, page, data);
                else if (NetworkFailure::outcomeUnknown(data))
                    self.readAgainIfShown(repoId);
            }));
    }, kind().window);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::onEntryDeleted(const QString& id, const QString& repoId, int page, const QVariantMap& data)
{
    if (!ServiceAnswer::confirmed(true, data)) {
        const bool readAgain = readAgainIfShown(repoId);
        Hud::warning(QCoreApplication::translate("RepoCtrl", "删除失败"), notMade(readAgain), kind().window);
        return;
    }
    State* state = State::instance();
    const int left = (state->*kind().removeEntry)(repoId, page, id);
    // Emptied, the page shown is read again; a page of another repository says nothing about it.
    if (left == 0 && showsPage(repoId, page))
        updateRepoSentences(repoId, false);
}

template class RepoCtrl<TermSentCtrl>;
template class RepoCtrl<TermCtrl>;
