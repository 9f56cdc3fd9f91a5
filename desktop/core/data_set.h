#pragma once

// A small data set over one database table, for the grids of the desktop
// windows: the rows of a query read in blocks as the grid asks for them, a
// current row, browse, edit and insert states, and each change posted in its
// own transaction. Table, field and sort names are the program's own and are
// checked to be plain identifiers; values always travel as bound parameters.
//
// The data set knows how many rows its query lists (the count is asked once
// per reading) and holds a place for each: a grid shows them all at once and
// the rows of a place are read, a block at a time, when it is first shown.
// A block next to rows already read follows them by a keyset (their sort
// value and key), forwards or backwards; the last block is read from the
// end; only a block far from any read row is found by OFFSET. So the
// thousandth block costs what the first does when the grid scrolls to it,
// and the last rows are read at once when the grid jumps to the end. The
// server sorts, in the case-insensitive order of the lists.

#include "db/sql_condition.h"
#include "db/sql_dialect.h"

#include <QObject>
#include <QSet>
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

    // Rows read at a time.
    static constexpr int kBlockSize = 512;

    explicit DataSet(QObject* parent = nullptr);

    void setConnection(ConnectionFn connection) { connection_ = std::move(connection); }
    // The connection the data set works on; an invalid one without it.
    QSqlDatabase connection() const { return connection_ ? connection_() : QSqlDatabase(); }
    // keyField identifies a row: a field of the table or "rowid" (SQLite).
    // It must be unique: the blocks follow it. False, and nothing changed,
    // when a name is not a plain identifier.
    bool setTable(const QString& table, const QStringList& fields, const QString& keyField);
    QString table() const { return table_; }
    // The engine of the data set's connection.
    db::SqlDialect dialect() const;

    // Rows read at a time from the next open or refresh; 0 reads every row at
    // once.
    void setBlockSize(int rows) { blockSize_ = qMax(0, rows); }
    int blockSize() const { return blockSize_; }

    // A condition of the program's own with "?" for each value, applied from
    // the next open or refresh; empty for every row.
    void setFilter(const QString& condition, const QVariantList& values = {});
    void setFilter(const db::SqlCondition& condition) { setFilter(condition.sql, condition.values); }
    QString filter() const { return filter_; }

    // Orders the rows by one of the data set's fields from the next open or
    // refresh; false for any other name.
    bool setSort(const QString& field, Qt::SortOrder order);
    // A click on a field's title: descending when the rows are sorted
    // ascending by that very field, else ascending by it.
    bool toggleSort(const QString& field);
    // The list's own order, ascending by a field: no title's, so the first
    // click on that field's title still sorts ascending.
    bool setListOrder(const QString& field);
    void clearSort() { sortField_.clear(); }
    QString sortField() const { return sortField_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    bool open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    // Reads the rows again, at least as many as were read, and stays on the
    // current row's key when it is still there.
    bool refresh();

    State state() const { return state_; }
    // The places of the rows: every row the query lists (read or not), and a
    // row being added.
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    // Whether a place's row is read; a row not read has no values yet.
    bool isRead(int row) const { return row >= 0 && row < rows_.size() && !rows_[row].values.isEmpty(); }
    // Reads the block of rows around a place unless its row is read already.
    // A row the table no longer holds (it shrank since the count) is read as
    // an empty row without a key.
    bool ensureRead(int row);
    // Every row the query lists, read or not (a row being added counts).
    int recordCount() const { return count_ + (state_ == State::Insert ? 1 : 0); }
    // The current row counted from 1; 0 without one.
    int recordNumber() const { return current_ + 1; }
    int currentRow() const { return current_; }
    // Moves to another row, read first when it is not; not while a change is
    // pending.
    bool setCurrentRow(int row);
    // Moves to the first row whose field equals value, reading further
    // blocks as needed; false when none does.
    bool locate(const QString& field, const QVariant& value);

    // Whether rows remain to be read, and reading the first block of them
    // (not while a change is pending).
    bool canFetchMore() const { return unread_ > 0 && state_ == State::Browse; }
    bool fetchMore();
    bool fetchAll();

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
    // Writes the pending change in one transaction: one statement by the key.
    // A new row's fields that were never set take the table's defaults. On
    // failure the change stays pending (lastError says why) for the caller
    // to cancel or correct.
    bool post();
    void cancel();
    // Deletes the current row in one transaction.
    bool remove();
    // Deletes every row the data set lists, read or not (the rows its filter
    // selects), in one statement and one transaction, then reads again.
    bool removeAll();

    QString lastError() const { return lastError_; }

signals:
    void aboutToReset();
    void reset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    // Rows of places first to last were read.
    void rowsRead(int first, int last);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(vandrel::desktop::DataSet::State state);
    void fieldsChanged();

private:
    struct Row {
        QVariant key;
        QVector<QVariant> values;  // empty until read
    };

    // Where a read starts: at the first row, after or before a row read
    // (by its keyset), at the last row (backwards), or at an OFFSET.
    enum class From { Start, After, Before, End, Offset };
    // Reads up to limit rows (0: every row) in the list's order; `anchor`
    // for After and Before, `offset` for Offset.
    bool read(QSqlDatabase& db, From from, int limit, const Row* anchor, int offset, QVector<Row>& rows);
    // The first block and the count, every place after it not read.
    bool load();
    // Reads count rows for the places from `first` on, as `from` says;
    // the rows touched here are passed over.
    bool readPlaces(From from, int first, int count, const Row* anchor);
    bool touched(int row) const;
    bool count(QSqlDatabase& db);
    bool fail(const QString& why);
    // Runs q in a transaction of its own; check may refuse its result (a
    // reason) before the commit. Rolled back on any failure.
    bool execInTransaction(QSqlDatabase db, QSqlQuery& q, const std::function<QString()>& check = {});
    void setState(State state);
    QSqlDatabase database();
    // Whether the sort field can be NULL; a keyset over it would pass such
    // rows over, so they are read at once.
    bool sortFieldNullable(QSqlDatabase& db) const;
    void removeCurrent();

    ConnectionFn connection_;
    QString table_;
    QString keyField_;
    int keyFieldIndex_ = -1;  // the key's place among the fields, -1 for rowid
    QVector<Field> fields_;
    QString filter_;
    QVariantList filterValues_;
    QString sortField_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool listOrder_ = false;
    int blockSize_ = kBlockSize;

    QVector<Row> rows_;  // a place for every row
    int current_ = -1;
    int count_ = 0;
    int unread_ = 0;
    // Keys of rows added or changed here since the reading: they stand where
    // they were put, so a later block that meets them again passes them
    // over, and no block is read by their keyset.
    QSet<QString> touched_;
    State state_ = State::Inactive;
    QVector<QVariant> original_;  // the current row before an edit
    QString lastError_;
};

}  // namespace vandrel::desktop
