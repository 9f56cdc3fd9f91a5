#include "webforms/html.h"

#include <QHash>

namespace vandrel::webforms {

QString htmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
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

QString locationScript(const QString& url)
{
    return QStringLiteral("document.location=") + jsString(url) + QLatin1Char(';');
}

Color Color::named(const QString& name)
{
    static const QHash<QString, std::uint32_t> names{
        {QStringLiteral("black"), 0x000000},  {QStringLiteral("white"), 0xFFFFFF},
        {QStringLiteral("silver"), 0xC0C0C0}, {QStringLiteral("gray"), 0x808080},
        {QStringLiteral("grey"), 0x808080},   {QStringLiteral("whitesmoke"), 0xF5F5F5},
        {QStringLiteral("navy"), 0x000080},   {QStringLiteral("red"), 0xFF0000},
        {QStringLiteral("green"), 0x008000},  {QStringLiteral("blue"), 0x0000FF},
        {QStringLiteral("yellow"), 0xFFFF00}, {QStringLiteral("maroon"), 0x800000},
    };
    const QString n = name.trimmed().toLower();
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
    case Kind::Rgb: return QStringLiteral("#%1").arg(rgb_, 6, 16, QLatin1Char('0')).toUpper();
    }
    return {};
}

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

QString Element::attributeText() const
{
    QString out;
    for (const auto& [n, v] : attrs) {
        out += QLatin1Char(' ') + n;
        if (!v.isNull())
            out += QLatin1String("=\"") + htmlEscape(v) + QLatin1Char('"');
    }
    return out;
}

QString Element::openTag() const
{
    return QLatin1Char('<') + tag + attributeText() + QLatin1Char('>');
}

QString Element::closeTag() const
{
    return isVoid ? QString() : QLatin1String("</") + tag + QLatin1Char('>');
}

Style& Style::add(const char* property, const QString& value)
{
    if (value.isEmpty())
        return *this;
    text_ += QLatin1String(property) + QLatin1Char(':') + value + QLatin1Char(';');
    return *this;
}

Style& Style::px(const char* property, int value)
{
    return add(property, QString::number(value) + QLatin1String("px"));
}

Style& Style::font(const Font& f)
{
    if (!f.family.isEmpty()) {
        QString fam = f.family;
        fam.remove(QLatin1Char(';')).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        add("font-family", QLatin1Char('\'') + fam + QLatin1Char('\''));
    }
    if (f.sizePt > 0)
        add("font-size", QString::number(f.sizePt) + QLatin1String("pt"));
    if (f.bold)
        add("font-weight", QStringLiteral("bold"));
    if (f.italic)
        add("font-style", QStringLiteral("italic"));
    if (f.underline)
        add("text-decoration", QStringLiteral("underline"));
    add("color", f.color.css());
    return *this;
}

}  // namespace vandrel::webforms
