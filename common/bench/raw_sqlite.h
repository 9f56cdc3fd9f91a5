#pragma once

// The bare baseline of a list query: the same SQL and values on the
// sqlite3 C API, over the handle of a Qt connection (so that the same file,
// page cache and text functions serve both), every column of every row read
// as text as a loader reads it.

#include "db/sqlite_unicode.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace vandrel::bench {

class RawQuery {
public:
    RawQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
        : handle_(db::sqliteHandle(db)), values_(values)
    {
        const QByteArray text = sql.toUtf8();
        if (!handle_ || sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw query: %s\n", handle_ ? sqlite3_errmsg(handle_) : "not SQLite");
    }
    ~RawQuery() { sqlite3_finalize(stmt_); }
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;

    // Runs the statement to its end; the rows it returned.
    int run()
    {
        if (!stmt_)
            return -1;
        sqlite3_reset(stmt_);
        for (int i = 0; i < int(values_.size()); ++i) {
            if (values_[i].typeId() == QMetaType::Int) {
                sqlite3_bind_int64(stmt_, i + 1, values_[i].toInt());
                continue;
            }
            const QByteArray v = values_[i].toString().toUtf8();
            sqlite3_bind_text(stmt_, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        int rows = 0;
        const int columns = sqlite3_column_count(stmt_);
        while (sqlite3_step(stmt_) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const auto* t = sqlite3_column_text(stmt_, c);
                sink_ += t ? t[0] : 0;
                sink_ += sqlite3_column_bytes(stmt_, c);
            }
            ++rows;
        }
        return rows;
    }

private:
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QVariantList values_;
    unsigned sink_ = 0;
};

}  // namespace vandrel::bench
