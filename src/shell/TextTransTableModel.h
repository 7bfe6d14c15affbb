#pragma once

#include "shell/StateListModel.h"

// The text-translation history of State, one row per entry.
class TextTransTableModel : public StateListModel
{
    Q_OBJECT
public:
    explicit TextTransTableModel(QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

protected:
    int sourceCount() const override;
    QVariant sourceData(int row, int role) const override;
    QVariant sourceKey(int row) const override;

private:
    static QString switchPairText(const QString& sourceCode, const QString& sourceName, const QString& targetCode,
                                  const QString& targetName);
};
