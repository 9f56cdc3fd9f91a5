/*
 * Turns texts that may hold markup characters or CR line breaks into something Qt widgets show
 * literally. Message boxes and labels get the plain text format, tool tips get escaped text, and
 * plainLines() mends the line breaks for the boxes and tool tips.
 */
#include "plain_text.h"

#include "db/database_maintenance.h"

#include <QLabel>
#include <QTextDocument>

namespace vandrel::desktop {

QString plainLines(const QString& text)
{
    QString out = text;
    // CR LF goes first; replacing lone CRs first would turn each pair into two line breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

PlainMessageBox::PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                                 QWidget* parent)
    : QMessageBox(icon, title, QString(), buttons, parent)
{
    // The base class got an empty text so that the format is fixed before the real text arrives.
    setTextFormat(Qt::PlainText);
    setText(plainLines(text));
}

int showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons)
{
    PlainMessageBox box(icon, title, text, buttons, parent);
    return box.exec();
}

void showDatabaseError(QWidget* parent, const QString& title, const QString& heading, const QString& error,
                       const QString& inUse)
{
    // With no inUse text, the database's own error is shown even when another program holds the
    // database.
    const bool held = !inUse.isEmpty() && db::heldByAnotherProgram(error);
    const QString why = held ? inUse : error;
    PlainMessageBox box(QMessageBox::Critical, title, heading.isEmpty() ? why : heading + QLatin1Char('\n') + why,
                        QMessageBox::Ok, parent);
    if (held)
        box.setDetailedText(error);
    box.exec();
}

QLabel* plainLabel(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString plainToolTip(const QString& text)
{
    // An empty text must stay empty, since the conversion would wrap it in tags and a blank tip
    // could appear.
    return text.isEmpty() ? text : Qt::convertFromPlainText(plainLines(text), Qt::WhiteSpaceNormal);
}

QString refusalText(const QString& field, const QString& reason)
{
    QString name = field.trimmed();
    // Trimming after each cut also removes spaced colons: "Port : :" becomes "Port :" and then
    // "Port".
    while (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    if (name.isEmpty())
        return reason;
    return reason.isEmpty() ? name : name + QStringLiteral(": ") + reason;
}

}  // namespace vandrel::desktop
