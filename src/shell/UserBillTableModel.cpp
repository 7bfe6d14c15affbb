#include "shell/UserBillTableModel.h"

#include "core/State.h"

#include <QDate>

namespace {
enum Role { CostTime = 100, CostValue };
}

UserBillTableModel::UserBillTableModel(QObject* parent) : StateListModel("UserBillTableModel", parent)
{
    connect(State::instance(), &State::userBillHistoryChange, this, &UserBillTableModel::updateModel);
    updateModel();
}

int UserBillTableModel::sourceCount() const
{
    return State::instance()->userBillHistory.size();
}

// Records carry no id: a record is the same row while it reads the same.
QVariant UserBillTableModel::sourceKey(int row) const
{
    return State::instance()->userBillHistory.at(row);
}

QHash<int, QByteArray> UserBillTableModel::roleNames() const
{
    return {{CostTime, "costTime"}, {CostValue, "costValue"}};
}

QVariant UserBillTableModel::sourceData(int row, int role) const
{
    const QVariantMap record = State::instance()->userBillHistory.at(row).toMap();
    switch (role) {
    case CostTime: return record.value("time").toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Money reads with two decimals: 'g' turned large amounts into exponent notation.
    case CostValue: return QString::number(record.value("cost").toDouble(), 'f', 2) + tr("元");
    default: return QVariant();
    }
}
