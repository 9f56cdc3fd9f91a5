#include "cached_list.h"

#include "shared/logic/page_texts.h"
#include "shared/logic/phonebook_list.h"

#include "webforms/basic_controls.h"
#include "webforms/html.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

int ScrollPosition(int pos, int count, int step, bool down)
{
    if (count <= 0)
        return pos;
    int p = down ? pos + step : pos - step;
    if (down && p + step > count)
        p = count - step + 1;
    return qMax(p, 1);
}

webforms::StaticMenuItem SectionListItem(const QString& text)
{
    webforms::StaticMenuItem item;
    item.captionHtml =
        QStringLiteral("&nbsp;&nbsp;&nbsp;<B class=\"vd-cut vd-in\">") + webforms::htmlEscape(text) + QStringLiteral("</B>");
    item.fixed = true;
    item.tag = QStringLiteral("-1");
    return item;
}

webforms::StaticMenuItem ContactListItem(const TPhoneList& entry, int number)
{
    using webforms::htmlEscape;
    webforms::StaticMenuItem item;
    // An entry without a picture (the text families) shows its text alone.
    // Each line ends with an ellipsis where it is longer than the list is
    // wide (vd-cut), however long a name was stored.
    const QString indent = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<span class=\"vd-cut vd-in\">");
    item.captionHtml = (entry.Image.isEmpty() ? QString()
                                              : QStringLiteral("<img src=\"") + htmlEscape(entry.Image) +
                                                    QStringLiteral("\"/>&nbsp;&nbsp;&nbsp;")) +
                       QStringLiteral("<B class=\"vd-cut\">") + htmlEscape(entry.Caption) + QStringLiteral("</B><BR>") +
                       indent +
                       htmlEscape(entry.Note).replace(QLatin1Char('\n'), QStringLiteral("</span> <BR> ") + indent) +
                       QStringLiteral("</span>");
    item.tag = QString::number(number);
    return item;
}

webforms::StaticMenuItem FixedListItem(const QString& text)
{
    webforms::StaticMenuItem item;
    item.captionHtml = TextHtml(text);
    item.fixed = true;
    return item;
}

// ---- The cache ----

bool PhoneListCache::holdsContact(int i) const
{
    return has(i) && entry(i).Data.size() >= kContactDataSize;
}

bool PhoneListCache::add(TPhoneList entry)
{
    if (count() >= capacity_)
        return false;
    entries_.push_back(std::move(entry));
    return true;
}

void PhoneListCache::clear()
{
    entries_.clear();
    pos_ = 1;
}

// ---- The list over it ----

ClassicContactList::ClassicContactList(webforms::StaticMenu& list, int capacity, int scrollStep)
    : list_(list), cache_(capacity), scrollStep_(scrollStep)
{
    // The design's look of a list (the classic pages' style block).
    list_.setCssClass(QStringLiteral("vd-list"));
}

void ClassicContactList::Clear()
{
    list_.clear();
    cache_.clear();
}

void ClassicContactList::AddSection(const QString& text)
{
    list_.addItem(SectionListItem(text));
}

void ClassicContactList::AddContact(const QStringList& data, int tag, const QString& image)
{
    TPhoneList entry;
    entry.Caption = data.value(0);
    entry.Image = image;
    entry.Note = data.value(1);
    entry.Data = data;
    entry.Tag = tag;
    AddEntry(std::move(entry));
}

bool ClassicContactList::AddEntry(TPhoneList entry)
{
    const webforms::StaticMenuItem item = ContactListItem(entry, cache_.count() + 1);
    if (!cache_.add(std::move(entry)))
        return false;
    list_.addItem(item);
    return true;
}

void ClassicContactList::AddFixed(const QString& text)
{
    list_.addItem(FixedListItem(text));
}

void ClassicContactList::CautaTopItem()
{
    list_.setSelectedIndex(-1);
    const int n = qMin(list_.count(), kTopItemScan);
    for (int i = 0; i < n; ++i) {
        if (!list_.items()[size_t(i)].fixed) {
            list_.setSelectedIndex(i);
            return;
        }
    }
}

int ClassicContactList::SelectedEntry() const
{
    return ItemEntry(list_.selectedIndex());
}

int ClassicContactList::ItemEntry(int index) const
{
    if (index < 0 || index >= list_.count() || list_.items()[size_t(index)].fixed)
        return 0;
    bool ok = false;
    const int n = list_.items()[size_t(index)].tag.toInt(&ok);
    return ok && cache_.has(n) ? n : 0;
}

bool ClassicContactList::Scroll(bool down, const QString& noContact)
{
    if (cache_.count() == 0)
        return false;
    list_.setSelectedIndex(-1);
    cache_.setPos(ScrollPosition(cache_.pos(), cache_.count(), scrollStep_, down));
    list_.clear();
    for (int i = cache_.pos(); i <= cache_.count(); ++i) {
        // A contact deleted from this window has no item any more.
        if (cache_.entry(i).Tag != 0)
            list_.addItem(ContactListItem(cache_.entry(i), i));
    }
    if (list_.count() == 0)
        AddFixed(noContact);
    else
        list_.setSelectedIndex(0);
    return true;
}

void ClassicContactList::RenewSelected(const QStringList& fields)
{
    const int n = SelectedEntry();
    if (n == 0)
        return;
    TPhoneList& e = cache_.entry(n);
    QStringList data = fields.mid(0, kContactFields);
    data << e.Data.value(kDataPhonebook) << e.Data.value(kDataKey);
    e.Data = data;
    e.Caption = data.value(0);
    e.Note = data.value(1);
    list_.setItem(list_.selectedIndex(), ContactListItem(e, n));
}

void ClassicContactList::RemoveSelected()
{
    const int i = list_.selectedIndex();
    if (i < 0 || i >= list_.count())
        return;
    if (const int n = SelectedEntry()) {
        cache_.entry(n).Tag = 0;
        cache_.entry(n).Data.clear();
    }
    list_.removeItem(i);
    list_.setSelectedIndex(i - 1);
}

// ---- The paging buttons ----

void ShowPagingButtons(webforms::Button& left, webforms::Button& right, bool previous, bool next)
{
    left.setVisible(previous);
    right.setVisible(next);
    RememberPaging(left, right);
}

void RememberPaging(webforms::Button& left, webforms::Button& right)
{
    left.setTag(left.isVisible() ? 1 : 0);
    right.setTag(right.isVisible() ? 1 : 0);
}

void RestorePaging(webforms::Button& left, webforms::Button& right, const QString& previousCaption,
                   const QString& nextCaption)
{
    left.setCaption(previousCaption);
    right.setCaption(nextCaption);
    left.setVisible(left.tag() == 1);
    right.setVisible(right.tag() == 1);
}

}  // namespace vandrel::pages
