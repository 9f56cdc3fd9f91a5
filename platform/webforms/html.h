#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace vandrel::webforms {

// Text for an HTML text node or attribute value: & < > " ' become entities.
QString htmlEscape(const QString& text);
// The same, appended to out: most texts need no entity and go in whole.
void appendEscaped(QString& out, QStringView text);
// A number in decimal, appended without a string of its own.
void appendNumber(QString& out, qint64 n);

// A JavaScript string literal, quotes included. Backslashes, quotes, line
// breaks, control characters and < > & are escaped, so that no value can end
// the string, a <script> element or a CDATA section it is written into.
QString jsString(const QString& text);

// A JSON string, quotes included, appended as UTF-8 the way QJsonDocument
// writes it (quotes, backslashes and control characters escaped).
void appendJsonString(QByteArray& out, QStringView text);

// The script that makes the browser open url (a "tel:", "sms:", "mailto:" ...
// link): document.location set to url as a script string.
QString locationScript(const QString& url);

// html as a whole document: a fixed text (a fragment, as the pages of an
// ended session are) gets a head with a viewport, so that phones show it at
// their width rather than as a desktop page shrunk; a document stays as it is.
QString htmlDocument(const QString& html);

// A colour as the pages name it: unset (inherit), an RGB value, or the
// system highlight colour.
class Color {
public:
    Color() = default;
    static Color rgb(std::uint32_t rgb) { Color c; c.kind_ = Kind::Rgb; c.rgb_ = rgb & 0xFFFFFF; return c; }
    // "#RRGGBB" or one of the few names the pages use ("white", "silver",
    // "black", "whitesmoke", "gray", "navy", ...); anything else stays unset.
    static Color named(const QString& name);
    static Color highlight() { Color c; c.kind_ = Kind::Highlight; return c; }

    bool isSet() const { return kind_ != Kind::None; }
    std::uint32_t value() const { return rgb_; }
    QString css() const;  // empty when unset
    bool operator==(const Color&) const = default;

private:
    enum class Kind { None, Rgb, Highlight };
    Kind kind_ = Kind::None;
    std::uint32_t rgb_ = 0;
};

struct Font {
    QString family;
    int sizePt = 0;  // 0: inherit
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color;
    bool operator==(const Font&) const = default;
};

// One element as a control renders it. Attribute values are plain text and
// escaped when written; inner is markup that the control built from escaped
// parts.
struct Element {
    QString tag = QStringLiteral("div");
    std::vector<std::pair<QString, QString>> attrs;
    QString inner;
    bool isVoid = false;  // <input>, <img>: no inner, no end tag

    void set(const QString& name, const QString& value);
    void flag(const QString& name) { set(name, QString()); }
    void addClass(const QString& cls);
    QString attr(const QString& name) const;
    bool has(const QString& name) const;

    QString openTag() const;  // "<tag a="v">"
    QString closeTag() const;
    QString attributeText() const;  // the attributes alone, for comparing
    // The same, appended to a page being written.
    void appendOpenTag(QString& out) const;
    void appendCloseTag(QString& out) const;
};

// A CSS declaration list built one property at a time.
class Style {
public:
    Style& add(QStringView property, QStringView value);
    Style& px(QStringView property, int value);
    Style& font(const Font& f);
    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

private:
    QString text_;
};

}  // namespace vandrel::webforms
