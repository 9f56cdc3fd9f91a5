#pragma once

// The call log's phone list, which the iPhone-style layouts share
// (PhoneListCallLogView), and the layout of the iPhone-style phones
// (PhoneCallLogView): the list region (a phone list under the round menu
// buttons, which the first of them folds away) or the contact region, one
// at a time.

#include "shared/logic/call_log_view.h"
#include "shared/logic/family.h"

#include <array>

namespace vandrel::webforms {
class Button;
class Control;
class PhoneList;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// The entries in a phone list: name, then date, number and company under
// it; the empty list's line by FamilyPolicy::callLogEmptyLineFromSlot.
class PhoneListCallLogView : public CallLogView {
public:
    PhoneListCallLogView(const FamilyPolicy& family, webforms::PhoneList& list);

    void ClearList() override;
    bool AddEntry(const HistoryEntry& entry, const QString& picture) override;
    void AddEmptyLine() override;
    bool HasItems() const override;
    void SelectFirst() override;
    const QStringList* SelectedData() const override;
    const QStringList* ItemData(int index) const override;
    bool Scroll(bool) override { return false; }

protected:
    const FamilyPolicy& family_;
    webforms::PhoneList& list_;
};

struct PhoneCallLogControls {
    webforms::Control& regionLeft;          // IWRegionLeft: the list
    webforms::Control& regionRight;         // IWRegionRight: the contact
    webforms::PhoneList& list;              // TIWIPhoneList1
    // TIWIButtonMenu0 (folds the others) .. TIWIButtonMenu8; without
    // FaceTime TIWIButtonMenu6 is null.
    std::array<webforms::Button*, 9> menu;
};

class PhoneCallLogView : public PhoneListCallLogView {
public:
    PhoneCallLogView(const FamilyPolicy& family, PhoneCallLogControls controls);

    // TIWIButtonMenu0: the other menu buttons hidden or shown.
    void ToggleMenu();

    void Prepare() override;
    void ShowSelection(int) override {}
    void ShowFields(bool on) override;

private:
    PhoneCallLogControls c_;
};

}  // namespace vandrel::pages
