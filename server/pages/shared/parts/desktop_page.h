#pragma once

// The desktop page as the families with pictures show it (the iPhone-style
// design's iPhone and tablets, the classic design's smartphone): the
// telephone display (a picture of a telephone's screen with the display
// region over it: active line, other phones, six busy lamps with their key
// names, the DSS page shown), the DSS page and phone selectors beside it,
// two rows of menu pictures with captions and the about, help and exit
// pictures, the dial and notice dialogs and the refresh timer, all bound to
// the shared DesktopController. A family's page derives from its design's
// form and from DesktopPage, which takes the form's content region; the
// tablets' pages from PadDesktopPage.

#include "shared/logic/desktop_controller.h"
#include "shared/logic/family.h"

#include "webforms/basic_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages {

// The phones' layout (320 pixels wide) or the tablets' (768).
enum class DesktopSize { Phone, Pad };

class DesktopPage {
public:
    // content: the form's content region; displayTop: where the display's
    // picture stands in it.
    DesktopPage(const FamilyPolicy& family, webforms::Form& form, webforms::Container& content, int displayTop,
                DesktopSize size = DesktopSize::Phone);
    DesktopPage(const DesktopPage&) = delete;
    DesktopPage& operator=(const DesktopPage&) = delete;

    // The page's create after its start (StartPageCreate with text group
    // 8): captions of slots 1 to 9, heading, pictures, then the controller.
    void CreateDesktop(webforms::Control& heading);
    // The page's render: the title, a pending notice.
    void RenderDesktop(webforms::Form& form);

    // The menu images 1 to 11, the dial image, the dialogs and the timer, as their handlers.
    void TIWAdvImageClick(int image);
    void TIWAdvImage8AsyncClick();
    void TIWAdvMessageDialog1AsyncButtonClick(const webforms::DialogButtonClick& click);
    void TIWAdvMessageDialog2AsyncButtonClick();
    void IWTimer1AsyncTimer();

    DesktopController& desktop() { return desktop_; }

    webforms::Image TIWAdvImage12;
    webforms::Region IWRegion2;
    webforms::Label IWLabelPhone;
    webforms::Label IWLabel1;
    webforms::Label IWLabel2;
    webforms::Label IWLabelDSS;
    webforms::Label IWBLF1, IWBLF2, IWBLF3, IWBLF4, IWBLF5, IWBLF6;
    webforms::Label IWDSS1, IWDSS2, IWDSS3, IWDSS4, IWDSS5, IWDSS6;
    webforms::Image TIWAdvImageDSS1, TIWAdvImageDSS2, TIWAdvImageDSS3;
    webforms::Label IWLabelDSS1, IWLabelDSS2, IWLabelDSS3;
    webforms::Image TIWAdvImageCTI, TIWAdvImageSIP, TIWAdvImageGSM;
    webforms::Label IWLBCTI, IWLBSIP, IWLBGSM;
    webforms::Image TIWAdvImage1, TIWAdvImage2, TIWAdvImage3, TIWAdvImage4;
    webforms::Label IWLabel7, IWLabel8, IWLabel9, IWLabel10;
    webforms::Image TIWAdvImage5, TIWAdvImage6, TIWAdvImage7, TIWAdvImage8;
    webforms::Label IWLabel11, IWLabel12, IWLabel13, IWLabel14;
    webforms::GradientBar TIWGradient1;
    webforms::Image TIWAdvImage9, TIWAdvImage10, TIWAdvImage11;
    webforms::MessageDialog TIWAdvMessageDialog1;
    webforms::MessageDialog TIWAdvMessageDialog2;
    webforms::Timer IWTimer1;

private:
    struct Geometry;
    void layOut(const Geometry& g);
    void bindEvents();
    // The menu pictures 1 to 11.
    std::array<webforms::Image*, 11> menuImages()
    {
        return {&TIWAdvImage1, &TIWAdvImage2, &TIWAdvImage3, &TIWAdvImage4,  &TIWAdvImage5, &TIWAdvImage6,
                &TIWAdvImage7, &TIWAdvImage8, &TIWAdvImage9, &TIWAdvImage10, &TIWAdvImage11};
    }

    const FamilyPolicy& family_;
    DesktopController desktop_;
};

// The tablets' desktop page (iPad, Android tablet): across the whole form,
// the display wide enough for the browser's clock and the date as well.
class PadDesktopPage : public DesktopPage {
public:
    PadDesktopPage(const FamilyPolicy& family, webforms::Form& form, int displayTop);

    webforms::ClockLabel TIWClock1;
    webforms::ClockLabel TIWDateLabel1;
};

}  // namespace vandrel::pages
