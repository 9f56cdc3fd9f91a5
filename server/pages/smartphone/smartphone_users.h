#pragma once

// The smartphone family's Users page: below the header bar (the user's
// name between the paging buttons), the list of one window of users over
// its cache with the Up and Down pictures and the strip of a prepared
// operation (IWRegion2), or the user's fields (IWRegion3); the five-item
// menu and the no-rights notice.

#include "shared/classic/users_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneUsers : public ClassicForm, public ClassicUsersPage {
public:
    explicit TIWSmartPhoneUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateUsers(); }
    void IWAppFormRender() override { RenderUsers(*this); }

    webforms::Label &IWLabel1 = *fieldLabels[0], &IWLabel2 = *fieldLabels[1], &IWLabel3 = *fieldLabels[2],
                    &IWLabel4 = *fieldLabels[3], &IWLabel5 = *fieldLabels[4], &IWLabel6 = *fieldLabels[5],
                    &IWLabel7 = *fieldLabels[6], &IWLabel8 = *fieldLabels[7];
    webforms::MessageDialog& TIWAdvMessageDialog1 = *noticeDialog;
};

}  // namespace vandrel::pages::smartphone
