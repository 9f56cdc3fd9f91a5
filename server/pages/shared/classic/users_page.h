#pragma once

// The Users page of the classic design (smartphone, tablet): the header bar
// with the user's name between LeftButton and RightButton, the list of one
// window of users over its cache with the strip of a prepared operation
// (IWRegion2), the user's fields (IWRegion3) with the Up and Down
// pictures, the five-item menu and the no-rights dialog. On a phone the
// list and the fields take turns (ClassicUsersView); on a wide page they
// stand side by side (ClassicSplitUsersView). A family's page derives from
// its form and from this, places the regions and calls CreateUsers and
// RenderUsers.

#include "shared/classic/users_view.h"
#include "shared/logic/family.h"
#include "shared/logic/users_controller.h"
#include "shared/text/pages.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>
#include <memory>

namespace vandrel::pages {

struct ClassicUsersLayout {
    // The list beside the fields; the paging buttons only page.
    bool split = false;
    // The number of the name's caption: IWLabel1 .. IWLabel8, or from IWLabel0.
    int firstFieldLabel = 1;
    // The no-rights notice in TIWAdvMessageDialog1; without it the page
    // shows the notice itself while UsersController::NoticePending
    // (UsersNoticeRegion).
    bool noticeDialog = true;
    // LeftButton and RightButton keep "Înapoi" and "Înainte" in every language.
    bool fixedPagingCaptions = false;
};

class ClassicUsersPage {
public:
    ClassicUsersPage(const FamilyPolicy& family, webforms::Form& form, ClassicUsersLayout layout);
    ClassicUsersPage(const ClassicUsersPage&) = delete;
    ClassicUsersPage& operator=(const ClassicUsersPage&) = delete;

    // The page's create after its start (text group 6) and its render.
    void CreateUsers();
    void RenderUsers(webforms::Form& form);

    UsersController& users() { return users_; }
    ClassicUsersView& view() { return *view_; }
    std::array<webforms::Edit*, 8> edits()
    {
        return {&IWEdit0, &IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6, &IWEdit7};
    }
    std::array<webforms::CheckBox*, 9> boxes()
    {
        return {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3, &IWCheckBox4, &IWCheckBox5,
                &IWCheckBox6, &IWCheckBox7, &IWCheckBox8, &IWCheckBox9};
    }

    // On a phone the header bar and the menu lie in IWRegion1 with the
    // two sides; on a wide page IWRegion1 holds only the sides.
    webforms::Region IWRegion1;
    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::Button LeftButton;
    webforms::Button RightButton;

    webforms::Region IWRegion2;
    webforms::StaticMenu TIWIPhoneList1;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton;

    webforms::Region IWRegion3;
    // Over the list's right edge on a phone, at the fields' left edge on a wide page.
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;
    // The captions of IWEdit0 .. IWEdit7.
    std::array<std::unique_ptr<webforms::Label>, 8> fieldLabels;
    webforms::Edit IWEdit0, IWEdit1, IWEdit2, IWEdit3, IWEdit4, IWEdit5, IWEdit6, IWEdit7;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3, IWCheckBox4, IWCheckBox5;
    webforms::CheckBox IWCheckBox6, IWCheckBox7, IWCheckBox8, IWCheckBox9;

    webforms::StaticMenu TIWIPhoneMenu1;
    // TIWAdvMessageDialog1; null without the dialog.
    std::unique_ptr<webforms::MessageDialog> noticeDialog;

protected:
    // The fields from top, left pixels in: each edit with its caption to
    // its right, the rights after the extensions, the gateway account and
    // the dialling rights last.
    void LayOutUserFields(int left, int top, int editWidth, int editHeight, int fieldStep, int boxStep);
    // The phone's layout: the list and the fields take turns below the
    // header bar, the menu at the bottom. The form is kPhoneHeight high.
    static constexpr int kPhoneHeight = 753;
    void LayOutPhone(webforms::Form& form);
    // The wide page's layout (767 pixels): the header bar with the title
    // and the paging buttons, the list side (the strip at its bottom while
    // open) beside the fields with the arrows at their left edge, the menu
    // below.
    static constexpr int kWideWidth = 767;
    void LayOutWide();

private:
    void bindEvents(bool split);

    bool fixedPagingCaptions_;
    std::unique_ptr<ClassicUsersView> view_;
    UsersController users_;
};

// The no-rights notice of the users pages without dialogs: the region
// IWRegionCTI (IWLabelTel1 .. 3, IWButtonTel2), shown by the render while
// the notice is pending; its button closes it.
class UsersNoticeRegion : public TextNoticeRegion {
public:
    UsersNoticeRegion(webforms::Container& parent, int width, UsersController& users);
    void Render();

private:
    UsersController& users_;
};

}  // namespace vandrel::pages
