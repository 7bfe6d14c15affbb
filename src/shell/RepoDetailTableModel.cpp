#include "shell/RepoDetailTableModel.h"

#include "core/State.h"

namespace {
enum Role { SourceText = 100, TargetText, SentId, SentIndex = 120 };
}

RepoDetailTableModel::RepoDetailTableModel(const Source& source, const char* name, QObject* parent)
    : StateListModel(name, parent), source(source)
{
    State* state = State::instance();
    connect(state, source.detailChange, this, &RepoDetailTableModel::readPage);
    // A page or repository switched to, or records replaced, with no entries read for them yet:
    // the rows of what was shown before must not stay on screen under the new page.
    for (void (State::*change)() : {source.mapChange, source.curIdChange, source.pageChange})
        connect(state, change, this, &RepoDetailTableModel::readPage);
    readPage();
}

void RepoDetailTableModel::readPage()
{
    const State* state = State::instance();
    shownPage = (state->*source.page)();
    pageRows.clear();
    const QVariantMap& repositories = (state->*source.map)();
    const auto repo = repositories.constFind((state->*source.curId)());
    if (repo != repositories.constEnd())
        pageRows = repo->toMap().value("sentences").toMap().value(QString::number(shownPage)).toList();
    updateModel();
}

int RepoDetailTableModel::sourceCount() const
{
    return pageRows.size();
}

QVariant RepoDetailTableModel::sourceKey(int row) const
{
    // The same id on another page is another row: its number differs.
    return QVariantList{shownPage, pageRows.at(row).toMap().value("id")};
}

QHash<int, QByteArray> RepoDetailTableModel::roleNames() const
{
    return {{SentIndex, "sentIndex"}, {SentId, "sentId"}, {SourceText, "sourceText"}, {TargetText, "targetText"}};
}

QVariant RepoDetailTableModel::sourceData(int row, int role) const
{
    const QVariantMap sentence = pageRows.at(row).toMap();
    switch (role) {
    case SentIndex: return shownPage * PageSize + row;
    case SentId: return sentence.value("id").toString();
    case SourceText: return sentence.value("source").toString();
    case TargetText: return sentence.value("target").toString();
    default: return QVariant();
    }
}

QVariantMap RepoDetailTableModel::entryAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QVariantMap();
    const QModelIndex at = index(row, 0);
    return {{"sentId", data(at, SentId)}, {"sourceText", data(at, SourceText)}, {"targetText", data(at, TargetText)}};
}
