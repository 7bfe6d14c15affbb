#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QVector>

// Base of the QML table models over State's lists: one column, rows as they were last read. A
// change is told as what it is (rows inserted, removed or changed), so that views keep their
// place, their selection and their delegates.
class StateListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

public slots:
    // Reads the list again and tells the views what changed.
    void updateModel();

protected:
    // name is the QML type name, for the log lines of creation and deletion.
    StateListModel(const char* name, QObject* parent);
    ~StateListModel() override;

    // The list as it is now. sourceData is called for a row below sourceCount(), an invalid
    // QVariant for a role not in the table; sourceKey is what makes a row the same row across
    // changes (its id).
    virtual int sourceCount() const = 0;
    virtual QVariant sourceData(int row, int role) const = 0;
    virtual QVariant sourceKey(int row) const = 0;

private:
    struct Row
    {
        QVariant key;
        QHash<int, QVariant> values;
    };

    QVector<Row> readRows() const;

    const char* name;
    QVector<Row> rows;
};
