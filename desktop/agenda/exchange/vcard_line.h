#pragma once

// The lines of a vCard file (versions 2.1 and 3.0): unfolding, quoted-
// printable soft breaks, parameters, character sets and escapes.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vandrel::desktop::exchange {

// One logical line: the physical lines it was read from (kept to write an
// unchanged line back as it stood) and their unfolded text.
struct VCardLine {
    QList<QByteArray> raw;
    QByteArray logical;
};

// The logical lines of a file's bytes (lines end at CR LF, CR or LF).
QVector<VCardLine> vcardLines(const QByteArray& bytes);

struct VCardProperty {
    QString group;       // "item1" of "item1.TEL"
    QString name;        // upper case
    QSet<QString> types; // TYPE values and bare 2.1 parameters, upper case
    QByteArray charset;  // the CHARSET parameter, as written
    QString value;       // decoded, escapes still in place
    // A BASE64 value that is no base64, or whose bytes are no text in its
    // character set: refused, the value left empty.
    bool refused = false;
};

// A logical line's property. defaultCharset decodes values without a
// CHARSET parameter. False for a line without a name.
bool parseProperty(const QByteArray& logical, const QByteArray& defaultCharset, VCardProperty& property);

// A value with its escapes (\\ \, \; \n) resolved, and a structured value
// cut at its unescaped semicolons, each component resolved.
QString unescapeValue(const QString& value);
QStringList valueComponents(const QString& value);

// Escaping for a version: 3.0 escapes backslash, comma, semicolon and line
// breaks; 2.1 backslash and semicolon (line breaks go quoted-printable).
QString escapeValue(const QString& value, bool version3);

// Physical lines of one property line as it goes out: a 2.1 value with a
// line break or a character outside ASCII goes quoted-printable with its
// character set; lines fold at 75 octets.
QStringList foldedLines(const QString& property, const QString& value, bool version3, bool windows1250);

}  // namespace vandrel::desktop::exchange
