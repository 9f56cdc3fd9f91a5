#pragma once

// The text tablet family's Users page: under the header bar (the user's
// name between the paging buttons) the list of one window of users with the
// strip of a prepared operation at its bottom (IWRegion2) beside the
// user's fields with the Up and Down arrows (IWRegion3), where the
// no-rights notice stands in the region IWRegionCTI; the five-item menu.

#include "shared/classic/users_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextUsers : public ClassicForm, public ClassicUsersPage {
public:
    explicit TIWTabletTextUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateUsers(); }
    void IWAppFormRender() override;

    UsersNoticeRegion notice;
};

}  // namespace vandrel::pages::tablettext
