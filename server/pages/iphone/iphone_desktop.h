#pragma once

// The iPhone family's desktop page: home menu, telephone display with busy
// lamps, phone choice, dial dialog and refresh timer.

#include "shared/desktop_controller.h"
#include "shared/phone_frame.h"

#include "webforms/basic_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages::iphone {

class TIWiPhoneDesktop : public PhoneStyleForm {
public:
    explicit TIWiPhoneDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    // The menu images 1 to 11 and the lamps, as their handlers.
    void TIWAdvImageClick(int image);
    void TIWAdvImage8AsyncClick();
    void IWBLF1AsyncClick(int key);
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
    void layOut();
    void bindEvents();
    // The menu pictures 1 to 11.
    std::array<webforms::Image*, 11> menuImages()
    {
        return {&TIWAdvImage1, &TIWAdvImage2, &TIWAdvImage3, &TIWAdvImage4,  &TIWAdvImage5, &TIWAdvImage6,
                &TIWAdvImage7, &TIWAdvImage8, &TIWAdvImage9, &TIWAdvImage10, &TIWAdvImage11};
    }

    DesktopController desktop_;
};

}  // namespace vandrel::pages::iphone
