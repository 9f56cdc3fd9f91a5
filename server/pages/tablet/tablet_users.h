#pragma once

// The tablet family's Users page: under the header bar (the user's name
// between the paging buttons) the list of one window of users with the
// strip of a prepared operation at its bottom (IWRegion2) beside the
// user's fields with the Up and Down pictures (IWRegion3); the five-item
// menu with pictures, the no-rights dialog and the one-shot refresh.

#include "shared/classic/users_page.h"
#include "shared/frames/classic_frame.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages::tablet {

class TIWTabletUsers : public ClassicForm, public ClassicUsersPage {
public:
    explicit TIWTabletUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderUsers(*this); }

    webforms::Label &IWLabel0 = *fieldLabels[0], &IWLabel1 = *fieldLabels[1], &IWLabel2 = *fieldLabels[2],
                    &IWLabel3 = *fieldLabels[3], &IWLabel4 = *fieldLabels[4], &IWLabel5 = *fieldLabels[5],
                    &IWLabel6 = *fieldLabels[6], &IWLabel7 = *fieldLabels[7];
    webforms::MessageDialog& TIWAdvMessageDialog1 = *noticeDialog;
    webforms::Timer IWTimerRefresh;
};

}  // namespace vandrel::pages::tablet
