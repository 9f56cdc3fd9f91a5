/*
 * Cuts text into lines at every kind of break.
 */
#include "text_lines.h"

#include <QRegularExpression>

namespace vandrel {

QStringList TextLines(const QString& text)
{
    // CR LF comes first, or it would count twice.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace vandrel
