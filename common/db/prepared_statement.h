#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vandrel::db {

// A statement prepared once and run many times, one row at a time (an
// import's statement per contact). On SQLite it runs on the engine's own
// handle, its values bound as UTF-8: through Qt each run names every value
// and reads the description of every column again, which together cost
// about what the engine's own work for a row does. Other engines run it
// through Qt. Texts only: a null text is bound as an empty one.
class PreparedStatement {
public:
    PreparedStatement(const QSqlDatabase& db, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Whether it was prepared; error says why not.
    bool prepared(QString* error) const;
    // The value of parameter i (from 0), held until the next run.
    void bind(int i, const QString& value);
    // Runs it; a query then stands on its first row, if it has one, until
    // done(). False (error says why) when the engine refused it.
    bool run(QString* error);
    bool row() const { return row_; }
    bool next();
    QString text(int column) const;
    // The text of a column added at the end of to, in the room it has.
    void appendText(int column, QString& to);
    // The rows left unread are let go, so that nothing holds the table.
    void done();

private:
    sqlite3* handle_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<QString> bound_;
    QByteArray utf8_;
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
    std::optional<QSqlQuery> query_;
    QString error_;
    bool row_ = false;
};

}  // namespace vandrel::db
