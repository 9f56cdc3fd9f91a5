#pragma once

// The text phone family's Users page: the classic users page with the
// no-rights notice in the region IWRegionCTI over the list.

#include "shared/classic/users_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextUsers : public ClassicForm, public ClassicUsersPage {
public:
    explicit TIWPhoneTextUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateUsers(); }
    void IWAppFormRender() override;

    UsersNoticeRegion notice;
};

}  // namespace vandrel::pages::phonetext
