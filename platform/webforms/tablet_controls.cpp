/*
 * Renders the tablet bars and the split region as HTML and turns posted events back into handler
 * calls. build() writes a button's side or an item's index into the markup as the event argument;
 * event() reads it back, checks it against the control's present state and returns a PendingEvent.
 * Nothing runs until that PendingEvent is invoked, so a caller can ask for an event merely to test
 * it. The split region adds no events of its own, only two child regions and the widths its style
 * needs.
 */
#include "webforms/tablet_controls.h"

#include "webforms/list_controls.h"

namespace vandrel::webforms {

namespace {

// innerHtml goes in as it is, so callers must escape plain text first; that also lets them pass
// finished markup, such as a menu item's picture and caption.
QString span(const QString& cls, const QString& innerHtml)
{
    return QStringLiteral("<span class=\"") + cls + QStringLiteral("\">") + innerHtml + QStringLiteral("</span>");
}

// The empty alt marks the picture as decoration for screen readers; the caption beside it carries
// the meaning.
QString picture(const QString& url)
{
    Element img;
    img.tag = QStringLiteral("img");
    img.isVoid = true;
    img.set(QStringLiteral("src"), url);
    img.set(QStringLiteral("alt"), QString(""));
    return img.openTag();
}

}  // namespace

// ---- PhoneHeader ----

PhoneHeader::PhoneHeader(Container& parent, const QString& name) : Control(parent, name) {}

// A visible button without a handler, or on a disabled header, is drawn as a plain span with the
// same classes, so it shows but cannot post an event.
void PhoneHeader::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), QStringLiteral("wf-pheader"));
    QString inner = span(QStringLiteral("wf-hcap"), htmlEscape(caption_));
    for (int side : {Left, Right}) {
        const HeaderButton& b = buttons_[size_t(side)];
        if (!b.visible)
            continue;
        const QString cls = side == Left ? QStringLiteral("wf-hbtn wf-hleft") : QStringLiteral("wf-hbtn wf-hright");
        if (b.click.isBound() && isEnabled())
            appendEventButton(inner, QLatin1StringView("button"), side, b.click.mode(), cls, htmlEscape(b.caption));
        else
            inner += span(cls, htmlEscape(b.caption));
    }
    e.inner = inner;
}

std::optional<PendingEvent> PhoneHeader::event(const QString& kind, const QString& arg)
{
    if (kind != QLatin1String("button"))
        return Control::event(kind, arg);
    // Only 0 (left) and 1 (right) get past this, which keeps the array access below in range.
    const int side = indexArgument(arg, 2);
    if (side < 0)
        return std::nullopt;
    const HeaderButton& b = buttons_[size_t(side)];
    if (!b.visible || !b.click.isBound())
        return std::nullopt;
    // The lambda refers to an element of buttons_, so the event must not outlive the header. It
    // calls the handler bound when it runs, not a copy taken now.
    return PendingEvent{b.click.mode(), [&b] { b.click(); }};
}

// ---- PhoneMenuBar ----

PhoneMenuBar::PhoneMenuBar(Container& parent, const QString& name) : Control(parent, name) {}

PhoneMenuItem PhoneMenuBar::item(int index) const
{
    return index >= 0 && index < count() ? items_[size_t(index)] : PhoneMenuItem{};
}

// The pointer leads into items_ and is good only until setItems() replaces the vector.
PhoneMenuItem* PhoneMenuBar::at(int index)
{
    return index >= 0 && index < count() ? &items_[size_t(index)] : nullptr;
}

void PhoneMenuBar::setItems(std::vector<PhoneMenuItem> items)
{
    touch();
    items_ = std::move(items);
    // The selection is kept by position, not by item: with index 2 selected, three new items leave
    // 2 selected, while two new items reset it to -1.
    if (selected_ >= count())
        selected_ = -1;
}

void PhoneMenuBar::setItemCaption(int index, const QString& text)
{
    if (PhoneMenuItem* i = at(index))
        assign(i->caption, text);
}

void PhoneMenuBar::setItemPicture(int index, const QString& url)
{
    if (PhoneMenuItem* i = at(index))
        assign(i->picture, url);
}

void PhoneMenuBar::setItemIndicator(int index, const QString& text)
{
    if (PhoneMenuItem* i = at(index))
        assign(i->indicator, text);
}

void PhoneMenuBar::setItemIndicatorVisible(int index, bool on)
{
    if (PhoneMenuItem* i = at(index))
        assign(i->indicatorVisible, on);
}

void PhoneMenuBar::setSelectedIndex(int index)
{
    assign(selected_, index >= 0 && index < count() ? index : -1);
}

void PhoneMenuBar::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), QStringLiteral("wf-pmenu"));
    // Handler and enabled state belong to the whole bar, so either all items are clickable or none
    // is.
    const bool clickable = itemClick_.isBound() && isEnabled();
    QString inner;
    for (int i = 0; i < count(); ++i) {
        const PhoneMenuItem& it = items_[size_t(i)];
        // Already escaped markup from here on: picture, caption, then badge. It must not be
        // escaped again when it is wrapped below.
        QString body;
        if (!it.picture.isEmpty())
            body += picture(it.picture);
        body += span(QStringLiteral("wf-pmcap"), htmlEscape(it.caption));
        if (it.indicatorVisible)
            body += span(QStringLiteral("wf-badge"), htmlEscape(it.indicator));
        const QString cls = i == selected_ ? QStringLiteral("wf-pmitem wf-sel") : QStringLiteral("wf-pmitem");
        if (clickable)
            appendEventButton(inner, QLatin1StringView("item"), i, itemClick_.mode(), cls, body);
        else
            inner += span(cls, body);
    }
    e.inner = inner;
}

std::optional<PendingEvent> PhoneMenuBar::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("item") && itemClick_.isBound()) {
        // The index comes from the browser and may be stale after setItems(), so it is checked
        // against the present count: with three items, 3 is refused.
        const int index = indexArgument(arg, count());
        if (index < 0)
            return std::nullopt;
        return PendingEvent{itemClick_.mode(), [this, index] {
                                touch();
                                // Selected before the handler runs, so the handler sees the new
                                // selectedIndex() and may still change it.
                                selected_ = index;
                                itemClick_(index);
                            }};
    }
    return Control::event(kind, arg);
}

// ---- PhoneFooter ----

PhoneFooter::PhoneFooter(Container& parent, const QString& name) : Control(parent, name) {}

void PhoneFooter::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), QStringLiteral("wf-pfooter"));
    e.inner = span(QStringLiteral("wf-fcap"), htmlEscape(caption_));
}

// ---- PhoneSplitRegion ----

PhoneSplitRegion::PhoneSplitRegion(Container& parent, const QString& name, const QString& leftName,
                                   const QString& rightName)
    : Region(parent, name), left_(*this, leftName), right_(*this, rightName)
{
    // Region is fully built before left_ and right_, which is why both can take the split as their
    // parent in the initializer list.
    baseClass_ = QStringLiteral("wf-region wf-split");
    left_.setCssClass(QStringLiteral("wf-split-left"));
    right_.setCssClass(QStringLiteral("wf-split-right"));
}

void PhoneSplitRegion::build(Element& e) const
{
    // Must come first: the line below appends to the style that the base has written. With the
    // default widths it adds "--wf-split-left:300px;--wf-split-right:320px;", leaving 20 pixels
    // between the sides. Custom properties are inherited, so the rules of both child regions can
    // read them.
    Region::build(e);
    // The sides take their places from the split's own style.
    e.set(QStringLiteral("style"), e.attr(QStringLiteral("style")) +
                                       QStringLiteral("--wf-split-left:%1px;--wf-split-right:%2px;")
                                           .arg(leftWidth_)
                                           .arg(rightLeft_));
}

}  // namespace vandrel::webforms
