#pragma once

// The lists of the classic design: a static menu used as a list over a
// cache of the contacts of the current list window (PhoneList, entries 1 ..
// PhoneListCount). A load fills the cache and the list together; Up and
// Down then scroll through the cache without a query, a few entries at a
// time, and redraw the list from it without its section headers. A contact
// item carries its cache entry's number as its tag: the contact's row stays
// on the server. Every caption is built from escaped parts.

#include <QString>
#include <QStringList>

#include <vector>

namespace vandrel::webforms {
class Button;
class StaticMenu;
struct StaticMenuItem;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// One cached entry: a contact (agenda), a user (users page) or a history
// line (call log).
struct TPhoneList {
    QString Caption;   // the name
    QString Image;     // the entry's picture
    QString Note;      // under the name (a contact's company); a line break starts another line
    QStringList Data;  // the row the page keeps (a contact's C0 .. C19, C21, CNP); empty once deleted
    bool Fixed = false;
    int Tag = 0;       // the row's number in the query's result; 0 once deleted
};

// The agenda and users pages keep 500 entries, the call log 100.
inline constexpr int kListCacheSize = 500;
inline constexpr int kCallLogCacheSize = 100;
// Up and Down move by 10 entries (5 on the call log).
inline constexpr int kScrollStep = 10;
inline constexpr int kCallLogScrollStep = 5;
// The scans for the first contact item stop after this many items.
inline constexpr int kTopItemScan = 5001;

// The position Up (down false) or Down leaves: step entries up or down;
// Down never goes past the last full step (count - step + 1), neither goes
// below 1. An empty cache keeps its position.
int ScrollPosition(int pos, int count, int step, bool down);

// The list's items.
webforms::StaticMenuItem SectionListItem(const QString& text);
webforms::StaticMenuItem ContactListItem(const TPhoneList& entry, int number);
// A line that is no contact ("No contact", "Add new contact").
webforms::StaticMenuItem FixedListItem(const QString& text);

class PhoneListCache {
public:
    explicit PhoneListCache(int capacity) : capacity_(capacity) {}
    int capacity() const { return capacity_; }
    // PhoneListCount and PhoneListPos.
    int count() const { return int(entries_.size()); }
    int pos() const { return pos_; }
    void setPos(int pos) { pos_ = pos; }
    // Entry i (1 .. count).
    TPhoneList& entry(int i) { return entries_[size_t(i - 1)]; }
    const TPhoneList& entry(int i) const { return entries_[size_t(i - 1)]; }
    bool has(int i) const { return i >= 1 && i <= count(); }
    // A filled entry with the whole row of a contact.
    bool holdsContact(int i) const;
    // Appends an entry; false when the cache is full.
    bool add(TPhoneList entry);
    // Every entry emptied, the position back at 1.
    void clear();

private:
    int capacity_;
    std::vector<TPhoneList> entries_;
    int pos_ = 1;
};

// A classic list page's list over its cache.
class ClassicContactList {
public:
    ClassicContactList(webforms::StaticMenu& list, int capacity, int scrollStep);

    webforms::StaticMenu& list() const { return list_; }
    PhoneListCache& cache() { return cache_; }
    const PhoneListCache& cache() const { return cache_; }

    // A load: the items removed and the cache emptied; then its sections,
    // its contacts (one entry and item each, none once the cache is full)
    // and, for an empty result, the one fixed line.
    void Clear();
    void AddSection(const QString& text);
    void AddContact(const QStringList& data, int tag, const QString& image);
    // Any other entry; false (and no item) once the cache is full.
    bool AddEntry(TPhoneList entry);
    void AddFixed(const QString& text);

    // CautaTopItem: the first contact item selected, or none.
    void CautaTopItem();
    // The number of the selected item's cache entry; 0 without a selection
    // or on a line that is no contact. ItemEntry: the same for item index.
    int SelectedEntry() const;
    int ItemEntry(int index) const;

    // Up or Down: the position moved, the list drawn again from it without
    // headers (deleted entries left out; noContact when none is left), the
    // first item selected. False, and nothing changed, on an empty cache.
    bool Scroll(bool down, const QString& noContact);

    // A save written in place: the selected entry takes the saved fields
    // (C0 .. C19, its phonebook code and key kept), and its item shows the
    // saved name and company.
    void RenewSelected(const QStringList& fields);
    // A delete written in place: the selected item removed, its entry
    // emptied (it keeps its place), the selection on the item before it.
    void RemoveSelected();

private:
    webforms::StaticMenu& list_;
    PhoneListCache cache_;
    int scrollStep_;
};

// LeftButton and RightButton as the paging buttons of a classic list page.
// A load shows each by its window flag and remembers that in its tag (1
// shown, 0 hidden); while the buttons serve other ends their tags keep the
// paging state, which RestorePaging brings back with the paging captions.
void ShowPagingButtons(webforms::Button& left, webforms::Button& right, bool previous, bool next);
void RememberPaging(webforms::Button& left, webforms::Button& right);
void RestorePaging(webforms::Button& left, webforms::Button& right, const QString& previousCaption,
                   const QString& nextCaption);

}  // namespace vandrel::pages
