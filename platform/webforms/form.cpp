#include "webforms/form.h"

#include "webforms/assets.h"
#include "webforms/session.h"

#include <QJsonObject>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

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
    if (tracking_)
        structureChanged_ = true;
}

QString Form::renderControl(const Control& c) const
{
    QString out;
    appendControl(out, c);
    return out;
}

void Form::appendControl(QString& out, const Control& c) const
{
    if (&c == focus_) {
        Element e;
        c.build(e);
        if (e.tag.isEmpty())
            return;
        // Without script the browser focuses the field itself.
        static const QStringList focusable{QStringLiteral("input"), QStringLiteral("textarea"), QStringLiteral("select"),
                                           QStringLiteral("button")};
        if (focusable.contains(e.tag))
            e.flag(QStringLiteral("autofocus"));
        e.appendOpenTag(out);
        if (c.isContainer()) {
            for (const Control* child : dynamic_cast<const Container&>(c).children())
                appendControl(out, *child);
        } else {
            out += e.inner;
        }
        e.appendCloseTag(out);
        return;
    }
    const Control::Kept& kept = keptRendering(c);
    if (kept.nothing)
        return;
    out += kept.own;
    if (c.isContainer()) {
        for (const Control* child : dynamic_cast<const Container&>(c).children())
            appendControl(out, *child);
        out += kept.close;
    }
}

QString Form::ownRendering(const Control& c, Element& e)
{
    c.build(e);
    QString out;
    if (c.isContainer()) {
        out.reserve(e.tag.size() + 64 * qsizetype(e.attrs.size()));
        e.appendOpenTag(out);
        return out;
    }
    out.reserve(2 * e.tag.size() + 64 * qsizetype(e.attrs.size()) + e.inner.size());
    e.appendOpenTag(out);
    out += e.inner;
    e.appendCloseTag(out);
    return out;
}

void Form::keep(const Control& c, const Element& e, const QString& own)
{
    Control::Kept& kept = c.kept_;
    kept.own = own;
    kept.close = c.isContainer() ? e.closeTag() : QString();
    kept.nothing = e.tag.isEmpty();
    kept.valid = !c.changesByItself();
}

const Control::Kept& Form::keptRendering(const Control& c)
{
    if (!c.kept_.valid) {
        Element e;
        keep(c, e, ownRendering(c, e));
        return c.kept_;
    }
#ifndef NDEBUG
    // A rendering kept across a change that no setter noted would show the
    // browser a stale control.
    Element e;
    if (ownRendering(c, e) != c.kept_.own)
        qFatal("webforms: %s of %s changed without touch():\nkept %s\nnow  %s", qPrintable(c.name()),
               qPrintable(c.form().className()), qPrintable(c.kept_.own), qPrintable(ownRendering(c, e)));
#endif
    return c.kept_;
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

void Form::appendChangeJson(QByteArray& changes, const Control& c, const Element& e, const QString& now)
{
    // As QJsonDocument writes a change record: compact, the keys in order.
    changes += changes.isEmpty() ? '[' : ',';
    if (c.isContainer()) {
        std::vector<const std::pair<QString, QString>*> attrs;
        attrs.reserve(e.attrs.size());
        for (const auto& a : e.attrs)
            attrs.push_back(&a);
        std::sort(attrs.begin(), attrs.end(), [](const auto* x, const auto* y) { return x->first < y->first; });
        changes += "{\"a\":{";
        for (const auto* a : attrs) {
            if (a != attrs.front())
                changes += ',';
            appendJsonString(changes, a->first);
            changes += ':';
            appendJsonString(changes, a->second);
        }
        changes += "},\"id\":";
        appendJsonString(changes, c.name());
        changes += '}';
    } else {
        changes += "{\"id\":";
        appendJsonString(changes, c.name());
        changes += ",\"o\":";
        appendJsonString(changes, now);
        changes += '}';
    }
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
    ++trackSerial_;
    structureChanged_ = false;
    tracking_ = true;
    for (const Control* c : order_) {
        if (c->changesByItself()) {
            Element e;
            c->touchedIn_ = trackSerial_;
            c->before_ = ownRendering(*c, e);
        }
    }
}

void Form::stopTracking()
{
    tracking_ = false;
    for (const Control* c : order_)
        c->before_.clear();
}

void Form::noteTouch(const Control& c)
{
    if (!tracking_ || c.touchedIn_ == trackSerial_)
        return;
    c.touchedIn_ = trackSerial_;
    if (c.changesByItself()) {
        Element e;
        c.before_ = ownRendering(c, e);
        return;
    }
    c.before_ = keptRendering(c).own;
}

bool Form::collectTracked(const std::function<void(const Control&, const Element&, const QString&)>& changed)
{
    const bool restructured = structureChanged_;
    tracking_ = false;
    // In form order, as the full comparison lists them.
    for (const Control* c : order_) {
        if (c->touchedIn_ != trackSerial_)
            continue;
        const QString before = std::exchange(c->before_, QString());
        if (restructured)
            continue;
        Element e;
        const QString now = ownRendering(*c, e);
        keep(*c, e, now);
        if (!e.tag.isEmpty() && before != now)
            changed(*c, e, now);
    }
    return !restructured;
}

std::optional<QJsonArray> Form::trackedChanges()
{
    QJsonArray changes;
    if (!collectTracked([&](const Control& c, const Element& e, const QString& now) { appendChange(changes, c, e, now); }))
        return std::nullopt;
    return changes;
}

std::optional<QByteArray> Form::trackedChangesJson()
{
    QByteArray changes;
    if (!collectTracked(
            [&](const Control& c, const Element& e, const QString& now) { appendChangeJson(changes, c, e, now); }))
        return std::nullopt;
    if (changes.isEmpty())
        changes += '[';
    changes += ']';
    return changes;
}

QString Form::renderPage() const
{
    const QString v = assetVersion();
    QString page;
    page.reserve(lastPageSize_ + lastPageSize_ / 8);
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
        st.px(u"width", width_);
    if (height_ >= 0)
        st.px(u"min-height", height_);
    if (!st.isEmpty())
        page += QStringLiteral(" style=\"") + st.text() + QLatin1Char('"');
    page += QLatin1Char('>');
    for (const Control* c : children())
        appendControl(page, *c);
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
    lastPageSize_ = page.size();
    return page;
}

}  // namespace vandrel::webforms
