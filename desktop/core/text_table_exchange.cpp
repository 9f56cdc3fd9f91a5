/*
 * Moves interface texts between the Translate table and the text that formatTextExchange and
 * parseTextExchange handle. Export reads the rows in rowid order; import hands the parsed rows to
 * replaceInterfaceTexts, while add extends stored rows in a transaction of its own. Both writers
 * leave the error empty when the text does not parse, so callers can tell that from a failed
 * write.
 */
#include "text_table_exchange.h"

#include "settings_file.h"
#include "text_exchange.h"
#include "text_lines.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vandrel::desktop {

namespace {

const QString kLanguageNamesId = QStringLiteral("ID0000");

}  // namespace

QString exportTexts(SettingsFile& file)
{
    // Stays empty when the table cannot be had or the query fails, so the caller gets the same
    // text as for an empty table.
    std::vector<std::pair<QString, QString>> rows;
    if (file.ensureTranslateTable()) {
        QSqlQuery q(file.database());
        if (q.exec(QStringLiteral("SELECT C0, C1 FROM Translate ORDER BY rowid")))
            while (q.next())
                rows.emplace_back(q.value(0).toString(), q.value(1).toString());
    }
    return formatTextExchange(rows);
}

TextExchangeResult importTexts(SettingsFile& file, const QString& text)
{
    TextExchangeResult result;
    const auto rows = parseTextExchange(text);
    if (!rows)
        return result;
    if (!replaceInterfaceTexts(file, *rows, &result.error))
        return result;
    result.changed = true;
    // Upper-casing lets "id0000" match too; if several rows match, the last one's cells are
    // reported.
    for (const TextExchangeRow& row : *rows)
        if (row.id.toUpper() == kLanguageNamesId)
            result.languages = row.cells;
    return result;
}

TextExchangeResult addTexts(SettingsFile& file, const QString& text)
{
    TextExchangeResult result;
    const auto rows = parseTextExchange(text);
    if (!rows || !file.ensureTranslateTable())
        return result;
    QSqlDatabase db = file.database();
    QSqlQuery q(db);
    // IMMEDIATE takes SQLite's write lock at once, so no other connection can change a row between
    // its SELECT and its UPDATE.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        result.error = q.lastError().text();
        return result;
    }
    std::optional<QStringList> languages;
    bool ok = true;
    for (const TextExchangeRow& row : *rows) {
        // Of several rows with the same C0 the one with the lowest rowid is extended. An ID that
        // occurs twice in the text is appended twice, as the second pass reads what the first
        // wrote.
        q.prepare(QStringLiteral("SELECT rowid, C1 FROM Translate WHERE C0 = ? ORDER BY rowid LIMIT 1"));
        q.addBindValue(row.id);
        if (!q.exec()) {
            ok = false;
            break;
        }
        if (!q.next())
            continue;
        const qlonglong rowid = q.value(0).toLongLong();
        QString stored = q.value(1).toString();
        q.finish();
        // A row written by hand may lack the final line break; the new
        // languages must still start lines of their own.
        if (!stored.isEmpty() && !stored.endsWith(QLatin1Char('\n')) && !stored.endsWith(QLatin1Char('\r')))
            stored += QStringLiteral("\r\n");
        stored += storedTexts(row.cells);
        q.prepare(QStringLiteral("UPDATE Translate SET C1 = ? WHERE rowid = ?"));
        q.addBindValue(stored);
        q.addBindValue(rowid);
        if (!q.exec()) {
            ok = false;
            break;
        }
        if (row.id.toUpper() == kLanguageNamesId)
            languages = TextLines(stored);
    }
    if (!ok)
        result.error = q.lastError().text();
    q.finish();
    // COMMIT is tried only when every row went through. A failed COMMIT can leave the transaction
    // open, so it ends in ROLLBACK as well, on a separate query, with the error already saved.
    if (!ok || !q.exec(QStringLiteral("COMMIT"))) {
        if (ok)
            result.error = q.lastError().text();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return result;
    }
    result.changed = true;
    result.languages = languages;
    return result;
}

}  // namespace vandrel::desktop
