#pragma once

// A small data set over one database table, for the grids of the desktop
// windows: the rows of a query held in memory, a current row, browse, edit
// and insert states, and each change posted in its own transaction. Table,
// field and sort names are the program's own and are checked to be plain
// identifiers; values always travel as bound parameters.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class QSqlQuery;

namespace vandrel::desktop {

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    struct Field {
        QString name;
        QString displayLabel;
        bool visible = true;
    };

    using ConnectionFn = std::function<QSqlDatabase()>;

    explicit DataSet(QObject* parent = nullptr);

    void setConnection(ConnectionFn connection) { connection_ = std::move(connection); }
    // keyField identifies a row: a field of the table or "rowid" (SQLite).
    // False, and nothing changed, when a name is not a plain identifier.
    bool setTable(const QString& table, const QStringList& fields, const QString& keyField);
    QString table() const { return table_; }

    // A condition of the program's own with "?" for each value, applied from
    // the next open or refresh; empty for every row.
    void setFilter(const QString& condition, const QVariantList& values = {});
    QString filter() const { return filter_; }

    // Orders the rows by one of the data set's fields from the next open or
    // refresh; false for any other name.
    bool setSort(const QString& field, Qt::SortOrder order);
    void clearSort() { sortField_.clear(); }
    QString sortField() const { return sortField_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    bool open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    // Reads the rows again and stays on the current row's key when it is
    // still there.
    bool refresh();

    State state() const { return state_; }
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int currentRow() const { return current_; }
    // Moves to another row; not while a change is pending.
    bool setCurrentRow(int row);
    // Moves to the first row whose field equals value; false when none does.
    bool locate(const QString& field, const QVariant& value);

    int fieldCount() const { return int(fields_.size()); }
    const Field& field(int index) const { return fields_[index]; }
    int fieldIndex(const QString& name) const;
    void setDisplayLabel(const QString& name, const QString& label);
    void setFieldVisible(const QString& name, bool visible);

    QVariant value(int row, int fieldIndex) const;
    QVariant fieldValue(const QString& name) const;
    QVariant currentKey() const;

    // Changes of the current row: edit or append, set values, then post or cancel.
    bool edit();
    bool append();
    bool setFieldValue(const QString& name, const QVariant& value);
    // Writes the pending change in one transaction. On failure the change
    // stays pending (lastError says why) for the caller to cancel or correct.
    bool post();
    void cancel();
    // Deletes the current row in one transaction.
    bool remove();

    QString lastError() const { return lastError_; }

signals:
    void aboutToReset();
    void reset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(vandrel::desktop::DataSet::State state);
    void fieldsChanged();

private:
    struct Row {
        QVariant key;
        QVector<QVariant> values;
    };

    bool load();
    bool fail(const QString& why);
    // Runs q in a transaction of its own; check may refuse its result (a
    // reason) before the commit. Rolled back on any failure.
    bool execInTransaction(QSqlDatabase db, QSqlQuery& q, const std::function<QString()>& check = {});
    void setState(State state);
    QString selectStatement() const;

    ConnectionFn connection_;
    QString table_;
    QString keyField_;
    int keyFieldIndex_ = -1;  // the key's place among the fields, -1 for rowid
    QVector<Field> fields_;
    QString filter_;
    QVariantList filterValues_;
    QString sortField_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

    QVector<Row> rows_;
    int current_ = -1;
    State state_ = State::Inactive;
    QVector<QVariant> original_;  // the current row before an edit
    QString lastError_;
};

}  // namespace vandrel::desktop
