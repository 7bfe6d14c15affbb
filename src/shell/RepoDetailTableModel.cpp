#include "shell/RepoDetailTableModel.h"

#include "core/State.h"

namespace {
enum Role { SourceText = 100, TargetText, SentId, SentIndex = 120 };
}

RepoDetailTableModel::RepoDetailTableModel(const Source& source, const char* name, QObject* parent)
    : StateListModel(name, parent), source(source), shownPage((State::instance()->*source.page)()), rows(currentPage())
{
    State* state = State::instance();
    connect(state, source.detailChange, this, qOverload<int>(&RepoDetailTableModel::updateModel));
    // A page or repository switched to, or records replaced, with no entries read for them yet:
    // the rows of what was shown before must not stay on screen under the new page.
    for (void (State::*change)() : {source.mapChange, source.curIdChange, source.pageChange})
        connect(state, change, this, qOverload<>(&StateListModel::updateModel));
}

QVariantList RepoDetailTableModel::currentPage() const
{
    const State* state = State::instance();
    const QVariantMap& repositories = (state->*source.map)();
    const auto repo = repositories.constFind((state->*source.curId)());
    if (repo == repositories.constEnd())
        return QVariantList();
    const QVariantMap sentences = repo->toMap().value("sentences").toMap();
    return sentences.value(QString::number((state->*source.page)())).toList();
}

void RepoDetailTableModel::updateModel(int start)
{
    const int page = (State::instance()->*source.page)();
    QVariantList fresh = currentPage();
    if (page == shownPage && fresh == rows)
        return;
    shownPage = page;
    rows = std::move(fresh);
    announce(start);
}

int RepoDetailTableModel::rowCount(const QModelIndex&) const
{
    return rows.size();
}

QHash<int, QByteArray> RepoDetailTableModel::roleNames() const
{
    return {{SentIndex, "sentIndex"}, {SentId, "sentId"}, {SourceText, "sourceText"}, {TargetText, "targetText"}};
}

QVariant RepoDetailTableModel::rowData(int row, int role) const
{
    const QVariantMap sentence = rows.at(row).toMap();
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
    if (row < 0 || row >= rows.size())
        return QVariantMap();
    return {{"sentId", rowData(row, SentId)}, {"sourceText", rowData(row, SourceText)},
            {"targetText", rowData(row, TargetText)}};
}
