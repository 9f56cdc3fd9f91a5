/*
 * Draws two list controls as HTML and turns a posted click back into an item index. When a click
 * handler is bound and the control is enabled, build writes clickable rows as buttons carrying the
 * event name "item" and the row's index. The event methods take that name and index back, check
 * them against the current items, and return an action that selects the item and then calls the
 * handler. Both classes keep the selection as an index, -1 for none, and share the template
 * helpers that replace and remove items.
 */
#include "webforms/list_controls.h"

#include <QStringTokenizer>

#include <utility>

namespace vandrel::webforms {

int indexArgument(const QString& arg, int count)
{
    bool ok = false;
    const int index = arg.toInt(&ok);
    // toInt yields 0 for text that is no number, so without ok a malformed argument would pick the
    // first item. With a count of 3, "2" gives 2, while "3", "-1" and "x" give -1.
    return ok && index >= 0 && index < count ? index : -1;
}

namespace {

// Between two items where nothing is laid out (text browsers) a line
// break, which the style sheet hides.
const QLatin1StringView kItemBreak("<br class=\"wf-sep\">");

template <class Item>
void replaceItem(std::vector<Item>& items, int index, Item item)
{
    if (index >= 0 && index < int(items.size()))
        items[size_t(index)] = std::move(item);
}

// The selection follows its item; a removed selected item leaves none.
template <class Item>
void removeItemAt(std::vector<Item>& items, int& selected, int index)
{
    // Returning here protects the selection too: index -1 with item 0 selected would otherwise
    // reach the last branch and clear it.
    if (index < 0 || index >= int(items.size()))
        return;
    items.erase(items.begin() + index);
    // Compares positions from before the erase. With item 3 selected, removing item 1 makes it 2,
    // removing item 3 makes it -1, and removing item 4 leaves it at 3.
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
}

}  // namespace

PhoneList::PhoneList(Container& parent, const QString& name) : Control(parent, name) {}

void PhoneList::setItem(int index, PhoneListItem item)
{
    touch();
    replaceItem(items_, index, std::move(item));
}

void PhoneList::removeItem(int index)
{
    touch();
    removeItemAt(items_, selected_, index);
}

int PhoneList::addItem(PhoneListItem item)
{
    touch();
    items_.push_back(std::move(item));
    return count() - 1;
}

void PhoneList::clear()
{
    touch();
    items_.clear();
    // A kept index would select whatever item is later added at that place.
    selected_ = -1;
}

void PhoneList::setSelectedIndex(int index)
{
    // An index outside the list clears the selection instead of being refused: 5 in a list of
    // three gives -1. A section header's index is accepted, but build draws headers without the
    // selected class.
    assign(selected_, index >= 0 && index < count() ? index : -1);
}

void PhoneList::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), QStringLiteral("wf-plist"));
    // Decided once for the whole list, because each row's opening and closing tags both depend on
    // it.
    const bool clickable = itemClick_.isBound() && isEnabled();
    QString heightStyle;
    if (itemHeight_ > 0) {
        heightStyle = QStringLiteral(" style=\"min-height:");
        appendNumber(heightStyle, itemHeight_);
        heightStyle += QLatin1String("px\"");
    }
    const QString notesStyle =
        notesColor_.isSet() ? QStringLiteral(" style=\"color:") + notesColor_.css() + QStringLiteral("\"") : QString();
    // Written in place: a list is the largest control of most pages.
    QString& inner = e.inner;
    // An estimate per item, not a limit; longer rows just make the string grow.
    inner.reserve(qsizetype(items_.size()) * 320);
    for (int i = 0; i < count(); ++i) {
        const PhoneListItem& it = items_[i];
        if (i > 0)
            inner += kItemBreak;
        // A header gets no button but still uses up an index, so the numbers in the buttons match
        // positions in items_.
        if (it.section) {
            inner += QLatin1String("<div class=\"wf-psec\">");
            appendEscaped(inner, it.caption);
            inner += QLatin1String("</div>");
            continue;
        }
        const QStringView cls = i == selected_ ? QStringView(u"wf-pitem wf-sel") : QStringView(u"wf-pitem");
        if (clickable) {
            openEventButton(inner, QLatin1StringView("item"), i, itemClick_.mode(), cls, heightStyle);
        } else {
            inner += QLatin1String("<div class=\"");
            inner += cls;
            inner += QLatin1Char('"');
            inner += heightStyle;
            inner += QLatin1Char('>');
        }
        if (!it.image.isEmpty()) {
            inner += QLatin1String("<img src=\"");
            appendEscaped(inner, it.image);
            inner += QLatin1String("\" alt=\"\">");
        }
        // The row may be a button, whose content HTML limits to inline elements, hence spans
        // throughout.
        inner += QLatin1String("<span class=\"wf-ptext\"><span class=\"wf-pcap\">");
        appendEscaped(inner, it.caption);
        inner += QLatin1String("</span>");
        if (!it.notes.isEmpty()) {
            // A blank the column layout drops, so that the notes do not run
            // into the caption where nothing is laid out.
            inner += QLatin1String(" <span class=\"wf-pnote\"");
            inner += notesStyle;
            inner += QLatin1Char('>');
            // A line break in the notes starts another line.
            bool first = true;
            // Empty lines are kept, so two line breaks in a row show as a blank line. The pieces
            // are views into the item's notes, not copies.
            for (const QStringView line : QStringTokenizer(it.notes, QLatin1Char('\n'))) {
                if (!std::exchange(first, false))
                    inner += QLatin1String("<br>");
                appendEscaped(inner, line);
            }
            inner += QLatin1String("</span>");
        }
        inner += QLatin1String("</span>");
        if (it.detail)
            inner += QLatin1String("<span class=\"wf-parrow\"></span>");
        inner += clickable ? QLatin1String("</button>") : QLatin1String("</div>");
    }
}

std::optional<PendingEvent> PhoneList::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("item") && itemClick_.isBound()) {
        const int index = indexArgument(arg, count());
        // Headers are drawn without a button, so an index naming one is dropped like one out of
        // range.
        if (index < 0 || items_[index].section)
            return std::nullopt;
        // Nothing changes until the action runs. The selection is set before the handler is
        // called, so the handler sees the clicked item in selectedIndex() and can still choose
        // another.
        return PendingEvent{itemClick_.mode(), [this, index] {
                                touch();
                                selected_ = index;
                                itemClick_(index);
                            }};
    }
    return Control::event(kind, arg);
}

StaticMenu::StaticMenu(Container& parent, const QString& name) : Control(parent, name) {}

int StaticMenu::addItem(StaticMenuItem item)
{
    touch();
    items_.push_back(std::move(item));
    return count() - 1;
}

void StaticMenu::setItem(int index, StaticMenuItem item)
{
    touch();
    replaceItem(items_, index, std::move(item));
}

void StaticMenu::removeItem(int index)
{
    touch();
    removeItemAt(items_, selected_, index);
}

void StaticMenu::clear()
{
    touch();
    items_.clear();
    selected_ = -1;
}

void StaticMenu::setSelectedIndex(int index)
{
    assign(selected_, index >= 0 && index < count() ? index : -1);
}

void StaticMenu::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), horizontal_ ? QStringLiteral("wf-smenu wf-horizontal") : QStringLiteral("wf-smenu"));
    const bool clickable = itemClick_.isBound() && isEnabled();
    QString& inner = e.inner;
    inner.reserve(qsizetype(items_.size()) * 200);
    QString cls;
    for (int i = 0; i < count(); ++i) {
        const StaticMenuItem& it = items_[i];
        if (i > 0)
            inner += horizontal_ ? QLatin1String(" ") : kItemBreak;
        // The string is reused across items, and this assignment drops the previous item's
        // classes. A fixed, selected item ends up with all three.
        cls = QLatin1String("wf-mitem");
        if (it.fixed)
            cls += QLatin1String(" wf-fixed");
        if (i == selected_)
            cls += QLatin1String(" wf-sel");
        // Chosen per item, so fixed entries stay plain blocks in a menu whose other entries are
        // buttons.
        if (clickable && !it.fixed) {
            appendEventButton(inner, QLatin1StringView("item"), i, itemClick_.mode(), cls, it.captionHtml);
        } else {
            inner += QLatin1String("<div class=\"");
            inner += cls;
            inner += QLatin1String("\">");
            // Goes out unescaped, as in the button above, so whoever fills captionHtml must have
            // escaped any plain text in it.
            inner += it.captionHtml;
            inner += QLatin1String("</div>");
        }
    }
}

std::optional<PendingEvent> StaticMenu::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("item") && itemClick_.isBound()) {
        const int index = indexArgument(arg, count());
        if (index < 0 || items_[index].fixed)
            return std::nullopt;
        return PendingEvent{itemClick_.mode(), [this, index] {
                                touch();
                                selected_ = index;
                                itemClick_(index);
                            }};
    }
    // Also reached by an "item" event when no click handler is bound.
    return Control::event(kind, arg);
}

}  // namespace vandrel::webforms
