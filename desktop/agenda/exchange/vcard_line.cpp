/*
 * Works on single vCard lines in both directions. On reading, vcardLines joins physical lines into
 * logical ones, parseProperty splits one into name, parameters and decoded value, and
 * unescapeValue or valueComponents resolves the escapes last. On writing, the order is reversed:
 * escapeValue first, then foldedLines, which picks plain folding or quoted-printable. Joining is
 * done on bytes before any decoding, because a break may fall inside a multi-byte character.
 */
#include "vcard_line.h"

#include "text_codec.h"

namespace vandrel::desktop::exchange {

namespace {

bool isQuotedPrintable(const QByteArray& logical)
{
    // Only the part before the colon counts, so a value that mentions the word does not switch on
    // soft breaks. Both the bare 2.1 parameter and ENCODING=QUOTED-PRINTABLE match.
    const qsizetype colon = logical.indexOf(':');
    const QByteArray head = (colon < 0 ? logical : logical.left(colon)).toUpper();
    return head.contains("QUOTED-PRINTABLE");
}

QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c != '=') {
            out += c;
            continue;
        }
        // Both digits must be there: "=C8=99" becomes the bytes C8 and 99, while "=" before
        // anything that is no hexadecimal number, or too near the end, stays as it is.
        if (i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(byte);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Splits at a separator outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray& text, char separator)
{
    QList<QByteArray> parts;
    QByteArray current;
    // The quotes stay in the parts. After an unclosed quote the rest is one part, and even empty
    // text gives one part, which parseProperty relies on when it takes the first.
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

}  // namespace

QVector<VCardLine> vcardLines(const QByteArray& bytes)
{
    QList<QByteArray> physical;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        physical << bytes.mid(start, i - start);
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        physical << bytes.mid(start);

    QVector<VCardLine> lines;
    for (const QByteArray& p : physical) {
        const bool continuation = !lines.isEmpty() && !p.isEmpty() && (p.at(0) == ' ' || p.at(0) == '\t');
        // Looks at the logical line built so far, so a value may run over many soft breaks, as
        // long as each added piece ends in "=" again.
        const bool softBreak = !lines.isEmpty() && lines.last().logical.endsWith('=') &&
                               isQuotedPrintable(lines.last().logical);
        // Tested before the continuation: after a soft break a leading blank belongs to the value
        // and must stay, whereas folding put in one blank that has to go. "ab=" followed by " cd"
        // gives "ab cd".
        if (softBreak) {
            VCardLine& last = lines.last();
            last.logical.chop(1);
            last.logical += p;
            last.raw << p;
        } else if (continuation) {
            VCardLine& last = lines.last();
            last.logical += p.mid(1);
            last.raw << p;
        } else {
            // An empty physical line becomes a logical line of its own, which parseProperty later
            // turns down for want of a name.
            lines.push_back({{p}, p});
        }
    }
    return lines;
}

bool parseProperty(const QByteArray& logical, const QByteArray& defaultCharset, VCardProperty& property)
{
    // Cleared first, so a caller may reuse the object without keeping types or the refused mark
    // from the line before.
    property = {};
    // The value begins after the first colon outside a quoted parameter.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < logical.size(); ++i) {
        const char c = logical.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // Without a colon the whole line is the head and the value stays empty.
    const QByteArray head = colon < 0 ? logical : logical.left(colon);
    const QByteArray raw = colon < 0 ? QByteArray() : logical.mid(colon + 1);
    const QList<QByteArray> parts = splitOutsideQuotes(head, ';');
    QByteArray name = parts.first().trimmed();
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0) {
        property.group = QString::fromUtf8(name.left(dot));
        name = name.mid(dot + 1);
    }
    if (name.isEmpty())
        return false;
    property.name = QString::fromUtf8(name).toUpper();

    QByteArray encoding;
    for (qsizetype k = 1; k < parts.size(); ++k) {
        const QByteArray p = parts[k].trimmed();
        const qsizetype eq = p.indexOf('=');
        const QByteArray key = (eq < 0 ? QByteArray() : p.left(eq).trimmed()).toUpper();
        QByteArray value = eq < 0 ? p : p.mid(eq + 1).trimmed();
        // The quotes come off before the split at commas, so TYPE="WORK,VOICE", TYPE=WORK,VOICE
        // and the bare WORK;VOICE give the same two types.
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        if (key == "CHARSET") {
            property.charset = value;
        } else if (key == "ENCODING") {
            encoding = value.toUpper();
        } else if (key.isEmpty() || key == "TYPE") {
            for (const QByteArray& t : value.split(',')) {
                // The 2.1 form may name the encoding without a key; it is then kept out of the
                // types.
                const QByteArray type = t.trimmed().toUpper();
                if (type == "QUOTED-PRINTABLE" || type == "BASE64")
                    encoding = type;
                else if (!type.isEmpty())
                    property.types.insert(QString::fromUtf8(type));
            }
        }
    }

    QByteArray bytes = raw;
    if (encoding == "QUOTED-PRINTABLE") {
        bytes = decodeQuotedPrintable(raw);
    } else if (encoding == "B" || encoding == "BASE64") {
        QByteArray packed = raw;
        // Blanks left over from folding would make the strict base64 decoding fail.
        packed.replace(' ', QByteArray()).replace('\t', QByteArray());
        const auto decoded = QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
        // Binary or broken bytes are never taken for text.
        if (!decoded || !decodeCharset(*decoded, property.charset.isEmpty() ? defaultCharset : property.charset,
                                       property.value)) {
            property.value.clear();
            property.refused = true;
        }
        // True although the value may be refused: the line has a name, and the caller needs the
        // property to note which column lost its value. There is no fallback to decodeText here,
        // as that gives some text for whatever bytes it gets.
        return true;
    }
    // Three tries, each overwriting the value of the one before: the line's own character set, the
    // file's default, then detection on these bytes alone. A CHARSET unknown to iconv thus does
    // not lose the value.
    if (property.charset.isEmpty() || !decodeCharset(bytes, property.charset, property.value))
        if (!decodeCharset(bytes, defaultCharset, property.value))
            property.value = decodeText(bytes);
    return true;
}

QString unescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept. Pairs are consumed from
        // left to right, so two backslashes and an "n" give a backslash and an "n", not a line
        // break.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        if (next == u'n' || next == u'N')
            out += u'\n';
        else
            out += next;
    }
    return out;
}

QStringList valueComponents(const QString& value)
{
    QStringList components;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // The escape pair is copied whole, so its semicolon is not seen as a separator; unescaping
        // follows for each component. "Pop\;Ion;Ana" gives "Pop;Ion" and "Ana". An empty value
        // gives one empty component.
        if (c == u'\\' && i + 1 < value.size()) {
            current += c;
            current += value.at(++i);
            continue;
        }
        if (c == u';') {
            components << unescapeValue(current);
            current.clear();
            continue;
        }
        current += c;
    }
    components << unescapeValue(current);
    return components;
}

QString escapeValue(const QString& value, bool version3)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' || c == u';' || (version3 && c == u',')) {
            out += u'\\';
            out += c;
        } else if (version3 && (c == u'\r' || c == u'\n')) {
            // CR LF is one break and becomes a single "\n", not two.
            if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

QByteArray encodeQuotedPrintable(const QByteArray& bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Unsigned, so that bytes from 128 up give two hexadecimal digits rather than a negative
        // number. The padding turns a line feed into "=0A" instead of "=A".
        const auto c = uchar(bytes.at(i));
        // A blank at the end would be lost to readers that trim lines.
        if ((c >= 33 && c <= 126 && c != '=') || (c == ' ' && i + 1 < bytes.size()))
            out += char(c);
        else
            out += '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// Cuts a line into pieces of at most 75 octets without splitting a
// character.
QStringList fold(const QString& line, bool windows1250)
{
    QStringList out;
    QString current;
    int octets = 0;
    const int limit = 75;
    for (qsizetype i = 0; i < line.size(); ++i) {
        int width = 1;
        QString unit(line.at(i));
        // Both halves of a surrogate pair move together; apart, neither could be encoded.
        if (line.at(i).isHighSurrogate() && i + 1 < line.size())
            unit += line.at(++i);
        if (!windows1250)
            width = int(unit.toUtf8().size());
        // Later pieces hold 74 octets, since the blank put before them counts as well: 80 ASCII
        // characters give a line of 75 and one of a blank and 5. Width is measured in the file's
        // encoding, one octet per character in windows-1250.
        if (octets + width > (out.isEmpty() ? limit : limit - 1)) {
            out << (out.isEmpty() ? current : QLatin1Char(' ') + current);
            current.clear();
            octets = 0;
        }
        current += unit;
        octets += width;
    }
    out << (out.isEmpty() ? current : QLatin1Char(' ') + current);
    return out;
}

}  // namespace

QStringList foldedLines(const QString& property, const QString& value, bool version3, bool windows1250)
{
    // Version 3.0 has its line breaks escaped already and is folded whatever the value holds. In
    // 2.1 one character above 126 or one line break sends the whole value to quoted-printable.
    bool plain = true;
    for (const QChar c : value)
        if (c.unicode() > 126 || c == u'\r' || c == u'\n')
            plain = false;
    if (version3 || plain)
        return fold(property + QLatin1Char(':') + value, windows1250);

    // 2.1: quoted-printable, the bytes of the file's own encoding, soft
    // breaks keeping each line within 76 octets with its "=".
    QString head = property;
    // Compared in upper case, because the property may already carry "CHARSET=utf-8" from
    // CreeazaVCard.
    if (!head.toUpper().contains(QLatin1String("CHARSET=")))
        head += windows1250 ? QStringLiteral(";CHARSET=WINDOWS-1250") : QStringLiteral(";CHARSET=UTF-8");
    head += QStringLiteral(";ENCODING=QUOTED-PRINTABLE:");
    const QByteArray encoded = encodeQuotedPrintable(windows1250 ? encodeWindows1250(value) : value.toUtf8());
    QStringList out;
    QString current = head;
    for (qsizetype i = 0; i < encoded.size();) {
        // The encoder writes a literal "=" as "=3D", so each "=" here starts a group of three that
        // must not be cut. With 73 characters in the line, "=C8" would make 76, so the line ends
        // with "=" and the group opens the next one. No blank goes before it, as vcardLines would
        // keep it in the value.
        const int step = encoded.at(i) == '=' ? 3 : 1;
        if (current.size() + step > 75) {
            out << current + QLatin1Char('=');
            current.clear();
        }
        current += QString::fromLatin1(encoded.mid(i, step));
        i += step;
    }
    out << current;
    return out;
}

}  // namespace vandrel::desktop::exchange
