/*
 * Converts a user's option lines between their stored text and the fields of UserOptionLines.
 * Reading splits the text into lines and lays each one present over the base values; writing
 * always gives all four lines. Both directions use the same field numbers, so a change to one must
 * be made in the other.
 */
#include "option_lines.h"

#include "bracket_record.h"

#include <QRegularExpression>
#include <QStringList>

namespace vandrel {

namespace {

QStringList lines(const QString& text)
{
    // CR LF stands first so that it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList out = text.split(lineBreak);
    // The line end of the last line starts no line of its own.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

}  // namespace

int UserOptionLines::lineCount(const QString& text) { return int(lines(text).size()); }

// Works on its own copy of the base.
UserOptionLines UserOptionLines::fromText(const QString& text, UserOptionLines s)
{
    const QStringList l = lines(text);
    for (int p = 0; p < 3 && p < l.size(); ++p) {
        for (int i = 0; i < 6; ++i) {
            // Key i of page p takes fields 2i+1 and 2i+2: p = 1, i = 2 is index 8, read from
            // fields 5 and 6.
            s.extensions[size_t(6 * p + i)] = substr(2 * i + 1, l[p]);
            s.labels[size_t(6 * p + i)] = substr(2 * i + 2, l[p]);
        }
    }
    if (l.size() < 4)
        return s;
    const QString& o = l[3];
    for (int f = 1; f <= 8; ++f)
        s.options[size_t(f - 1)] = recordFlag(o, f);
    for (int k = 0; k < 3; ++k) {
        s.numbers[size_t(k)] = substr(9 + k, o);
        s.forward[size_t(k)] = recordFlag(o, 12 + k);
        s.forwardNumbers[size_t(k)] = substr(15 + k, o);
    }
    return s;
}

QString UserOptionLines::text() const
{
    static const QLatin1String lineEnd("\r\n");
    QString out;
    for (int p = 0; p < 3; ++p) {
        BracketRecord r(12);
        // Cleaning keeps a marker inside a label from being read as a field.
        for (int i = 0; i < 6; ++i) {
            r.set(2 * i + 1, BracketRecord::clean(extensions[size_t(6 * p + i)]));
            r.set(2 * i + 2, BracketRecord::clean(labels[size_t(6 * p + i)]));
        }
        out += r.text() + lineEnd;
    }
    BracketRecord o(17);
    for (int f = 1; f <= 8; ++f)
        o.setFlag(f, options[size_t(f - 1)]);
    for (int k = 0; k < 3; ++k) {
        o.set(9 + k, BracketRecord::clean(numbers[size_t(k)]));
        o.setFlag(12 + k, forward[size_t(k)]);
        o.set(15 + k, BracketRecord::clean(forwardNumbers[size_t(k)]));
    }
    return out + o.text() + lineEnd;
}

}  // namespace vandrel
