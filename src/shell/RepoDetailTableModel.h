#pragma once

#include "shell/StateListModel.h"

#include <QVariantList>
#include <QVariantMap>

class State;

// Base of the two models over the shown page of the current repository's entries. The rows are
// kept as they were last told to the views, so that what a view shows, which row it selects and
// the entry an action takes are always the same list.
class RepoDetailTableModel : public StateListModel
{
    Q_OBJECT
public:
    static constexpr int PageSize = 50;

    // Where in State one kind of repository keeps its map, current id and shown page.
    struct Source
    {
        const QVariantMap& (State::*map)() const;
        const QString& (State::*curId)() const;
        const int& (State::*page)() const;
        void (State::*detailChange)(int);
        void (State::*mapChange)();
        void (State::*curIdChange)();
        void (State::*pageChange)();
    };

    QHash<int, QByteArray> roleNames() const override;

    // The shown row as {"sentId", "sourceText", "targetText"}; empty when there is no such row.
    Q_INVOKABLE QVariantMap entryAt(int row) const;

protected:
    RepoDetailTableModel(const Source& source, const char* name, QObject* parent);
    int sourceCount() const override;
    QVariant sourceData(int row, int role) const override;
    QVariant sourceKey(int row) const override;

private:
    void readPage();

    Source source;
    int shownPage = 0;
    QVariantList pageRows;
};
