#pragma once

// The CallLog layout of the classic design on a phone's page: below the
// header bar, either the list view (the entries of one history list over a
// cache of 100, the Up and Down pictures, and the seven-item menu: the
// lists, clear, close) or the fields view (the entry's contact with its
// actions and the recall button; BackButton on the header bar leads back).

#include "shared/classic/cached_list.h"
#include "shared/logic/call_log_view.h"
#include "shared/logic/family.h"

#include <vector>

namespace vandrel::webforms {
class Button;
class Control;
class Image;
class StaticMenu;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct CallLogList;

struct ClassicCallLogControls {
    webforms::Control& header;       // TIWIPhoneHeader1, or the label on it
    webforms::Button* back;          // BackButton; null where list and contact stand side by side
    webforms::Control& regionLeft;   // IWRegionLeft: the list side
    webforms::Control& regionRight;  // IWRegionRight: the contact
    webforms::StaticMenu& list;      // TIWIPhoneList1
    webforms::Image& up;             // TIWAdvImageUp
    webforms::Image& down;           // TIWAdvImageDown
    webforms::StaticMenu& menu;      // TIWIPhoneMenu1
};

class ClassicCallLogView : public CallLogView {
public:
    ClassicCallLogView(const FamilyPolicy& family, ClassicCallLogControls controls);

    const ClassicContactList& entries() const { return entries_; }

    void Prepare() override;
    void ClearList() override;
    bool AddEntry(const HistoryEntry& entry, const QString& picture) override;
    void AddEmptyLine() override;
    bool HasItems() const override;
    void SelectFirst() override;
    const QStringList* SelectedData() const override;
    const QStringList* ItemData(int index) const override;
    bool Scroll(bool down) override;
    void ShowSelection(int lastSelection) override;
    void ShowFields(bool on) override;

protected:
    const FamilyPolicy& family_;
    ClassicCallLogControls c_;

private:
    ClassicContactList entries_;
};

// The same list on a wide page (tablet): the list and the contact stand
// side by side and are both always shown, so a tapped entry only fills the
// contact; the header keeps the page's title, or its designed text where
// the header is fixed (the text tablet's).
class ClassicSplitCallLogView : public ClassicCallLogView {
public:
    ClassicSplitCallLogView(const FamilyPolicy& family, ClassicCallLogControls controls, bool fixedHeader = false)
        : ClassicCallLogView(family, controls), fixedHeader_(fixedHeader)
    {
    }

    void Prepare() override;
    void ShowFields(bool) override {}

private:
    bool fixedHeader_;
};

}  // namespace vandrel::pages
