#include "action_history.h"

#include "shared/logic/contained.h"

#include "bracket_record.h"
#include "data_connection.h"
#include "date_texts.h"
#include "server_controller.h"
#include "user_session.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vandrel::pages {

QString HistoryColumn(int kind)
{
    return kind >= 1 && kind <= 6 ? QStringLiteral("C%1").arg(kind + 5) : QString();
}

QString HistoryLine(const HistoryEntry& e)
{
    BracketRecord r(6);
    r.set(1, BracketRecord::clean(e.number));
    r.set(2, BracketRecord::clean(e.key));
    r.set(3, BracketRecord::clean(e.name));
    r.set(4, BracketRecord::clean(e.company));
    r.set(5, BracketRecord::clean(e.dateTime));
    r.set(6, BracketRecord::clean(e.phonebook));
    return r.text();
}

HistoryEntry ReadHistoryLine(const QString& line)
{
    return {substr(1, line), substr(2, line), substr(3, line), substr(4, line), substr(5, line), substr(6, line)};
}

QStringList HistoryLines(const QString& column)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = column.split(lineEnd);
    // The break after the last line ends it; it starts no further line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString RecordInColumn(const QString& column, const HistoryEntry& entry)
{
    QStringList lines = HistoryLines(column);
    const QString line = HistoryLine(entry);
    // Same number and same contact: the line up to marker [3].
    const QString key = line.left(line.indexOf(QLatin1String("[3]")) + 3);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].startsWith(key)) {
            lines.removeAt(i);
            break;
        }
    }
    lines.prepend(line);
    const qsizetype excess = qMin<qsizetype>(lines.size() - kHistoryMaxLines, kHistoryMaxRemovals);
    if (excess > 0)
        lines.remove(kHistoryMaxLines, excess);
    QString out;
    for (const QString& l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

bool SalvareActiuneUtilizator(const QString& userCnp, int ixag, const QString& sx, const HistoryContact& contact,
                              const QDateTime& now)
{
    const QString column = HistoryColumn(ixag);
    if (column.isEmpty() || !core::DataConnection)
        return false;
    bool written = false;
    Contained([&] {
        core::DbOperation op = core::DataConnection->database();
        if (!op.ok())
            return;
        QSqlQuery read = op.query();
        read.prepare(QStringLiteral("SELECT %1 FROM Users WHERE CNP = ?").arg(column));
        read.addBindValue(userCnp);
        if (!op.exec(read) || !read.next())
            return;
        const HistoryEntry entry{sx, contact.key, contact.name, contact.company, formatDateTime(now),
                                 contact.phonebook};
        const QString text = RecordInColumn(read.value(0).toString(), entry);
        read.finish();
        QSqlQuery write = op.query();
        write.prepare(QStringLiteral("UPDATE Users SET %1 = ? WHERE CNP = ?").arg(column));
        write.addBindValue(text);
        write.addBindValue(userCnp);
        written = op.exec(write) && write.numRowsAffected() > 0;
    });
    return written;
}

void ActionHistory::SalvareActiune(int ix, const QString& sx) const
{
    const core::TIWUserSession* s = core::UserSession();
    if (!s || !s->a_Istoric || HistoryColumn(ix).isEmpty() || !contact_)
        return;
    const std::optional<HistoryContact> contact = contact_();
    if (contact)
        SalvareActiuneUtilizator(s->a_UserCNP, ix, sx, *contact);
}

HistoryContact AgendaHistoryContact(const QString& idx_record, const QString& nsx_customer,
                                    const QString& csx_customer)
{
    const core::TIWUserSession* s = core::UserSession();
    return {idx_record, nsx_customer, csx_customer, s ? QString::number(s->a_TipAgenda) : QString()};
}

}  // namespace vandrel::pages
