/*
 * Maps a contact's numbered columns to vCard lines and back, and makes file names for the cards.
 * CreeazaVCard writes the name, company and title lines, then the table of telephone and e-mail
 * lines, then note and time stamp, each value escaped before it is folded. readVCards settles the
 * encoding, has the bytes unfolded and parsed, and feeds each property to a CardReader, whose
 * finish yields the columns when the card closes. Column numbers are the contract between both
 * directions: 0 is the name, 1 and 2 the organisation, 3 the title, 19 the note.
 */
#include "vcard_contacts.h"

#include "column_slots.h"
#include "csv_contacts.h"
#include "text_codec.h"
#include "vcard_line.h"

#include <QTimeZone>

namespace vandrel::desktop::exchange {

namespace {

// A telephone or e-mail line of the card: its column and the property of
// each flavour (null: the flavour writes no line).
struct CardLine {
    // Index into ContactValues. The property beside it is picked by flavour - 1, so flavour must
    // lie between 1 and 4.
    int column;
    const char* property[4];
};

// The rows stand in the order in which the lines are written, and each column from 4 to 17 has one
// row. The order carries meaning: in flavour 1 columns 5 and 8 are both TEL;WORK;VOICE, so only
// their sequence tells them apart in the card. Flavour 2 writes just columns 5, 6, 10, 12, 17 and
// 4.
const CardLine kCardLines[] = {
    {5, {"TEL;WORK;VOICE", "TEL;WORK;VOICE", "TEL;TYPE=WORK;TYPE=VOICE;TYPE=PREF", "TEL;WORK"}},
    {6, {"TEL;CELL;VOICE", "TEL;CELL;VOICE", "TEL;TYPE=CELL;TYPE=VOICE;TYPE=PREF", "TEL;CELL;WORK"}},
    {8, {"TEL;WORK;VOICE", nullptr, "TEL;TYPE=WORK;TYPE=VOICE", "TEL;WORK"}},
    {9, {"TEL;ISDN;VOICE", nullptr, "TEL;TYPE=CELL;TYPE=VOICE", "TEL;CELL;WORK"}},
    {10, {"TEL;WORK;FAX", "TEL;WORK;FAX", "TEL;TYPE=WORK;TYPE=FAX;TYPE=PREF", "TEL;FAX;WORK"}},
    {12, {"TEL;HOME;VOICE", "TEL;HOME;VOICE", "TEL;TYPE=HOME;TYPE=VOICE", "TEL;HOME"}},
    {13, {"TEL;CAR;VOICE", nullptr, "TEL;TYPE=CELL;TYPE=VOICE", "TEL;CELL;HOME"}},
    {15, {"TEL;HOME;VOICE", nullptr, "TEL;TYPE=HOME;TYPE=VOICE", "TEL;HOME"}},
    {16, {"TEL;CALLBACK;VOICE", nullptr, "TEL;TYPE=CELL;TYPE=VOICE", "TEL;CELL;HOME"}},
    {17, {"TEL;HOME;FAX", "TEL;HOME;FAX", "TEL;TYPE=HOME;TYPE=FAX", "TEL;FAX;HOME"}},
    {4, {"EMAIL;PREF;INTERNET", "EMAIL;PREF;INTERNET", "EMAIL;TYPE=INTERNET;TYPE=WORK;TYPE=PREF",
         "EMAIL;WORK;PREF;INTERNET"}},
    {7, {"EMAIL;INTERNET", nullptr, "EMAIL;TYPE=INTERNET;TYPE=WORK", "EMAIL;WORK;INTERNET"}},
    {11, {"EMAIL;INTERNET", nullptr, "EMAIL;TYPE=INTERNET;TYPE=HOME", "EMAIL;HOME;INTERNET"}},
    {14, {nullptr, nullptr, "EMAIL;TYPE=INTERNET;TYPE=HOME", "EMAIL;HOME;INTERNET"}},
};

}  // namespace

QStringList CreeazaVCard(const ContactValues& v, int flavour, bool ascii, const QDateTime& rev, QString* displayName,
                         bool windows1250)
{
    const bool v3 = flavour == 3;
    // Flavours 1 and 2 name the character set of their text unless ASCII.
    const bool charset = (flavour == 1 || flavour == 2) && !ascii;
    const QString cs = charset ? QStringLiteral(";CHARSET=utf-8") : QString();
    const NameParts name = splitName(v[0]);
    QString display = name.first + QLatin1Char(' ') + name.second;
    if (!name.rest.isEmpty())
        display += QLatin1Char(' ') + name.rest;
    if (displayName)
        *displayName = display;

    QStringList out;
    auto line = [&](const QString& property, const QString& value) {
        out << foldedLines(property, value, v3, windows1250);
    };
    auto esc = [&](const QString& s) { return escapeValue(s, v3); };
    out << QStringLiteral("BEGIN:VCARD") << (v3 ? QStringLiteral("VERSION:3.0") : QStringLiteral("VERSION:2.1"))
        << QStringLiteral("PRODID:-// Vandrel // //");
    // N carries three components here and five otherwise, the last two empty: parts A, B and C
    // give "A;B;C" or "A;B;C;;". Each part is escaped before joining, so that a semicolon inside a
    // part is not read as a separator.
    const bool threeParts = flavour == 1 || (flavour == 2 && !ascii);
    QString n = esc(name.first) + QLatin1Char(';') + esc(name.second) + QLatin1Char(';') + esc(name.rest);
    if (!threeParts)
        n += QStringLiteral(";;");
    line(QStringLiteral("N") + cs, n);
    line(QStringLiteral("FN") + cs, esc(display));
    line(QStringLiteral("ORG") + cs, esc(v[1]) + QLatin1Char(';') + esc(v[2]));
    line(QStringLiteral("TITLE") + cs, esc(v[3]));
    // An empty column still gets its line, which keeps the place of the later lines of the same
    // kind.
    for (const CardLine& c : kCardLines) {
        const char* property = c.property[flavour - 1];
        if (!property)
            continue;
        QString p = QLatin1String(property);
        // TEL lines get no character set here; foldedLines adds one to a 2.1 line whose value
        // needs quoted-printable.
        if (charset && p.startsWith(QLatin1String("EMAIL")))
            p += cs;
        line(p, esc(v[size_t(c.column)]));
    }
    line(charset ? QStringLiteral("NOTE;INTERNET;CHARSET=utf-8") : QStringLiteral("NOTE"), esc(v[19]));
    // The Z in the format is a literal, so the time must be converted to UTC first: 14:30 at UTC+2
    // is written as T123000Z.
    line(QStringLiteral("REV"), rev.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    out << QStringLiteral("END:VCARD");
    return out;
}

QString vcardFileName(const QString& displayName)
{
    // "Pop: Ana/Dan" becomes "Pop_ Ana_Dan". The device names are compared trimmed and in upper
    // case, so "nul" is caught as well and becomes "_nul".
    QString name = displayName;
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?<>|\"").contains(c))
            c = u'_';
    static const QStringList reserved = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    if (reserved.contains(name.trimmed().toUpper()) || name == QLatin1String(".") || name == QLatin1String(".."))
        name.prepend(u'_');
    return name;
}

QString uniqueFileName(const QString& base, const QString& extension, QSet<QString>& taken)
{
    // taken holds lower-case names, because "Ana.vcf" and "ANA.vcf" are one file where case is
    // ignored; a caller that fills the set itself must lower the case too. With "ana.vcf" taken,
    // base "Ana" gives "Ana (2).vcf", and that name is then recorded.
    QString name = base + extension;
    for (int k = 2; taken.contains(name.toLower()); ++k)
        name = QStringLiteral("%1 (%2)%3").arg(base).arg(k).arg(extension);
    taken.insert(name.toLower());
    return name;
}

namespace {

// One card being read.
struct CardReader {
    ContactValues v;
    QString fullName;
    QStringList parts;
    // Set by any property that take knows, even one with an empty or refused value. A card with
    // nothing but unknown properties is not returned.
    bool content = false;
    // Telephone and e-mail values wait here until finish, since their columns are given out once
    // the whole card has been read.
    ColumnSlots byKind;
    ValueNotes notes;

    void refuse(int column)
    {
        // Several refused values of one column leave a single note.
        if (!notes.contains(ValueNote{ValueIssue::Refused, column}))
            notes << ValueNote{ValueIssue::Refused, column};
    }

    void take(const VCardProperty& p)
    {
        const QString& n = p.name;
        const QString value = trimmedControls(unescapeValue(p.value));
        if (n == QLatin1String("N")) {
            // Cut from the value with its escapes still in place; after unescaping, a "\;" inside
            // a part would look like a separator. Components beyond the third are dropped.
            parts = valueComponents(p.value).mid(0, 3);
            for (QString& part : parts)
                part = trimmedControls(part);
            if (p.refused)
                refuse(0);
        } else if (n == QLatin1String("FN")) {
            fullName = value;
            if (p.refused)
                refuse(0);
        } else if (n == QLatin1String("ORG")) {
            // "Firma;Vanzari;Export" puts "Firma" in column 1 and "Vanzari;Export" in column 2.
            // Written out again, the inner semicolon is escaped, so reading it back gives the same
            // two columns.
            const QStringList c = valueComponents(p.value);
            v[1] = trimmedControls(c.value(0));
            if (c.size() > 1)
                v[2] = trimmedControls(c.mid(1).join(QLatin1Char(';')));
            if (p.refused)
                refuse(1);
        } else if (n == QLatin1String("TITLE")) {
            v[3] = value;
            if (p.refused)
                refuse(3);
        } else if (n == QLatin1String("NOTE")) {
            v[19] = value;
            if (p.refused)
                refuse(19);
        } else if (n == QLatin1String("EMAIL")) {
            // A refused value is not added to byKind; its note names one fixed column for its
            // kind.
            const ValueKind kind = emailKind(p.types);
            if (p.refused)
                refuse(kind == ValueKind::HomeEmail ? 11 : 4);
            else
                byKind.add(kind, value, p.types.contains(QStringLiteral("PREF")));
        } else if (n == QLatin1String("TEL")) {
            const ValueKind kind = telKind(p.types);
            if (p.refused)
                refuse(kind == ValueKind::Mobile ? 6 : kind == ValueKind::HomePhone ? 12 : 5);
            else
                byKind.add(kind, value, p.types.contains(QStringLiteral("PREF")));
        } else {
            return;
        }
        content = true;
    }

    ContactValues finish(ValueNotes* cardNotes) const
    {
        ContactValues out = v;
        ValueNotes all = notes;
        byKind.fill(out, &all);
        // FN wins over N wherever the two stood in the card. Without it the non-empty parts of N
        // are joined in their order: "Pop;;Ana" gives "Pop Ana".
        if (!fullName.isEmpty()) {
            out[0] = fullName;
        } else {
            QStringList named;
            for (const QString& part : parts)
                if (!part.isEmpty())
                    named << part;
            out[0] = named.join(QLatin1Char(' '));
        }
        if (cardNotes)
            *cardNotes = all;
        return out;
    }
};

}  // namespace

QVector<ContactValues> readVCards(const QByteArray& bytes, QVector<ValueNotes>* notes)
{
    // UTF-16 files are read as UTF-8; other files keep their bytes so that
    // a CHARSET parameter decodes its own value.
    TextEncoding encoding = detectEncoding(bytes);
    // Lines are cut and unfolded as bytes, which UTF-16 would not survive, hence its conversion
    // beforehand. The default character set applies to values that name none.
    QByteArray data = bytes;
    QByteArray defaultCharset = "UTF-8";
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
        data = decodeText(bytes).toUtf8();
    else if (encoding == TextEncoding::Windows1250)
        defaultCharset = "WINDOWS-1250";
    // Left in place, the mark would stick to the name of the first property.
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.mid(3);

    QVector<ContactValues> cards;
    if (notes)
        notes->clear();
    CardReader card;
    // Runs at each BEGIN and END and once after the last line. The reset leaves an END followed by
    // a BEGIN with no content between them, so no empty card arises. Cards and notes are appended
    // together, so an index means the same card in both.
    auto end = [&] {
        if (card.content) {
            ValueNotes cardNotes;
            cards << card.finish(&cardNotes);
            if (notes)
                *notes << cardNotes;
        }
        card = CardReader();
    };
    for (const VCardLine& line : vcardLines(data)) {
        VCardProperty p;
        if (!parseProperty(line.logical, defaultCharset, p))
            continue;
        const QString value = p.value.trimmed().toUpper();
        if (p.name == QLatin1String("BEGIN") && value == QLatin1String("VCARD"))
            end();
        else if (p.name == QLatin1String("END") && value == QLatin1String("VCARD"))
            end();
        else
            card.take(p);
    }
    end();
    return cards;
}

CarriedColumns vcardCarried()
{
    CarriedColumns c = allCarried();
    // CreeazaVCard writes no line for column 18.
    c[18] = false;
    return c;
}

}  // namespace vandrel::desktop::exchange
