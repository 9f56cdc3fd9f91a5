#include "webforms/list_controls.h"

namespace vandrel::webforms {

int indexArgument(const QString& arg, int count)
{
    bool ok = false;
    const int index = arg.toInt(&ok);
    return ok && index >= 0 && index < count ? index : -1;
}

namespace {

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
    if (index < 0 || index >= int(items.size()))
        return;
    items.erase(items.begin() + index);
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
    selected_ = -1;
}

void PhoneList::setSelectedIndex(int index)
{
    touch();
    selected_ = index >= 0 && index < count() ? index : -1;
}

void PhoneList::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), QStringLiteral("wf-plist"));
    const bool clickable = itemClick_.isBound() && isEnabled();
    const QString heightStyle = itemHeight_ > 0 ? QStringLiteral(" style=\"min-height:%1px\"").arg(itemHeight_) : QString();
    const QString notesStyle =
        notesColor_.isSet() ? QStringLiteral(" style=\"color:") + notesColor_.css() + QStringLiteral("\"") : QString();
    QString inner;
    for (int i = 0; i < count(); ++i) {
        const PhoneListItem& it = items_[i];
        if (it.section) {
            inner += QStringLiteral("<div class=\"wf-psec\">") + htmlEscape(it.caption) + QStringLiteral("</div>");
            continue;
        }
        QString body;
        if (!it.image.isEmpty())
            body += QStringLiteral("<img src=\"") + htmlEscape(it.image) + QStringLiteral("\" alt=\"\">");
        body += QStringLiteral("<span class=\"wf-ptext\"><span class=\"wf-pcap\">") + htmlEscape(it.caption) +
                QStringLiteral("</span>");
        if (!it.notes.isEmpty())
            body += QStringLiteral("<span class=\"wf-pnote\"") + notesStyle + QLatin1Char('>') +
                    htmlEscape(it.notes).replace(QLatin1Char('\n'), QLatin1String("<br>")) + QStringLiteral("</span>");
        body += QStringLiteral("</span>");
        if (it.detail)
            body += QStringLiteral("<span class=\"wf-parrow\"></span>");
        const QString cls = i == selected_ ? QStringLiteral("wf-pitem wf-sel") : QStringLiteral("wf-pitem");
        if (clickable) {
            QString button = eventButton(QStringLiteral("item"), QString::number(i), itemClick_.mode(), cls, body);
            if (!heightStyle.isEmpty())
                button.insert(QStringLiteral("<button").size(), heightStyle);
            inner += button;
        } else {
            inner += QStringLiteral("<div class=\"") + cls + QLatin1Char('"') + heightStyle + QLatin1Char('>') + body +
                     QStringLiteral("</div>");
        }
    }
    e.inner = inner;
}

std::optional<PendingEvent> PhoneList::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("item") && itemClick_.isBound()) {
        const int index = indexArgument(arg, count());
        if (index < 0 || items_[index].section)
            return std::nullopt;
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
    touch();
    selected_ = index >= 0 && index < count() ? index : -1;
}

void StaticMenu::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), horizontal_ ? QStringLiteral("wf-smenu wf-horizontal") : QStringLiteral("wf-smenu"));
    const bool clickable = itemClick_.isBound() && isEnabled();
    QString inner;
    for (int i = 0; i < count(); ++i) {
        const StaticMenuItem& it = items_[i];
        QString cls = QStringLiteral("wf-mitem");
        if (it.fixed)
            cls += QLatin1String(" wf-fixed");
        if (i == selected_)
            cls += QLatin1String(" wf-sel");
        if (clickable && !it.fixed)
            inner += eventButton(QStringLiteral("item"), QString::number(i), itemClick_.mode(), cls, it.captionHtml);
        else
            inner += QStringLiteral("<div class=\"") + cls + QStringLiteral("\">") + it.captionHtml + QStringLiteral("</div>");
    }
    e.inner = inner;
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
    return Control::event(kind, arg);
}

}  // namespace vandrel::webforms
