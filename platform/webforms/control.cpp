/*
 * Turns a control's properties into an HTML element, and a posted event name back into a handler
 * ready to run. A control joins its form and its container when constructed and leaves both when
 * destroyed. Changes to what it renders go through touch, which tells the form and then drops the
 * kept rendering; the style text has a cache of its own. The button names written here carry the
 * event that postedEventName later extracts, and event finds the bound handler for it.
 */
#include "webforms/control.h"

#include "webforms/form.h"

#include <algorithm>
#include <stdexcept>

namespace vandrel::webforms {

namespace {

const QLatin1StringView kEventName("__ev:");

}  // namespace

// A non-empty "__ev" field wins. Otherwise the event is read from a field's name and its value is
// ignored: "__ev:Save:click" gives "Save:click".
QString postedEventName(const PostedValues& fields)
{
    QString ev = fields.value(QStringLiteral("__ev"));
    if (!ev.isEmpty())
        return ev;
    // A form post carries only the button pressed; more than one names no
    // event.
    for (auto it = fields.all().begin(); it != fields.all().end(); ++it) {
        if (!it.key().startsWith(kEventName))
            continue;
        if (!ev.isEmpty())
            return {};
        ev = it.key().mid(kEventName.size());
    }
    return ev;
}

// The form receives this while only the base part exists, so a virtual call made at that moment
// would not reach a derived class. Children keep their order of construction.
Control::Control(Container& parent, const QString& name)
    : form_(parent.owningForm()), parent_(parent), name_(name)
{
    form_.add(this);
    parent_.children_.push_back(this);
}

// Uses both references, so the container and the form must still be alive here.
Control::~Control()
{
    std::erase(parent_.children_, this);
    form_.remove(this);
}

bool Control::isShowing() const
{
    // The walk ends at the form, whose asControl is null.
    for (const Control* c = this; c; c = c->parent_.asControl())
        if (!c->visible_)
            return false;
    return true;
}

bool Control::isUsable() const
{
    for (const Control* c = this; c; c = c->parent_.asControl())
        if (!c->visible_ || !c->enabled_)
            return false;
    return true;
}

// Leaves styleValid_ alone: a change that the style attribute shows must clear it as well.
void Control::touch()
{
    // The tracking takes the rendering from before the change first.
    form_.noteTouch(*this);
    kept_.valid = false;
}

void Control::setBounds(int l, int t, int w, int h)
{
    if (l == left_ && t == top_ && w == width_ && h == height_)
        return;
    touch();
    // Cleared after touch: a rendering taken inside touch could otherwise rebuild the style from
    // the old bounds and leave it marked valid.
    styleValid_ = false;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
}

void Control::setFocus()
{
    form_.setFocusControl(this);
}

void Control::setFocus(Control& view)
{
    form_.setFocusControl(this, &view);
}

void Control::setEnterAction(const Control* control, const QString& kind, const QString& arg)
{
    touch();
    // Keeps the target's name, not its pointer. Control "Menu", kind "item" and argument "3" give
    // "Menu:item:3"; an empty argument drops the last colon.
    enterEvent_ = control ? control->name() + QLatin1Char(':') + kind + (arg.isEmpty() ? QString() : QLatin1Char(':') + arg)
                          : QString();
}

// The control names itself as the target, so the posted "<name>:enter" comes back to event below
// and runs enter_.
void Control::onEnter(std::function<void()> fn)
{
    enter_.bind(EventMode::Submit, std::move(fn));
    setEnterAction(this, QStringLiteral("enter"));
}

void Control::onAsyncEnter(std::function<void()> fn)
{
    enter_.bind(EventMode::Async, std::move(fn));
    setEnterAction(this, QStringLiteral("enter"));
}

void Control::build(Element& e) const
{
    buildClickable(e, QStringLiteral("div"), QStringLiteral("wf-ctl"));
}

// Runs nothing itself. The mode comes from the binding, and the returned closure holds this, so it
// must run while the control still exists.
std::optional<PendingEvent> Control::event(const QString& kind, const QString&)
{
    if (kind == QLatin1String("click") && click_.isBound())
        return PendingEvent{click_.mode(), [this] { click_(); }};
    if (kind == QLatin1String("enter") && enter_.isBound())
        return PendingEvent{enter_.mode(), [this] { enter_(); }};
    return std::nullopt;
}

const QString& Control::styleText() const
{
    if (styleValid_)
        return style_;
    Style st;
    switch (align_) {
    case Align::Top:
        st.add(u"position", u"absolute").add(u"left", u"0").add(u"top", u"0")
            .add(u"right", u"0");
        if (height_ >= 0)
            st.px(u"height", height_);
        break;
    case Align::Bottom:
        st.add(u"position", u"absolute").add(u"left", u"0").add(u"bottom", u"0")
            .add(u"right", u"0");
        if (height_ >= 0)
            st.px(u"height", height_);
        break;
    // The side docks stretch from top to bottom and take just their width from the bounds; left_,
    // top_ and height_ have no effect.
    case Align::Left:
    case Align::Right:
        st.add(u"position", u"absolute").add(u"top", u"0").add(u"bottom", u"0")
            .add(align_ == Align::Left ? u"left" : u"right", u"0");
        if (width_ >= 0)
            st.px(u"width", width_);
        break;
    case Align::Client:
        st.add(u"position", u"absolute").add(u"left", u"0").add(u"top", u"0")
            .add(u"right", u"0").add(u"bottom", u"0");
        break;
    case Align::None:
        // One coordinate is enough to leave the page's flow, and the unset one becomes 0: left 10
        // with top -1 is placed at 10, 0. With both at -1 no position is written.
        if (left_ >= 0 || top_ >= 0) {
            st.add(u"position", u"absolute");
            st.px(u"left", std::max(left_, 0)).px(u"top", std::max(top_, 0));
        }
        if (width_ >= 0)
            st.px(u"width", width_);
        if (height_ >= 0)
            st.px(u"height", height_);
        break;
    }
    if (zIndex_ != 0)
        st.add(u"z-index", QString::number(zIndex_));
    st.add(u"background-color", color_.css());
    st.font(font_);
    switch (textAlign_) {
    case TextAlign::Left: st.add(u"text-align", u"left"); break;
    case TextAlign::Center: st.add(u"text-align", u"center"); break;
    case TextAlign::Right: st.add(u"text-align", u"right"); break;
    case TextAlign::Default: break;
    }
    style_ = st.text();
    styleValid_ = true;
    return style_;
}

void Control::buildBase(Element& e, const QString& tag, const QString& cls) const
{
    e.tag = tag;
    e.attrs.reserve(8);
    e.set(QStringLiteral("id"), name_);
    QString classes = cls;
    if (!cssClass_.isEmpty()) {
        classes += QLatin1Char(' ');
        classes += cssClass_;
    }
    if (!enabled_)
        classes += QLatin1String(" wf-disabled");
    e.set(QStringLiteral("class"), classes);

    if (const QString& style = styleText(); !style.isEmpty())
        e.set(QStringLiteral("style"), style);
    if (!hint_.isEmpty())
        e.set(QStringLiteral("title"), hint_);
    if (const QString enter = enterEvent(); !enter.isEmpty()) {
        e.set(QStringLiteral("data-enter"), enter);
        // The mode is written for a handler bound on this control; the mode of another control
        // named by enterEvent is not looked up here.
        if (enter_.isBound())
            e.set(QStringLiteral("data-enter-m"), modeText(enter_.mode()));
    }
    if (!visible_)
        e.flag(QStringLiteral("hidden"));
}

void Control::markEvent(Element& e, const QString& kind, EventMode mode) const
{
    e.set(QStringLiteral("data-ev"), kind);
    e.set(QStringLiteral("data-m"), modeText(mode));
}

void Control::openEventButton(QString& out, QLatin1StringView kind, int arg, EventMode mode, QStringView cls,
                              QStringView leading) const
{
    // Writes a name such as "__ev:Grid:row:3". The class and control name are escaped, but leading
    // and kind go out as given, and leading must start with a space because none follows the tag
    // name.
    out += QLatin1String("<button");
    out += leading;
    out += QLatin1String(" type=\"submit\" class=\"");
    appendEscaped(out, cls);
    out += QLatin1String("\" name=\"");
    out += kEventName;
    appendEscaped(out, name_);
    out += QLatin1Char(':');
    out += kind;
    out += QLatin1Char(':');
    appendNumber(out, arg);
    out += QLatin1String("\" data-m=\"");
    out += mode == EventMode::Async ? QLatin1Char('a') : QLatin1Char('s');
    out += QLatin1String("\">");
}

void Control::appendEventButton(QString& out, QLatin1StringView kind, int arg, EventMode mode, QStringView cls,
                                QStringView innerHtml) const
{
    openEventButton(out, kind, arg, mode, cls);
    // Inserted as markup, so the caller must already have escaped any text in it.
    out += innerHtml;
    out += QLatin1String("</button>");
}

void Control::buildClickable(Element& e, const QString& tag, const QString& cls) const
{
    if (!click_.isBound()) {
        buildBase(e, tag, cls);
        return;
    }
    // A clickable control is a submit button, so that it also works as an
    // ordinary form post where the browser runs no script.
    buildBase(e, QStringLiteral("button"), cls + QLatin1String(" wf-click"));
    e.set(QStringLiteral("type"), QStringLiteral("submit"));
    e.set(QStringLiteral("name"), kEventName + name_ + QLatin1String(":click"));
    e.set(QStringLiteral("data-m"), modeText(click_.mode()));
    // The wf-disabled class alone would not stop a press; this attribute makes the browser refuse
    // it.
    if (!isEnabled())
        e.flag(QStringLiteral("disabled"));
}

}  // namespace vandrel::webforms
