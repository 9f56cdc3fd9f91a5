#include "webforms/form.h"

#include "webforms/assets.h"
#include "webforms/session.h"

#include <QJsonObject>

#include <stdexcept>

namespace vandrel::webforms {

Form::Form(Session& session, const QString& className)
    : session_(session), className_(className), id_(session.takeFormId())
{
}

Form::~Form() = default;

void Form::add(Control* c)
{
    if (c->name().isEmpty() || controls_.contains(c->name()))
        throw std::logic_error("control name empty or used twice: " + c->name().toStdString());
    controls_.insert(c->name(), c);
    order_.append(c);
    if (tracking_)
        structureChanged_ = true;
}

void Form::remove(Control* c)
{
    controls_.remove(c->name());
    order_.removeOne(c);
    if (focus_ == c)
        focus_ = nullptr;
    if (tracking_) {
        structureChanged_ = true;
        touched_.remove(c);
    }
}

QString Form::renderControl(const Control& c) const
{
    Element e;
    c.build(e);
    if (e.tag.isEmpty())
        return {};
    // Without script the browser focuses the field itself.
    static const QStringList focusable{QStringLiteral("input"), QStringLiteral("textarea"), QStringLiteral("select"),
                                       QStringLiteral("button")};
    if (&c == focus_ && focusable.contains(e.tag))
        e.flag(QStringLiteral("autofocus"));
    QString out = e.openTag();
    if (c.isContainer()) {
        const auto* container = dynamic_cast<const Container*>(&c);
        for (const Control* child : container->children())
            out += renderControl(*child);
    } else {
        out += e.inner;
    }
    out += e.closeTag();
    return out;
}

QString Form::ownRendering(const Control& c, Element& e)
{
    c.build(e);
    return c.isContainer() ? e.openTag() : e.openTag() + e.inner + e.closeTag();
}

void Form::appendChange(QJsonArray& changes, const Control& c, const Element& e, const QString& now)
{
    QJsonObject change;
    change.insert(QStringLiteral("id"), c.name());
    if (c.isContainer()) {
        QJsonObject attrs;
        for (const auto& [n, v] : e.attrs)
            attrs.insert(n, v);
        change.insert(QStringLiteral("a"), attrs);
    } else {
        change.insert(QStringLiteral("o"), now);
    }
    changes.append(change);
}

QHash<QString, QString> Form::snapshot() const
{
    QHash<QString, QString> shot;
    shot.reserve(order_.size());
    for (const Control* c : order_) {
        Element e;
        shot.insert(c->name(), ownRendering(*c, e));
    }
    return shot;
}

std::optional<QJsonArray> Form::changesSince(const QHash<QString, QString>& before) const
{
    if (before.size() != order_.size())
        return std::nullopt;
    QJsonArray changes;
    for (const Control* c : order_) {
        Element e;
        const QString now = ownRendering(*c, e);
        if (e.tag.isEmpty())
            continue;
        const auto was = before.constFind(c->name());
        if (was == before.cend())
            return std::nullopt;
        if (*was != now)
            appendChange(changes, *c, e, now);
    }
    return changes;
}

void Form::startTracking()
{
    touched_.clear();
    structureChanged_ = false;
    tracking_ = true;
    for (const Control* c : order_) {
        if (c->changesByItself()) {
            Element e;
            touched_.insert(c, ownRendering(*c, e));
        }
    }
}

void Form::stopTracking()
{
    tracking_ = false;
    touched_.clear();
}

void Form::noteTouch(const Control& c)
{
    if (!tracking_ || touched_.contains(&c))
        return;
    Element e;
    touched_.insert(&c, ownRendering(c, e));
}

std::optional<QJsonArray> Form::trackedChanges()
{
    const bool restructured = structureChanged_;
    tracking_ = false;
    std::optional<QJsonArray> out;
    if (!restructured) {
        QJsonArray changes;
        // In form order, as the full comparison lists them.
        for (const Control* c : order_) {
            const auto was = touched_.constFind(c);
            if (was == touched_.cend())
                continue;
            Element e;
            const QString now = ownRendering(*c, e);
            if (!e.tag.isEmpty() && *was != now)
                appendChange(changes, *c, e, now);
        }
        out = std::move(changes);
    }
    touched_.clear();
    return out;
}

QString Form::renderPage() const
{
    const QString v = assetVersion();
    QString page;
    page.reserve(16384);
    page += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">");
    page += QStringLiteral("<meta name=\"viewport\" content=\"") + htmlEscape(viewport_) + QStringLiteral("\">");
    page += QStringLiteral("<title>") + htmlEscape(title_) + QStringLiteral("</title>");
    page += QStringLiteral("<link rel=\"stylesheet\" href=\"/$/wf/webforms.css?v=") + v + QStringLiteral("\">");
    page += QStringLiteral("<link rel=\"stylesheet\" href=\"/$/wf/") +
            (design_ == Design::Phone ? QStringLiteral("phone") : QStringLiteral("classic")) +
            QStringLiteral(".css?v=") + v + QStringLiteral("\">");
    page += QStringLiteral("<script src=\"/$/wf/webforms.js?v=") + v + QStringLiteral("\" defer></script>");
    for (const Control* c : order_)
        c->contributeHead(page);
    page += extraHeader_;
    page += QStringLiteral("</head>\n<body class=\"") +
            (design_ == Design::Phone ? QStringLiteral("wf-phone") : QStringLiteral("wf-classic")) + QLatin1Char('"');
    if (background_.isSet())
        page += QStringLiteral(" style=\"background-color:") + background_.css() + QLatin1Char('"');
    page += QStringLiteral(">\n");
    // Where the browser runs no script, the links the page opened are
    // offered first, not under a long page.
    for (const QString& url : session_.locations())
        page += QStringLiteral("<noscript><p class=\"wf-goto\"><a href=\"") + htmlEscape(url) + QStringLiteral("\">") +
                htmlEscape(url) + QStringLiteral("</a></p></noscript>");
    page += QStringLiteral("<form id=\"wf-form\" method=\"post\" autocomplete=\"off\" action=\"") +
            htmlEscape(session_.entryUrl()) + QLatin1Char('"');
    if (focus_)
        page += QStringLiteral(" data-focus=\"") + htmlEscape(focus_->name()) + QLatin1Char('"');
    page += QLatin1Char('>');
    // The first submit control of the form is the one Enter fires: the
    // default button's click, or a post that names no event.
    page += QStringLiteral("<button type=\"submit\" class=\"wf-enter\" tabindex=\"-1\" aria-hidden=\"true\" "
                           "name=\"__ev\" value=\"");
    if (defaultButton_ && defaultButton_->hasClick() && defaultButton_->isUsable())
        page += htmlEscape(defaultButton_->name()) + QStringLiteral(":click\" data-m=\"") +
                (defaultButton_->clickMode() == EventMode::Async ? QStringLiteral("a") : QStringLiteral("s"));
    page += QStringLiteral("\"></button><div id=\"wf-root\" class=\"wf-root\"");
    Style st;
    if (width_ >= 0)
        st.px("width", width_);
    if (height_ >= 0)
        st.px("min-height", height_);
    if (!st.isEmpty())
        page += QStringLiteral(" style=\"") + st.text() + QLatin1Char('"');
    page += QLatin1Char('>');
    for (const Control* c : children())
        page += renderControl(*c);
    page += QStringLiteral("</div><input type=\"hidden\" name=\"__track\" value=\"") + htmlEscape(session_.trackId()) +
            QStringLiteral("\"><input type=\"hidden\" name=\"__form\" value=\"") + htmlEscape(className_) +
            QStringLiteral("\"><input type=\"hidden\" name=\"__fid\" value=\"") + QString::number(id_) +
            QStringLiteral("\"></form>\n");
    for (const QString& script : session_.scripts()) {
        QString js = script;
        js.replace(QLatin1String("</"), QLatin1String("<\\/"));
        page += QStringLiteral("<script>") + js + QStringLiteral("</script>");
    }
    page += QStringLiteral("</body></html>\n");
    return page;
}

}  // namespace vandrel::webforms
