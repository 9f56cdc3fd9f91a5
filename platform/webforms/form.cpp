#include "webforms/form.h"

#include "webforms/assets.h"
#include "webforms/session.h"

#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <limits>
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
    if (focus_ == c || focusView_ == c) {
        focus_ = nullptr;
        focusView_ = nullptr;
    }
    if (tracking_)
        structureChanged_ = true;
}

namespace {

bool placed(const Control& c)
{
    return c.align() != Align::None || c.left() >= 0 || c.top() >= 0;
}

// Where a placed control stands, for reading a page in rows: aligned to
// the bottom last, to the right at the end of its row.
int rowOf(const Control& c)
{
    return c.align() == Align::Bottom ? std::numeric_limits<int>::max() : c.align() == Align::None ? c.top() : 0;
}

int columnOf(const Control& c)
{
    return c.align() == Align::Right ? std::numeric_limits<int>::max() : c.align() == Align::None ? c.left() : 0;
}

// Two placed controls stand in one row when their tops lie within half the
// lower one's height of each other (a caption set a little lower than the
// box beside it); a control aligned to an edge stands in a row of its own.
bool inOneRow(const Control& a, const Control& b)
{
    if (a.align() != Align::None || b.align() != Align::None)
        return false;
    const int heights[] = {a.height(), b.height()};
    int lower = std::min(heights[0], heights[1]);
    if (lower < 0)
        lower = std::max(heights[0], heights[1]);
    return std::abs(a.top() - b.top()) * 2 < std::max(lower, 1);
}

// Text browsers place nothing: between two placed controls a blank where
// they stand in one row, else a line break, so that buttons, captions and
// rows do not run together. Style sheets hide the break; a blank between
// placed controls takes no room.
QString separator(const Control& before, const Control& next)
{
    if (!placed(before) || !placed(next))
        return {};
    return inOneRow(before, next) ? QStringLiteral(" ") : QStringLiteral("<br class=\"wf-sep\">");
}

}  // namespace

QString Form::renderControl(const Control& c) const
{
    QString out;
    appendTree(out, c, true);
    return out;
}

void Form::appendTree(QString& out, const Control& c, bool withHidden) const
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
        if (c.isContainer())
            appendChildren(out, dynamic_cast<const Container&>(c).children(), withHidden);
        else
            out += e.inner;
        e.appendCloseTag(out);
        return;
    }
    const Control::Kept& kept = keptRendering(c);
    if (kept.nothing)
        return;
    out += kept.own;
    if (c.isContainer()) {
        appendChildren(out, dynamic_cast<const Container&>(c).children(), withHidden);
        out += kept.close;
    }
}

void Form::appendChildren(QString& out, const std::vector<Control*>& children, bool withHidden) const
{
    // Where no script runs the browser may place nothing either (a text
    // browser): the controls it gets come in the order they are seen, by
    // rows.
    std::vector<const Control*> order;
    order.reserve(children.size());
    for (const Control* c : children) {
        if (withHidden || c->isVisible())
            order.push_back(c);
        else
            leftOutHidden_ = true;
    }
    // Rows, top down, each read from the left: a control joins a row when it
    // stands in one row with a control already in it, so that rows that
    // overlap a little stay apart and a caption set a little lower than its
    // box stays beside it. Unsorted (the script lays the page out),
    // neighbours are compared.
    std::vector<size_t> row;
    if (!withHidden && std::all_of(order.begin(), order.end(), [](const Control* c) { return placed(*c); })) {
        std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
            return std::pair(rowOf(*a), columnOf(*a)) < std::pair(rowOf(*b), columnOf(*b));
        });
        row.resize(order.size());
        for (size_t i = 0, start = 0; i <= order.size(); ++i) {
            if (i < order.size() && std::any_of(order.begin() + std::ptrdiff_t(start), order.begin() + std::ptrdiff_t(i),
                                                [&](const Control* c) { return inOneRow(*c, *order[i]); }))
                continue;
            std::stable_sort(order.begin() + std::ptrdiff_t(start), order.begin() + std::ptrdiff_t(i),
                             [](const Control* a, const Control* b) { return columnOf(*a) < columnOf(*b); });
            std::fill(row.begin() + std::ptrdiff_t(start), row.begin() + std::ptrdiff_t(i), start);
            start = i;
        }
    }
    const Control* before = nullptr;
    size_t beforeRow = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const Control* child = order[i];
        const qsizetype mark = out.size();
        if (before && !row.empty())
            out += row[i] == beforeRow ? QStringLiteral(" ") : QStringLiteral("<br class=\"wf-sep\">");
        else if (before)
            out += separator(*before, *child);
        const qsizetype at = out.size();
        appendTree(out, *child, withHidden);
        if (out.size() == at) {
            // It writes nothing: no separator before it either.
            out.truncate(mark);
            continue;
        }
        before = child;
        beforeRow = row.empty() ? 0 : row[i];
    }
}

bool Form::isOpenEntryBox(const Control& c)
{
    return c.isEntryBox() && c.isUsable() && !c.isReadOnly();
}

QString Form::enterEventOf(const Control& box) const
{
    for (const Control* c = &box; c; c = c->parent().asControl()) {
        const QString ev = c->enterEvent();
        if (!ev.isEmpty())
            return ev;
    }
    return enterEvent_;
}

QString Form::enterEventAfter(const QList<const Control*>& changedBoxes) const
{
    QSet<QString> events;
    if (!changedBoxes.isEmpty()) {
        for (const Control* c : changedBoxes)
            events.insert(enterEventOf(*c));
    } else {
        for (const Control* c : order_)
            if (isOpenEntryBox(*c))
                events.insert(enterEventOf(*c));
    }
    return events.size() == 1 ? *events.begin() : QString();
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
    if (!collectTracked(
            [&](const Control& c, const Element& e, const QString& now) { appendChange(changes, c, e, now); }))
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
    if (!enterEvent_.isEmpty())
        page += QStringLiteral(" data-enter=\"") + htmlEscape(enterEvent_) + QLatin1Char('"');
    page += QLatin1Char('>');
    // The first submit control of the form is the one the browser's Enter
    // in a field clicks where no script takes the key: the post says so and
    // the layer runs the action of the box typed into. Disabled, it makes
    // Enter do nothing, where no box has an action: a post would only show
    // the page again, without what was typed into a password box.
    // Text browsers print every button, and Enter there never clicks one:
    // an image button whose text is a zero-width space prints nothing at
    // all (they print a picture's text, and with no picture a mark of their
    // own).
    bool enterActs = false;
    for (const Control* c : order_)
        enterActs = enterActs || (isOpenEntryBox(*c) && !enterEventOf(*c).isEmpty());
    page += QStringLiteral("<input type=\"image\" class=\"wf-enter\" tabindex=\"-1\" aria-hidden=\"true\" "
                           "name=\"__enter\" alt=\"&#8203;\" src=\"data:image/gif;base64,"
                           "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7\"") +
            (enterActs ? QString() : QStringLiteral(" disabled")) + QStringLiteral("><div id=\"wf-root\" class=\"wf-root\"");
    Style st;
    if (width_ >= 0)
        st.px(u"width", width_);
    if (height_ >= 0)
        st.px(u"min-height", height_);
    if (!st.isEmpty())
        page += QStringLiteral(" style=\"") + st.text() + QLatin1Char('"');
    page += QLatin1Char('>');
    leftOutHidden_ = false;
    appendChildren(page, children(), session_.scriptRuns());
    // __js: the client script sets it, so that the layer knows whether the
    // browser runs the page's script.
    page += QStringLiteral("</div><input type=\"hidden\" name=\"__track\" value=\"") + htmlEscape(session_.trackId()) +
            QStringLiteral("\"><input type=\"hidden\" name=\"__form\" value=\"") + htmlEscape(className_) +
            QStringLiteral("\"><input type=\"hidden\" name=\"__fid\" value=\"") + QString::number(id_) +
            QStringLiteral("\"><input type=\"hidden\" name=\"__seq\" value=\"") +
            QString::number(session_.renderSequence()) +
            QStringLiteral("\"><input type=\"hidden\" name=\"__js\" value=\"0\"></form>\n");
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
