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

QString notMade()
{
    return QCoreApplication::translate("RepoCtrl", "服务器未执行此次更改，已重新读取当前页");
}

} // namespace

template <class Ctrl>
RepoCtrl<Ctrl>::RepoCtrl() : service(QSharedPointer<Service>::create())
{
}

template <class Ctrl>
RepoCtrl<Ctrl>::~RepoCtrl()
{
    // Quietly: the window that showed them is going away.
    if (State* state = State::instance()) {
        (state->*kind().curId)().clear();
        (state->*kind().map)().clear();
    }
}

template <class Ctrl>
typename RepoCtrl<Ctrl>::Weak RepoCtrl<Ctrl>::weakSelf()
{
    return static_cast<Ctrl*>(this)->sharedFromThis();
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
    State::instance()->setRetcode(kind().listBusy);
    const Weak weak = weakSelf();
    (service.data()->*Traits::findRepos)(
        User::instance()->userId, page, term::ReposPerPage,
        [weak, reset, page, generation](bool ok, const QVariantMap& data) {
            State::instance()->setRetcode(kind().listDone);
            if (const QSharedPointer<Ctrl> self = weak.toStrongRef())
                self->onRepoList(reset, page, generation, ok, data);
        });
}

template <class Ctrl>
void RepoCtrl<Ctrl>::onRepoList(bool reset, int page, int generation, bool ok, const QVariantMap& data)
{
    // A page of the list as it was before the latest reload would mix two listings.
    if (generation != listGeneration)
        return;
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
    const Weak weak = weakSelf();
    (service.data()->*Traits::findEntries)(repoId, page, term::EntriesPerPage,
                                           [weak, repoId, page, read, changes](bool ok, const QVariantMap& data) {
        State::instance()->setRetcode(kind().entriesDone);
        if (const QSharedPointer<Ctrl> self = weak.toStrongRef())
            self->onEntries(repoId, page, read, changes, ok, data);
    });
}

template <class Ctrl>
void RepoCtrl<Ctrl>::onEntries(const QString& repoId, int page, int read, int changes, bool ok, const QVariantMap& data)
{
    // Answered from before a change to the entries, it would undo the change on screen: the latest
    // read asks again, an earlier one has a later one on its way.
    if (changes != entriesChanges) {
        if (read == lastEntriesRead && showsPage(repoId, page))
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
    const int pages = pageCount.toInt();
    // The shown page is gone (its last entries deleted): the last one left is shown instead.
    if (pageCount.isValid() && page > 0 && page >= pages && showsPage(repoId, page)) {
        (state->*kind().entryPage)() = std::max(pages - 1, 0);
        emit(state->*kind().entryPageChange)();
        updateRepoSentences(repoId, false);
        return;
    }
    (state->*kind().updateEntries)(repoId, page, term::entriesOf(data.value(QStringLiteral("content")).toList()),
                                   data.value(QStringLiteral("total_elements")).toInt(), pages);
}

template <class Ctrl>
bool RepoCtrl<Ctrl>::showsPage(const QString& repoId, int page)
{
    State* state = State::instance();
    return (state->*kind().curId)() == repoId && (state->*kind().entryPage)() == page;
}

template <class Ctrl>
void RepoCtrl<Ctrl>::addRepo(const QString& name, const QString& sourceLang, const QString& targetLang,
                             bool reversible)
{
    const Weak weak = weakSelf();
    (service.data()->*Traits::addRepo)(name, sourceLang, targetLang, reversible,
                                       [weak](bool ok, const QVariantMap& data) {
        const QSharedPointer<Ctrl> self = weak.toStrongRef();
        if (!self)
            return;
        if (!ok) {
            if (NetworkFailure::outcomeUnknown(data))
                self->updateRepoList(true);
            return;
        }
        const QVariantMap record = term::addedRepo(data);
        const QString id = record.value(QStringLiteral("id")).toString();
        if (ServiceAnswer::madeRecord(ok, data) && !id.isEmpty())
            (State::instance()->*kind().setList)({{id, record}}, true);
        else
            sayRefused(data);
    });
}

template <class Ctrl>
void RepoCtrl<Ctrl>::deleteRepo(const QString& id, const QString& name, const QString& sourceLang,
                                const QString& targetLang, bool reversible)
{
    const Weak weak = weakSelf();
    const QString message = text(kind().deleteRepoLine).arg(name) + QLatin1Char('\n') + text(kind().deleteRepoWarning);
    Hud::askStatic(text(kind().deleteRepoTitle), message, [weak, id, name, sourceLang, targetLang, reversible] {
        const QSharedPointer<Ctrl> self = weak.toStrongRef();
        if (!self)
            return;
        (self->service.data()->*Traits::deleteRepo)(id, name, sourceLang, targetLang, reversible,
                                                    [weak, id](bool ok, const QVariantMap& data) {
            const QSharedPointer<Ctrl> self = weak.toStrongRef();
            if (self && !ok && NetworkFailure::outcomeUnknown(data)) {
                self->updateRepoList(true);
                return;
            }
            if (ServiceAnswer::refused(ok, data))
                sayRefused(data);
            if (!self || !ServiceAnswer::confirmed(ok, data))
                return;
            State* state = State::instance();
            // The first remaining repository becomes current once the list is back.
            if ((state->*kind().curId)() == id)
                (state->*kind().setCurId)(QString());
            self->updateRepoList(true);
        });
    }, [] {}, kind().window);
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
    // made, it says so instead of offering a blind second one.
    const bool saved = ServiceAnswer::madeRecord(ok, data);
    const bool unknown = !ok && NetworkFailure::outcomeUnknown(data);
    // A refusal without words stays empty: the dialog gives the shared words for a server error.
    QString detail;
    if (unknown)
        detail = OutcomeNotice::unknownMessage();
    else if (!saved)
        detail = ok ? OutcomeNotice::reason(data) : NetworkFailure::describe(data);
    State::instance()->setRepoEntrySave({{QStringLiteral("window"), kind().window},
                                         {QStringLiteral("ok"), saved},
                                         {QStringLiteral("unknown"), unknown},
                                         {QStringLiteral("message"), detail}});
}

template <class Ctrl>
void RepoCtrl<Ctrl>::addRepoSent(const QString& repoId, const QString& source, const QString& target)
{
    const Weak weak = weakSelf();
    (service.data()->*Traits::addEntry)(repoId, source, target, [weak, repoId](bool ok, const QVariantMap& data) {
        reportEntrySave(ok, data);
        const QSharedPointer<Ctrl> self = weak.toStrongRef();
        if (!self)
            return;
        ++self->entriesChanges;
        if (ok || NetworkFailure::outcomeUnknown(data))
            self->updateRepoSentences(repoId, false);
    });
}

template <class Ctrl>
void RepoCtrl<Ctrl>::updateRepoSent(const QString& id, const QString& repoId, const QString& source,
                                    const QString& target)
{
    State* state = State::instance();
    const int page = (state->*kind().entryPage)();
    state->setRetcode(kind().entriesBusy);
    const Weak weak = weakSelf();
    (service.data()->*Traits::updateEntry)(id, repoId, source, target,
                                           [weak, id, repoId, page, source, target](bool ok, const QVariantMap& data) {
        State* state = State::instance();
        state->setRetcode(kind().entriesDone);
        // Answered, but not with the entry: the service did not make the change.
        const bool refused = ok && !ServiceAnswer::madeRecord(ok, data);
        if (refused)
            reportEntrySave(false, {{QStringLiteral("message"), notMade()}});
        else
            reportEntrySave(ok, data);
        const QSharedPointer<Ctrl> self = weak.toStrongRef();
        if (!self)
            return;
        ++self->entriesChanges;
        if (ServiceAnswer::madeRecord(ok, data))
            (state->*kind().updateEntry)(repoId, page, id, source, target);
        else if (refused || NetworkFailure::outcomeUnknown(data))
            self->updateRepoSentences(repoId, false);
    });
}

template <class Ctrl>
void RepoCtrl<Ctrl>::deleteRepoSent(const QString& id, const QString& repoId, const QString& source,
                                    const QString& target)
{
    const int page = (State::instance()->*kind().entryPage)();
    const Weak weak = weakSelf();
    // The entry is named: what is asked about must be what is deleted.
    const QString entry = QCoreApplication::translate("RepoCtrl", "原文：%1\n译文：%2").arg(brief(source), brief(target));
    Hud::askStatic(text(kind().deleteEntryTitle), entry + QLatin1Char('\n') + text(kind().deleteEntryMessage),
                   [weak, id, repoId, source, target, page] {
        const QSharedPointer<Ctrl> self = weak.toStrongRef();
        if (!self)
            return;
        State::instance()->setRetcode(kind().entriesBusy);
        (self->service.data()->*Traits::deleteEntry)(id, repoId, source, target,
                                                     [weak, id, repoId, page](bool ok, const QVariantMap& data) {
            State::instance()->setRetcode(kind().entriesDone);
            const QSharedPointer<Ctrl> self = weak.toStrongRef();
            if (!self)
                return;
            ++self->entriesChanges;
            if (ok)
                self->onEntryDeleted(id, repoId, page, data);
            else if (NetworkFailure::outcomeUnknown(data))
                self->updateRepoSentences(repoId, false);
        });
    }, [] {}, kind().window);
}

template <class Ctrl>
void RepoCtrl<Ctrl>::onEntryDeleted(const QString& id, const QString& repoId, int page, const QVariantMap& data)
{
    if (!ServiceAnswer::confirmed(true, data)) {
        Hud::warning(QCoreApplication::translate("RepoCtrl", "删除失败"), notMade(), kind().window);
        updateRepoSentences(repoId, false);
        return;
    }
    State* state = State::instance();
    const int left = (state->*kind().removeEntry)(repoId, page, id);
    if (left == 0 && page == (state->*kind().entryPage)())
        updateRepoSentences(repoId, false);
}

template class RepoCtrl<TermSentCtrl>;
template class RepoCtrl<TermCtrl>;
