/*
 * Joins a contact's values into one tab-separated line and cuts such a line back into values.
 */
#include "clipboard_lines.h"

#include <QStringList>

namespace vandrel::desktop::exchange {

QString clipboardLine(const ContactValues& values)
{
    QStringList fields;
    for (QString v : values) {
        for (QChar& c : v)
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        fields << v;
    }
    return fields.join(QLatin1Char('\t'));
}

ContactValues clipboardValues(const QString& line)
{
    ContactValues v;
    QString rest = line;
    // Without a tab left, rest stays whole for C19: "a", tab, "b" gives C0 = "a" and C19 = "b".
    for (int k = 0; k < 19; ++k) {
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        v[size_t(k)] = rest.left(tab);
        rest = rest.mid(tab + 1);
    }
    const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
    v[19] = tab < 0 ? rest : rest.left(tab);
    return v;
}

}  // namespace vandrel::desktop::exchange
