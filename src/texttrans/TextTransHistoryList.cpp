#include "texttrans/TextTransHistoryList.h"

#include "core/Debounce.h"
#include "core/Hud.h"
#include "core/Log.h"
#include "core/OutcomeNotice.h"
#include "core/State.h"
#include "core/TimeUtil.h"
#include "core/WeakOwner.h"
#include "network/NetworkFailure.h"
#include "network/ServiceAnswer.h"
#include "network/RequestService.h"
#include "texttrans/TextTransHistory.h"
#include "texttrans/TextTransService.h"
#include "texttrans/TextTransStorage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>

using namespace TextTrans;

namespace {

constexpr int HistoryDebounceMs = 10000;
// How long quitting waits for a last history save to be answered.
constexpr int QuitSaveWaitMs = 3000;
constexpr int RefreshAfterSaves = 6;
constexpr int KeptHistoryEntries = 20;

} // namespace

TextTransHistoryList::TextTransHistoryList(QSharedPointer<TextTransService> service,
                                           std::function<void(const QString&)> copyToClipboard)
    : service(std::move(service)), copyToClipboard(std::move(copyToClipboard))
{
    historyDebounce = std::make_unique<Debounce>(HistoryDebounceMs);
    lastSavedKey = QStringList{QString(), QString(), QString()};
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TextTransHistoryList::sendHistorySaveBeforeQuit);
    connect(State::instance(), &State::accountDataForgotten, this, &TextTransHistoryList::forgetAccount);
}

void TextTransHistoryList::forgetAccount()
{
    historyDebounce->stop();
    pendingSave.reset();
    lastSavedKey = QStringList{QString(), QString(), QString()};
    listedIds.clear();
    deletedIds.clear();
    historyLoadState = 0;
    ++historyGeneration; // a page on its way belongs to the list just emptied
    addedCount = 0;
}

TextTransHistoryList::~TextTransHistoryList()
{
    historyDebounce.reset();
    // A translation finished just before the page closed still belongs in the history.
    sendHistorySave();
    if (State* state = State::instance()) {
        // Cut quietly: the list's views are gone or about to be.
        QVariantList& history = state->textTransHistory;
        while (history.size() > KeptHistoryEntries)
            history.removeLast();
    }
}

bool TextTransHistoryList::addTransHistory(const QString& text, const QString& sourceLang, const QString& result,
                                    const QString& targetLang, const QVariantList& sourceSpans,
                                    const QVariantList& resultSpans)
{
    // The program's clock may say the interval has passed before the timer does.
    if (pendingSave && TimeUtil::currentMSecsSinceEpoch() >= pendingSaveDueMSecs) {
        historyDebounce->stop();
        sendHistorySave();
    }
    if (text.isEmpty() || lastSavedKey == QStringList{text, sourceLang, targetLang})
        return false;
    pendingSave = HistorySave{text,        sourceLang,  result, targetLang, sourceSpans,
                              resultSpans, State::instance()->textTransResultHumanModified(), User::instance()->signature()};
    pendingSaveDueMSecs = TimeUtil::currentMSecsSinceEpoch() + HistoryDebounceMs;
    const WeakSelf weak = sharedFromThis();
    historyDebounce->run(WeakOwner::ifAlive(weak, [](TextTransHistoryList& self) { self.sendHistorySave(); }));
    return true;
}

void TextTransHistoryList::sendHistorySave(const std::function<void()>& answered)
{
    // At exit the request service may already be gone; the quit handler has sent the save by then.
    if (!pendingSave || !RequestService::instance())
        return;
    const HistorySave save = *pendingSave;
    pendingSave.reset();
    // Its login has ended (signed out, expired, another account): nobody's history to save it in.
    const User* user = User::instance();
    if (!user || !user->isStill(save.owner)) {
        log(QStringLiteral("history save dropped: its login has ended"));
        if (answered)
            answered();
        return;
    }
    lastSavedKey = QStringList{save.text, save.sourceLang, save.targetLang};
    // Null while the controller is being destroyed: the reply then only ends the wait.
    const auto saved = User::whileLoginLasts("history", WeakSelf(sharedFromThis()),
                                             [save](TextTransHistoryList& self, bool ok, const QVariantMap& data) {
                                                 if (ok)
                                                     self.onHistorySaved(save, data);
                                                 else if (NetworkFailure::outcomeUnknown(data))
                                                     self.refreshTransHistory(true, true); // it may be there
                                             });
    service->addTransHistory(save.text, save.result, save.sourceSpans, save.resultSpans, save.sourceLang,
                             save.targetLang, save.humanModified,
                             [saved, answered](bool ok, const QVariantMap& data) {
                                 if (answered)
                                     answered();
                                 saved(ok, data);
                             });
}

void TextTransHistoryList::sendHistorySaveBeforeQuit()
{
    if (!pendingSave)
        return;
    historyDebounce->stop();
    // The event loop has ended: the request leaves only while a loop of our own runs.
    QEventLoop loop;
    const QPointer<QEventLoop> waiting(&loop);
    sendHistorySave([waiting] {
        if (waiting)
            waiting->quit();
    });
    QTimer::singleShot(QuitSaveWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void TextTransHistoryList::onHistorySaved(const HistorySave& save, const QVariantMap& data)
{
    ++addedCount;
    const QString id = data.value(QStringLiteral("id")).toString();
    // A read answered before this answer may have listed it already.
    if (listedIds.contains(id))
        return;
    listedIds.insert(id);
    ++historyChanges;
    QVariantMap entry{{QStringLiteral("id"), id},
                      {QStringLiteral("text"), save.text},
                      {QStringLiteral("result"), save.result},
                      {QStringLiteral("cloud"), false},
                      {QStringLiteral("clip"), false}};
    // Server pages name the languages in lower-case English; saved entries do the same.
    const QVariantMap langs = State::instance()->textTransLangData();
    const auto nameOf = [&langs](const QString& code) {
        return langs.value(code).toMap().value(QStringLiteral("enName")).toString().toLower();
    };
    if (langs.contains(save.sourceLang))
        entry.insert(QStringLiteral("sourceLang"), nameOf(save.sourceLang));
    if (langs.contains(save.targetLang))
        entry.insert(QStringLiteral("targetLang"), nameOf(save.targetLang));
    State* state = State::instance();
    state->textTransHistory.prepend(entry);
    emit state->textTransHistoryChange(0);
    log(QStringLiteral("TextTransHistoryList::addTransHistory: success"), entry);
}

void TextTransHistoryList::refreshTransHistory(bool refresh, bool force)
{
    if (refresh && !force) {
        if (addedCount < RefreshAfterSaves) {
            log(QStringLiteral("TextTransHistoryList::refreshTransHistory: ignore refresh"));
            return;
        }
        addedCount = 0;
    }
    if (refresh) {
        // A forced refresh supersedes one on its way, which may predate what was saved since.
        if (historyLoadState == 2 && !force)
            return;
        historyLoadState = 2;
        ++historyGeneration;
        listedIds.clear();
    } else {
        if (historyLoadState == -1 || historyLoadState == 1)
            return;
        historyLoadState = 1;
    }
    const int listed = State::instance()->textTransHistory.size();
    const int page = refresh ? 0 : nextHistoryPage(listed);
    const int generation = historyGeneration;
    const int changes = historyChanges;
    const auto read = [refresh, listed, generation, changes](TextTransHistoryList& self, bool ok,
                                                               const QVariantMap& data) {
        if (generation != self.historyGeneration)
            return;
        self.historyLoadState = 0;
        if (!ok)
            sayReadFailed(data); // an empty panel would pass for an empty history
        else if (changes != self.historyChanges)
            self.refreshTransHistory(refresh, true); // it would undo a save or a delete, or skip past one
        else
            self.onHistoryPage(refresh, listed, data);
    };
    service->findTransHistoryByPage(page, HistoryPageSize,
                                    User::whileLoginLasts("history", WeakSelf(sharedFromThis()), read));
}

void TextTransHistoryList::onHistoryPage(bool refresh, int listed, const QVariantMap& data)
{
    // A refresh lists anew: what was listed meanwhile (pages, saves) is in the list it replaces.
    QSet<QString> refreshed;
    QSet<QString>& seen = refresh ? refreshed : listedIds;
    const QVariantList content = data.value(QStringLiteral("content")).toList();
    QVariantList entries;
    for (const QVariant& value : content) {
        const QVariantMap item = value.toMap();
        const QString id = item.value(QStringLiteral("id")).toString();
        if (seen.contains(id) || deletedIds.contains(id))
            continue;
        entries.append(pageEntry(item, refresh));
        seen.insert(id);
    }
    if (data.value(QStringLiteral("last")).toBool() && (!entries.isEmpty() || content.isEmpty())) {
        if (!seen.contains(HistoryEndId)) {
            entries.append(QVariantMap{{QStringLiteral("id"), HistoryEndId}});
            seen.insert(HistoryEndId);
        }
        historyLoadState = -1;
    }
    if (refresh) {
        listedIds = refreshed;
        // A next page asked for meanwhile continues the list just replaced.
        ++historyGeneration;
    }
    State* state = State::instance();
    state->setTextTransHistoryError(QString());
    state->addTextTransHistory(entries, !refresh);
    emit state->textTransHistoryChange(refresh ? 0 : listed - 1);
    log(QStringLiteral("refreshTransHistory %1, %2"), QString::number(listed), QString::number(entries.size()));
}

QVariantMap TextTransHistoryList::pageEntry(const QVariantMap& item, bool refresh) const
{
    QVariantMap entry = historyEntry(item, !refresh);
    if (!entry.value(QStringLiteral("clip")).toBool())
        return entry;
    const bool stored = TextTransStorage::insert(
        entry.value(QStringLiteral("id")).toString(), item.value(QStringLiteral("src_text")).toString(),
        item.value(QStringLiteral("tgt_text")).toString(), item.value(QStringLiteral("src_lang")).toString(),
        item.value(QStringLiteral("tgt_lang")).toString(), QString());
    entry.insert(QStringLiteral("cloud"), !stored);
    return entry;
}

void TextTransHistoryList::transHistoryMakeCopy(int index, bool copyResult)
{
    const auto copy = copyToClipboard;
    withFullHistoryText(index, [copy, copyResult](const QString& text, const QString& result) {
        copy(copyResult ? result : text);
    });
}

void TextTransHistoryList::transHistoryTranslate(int index)
{
    // The page translates whatever lands in the source editor this way.
    withFullHistoryText(index, [](const QString& text, const QString&) {
        State::instance()->setTextTransSource(text, true);
    });
}

void TextTransHistoryList::withFullHistoryText(int index, const HistoryTextUse& use)
{
    const QVariantList& history = State::instance()->textTransHistory;
    if (index < 0 || index >= history.size())
        return;
    const QVariantMap entry = history.at(index).toMap();
    if (!entry.value(QStringLiteral("clip")).toBool()) {
        use(entry.value(QStringLiteral("text")).toString(), entry.value(QStringLiteral("result")).toString());
        return;
    }
    if (entry.value(QStringLiteral("cloud")).toBool()) {
        log(QStringLiteral("transHistoryMakeCopy-clip-cloud: %1"), QString::number(index));
        getTransHistoryDetail(index, entry, use);
        return;
    }
    QList<QVariantMap> rows;
    TextTransStorage::select(rows, entry.value(QStringLiteral("id")).toString());
    if (rows.isEmpty()) {
        getTransHistoryDetail(index, entry, use);
        return;
    }
    log(QStringLiteral("transHistoryMakeCopy-clip-sql: %1"), QString::number(index));
    use(rows.first().value(QStringLiteral("text")).toString(), rows.first().value(QStringLiteral("result")).toString());
}

void TextTransHistoryList::getTransHistoryDetail(int index, const QVariantMap& entry, const HistoryTextUse& use)
{
    State::instance()->setRetcode(1001);
    const auto fetched = [index, entry, use](TextTransHistoryList& self, bool ok, const QVariantMap& data) {
        if (ok)
            self.onHistoryDetail(index, entry, data, use);
        else
            sayReadFailed(data);
    };
    const auto show = User::whileLoginLasts("history", WeakSelf(sharedFromThis()), fetched);
    service->fetchTransHistory(entry.value(QStringLiteral("id")).toString(),
                               [show](bool ok, const QVariantMap& data) {
                                   State::instance()->setRetcode(1000);
                                   show(ok, data);
                               });
}

void TextTransHistoryList::onHistoryDetail(int index, QVariantMap entry, const QVariantMap& data,
                                           const HistoryTextUse& use)
{
    const QString source = data.value(QStringLiteral("src_text")).toString();
    const QString target = data.value(QStringLiteral("tgt_text")).toString();
    const QString id = data.value(QStringLiteral("id")).toString();
    use(source, target);
    QVariantList& history = State::instance()->textTransHistory;
    // The entry may have moved while the text was on its way.
    if (index >= history.size() || history.at(index).toMap().value(QStringLiteral("id")).toString() != id)
        return;
    entry.insert(QStringLiteral("text"), source);
    entry.insert(QStringLiteral("result"), target);
    entry.insert(QStringLiteral("cloud"), false);
    entry.insert(QStringLiteral("clip"), false);
    history[index] = entry;
    log(QStringLiteral("getTransHistoryDetail update: %1"), id);
}

void TextTransHistoryList::transHistoryMakeDelete(int index)
{
    State* state = State::instance();
    if (index < 0 || index >= state->textTransHistory.size())
        return;
    const QVariantMap entry = state->textTransHistory.at(index).toMap();
    const HistoryPlace place{index, idAt(index - 1), idAt(index + 1), historyGeneration};
    state->removeTextTransHistory(index);
    ++historyChanges;
    emit state->textTransHistoryChange(index);
    const auto answered = [entry, place](TextTransHistoryList& self, bool ok, const QVariantMap& data) {
        if (ServiceAnswer::confirmed(ok, data)) {
            // A read the service answered before the delete may list it again, now or later.
            const QString id = entry.value(QStringLiteral("id")).toString();
            self.deletedIds.insert(id);
            self.unlist(id);
            if (State::instance()->textTransHistory.isEmpty())
                self.refreshTransHistory(true, true);
        } else if (!ok && NetworkFailure::outcomeUnknown(data)) {
            // It may be gone or still there: the service's list tells.
            Hud::warning(tr("未能确认记录是否已删除"), OutcomeNotice::unknownMessage(), QStringLiteral("main"));
            self.refreshTransHistory(true, true);
        } else {
            Hud::warning(tr("历史记录删除失败"), OutcomeNotice::reason(data), QStringLiteral("main"));
            self.restoreRefused(entry, place);
        }
    };
    service->deleteTransHistory(entry.value(QStringLiteral("id")).toString(),
                                User::whileLoginLasts("history", WeakSelf(sharedFromThis()), answered));
}

void TextTransHistoryList::restoreRefused(const QVariantMap& entry, const HistoryPlace& place)
{
    // A list read (or asked for) since the delete knows where the entry is: it is there or coming.
    if (place.generation != historyGeneration || isListed(entry.value(QStringLiteral("id")).toString()))
        return;
    // Back where it was while both neighbours still stand there; else the service's order.
    if (idAt(place.index - 1) != place.prevId || idAt(place.index) != place.nextId) {
        refreshTransHistory(true, true);
        return;
    }
    State* state = State::instance();
    state->textTransHistory.insert(place.index, entry);
    ++historyChanges;
    emit state->textTransHistoryChange(place.index);
}

QString TextTransHistoryList::idAt(int index)
{
    return State::instance()->textTransHistory.value(index).toMap().value(QStringLiteral("id")).toString();
}

int TextTransHistoryList::indexOf(const QString& id)
{
    const QVariantList& history = State::instance()->textTransHistory;
    const auto found = std::find_if(history.begin(), history.end(), [&id](const QVariant& listed) {
        return listed.toMap().value(QStringLiteral("id")).toString() == id;
    });
    return found == history.end() ? -1 : int(found - history.begin());
}

bool TextTransHistoryList::isListed(const QString& id)
{
    return indexOf(id) >= 0;
}

void TextTransHistoryList::unlist(const QString& id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    State* state = State::instance();
    state->removeTextTransHistory(index);
    ++historyChanges;
    emit state->textTransHistoryChange(index);
}

void TextTransHistoryList::sayReadFailed(const QVariantMap& failure)
{
    State::instance()->setTextTransHistoryError(tr("历史记录读取失败：%1").arg(OutcomeNotice::reason(failure)));
}
