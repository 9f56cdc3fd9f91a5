#pragma once

// What the layouts of the CallLog page show differently, as the one
// CallLogController sees it. Every layout has a list of the entries of one
// history list (or its one line when it is empty), a way to choose the list
// shown, and the contact of an entry beside or in place of the list. The
// phone layout (PhoneCallLogView: a phone list under round menu buttons)
// and the classic one (ClassicCallLogView: a static menu over a cache of
// 100 entries, scrolled five at a time, with the seven-item menu) show the
// list or the contact; a split layout shows both and its ShowFields changes
// nothing.
//
// An entry's data, kept on the server: see kEntryKey .. kEntryCompany.

#include "shared/logic/action_history.h"

#include <QString>
#include <QStringList>

namespace vandrel::pages {

class CallLogView {
public:
    virtual ~CallLogView() = default;

    // The page's create: regions, menu and pictures as a new page shows them.
    virtual void Prepare() = 0;

    // ---- The list ----
    // A load: the items removed, then one item per entry (false once the
    // layout keeps no more), or the empty list's one line.
    virtual void ClearList() = 0;
    virtual bool AddEntry(const HistoryEntry& entry, const QString& picture) = 0;
    virtual void AddEmptyLine() = 0;
    virtual bool HasItems() const = 0;
    // The first item selected.
    virtual void SelectFirst() = 0;
    // The data of the selected entry; null without a selection, empty on a
    // line that is no entry.
    virtual const QStringList* SelectedData() const = 0;
    // The data of the entry of list item index (the one tapped).
    virtual const QStringList* ItemData(int index) const = 0;
    // Up (down false) or Down through the layout's cache: true when an
    // entry is selected afterwards; a layout without a cache does nothing.
    virtual bool Scroll(bool down) = 0;

    // ---- Menu and views ----
    // The list shown (its index in the family's lists).
    virtual void ShowSelection(int lastSelection) = 0;
    // The contact in place of the list, or the list again.
    virtual void ShowFields(bool on) = 0;
};

}  // namespace vandrel::pages
