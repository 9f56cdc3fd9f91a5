/*
 * Runs one prepared statement by one of two routes, chosen in the constructor and kept for the
 * object's life. With an SQLite handle, bind() stores values in bound_, and run() encodes them
 * into utf8_, hands them to the engine and steps to the first row; otherwise query_ is set and
 * does the same work through Qt. The later methods tell the routes apart by whether query_ holds a
 * value. Check prepared() before bind(): a statement that failed to prepare has no slots in
 * bound_.
 */
#include "prepared_statement.h"

#include "sqlite_unicode.h"

#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

namespace vandrel::db {

PreparedStatement::PreparedStatement(const QSqlDatabase& db, const QString& sql) : handle_(sqliteHandle(db))
{
    if (handle_) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) {
            error_ = QString::fromUtf8(sqlite3_errmsg(handle_));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
        // A text of nothing but spaces or comments prepares without an error yet yields no
        // statement, hence the test.
        bound_.resize(stmt_ ? size_t(sqlite3_bind_parameter_count(stmt_)) : 0);
        return;
    }
    query_.emplace(db);
    query_->setForwardOnly(true);
    if (!query_->prepare(sql))
        error_ = query_->lastError().text();
}

PreparedStatement::~PreparedStatement() { sqlite3_finalize(stmt_); }

bool PreparedStatement::prepared(QString* error) const
{
    if (error_.isEmpty())
        return true;
    if (error)
        *error = error_;
    return false;
}

void PreparedStatement::bind(int i, const QString& value)
{
    // Qt would bind a null QString as SQL NULL, which a NOT NULL column refuses.
    if (query_)
        query_->bindValue(i, value.isNull() ? QStringLiteral("") : value);
    else
        bound_[size_t(i)] = value;
}

bool PreparedStatement::run(QString* error)
{
    if (query_) {
        if (!query_->exec()) {
            if (error)
                *error = query_->lastError().text();
            return false;
        }
        row_ = query_->isSelect() && query_->next();
        return true;
    }
    // The engine refuses new values while a statement is still on a row.
    sqlite3_reset(stmt_);
    // All values in one buffer, which the engine reads in place.
    qsizetype space = 0;
    for (const QString& v : bound_)
        space += encoder_.requiredSpace(v.size());
    // Sized once, before the first value is bound: growing it later could move bytes the engine
    // already points to.
    utf8_.resize(space);
    char* out = utf8_.data();
    for (size_t i = 0; i < bound_.size(); ++i) {
        char* end = encoder_.appendToBuffer(out, bound_[i]);
        // The engine counts parameters from 1 and, with SQLITE_STATIC, makes no copy, so utf8_
        // must stay untouched until the next run. "Ana" and "Bo" take bytes 0 to 2 and 3 to 4.
        sqlite3_bind_text(stmt_, int(i) + 1, out, int(end - out), SQLITE_STATIC);
        out = end;
    }
    const int rc = sqlite3_step(stmt_);
    row_ = rc == SQLITE_ROW;
    if (row_)
        return true;
    if (rc != SQLITE_DONE && error)
        *error = QString::fromUtf8(sqlite3_errmsg(handle_));
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
}

bool PreparedStatement::next()
{
    if (query_)
        row_ = query_->next();
    else if (!(row_ = sqlite3_step(stmt_) == SQLITE_ROW))
        sqlite3_reset(stmt_);
    return row_;
}

QString PreparedStatement::text(int column) const
{
    if (query_)
        return query_->value(column).toString();
    // The text is asked for before its length, since the first call may convert the value to
    // UTF-8.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(stmt_, column)) : QString();
}

void PreparedStatement::appendText(int column, QString& to)
{
    if (query_) {
        to += query_->value(column).toString();
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int bytes = sqlite3_column_bytes(stmt_, column);
    const qsizetype at = to.size();
    if (to.capacity() < at + bytes)
        to.reserve(qMax(2 * to.capacity(), at + bytes));
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so this room suffices: "Ană"
    // appended to 10 units takes 4 bytes, grows the text to 14 and is cut back to 13.
    to.resize(at + bytes);
    const QChar* end = decoder_.appendToBuffer(to.data() + at, QByteArrayView(t, bytes));
    to.truncate(end - to.constData());
}

void PreparedStatement::done()
{
    row_ = false;
    if (query_)
        query_->finish();
    else
        sqlite3_reset(stmt_);
}

}  // namespace vandrel::db
