#include "shell/StateListModel.h"

#include "core/Log.h"

#include <algorithm>

StateListModel::StateListModel(const char* name, QObject* parent) : QAbstractTableModel(parent), name(name)
{
    log(QString::fromLatin1(name) + QStringLiteral(" init"));
}

StateListModel::~StateListModel()
{
    log(QString::fromLatin1(name) + QStringLiteral(" delete"));
}

int StateListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int StateListModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant StateListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size())
        return QVariant();
    return rows.at(index.row()).values.value(role);
}

QVector<StateListModel::Row> StateListModel::readRows() const
{
    const QList<int> roles = roleNames().keys();
    QVector<Row> fresh(sourceCount());
    for (int row = 0; row < fresh.size(); ++row) {
        fresh[row].key = sourceKey(row);
        for (int role : roles)
            fresh[row].values.insert(role, sourceData(row, role));
    }
    return fresh;
}

void StateListModel::updateModel()
{
    const QVector<Row> fresh = readRows();
    // The rows that kept their place at either end stay; those between went and came.
    const int common = std::min(rows.size(), fresh.size());
    int head = 0;
    while (head < common && rows.at(head).key == fresh.at(head).key)
        ++head;
    int tail = 0;
    while (tail < common - head && rows.at(rows.size() - 1 - tail).key == fresh.at(fresh.size() - 1 - tail).key)
        ++tail;
    const int gone = rows.size() - head - tail;
    const int come = fresh.size() - head - tail;
    if (gone > 0) {
        beginRemoveRows(QModelIndex(), head, head + gone - 1);
        rows.remove(head, gone);
        endRemoveRows();
    }
    if (come > 0) {
        beginInsertRows(QModelIndex(), head, head + come - 1);
        rows.insert(head, come, Row());
        std::copy(fresh.begin() + head, fresh.begin() + head + come, rows.begin() + head);
        endInsertRows();
    }
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).values == fresh.at(row).values)
            continue;
        rows[row] = fresh.at(row);
        emit dataChanged(index(row, 0), index(row, 0));
    }
}
