#pragma once

#include "shell/StateListModel.h"

// The bill records of State, one row per record.
class UserBillTableModel : public StateListModel
{
    Q_OBJECT
public:
    explicit UserBillTableModel(QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

protected:
    int sourceCount() const override;
    QVariant sourceData(int row, int role) const override;
    QVariant sourceKey(int row) const override;
};
