/*
 * Writes contacts as CSV in four fixed layouts, numbered 1 to 4 as flavours, and reads CSV back by
 * looking at the header's names. For writing, one table per flavour says which contact column goes
 * to which field, and the line is quoted as the last step. For reading, the separator is chosen
 * from the header line, CsvReader cuts the text into records, CautaColoane turns the header record
 * into a CsvColumns, and csvValues uses that to turn a later record into values. So the header
 * must be resolved before its contacts. The tables are function statics, built on first use and
 * then only read.
 */
#include "csv_contacts.h"

#include "column_slots.h"
#include "text_codec.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <span>
#include <utility>

namespace vandrel::desktop::exchange {

namespace {

// The order is the layout: placements and quotedInLine refer to these names by position from 1, so
// adding or moving one means changing both, and the count in csvHeaderFields too.
const char* const kHeader1[] = {
    "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Department", "Job Title",
    "Business Street", "Business Street 2", "Business Street 3", "Business City", "Business State",
    "Business Postal Code", "Business Country/Region", "Home Street", "Home Street 2", "Home Street 3", "Home City",
    "Home State", "Home Postal Code", "Home Country/Region", "Other Street", "Other Street 2", "Other Street 3",
    "Other City", "Other State", "Other Postal Code", "Other Country/Region", "Assistant's Phone", "Business Fax",
    "Business Phone", "Business Phone 2", "Callback", "Car Phone", "Company Main Phone", "Home Fax", "Home Phone",
    "Home Phone 2", "ISDN", "Mobile Phone", "Other Fax", "Other Phone", "Pager", "Primary Phone", "Radio Phone",
    "TTY/TDD Phone", "Telex", "Account", "Anniversary", "Assistant's Name", "Billing Information", "Birthday",
    "Business Address PO Box", "Categories", "Children", "Directory Server", "E-mail Address", "E-mail Type",
    "E-mail Display Name", "E-mail 2 Address", "E-mail 2 Type", "E-mail 2 Display Name", "E-mail 3 Address",
    "E-mail 3 Type", "E-mail 3 Display Name", "Gender", "Government ID Number", "Hobby", "Home Address PO Box",
    "Initials", "Internet Free Busy", "Keywords", "Language", "Location", "Manager's Name", "Mileage", "Notes",
    "Office Location", "Organizational ID Number", "Other Address PO Box", "Priority", "Private", "Profession",
    "Referred By", "Sensitivity", "Spouse", "User 1", "User 2", "User 3", "User 4", "Web Page"};

const char* const kHeader2[] = {
    "First Name", "Last Name", "Middle Name", "Name", "Nickname", "E-mail Address", "Home Street", "Home City",
    "Home Postal Code", "Home State", "Home Country/Region", "Home Phone", "Home Fax", "Mobile Phone",
    "Personal Web Page", "Business Street", "Business City", "Business Postal Code", "Business State",
    "Business Country/Region", "Business Web Page", "Business Phone", "Business Fax", "Pager", "Company",
    "Job Title", "Department", "Office Location", "Notes"};

const char* const kHeader3[] = {
    "Name", "Given Name", "Additional Name", "Family Name", "Yomi Name", "Given Name Yomi", "Additional Name Yomi",
    "Family Name Yomi", "Name Prefix", "Name Suffix", "Initials", "Nickname", "Short Name", "Maiden Name",
    "Birthday", "Gender", "Location", "Billing Information", "Directory Server", "Mileage", "Occupation", "Hobby",
    "Sensitivity", "Priority", "Subject", "Notes", "Group Membership", "E-mail 1 - Type", "E-mail 1 - Value",
    "E-mail 2 - Type", "E-mail 2 - Value", "E-mail 3 - Type", "E-mail 3 - Value", "Phone 1 - Type",
    "Phone 1 - Value", "Phone 2 - Type", "Phone 2 - Value", "Phone 3 - Type", "Phone 3 - Value", "Phone 4 - Type",
    "Phone 4 - Value", "Phone 5 - Type", "Phone 5 - Value", "Organization 1 - Type", "Organization 1 - Name",
    "Organization 1 - Yomi Name", "Organization 1 - Title", "Organization 1 - Department",
    "Organization 1 - Symbol", "Organization 1 - Location", "Organization 1 - Job Description",
    "Custom Field 1 - Type", "Custom Field 1 - Value"};

// The last name is empty on purpose as far as the count goes: it is field 56, so both the header
// and the contact lines of this flavour end in an empty quoted field.
const char* const kHeader4[] = {
    "Title", "First name", "Middle name", "Last name", "Suffix", "Job title", "Company", "Birthday", "SIP address",
    "Push-to-talk", "Share view", "User ID", "Notes", "General mobile", "General phone", "General email",
    "General fax", "General video call", "General web address", "General VOIP address", "General P.O.Box",
    "General extension", "General street", "General postal/ZIP code", "General city", "General state/province",
    "General country/region", "Home mobile", "Home phone", "Home email", "Home fax", "Home video call",
    "Home web address", "Home VOIP address", "Home P.O.Box", "Home extension", "Home street",
    "Home postal/ZIP code", "Home city", "Home state/province", "Home country/region", "Business mobile",
    "Business phone", "Business email", "Business fax", "Business video call", "Business web address",
    "Business VOIP address", "Business P.O.Box", "Business extension", "Business street",
    "Business postal/ZIP code", "Business city", "Business state/province", "Business country/region", ""};

// Where a value goes in a line: a field position from 1, or 0.
enum Source { First = -1, Second = -2, Rest = -3 };
struct Placement {
    // Columns count from 0, so the name parts are negative numbers and the sign alone tells the
    // two apart.
    int source;    // a column number, or one of the name parts
    int position;  // from 1
};

// The first word of a name goes to the last-name field: "Doe Jane Ann" in flavour 1 puts Doe in
// field 4, Jane in 2 and Ann in 3. Flavours 2 and 3 also write the whole name, source 0. The
// flavour must be 1 to 4, as it indexes the array directly. A field no entry points to stays empty
// in the line, save for those csvContactLine fills itself in flavour 3.
const QVector<Placement>& placements(int flavour)
{
    static const QVector<Placement> p1 = {{First, 4}, {Second, 2}, {Rest, 3}, {1, 6}, {2, 7}, {3, 8},
                                          {4, 58},    {5, 32},     {6, 41},   {7, 61}, {8, 33}, {9, 40},
                                          {10, 31},   {11, 64},    {12, 38},  {15, 39}, {17, 37}};
    static const QVector<Placement> p2 = {{First, 2}, {Second, 1}, {Rest, 3}, {0, 4},   {1, 25},
                                          {2, 27},    {3, 26},     {4, 6},    {5, 22},  {6, 14},
                                          {10, 23},   {12, 12},    {17, 13},  {19, 29}};
    static const QVector<Placement> p3 = {{0, 1},   {Second, 2}, {Rest, 3}, {First, 4}, {1, 45}, {2, 48},
                                          {3, 47},  {4, 33},     {7, 31},   {10, 43},   {17, 37}, {19, 26}};
    static const QVector<Placement> p4 = {{First, 4}, {Second, 2}, {Rest, 3}, {1, 7},  {3, 6},  {4, 44},
                                          {5, 43},    {6, 42},     {7, 16},   {8, 15}, {9, 14}, {10, 45},
                                          {11, 30},   {12, 29},    {13, 28},  {17, 31}, {19, 13}};
    static const QVector<Placement>* all[] = {&p1, &p2, &p3, &p4};
    return *all[flavour - 1];
}

// Tells which fields carry quotes whatever their value, so that an empty one is written as two
// quotes. Flavour 4 quotes each field, flavours 2 and 3 leave it to the value, and flavour 1 goes
// by position, up to 86, the length of its contact line.
bool quotedInLine(int flavour, int position)
{
    if (flavour == 4)
        return true;
    if (flavour != 1)
        return false;
    const int p = position;
    return (p >= 1 && p <= 8) || (p >= 31 && p <= 33) || (p >= 37 && p <= 41) || p == 49 || p == 50 || p == 53 ||
           (p >= 58 && p <= 67) || p == 71 || (p >= 73 && p <= 75) || p == 82 || p == 83 || p == 86;
}

// Both directions depend on this text: UnesteValori joins with it and csvValues splits values and
// labels at it.
const QString kJoin = QStringLiteral(" ::: ");

// Puts several columns into one field, skipping empty ones so that no separator is left dangling:
// "123", "" and "456" give "123 ::: 456", and only empty values give an empty string. Which column
// a value came from is not kept, so reading has to place it again by its label.
QString UnesteValori(std::initializer_list<QString> values)
{
    QString joined;
    for (const QString& v : values) {
        if (v.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += kJoin;
        joined += v;
    }
    return joined;
}

// The columns each flavour's own export writes.
const std::array<CarriedColumns, 4>& writtenColumns()
{
    static const std::array<CarriedColumns, 4> written = [] {
        std::array<CarriedColumns, 4> w{};
        for (int f = 1; f <= 4; ++f) {
            w[size_t(f - 1)].fill(false);
            // Set by hand because flavours 1 and 4 write the name only in parts, whose negative
            // sources the loop below skips.
            w[size_t(f - 1)][0] = true;
            for (const Placement& p : placements(f))
                if (p.source >= 0)
                    w[size_t(f - 1)][size_t(p.source)] = true;
        }
        // Flavour 3 writes these columns joined into its numbered fields, outside the placements
        // table. The list must match the columns given to UnesteValori in csvContactLine.
        for (int k : {5, 6, 8, 9, 11, 12, 13, 14, 15, 16})
            w[2][size_t(k)] = true;
        return w;
    }();
    return written;
}

}  // namespace

// Cuts at the first two spaces only: "Doe Jane Ann Marie" gives Doe, Jane and "Ann Marie". Without
// a space the whole name is the first part. Two spaces in a row make the second part empty, and
// what follows them goes to the rest.
NameParts splitName(const QString& name)
{
    NameParts parts;
    const qsizetype a = name.indexOf(QLatin1Char(' '));
    if (a < 0) {
        parts.first = name;
        return parts;
    }
    parts.first = name.left(a);
    const qsizetype b = name.indexOf(QLatin1Char(' '), a + 1);
    if (b < 0) {
        parts.second = name.mid(a + 1);
        return parts;
    }
    parts.second = name.mid(a + 1, b - a - 1);
    parts.rest = name.mid(b + 1);
    return parts;
}

// These counts must equal the lengths of the header arrays, since csvHeaderLine reads that many
// pointers from them without another bound.
int csvHeaderFields(int flavour)
{
    const int sizes[] = {92, 29, 53, 56};
    return sizes[flavour - 1];
}

// In flavour 1 a contact line is six fields shorter than its header, 86 against 92. Positions in
// placements must stay within these sizes, because csvContactLine writes to them by index.
int csvContactFields(int flavour)
{
    const int sizes[] = {86, 29, 53, 56};
    return sizes[flavour - 1];
}

// A value with a comma, a quote or a line break is quoted even where the layout asks for none, as
// it would otherwise split the record. Quotes inside are doubled: a "b" becomes "a ""b""", which
// CsvReader undoes.
QString quoteCsvField(const QString& value, bool layoutQuotes)
{
    const bool needs = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                       value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!layoutQuotes && !needs)
        return value;
    QString v = value;
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString csvHeaderLine(int flavour)
{
    const char* const* names[] = {kHeader1, kHeader2, kHeader3, kHeader4};
    QStringList fields;
    for (int k = 0; k < csvHeaderFields(flavour); ++k)
        fields << quoteCsvField(QString::fromLatin1(names[flavour - 1][k]), flavour == 1 || flavour == 4);
    return fields.join(QLatin1Char(','));
}

QString csvContactLine(int flavour, const ContactValues& v)
{
    // Starts with as many empty strings as the line has fields, so positions can be filled in any
    // order.
    QStringList fields(csvContactFields(flavour));
    const NameParts name = splitName(v[0]);
    for (const Placement& p : placements(flavour)) {
        const QString value = p.source == First    ? name.first
                              : p.source == Second ? name.second
                              : p.source == Rest   ? name.rest
                                                   : v[size_t(p.source)];
        fields[p.position - 1] = value;
    }
    if (flavour == 3) {
        // The labels are written even when the values beside them are empty. Positions here count
        // from 1, and layoutLabel repeats the e-mail and phone labels for headers that lack them.
        const std::pair<int, const char*> fixed[] = {{27, "* My Contacts"}, {28, "Home"},     {30, "Work"},
                                                     {32, "* Work"},        {34, "Home"},     {36, "Home Fax"},
                                                     {38, "Mobile"},        {40, "Work"},     {42, "Work Fax"}};
        for (const auto& [position, text] : fixed)
            fields[position - 1] = QString::fromLatin1(text);
        // Indexes from here count from 0: 28 is position 29, "E-mail 1 - Value", and 34, 38 and 40
        // are the values of phones 1, 3 and 4.
        fields[28] = UnesteValori({v[11], v[14]});
        fields[34] = UnesteValori({v[12], v[15]});
        fields[38] = UnesteValori({v[6], v[9], v[13], v[16]});
        fields[40] = UnesteValori({v[5], v[8]});
    }
    // Quoting comes last so that it also sees the joined values; done earlier, the separators
    // between fields could not be told from commas inside them.
    for (int k = 0; k < fields.size(); ++k)
        fields[k] = quoteCsvField(fields[k], quotedInLine(flavour, k + 1));
    return fields.join(QLatin1Char(','));
}

// Reads just the first record, split at commas. Empty text or an unclosed quote gives a single
// empty field, so the result is never an empty list.
QStringList splitCsvLine(const QString& line)
{
    CsvReader reader(line, u',');
    QStringList fields;
    return reader.next(&fields) ? fields : QStringList{QString()};
}

// Counts both separators in the first line and takes the more frequent: a;b,c;d has two semicolons
// against one comma and gives the semicolon. A tie, including a line with neither, gives the
// comma.
QChar csvSeparator(QStringView text)
{
    // The header's names hold neither separator unquoted.
    int commas = 0, semicolons = 0;
    // A doubled quote flips this twice and so leaves it as it was. Line breaks are tested only
    // outside quotes, so a quoted name may span lines without ending the count.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\r' || c == u'\n')
            break;
        else if (c == u',')
            ++commas;
        else if (c == u';')
            ++semicolons;
    }
    return semicolons > commas ? u';' : u',';
}

// Reads one record and moves on; false means the end of the text or an error, and after an error
// it stays false. With null fields the record is passed over without building strings, though
// lines are still counted and quotes checked. An empty line is a record with one empty field,
// while a line break at the very end adds no record. After a failure the list may hold part of a
// record.
bool CsvReader::next(QStringList* fields)
{
    const QStringView text = text_;
    const qsizetype n = text.size();
    // A reference, so each step below moves the reader's own position and the next call goes on
    // from there.
    qsizetype& i = i_;
    if (i >= n || !error_.isEmpty())
        return false;
    if (fields) {
        fields->clear();
        // Records are about as wide as the one before: the list is made
        // that large at once rather than grown a field at a time.
        fields->reserve(width_);
    }
    // Takes exactly one line break, be it CR LF, a lone CR or a lone LF. The early return after LF
    // matters: without it, two LFs in a row would be taken together and the empty line between
    // them lost.
    auto skipBreak = [&] {
        if (i < n && text.at(i) == u'\r')
            ++i;
        else if (i < n && text.at(i) == u'\n')
            return void(++i);
        if (i < n && text.at(i) == u'\n')
            ++i;
    };
    qsizetype end = i;
    while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n')
        ++end;
    const QStringView line = text.sliced(i, end - i);
    // One tab is enough to have the line read as tab-separated. It is then cut at tabs alone, and
    // quotes and separators stay in the fields as text; knownName strips such quotes from header
    // names.
    if (line.contains(u'\t')) {
        if (fields) {
            for (const QStringView f : line.split(u'\t'))
                *fields << f.toString();
            width_ = fields->size();
        }
        i = end;
        skipBreak();
        ++lineNumber_;
        return true;
    }
    // Kept because the line number moves on inside quoted values; an error names the line where
    // the record began.
    const int firstLine = lineNumber_;
    QString field;
    while (true) {
        if (i < n && text.at(i) == u'"') {
            // A quoted value: to the quote not doubled; line breaks in it
            // belong to the value.
            ++i;
            bool closed = false;
            while (i < n) {
                // The run up to the next quote is taken whole.
                const qsizetype start = i;
                for (; i < n && text.at(i) != u'"'; ++i) {
                    const QChar c = text.at(i);
                    // Counts a CR LF pair once, at its LF, and a lone CR as a break of its own.
                    if (c == u'\n' || (c == u'\r' && !(i + 1 < n && text.at(i + 1) == u'\n')))
                        ++lineNumber_;
                }
                if (fields)
                    field += text.sliced(start, i - start);
                // The text ran out before a closing quote, so closed stays false and the error
                // below is set.
                if (i == n)
                    break;
                // Two quotes stand for one: a quote is added to the value, both are stepped over
                // and the search for the closing quote goes on.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    if (fields)
                        field += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            if (!closed) {
                openQuoteLine_ = firstLine;
                error_ = QStringLiteral("line %1: a quoted value is not closed").arg(firstLine);
                return false;
            }
        }
        // The rest up to the separator or the line's end stands as written.
        const qsizetype start = i;
        // This also picks up text after a closing quote, so "ab"cd reads as abcd. A quote that
        // does not open the field is plain text here.
        while (i < n && text.at(i) != separator_ && text.at(i) != u'\r' && text.at(i) != u'\n')
            ++i;
        if (fields) {
            field += text.sliced(start, i - start);
            *fields << std::exchange(field, QString());
        }
        // Going round again after a separator, even at the end of the text, is what gives "a," its
        // second, empty field.
        if (i < n && text.at(i) == separator_) {
            ++i;
            continue;
        }
        break;
    }
    if (fields)
        width_ = fields->size();
    skipBreak();
    ++lineNumber_;
    return true;
}

// Reads to the end or to the first error; the records read before an error are returned along with
// it.
CsvRecords splitCsvRecords(const QString& text)
{
    CsvRecords out;
    CsvReader reader(text, csvSeparator(text));
    QStringList fields;
    while (reader.next(&fields))
        out.records << std::exchange(fields, QStringList());
    out.error = reader.error();
    return out;
}

namespace {

// A header field as its name is compared: quotes, blanks around and the
// case of A to Z do not matter.
QString knownName(const QString& field)
{
    // Trimmed here to reach the quotes and again below for blanks inside them.
    QString name = trimmedControls(field);
    if (name.startsWith(QLatin1Char('"')))
        name = name.mid(1);
    // Drops a closing quote only if it is the first one left, so a name with another quote inside
    // keeps both. For an empty name without quotes both sides are -1, hence the test for empty.
    if (name.indexOf(QLatin1Char('"')) == name.size() - 1 && !name.isEmpty())
        name.chop(1);
    name = trimmedControls(name);
    for (QChar& ch : name)
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + 32);
    return name;
}

// Keys must be in lower case, the form knownName produces. Several names may lead to one slot.
// Columns 14 and 16 have no name here and are reached only through numbered fields.
const QHash<QString, int>& knownNames()
{
    static const QHash<QString, int> known = [] {
        QHash<QString, int> k;
        auto col = [](int c) { return CsvColumns::Column0 + c; };
        const std::pair<const char*, int> names[] = {
            {"name", CsvColumns::WholeName},
            {"display name", CsvColumns::WholeName},
            {"first name", CsvColumns::GivenName},
            {"given name", CsvColumns::GivenName},
            {"middle name", CsvColumns::MiddleName},
            {"additional name", CsvColumns::MiddleName},
            {"last name", CsvColumns::FamilyName},
            {"family name", CsvColumns::FamilyName},
            {"company", col(1)},
            {"organization", col(1)},
            {"organization name", col(1)},
            {"organization 1 - name", col(1)},
            {"department", col(2)},
            {"organization department", col(2)},
            {"organization 1 - department", col(2)},
            {"job title", col(3)},
            {"organization title", col(3)},
            {"organization 1 - title", col(3)},
            {"e-mail address", col(4)},
            {"business email", col(4)},
            {"primary email", col(4)},
            {"business phone", col(5)},
            {"work phone", col(5)},
            {"mobile phone", col(6)},
            {"business mobile", col(6)},
            {"mobile number", col(6)},
            {"e-mail 2 address", col(7)},
            {"general email", col(7)},
            {"secondary email", col(7)},
            {"business phone 2", col(8)},
            {"general phone", col(8)},
            {"isdn", col(9)},
            {"general mobile", col(9)},
            {"business fax", col(10)},
            {"fax number", col(10)},
            {"e-mail 3 address", col(11)},
            {"home email", col(11)},
            {"home phone", col(12)},
            {"car phone", col(13)},
            {"home mobile", col(13)},
            {"home phone 2", col(15)},
            {"home fax", col(17)},
            {"notes", col(19)},
        };
        for (const auto& [name, slot] : names)
            k.insert(QLatin1String(name), slot);
        return k;
    }();
    return known;
}

// "Phone 3 - Value", "E-mail 1 - Type", "Phone 2 - Label".
bool numberedField(const QString& name, CsvColumns::Numbered& field, bool& isLabel)
{
    // At most three digits, so the conversion to int below cannot overflow. The pattern is in
    // lower case and expects a name that went through knownName.
    static const QRegularExpression pattern(QStringLiteral("^(e-mail|phone) ([0-9]{1,3}) - (value|type|label)$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return false;
    field.email = m.captured(1) == QLatin1String("e-mail");
    field.number = m.captured(2).toInt();
    isLabel = m.captured(3) != QLatin1String("value");
    return true;
}

// The labels the flavour 3 layout gives its numbered fields, for a header
// of that layout without its "- Type" fields.
QString layoutLabel(bool email, int number)
{
    // Must agree with the labels csvContactLine writes for flavour 3. A number outside the lists
    // gives an empty label.
    static const char* const emails[] = {"Home", "Work", "* Work"};
    static const char* const phones[] = {"Home", "Home Fax", "Mobile", "Work", "Work Fax"};
    if (email)
        return number >= 1 && number <= 3 ? QLatin1String(emails[number - 1]) : QString();
    return number >= 1 && number <= 5 ? QLatin1String(phones[number - 1]) : QString();
}

}  // namespace

// Resolves a header to field indexes from 0. Names in knownNames take a fixed slot, numbered ones
// are collected in pairs, and others are ignored. At the end the header is compared with the four
// own layouts.
CsvColumns CautaColoane(const QStringList& header)
{
    CsvColumns c;
    const QHash<QString, int>& known = knownNames();
    QHash<std::pair<bool, int>, int> numberedAt;  // (e-mail, number) to its place in c.numbered
    for (int k = 0; k < header.size(); ++k) {
        const QString name = knownName(header[k]);
        const auto it = known.constFind(name);
        if (it != known.constEnd()) {
            // When two fields of the header lead to the same slot, the later one replaces the
            // earlier.
            c.position[size_t(*it)] = k;
            continue;
        }
        CsvColumns::Numbered field;
        bool isLabel = false;
        if (!numberedField(name, field, isLabel))
            continue;
        // Value and label of the same number share one entry, whichever comes first: in flavour 3
        // "Phone 2 - Type" at index 35 and "Phone 2 - Value" at 36 become one entry with label 35
        // and value 36.
        const std::pair<bool, int> id{field.email, field.number};
        if (!numberedAt.contains(id)) {
            numberedAt.insert(id, int(c.numbered.size()));
            c.numbered << field;
        }
        // Fetched only after the append above, which may move the entries in memory.
        CsvColumns::Numbered& at = c.numbered[numberedAt.value(id)];
        (isLabel ? at.label : at.value) = k;
    }
    // A label without its values names no column.
    c.numbered.removeIf([](const CsvColumns::Numbered& n) { return n.value < 0; });
    // A layout is recognised only if the names agree in number and order; quoting and letter case
    // do not matter. Otherwise layout stays 0.
    for (int f = 1; f <= kFlavours && c.layout == 0; ++f) {
        const QStringList own = splitCsvLine(csvHeaderLine(f));
        // The sizes are compared first because std::equal reads as many header fields as the own
        // header has.
        if (own.size() == header.size() && std::equal(own.cbegin(), own.cend(), header.cbegin(),
                                                      [](const QString& a, const QString& b) {
                                                          return knownName(a) == knownName(b);
                                                      }))
            c.layout = f;
    }
    return c;
}

// False means the header names no exchanged column, for instance when the first line is no header
// at all. Labels without values have already been removed and do not count.
bool CsvColumns::any() const
{
    return !numbered.isEmpty() || std::any_of(position.cbegin(), position.cend(), [](int p) { return p >= 0; });
}

// Says which exchanged columns a file with this header can hold, going by the header alone and not
// by the values in its records. One name part is enough for column 0.
CarriedColumns CsvColumns::carried() const
{
    CarriedColumns c;
    c.fill(false);
    c[0] = position[WholeName] >= 0 || position[GivenName] >= 0 || position[MiddleName] >= 0 ||
           position[FamilyName] >= 0;
    for (int k = 1; k < kExchangedColumns; ++k)
        c[size_t(k)] = position[size_t(Column0 + k)] >= 0;
    static constexpr int emails[] = {4, 7, 11, 14}, phones[] = {5, 6, 8, 9, 10, 12, 13, 15, 16, 17};
    // The label in each record decides where a numbered value belongs, so a single numbered phone
    // field makes each phone column possible, and likewise for e-mail.
    for (const Numbered& n : numbered)
        for (int k : n.email ? std::span<const int>(emails) : std::span<const int>(phones))
            c[size_t(k)] = true;
    // A recognised layout may have a field its export never fills. "Car Phone" in flavour 1 leads
    // to column 13, but nothing is written there, so 13 is not carried. Column 0 is left out of
    // the loop, as each layout writes the name.
    if (layout > 0) {
        const CarriedColumns& written = writtenColumns()[size_t(layout - 1)];
        for (int k = 1; k < kExchangedColumns; ++k)
            c[size_t(k)] = c[size_t(k)] && written[size_t(k)];
    }
    return c;
}

ContactValues csvValues(const CsvColumns& columns, const QStringList& fields, ValueNotes* notes)
{
    ContactValues v;
    // A record may be shorter than its header, as flavour 1 contact lines are; positions past its
    // end, and -1 for a column not found, read as empty.
    auto field = [&](int position) { return position >= 0 && position < fields.size() ? fields[position] : QString(); };
    const QString whole = field(columns.position[CsvColumns::WholeName]);
    if (!whole.isEmpty()) {
        v[0] = whole;
    } else {
        // Given, middle, family: the order the files' own names split in,
        // joined back without empty parts.
        QStringList parts;
        // Undoes splitName: Doe from the family field, Jane from the given and Ann from the middle
        // give "Doe Jane Ann". This is used when the whole-name field is missing or empty in the
        // record.
        for (int slot : {CsvColumns::FamilyName, CsvColumns::GivenName, CsvColumns::MiddleName}) {
            const QString part = field(columns.position[size_t(slot)]);
            if (!part.isEmpty())
                parts << part;
        }
        v[0] = parts.join(QLatin1Char(' '));
    }
    for (int k = 1; k < kExchangedColumns; ++k)
        v[size_t(k)] = field(columns.position[size_t(CsvColumns::Column0 + k)]);
    if (columns.numbered.isEmpty())
        return v;
    // Gathers the values of all numbered fields first; they are put into columns by one call at
    // the end, after the plainly named columns have been set.
    ColumnSlots byKind;
    for (const CsvColumns::Numbered& n : columns.numbered) {
        const QStringList values = field(n.value).split(kJoin);
        // Without a label field, the number stands in for it: phone 3 counts as "Mobile".
        // Splitting gives at least one element even for an empty field, so first() below has
        // something to return.
        const QStringList labels = n.label >= 0 ? field(n.label).split(kJoin)
                                                : QStringList{layoutLabel(n.email, n.number)};
        for (int i = 0; i < values.size(); ++i) {
            // Labels pair with values by place, and a value beyond the last label takes the first
            // one: "111 ::: 222" under the label "Mobile" gives two mobile numbers.
            const QString label = labels.value(i, labels.first());
            byKind.add(n.email ? emailLabelKind(label) : phoneLabelKind(label), trimmedControls(values[i]),
                      preferredLabel(label));
        }
    }
    byKind.fill(v, notes);
    return v;
}

}  // namespace vandrel::desktop::exchange
