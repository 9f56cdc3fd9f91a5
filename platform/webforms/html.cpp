/*
 * Turns plain text, numbers, colours and attributes into HTML, JavaScript, JSON and CSS text. The
 * appenders for escaped text, tags and JSON strings share one pattern: grow the output to the
 * longest possible result, write through a raw pointer, then truncate to what was used. An Element
 * holds its attribute values as plain text until appendTag escapes them, so a value that is
 * already escaped would be escaped twice. Style and Color build CSS as plain text and leave HTML
 * escaping to whatever writes it into a page.
 */
#include "webforms/html.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace vandrel::webforms {

namespace {

// Must name the same characters as the switch in escapeTo: that function and htmlEscape use it to
// skip escaping, so a character added only there would slip through in texts without any of the
// others.
bool needsEntity(char16_t u)
{
    return u == '&' || u == '<' || u == '>' || u == '"' || u == '\'';
}

// Checks no bounds and writes no terminator; the caller must have made the room. The returned
// pointer is where the next piece goes.
char16_t* copyTo(char16_t* to, QStringView text)
{
    std::copy(text.utf16(), text.utf16() + text.size(), to);
    return to + text.size();
}

// Needs room for six units per character of text, the length of &quot;, its longest entity. A
// longer entity here means raising the factor 6 in appendEscaped and appendTag too.
char16_t* escapeTo(char16_t* to, QStringView text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return needsEntity(c.unicode()); }))
        return copyTo(to, text);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': to = copyTo(to, u"&amp;"); break;
        case '<': to = copyTo(to, u"&lt;"); break;
        case '>': to = copyTo(to, u"&gt;"); break;
        case '"': to = copyTo(to, u"&quot;"); break;
        case '\'': to = copyTo(to, u"&#39;"); break;
        default: *to++ = c.unicode();
        }
    }
    return to;
}

}  // namespace

void appendEscaped(QString& out, QStringView text)
{
    // Room is made in out first, which may move a text read from out itself.
    if (text.data() >= reinterpret_cast<const QChar*>(out.constData()) &&
        text.data() < reinterpret_cast<const QChar*>(out.constData()) + out.size()) {
        // toString() makes a copy outside out's buffer, so the second call does not come through
        // this branch again.
        appendEscaped(out, text.toString());
        return;
    }
    const qsizetype at = out.size();
    // With 10 units in out, "a<b" grows it to 28; "a&lt;b" takes 6, and the truncate leaves 16.
    out.resize(at + 6 * text.size());
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    out.truncate(escapeTo(start + at, text) - start);
}

QString htmlEscape(const QString& text)
{
    // Shared, not copied, when nothing needs an entity.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return needsEntity(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8 + 8);
    appendEscaped(out, text);
    return out;
}

void appendNumber(QString& out, qint64 n)
{
    // A qint64 needs at most 19 digits and a sign, so 24 is enough.
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    const bool negative = n < 0;
    // Negated as unsigned because the smallest qint64 has no positive counterpart and negating it
    // signed would overflow.
    quint64 v = negative ? quint64(0) - quint64(n) : quint64(n);
    // Digits come out last first, hence the writing backwards from the end: -120 stores 0, 2, 1,
    // then the sign. The test stands after the body so that zero still gives one digit.
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        *--p = '-';
    out.append(QLatin1StringView(p, end - p));
}

QString jsString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '<': out += QLatin1String("\\u003C"); break;
        case '>': out += QLatin1String("\\u003E"); break;
        case '&': out += QLatin1String("\\u0026"); break;
        case ']': out += QLatin1String("\\u005D"); break;  // never "]]>"
        // U+2028 and U+2029 count as line ends in older JavaScript and would break off a string
        // literal there.
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default:
            if (u < 0x20 || u == 0x7F)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

void appendJsonString(QByteArray& out, QStringView text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Written through a pointer into room for the longest form (six bytes
    // for a unit: a control character's \u00XX), then cut to what it took.
    const qsizetype at = out.size();
    out.resize(at + 2 + 6 * text.size());
    char* to = out.data() + at;
    *to++ = '"';
    const char16_t* from = text.utf16();
    const char16_t* const end = from + text.size();
    // The characters of ASCII that go as they are.
    static constexpr auto kPlain = [] {
        // Built at compile time. Entries below 0x20 stay false, as do the quote and the backslash;
        // 0x7F counts as plain, unlike in jsString.
        std::array<bool, 128> plain{};
        for (char16_t u = 0x20; u < 0x80; ++u)
            plain[u] = u != '"' && u != '\\';
        return plain;
    }();
    while (from < end) {
        const char16_t u = *from++;
        // The range test must come first, since the table has just 128 entries.
        if (u < 0x80 && kPlain[u]) {
            *to++ = char(u);
        } else if (u < 0x80) {
            *to++ = '\\';
            switch (u) {
            case '"': *to++ = '"'; break;
            case '\\': *to++ = '\\'; break;
            case '\b': *to++ = 'b'; break;
            case '\f': *to++ = 'f'; break;
            case '\n': *to++ = 'n'; break;
            case '\r': *to++ = 'r'; break;
            case '\t': *to++ = 't'; break;
            default:
                *to++ = 'u';
                *to++ = '0';
                *to++ = '0';
                *to++ = kHex[u >> 4];
                *to++ = kHex[u & 0xF];
            }
        } else if (u < 0x800) {
            *to++ = char(0xC0 | (u >> 6));
            *to++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && from < end && QChar::isLowSurrogate(*from)) {
            // Takes the low half as well, so the loop goes on after the pair. D83D DE00 is U+1F600
            // and gives the bytes F0 9F 98 80. The test of from < end above keeps a high half at
            // the end of the text from reading past it.
            const char32_t c = QChar::surrogateToUcs4(u, *from++);
            *to++ = char(0xF0 | (c >> 18));
            *to++ = char(0x80 | ((c >> 12) & 0x3F));
            *to++ = char(0x80 | ((c >> 6) & 0x3F));
            *to++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            *to++ = '?';  // half a pair, as QString::toUtf8 writes it
        } else {
            *to++ = char(0xE0 | (u >> 12));
            *to++ = char(0x80 | ((u >> 6) & 0x3F));
            *to++ = char(0x80 | (u & 0x3F));
        }
    }
    *to++ = '"';
    out.truncate(to - out.data());
}

QString htmlDocument(const QString& html)
{
    // Looks at the first 64 characters alone, so a long text is not copied for the test. White
    // space before the doctype is ignored within that stretch, and the text itself is returned
    // untrimmed.
    const QString start = html.left(64).trimmed();
    if (start.startsWith(QLatin1String("<!doctype"), Qt::CaseInsensitive) ||
        start.startsWith(QLatin1String("<html"), Qt::CaseInsensitive))
        return html;
    // No doctype: the fixed texts were written for the quirks mode they keep.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                          "content=\"width=device-width, initial-scale=1\"></head><body>") +
           html + QStringLiteral("</body></html>\n");
}

QString locationScript(const QString& url)
{
    return QStringLiteral("document.location=") + jsString(url) + QLatin1Char(';');
}

Color Color::named(const QString& name)
{
    // Keys must be lower case, because the name is lowered before the lookup.
    static const QHash<QString, std::uint32_t> names{
        {QStringLiteral("black"), 0x000000},  {QStringLiteral("white"), 0xFFFFFF},
        {QStringLiteral("silver"), 0xC0C0C0}, {QStringLiteral("gray"), 0x808080},
        {QStringLiteral("grey"), 0x808080},   {QStringLiteral("whitesmoke"), 0xF5F5F5},
        {QStringLiteral("navy"), 0x000080},   {QStringLiteral("red"), 0xFF0000},
        {QStringLiteral("green"), 0x008000},  {QStringLiteral("blue"), 0x0000FF},
        {QStringLiteral("yellow"), 0xFFFF00}, {QStringLiteral("maroon"), 0x800000},
    };
    const QString n = name.trimmed().toLower();
    // Just the six-digit form is read as hex. "#FFF" falls through to the table, is not found and
    // stays unset, as does "#12345G", where the conversion fails.
    if (n.startsWith(QLatin1Char('#')) && n.size() == 7) {
        bool ok = false;
        const uint v = n.mid(1).toUInt(&ok, 16);
        return ok ? rgb(v) : Color();
    }
    const auto it = names.find(n);
    return it == names.end() ? Color() : rgb(*it);
}

QString Color::css() const
{
    switch (kind_) {
    case Kind::None: return {};
    case Kind::Highlight: return QStringLiteral("Highlight");
    case Kind::Rgb: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        char text[7] = {'#'};
        // Takes four bits at a time from the top, with shifts of 20 down to 0, so leading zeros
        // are kept: 0x000080 gives #000080.
        for (int i = 0; i < 6; ++i)
            text[1 + i] = kHex[(rgb_ >> (20 - 4 * i)) & 0xF];
        // The array has no terminating zero, so the length must be passed.
        return QString::fromLatin1(text, 7);
    }
    }
    return {};
}

// An existing attribute keeps its place and gets the new value, so a name set twice is written
// once. The order matters because attributeText() serves for comparing renderings.
void Element::set(const QString& name, const QString& value)
{
    for (auto& [n, v] : attrs) {
        if (n == name) {
            v = value;
            return;
        }
    }
    attrs.emplace_back(name, value);
}

// Adds to the classes already there, where set() would replace them. A class added twice appears
// twice.
void Element::addClass(const QString& cls)
{
    for (auto& [n, v] : attrs) {
        if (n == QLatin1String("class")) {
            v += QLatin1Char(' ') + cls;
            return;
        }
    }
    attrs.emplace_back(QStringLiteral("class"), cls);
}

// A missing attribute and one set by flag() both give a null string; has() tells them apart.
QString Element::attr(const QString& name) const
{
    for (const auto& [n, v] : attrs)
        if (n == name)
            return v;
    return {};
}

bool Element::has(const QString& name) const
{
    for (const auto& a : attrs)
        if (a.first == name)
            return true;
    return false;
}

namespace {

// The tag and its attributes are many short pieces: they are written
// through a pointer into room for the longest form (a value of entities of
// six characters each), which is then cut to what they took.
void appendTag(QString& out, const QString& tag, const std::vector<std::pair<QString, QString>>& attrs)
{
    // Two units are for the angle brackets, and four per attribute for the space, the equals sign
    // and two quotes. Tag and attribute names are copied unescaped, so their plain length is
    // enough.
    qsizetype room = tag.size() + 2;
    for (const auto& [n, v] : attrs)
        room += n.size() + 4 + 6 * v.size();
    const qsizetype at = out.size();
    out.resize(at + room);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    char16_t* to = start + at;
    *to++ = u'<';
    to = copyTo(to, tag);
    for (const auto& [n, v] : attrs) {
        *to++ = u' ';
        to = copyTo(to, n);
        // Null and empty differ here: a null value, as flag() sets it, writes the bare name, while
        // an empty one writes name="".
        if (!v.isNull()) {
            *to++ = u'=';
            *to++ = u'"';
            to = escapeTo(to, v);
            *to++ = u'"';
        }
    }
    *to++ = u'>';
    out.truncate(to - start);
}

}  // namespace

QString Element::attributeText() const
{
    QString out;
    // An empty tag name leaves "<", the attributes and ">". The result keeps the space before its
    // first attribute, and is empty when there are none, as "<>" has length 2.
    appendTag(out, QString(), attrs);
    // Without the "<" and ">" of the tag.
    return out.sliced(1, out.size() - 2);
}

void Element::appendOpenTag(QString& out) const
{
    appendTag(out, tag, attrs);
}

void Element::appendCloseTag(QString& out) const
{
    if (isVoid)
        return;
    out += QStringView(u"</");
    out += tag;
    out += u'>';
}

QString Element::openTag() const
{
    QString out;
    out.reserve(tag.size() + 2 + 24 * qsizetype(attrs.size()));
    appendOpenTag(out);
    return out;
}

QString Element::closeTag() const
{
    QString out;
    appendCloseTag(out);
    return out;
}

Style& Style::add(QStringView property, QStringView value)
{
    // An empty value drops the whole declaration, so the css() of an unset colour can be passed
    // without a test.
    if (value.isEmpty())
        return *this;
    text_ += property;
    text_ += u':';
    text_ += value;
    text_ += u';';
    return *this;
}

Style& Style::px(QStringView property, int value)
{
    // Unlike add(), leaves nothing out: zero and negative values are written too.
    text_ += property;
    text_ += u':';
    appendNumber(text_, value);
    text_ += QStringView(u"px;");
    return *this;
}

Style& Style::font(const Font& f)
{
    if (!f.family.isEmpty()) {
        QString fam = f.family;
        // The name goes between single quotes in a declaration that ends at a semicolon, so these
        // characters would cut it short: A'b; is written as 'Ab'.
        fam.remove(QLatin1Char(';')).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        add(u"font-family", QLatin1Char('\'') + fam + QLatin1Char('\''));
    }
    if (f.sizePt > 0) {
        text_ += QStringView(u"font-size:");
        appendNumber(text_, f.sizePt);
        text_ += QStringView(u"pt;");
    }
    // A false flag writes nothing rather than "normal", so the element keeps what it inherits;
    // these flags cannot switch off a parent's bold or italic.
    if (f.bold)
        add(u"font-weight", u"bold");
    if (f.italic)
        add(u"font-style", u"italic");
    if (f.underline)
        add(u"text-decoration", u"underline");
    if (f.color.isSet())
        add(u"color", f.color.css());
    return *this;
}

}  // namespace vandrel::webforms
