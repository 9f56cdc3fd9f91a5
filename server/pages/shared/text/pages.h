#pragma once

// The script-free design of the text families (text phone, text tablet):
// the classic design's buttons and labels only, no pictures, no dialogs,
// every control in the one region IWRegion1. Every event is an ordinary
// form post answered by the whole page where the browser runs no script.
// TextLogonPage and TextDesktopPage are the logon and desktop pages of the
// design over the shared LogonController and DesktopController; a family's
// page derives from TextForm and from one of them.

#include "shared/frames/classic_frame.h"
#include "shared/logic/desktop_controller.h"
#include "shared/logic/family.h"
#include "shared/logic/logon_controller.h"
#include "shared/text/message_region.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

#include <memory>

namespace vandrel::pages {

class TextForm : public ClassicForm {
public:
    webforms::Region IWRegion1;

protected:
    // contentName: the region's designed name (the search page's is "IWRegion4").
    TextForm(webforms::Session& session, const QString& className, int width, int height,
             const QString& contentName = QStringLiteral("IWRegion1"));
};

// The text tablet's pages: the tablet's bands across a wide page, the
// content region IWRegion1 between them where the page puts it.
class TextPadForm : public ClassicPadForm {
public:
    webforms::Region IWRegion1;

protected:
    TextPadForm(webforms::Session& session, const QString& className, int height);
};

// A notice shown in the page where other families open a dialog
// (IWRegionErr: a title, the notice, a contact line and a close button).
// The designed names of a notice region's controls (the labels numbered 1
// to 3 after labelStem).
struct TextNoticeNames {
    QString region = QStringLiteral("IWRegionErr");
    QString labelStem = QStringLiteral("IWLabelErr");
    QString button = QStringLiteral("IWButtonErr");
};

class TextNoticeRegion : public TextMessageRegion {
public:
    TextNoticeRegion(webforms::Container& parent, int width, const TextNoticeNames& names = {});

    void Show(const QString& title, const QString& text, const QString& contact)
    {
        ShowMessage(title, text, contact);
        IWButtonErr.setFocus();
    }
    void Hide() { HideMessage(); }

    webforms::Button IWButtonErr;
};

class RegionConfirmations;

// A refused right's notice in the confirmation region (the text tablet's
// agenda): title, notice and contact line over the one close button, which
// answers command 6 by closing the region.
struct RegionNotice {
    QString title, text, contact;
    QString dial, close, cancel;  // IWButtonTel1 .. IWButtonTel3
};
void ShowNoticeInRegion(RegionConfirmations& region, const RegionNotice& notice);

class TextLogonPage {
public:
    // content: the form's region; width: its width (the controls centred).
    TextLogonPage(const FamilyPolicy& family, webforms::Container& content, int width);
    TextLogonPage(const TextLogonPage&) = delete;
    TextLogonPage& operator=(const TextLogonPage&) = delete;

    // The page's create after its start (StartPageCreate with text group 1).
    void CreateLogon();
    void RenderLogon(webforms::Form& form);

    LogonController& logon() { return logon_; }

    webforms::HtmlLabel TIWHTMLLabel1;
    webforms::Edit TIWUserName;
    webforms::HtmlLabel TIWHTMLLabel2;
    webforms::Edit TIWPassword;
    webforms::Button IWButton1;
    webforms::HtmlLabel TIWHTMLLabel3;
    webforms::CheckBox IWSaveAuth;
    webforms::Button IWButton2, IWButton3, IWButton4;

private:
    const FamilyPolicy& family_;
    LogonController logon_;
};

class TextDesktopPage {
public:
    // wide: the tablet's display (IWRegion3) with the clock, the date and
    // the other phones on a line of their own, the menu buttons under it.
    TextDesktopPage(const FamilyPolicy& family, webforms::Form& form, webforms::Container& content, int width,
                    bool wide = false);
    TextDesktopPage(const TextDesktopPage&) = delete;
    TextDesktopPage& operator=(const TextDesktopPage&) = delete;

    // The page's create after its start (StartPageCreate with text group 8):
    // captions, the phonebook buttons by the rights, then the controller.
    void CreateDesktop();
    void RenderDesktop(webforms::Form& form);

    DesktopController& desktop() { return desktop_; }

    webforms::Region IWRegion2;
    webforms::Label IWLabelPhone;
    webforms::Label IWLabel1;
    webforms::Label IWLabel2;
    // The wide display's; null on the phone.
    std::unique_ptr<webforms::ClockLabel> clock;
    std::unique_ptr<webforms::ClockLabel> date;
    std::unique_ptr<webforms::Label> otherPhones;
    webforms::Label IWBLF1, IWBLF2, IWBLF3, IWBLF4, IWBLF5, IWBLF6;
    webforms::Label IWDSS1, IWDSS2, IWDSS3, IWDSS4, IWDSS5, IWDSS6;
    webforms::Label IWLabelDSS;
    webforms::Button IWButtonDSS1, IWButtonDSS2, IWButtonDSS3;
    webforms::Label IWLabelDSS1, IWLabelDSS2, IWLabelDSS3;
    webforms::Button IWButtonCTI, IWButtonSIP, IWButtonGSM;
    webforms::Label IWLBCTI, IWLBSIP, IWLBGSM;
    webforms::Button IWButton1, IWButton2, IWButton3, IWButton4;
    webforms::Button IWButton5, IWButton6, IWButton7, IWButton8;
    webforms::Edit IWEditTel;
    // The wide page's line over the bottom row; null on the phone.
    std::unique_ptr<webforms::GradientBar> separator;
    webforms::Button IWButton9, IWButton10, IWButton11;
    webforms::Timer IWTimer1;

private:
    // Where the display and the buttons stand (pixels).
    struct DisplayGeometry {
        int displayLeft, displayTop, displayWidth, displayHeight;
        int phoneLeft, phoneTop;  // IWLabelPhone, as far from both edges
        int line1Top;             // IWLabel2 20 under it
        int keyPageTop;           // IWLabelDSS
        int lampsTop, lampInset, nameInset;
        int selectorsTop, selectorsStep, dssLeft, phonesLeft;
        int rowsLeft, rowsWidth, rowsTop, bottomTop;
    };
    static DisplayGeometry PhoneGeometry(int width);
    static DisplayGeometry WideGeometry(int width);
    void layOut(const DisplayGeometry& g);
    void layOutWideExtras(const DisplayGeometry& g);
    void bindEvents();

    const FamilyPolicy& family_;
    DesktopController desktop_;
};

}  // namespace vandrel::pages
