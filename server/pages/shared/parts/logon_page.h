#pragma once

// The logon page as the families with pictures show it (the iPhone-style
// design's iPhone, the classic design's smartphone): the login and password
// fields under their captions, the logon button, the failure line, the box
// that remembers the logon, and under a separator the about, help and exit
// pictures, bound to the shared LogonController. A family's page derives
// from its design's form and from LogonPage, which takes the form's content
// region, the designed names of the logon button and the pictures, and the
// places of the controls.

#include "shared/logic/family.h"
#include "shared/logic/logon_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

#include <array>

namespace vandrel::pages {

// Tops of the controls in the content region (all 255 pixels wide from 32).
struct LogonPageLayout {
    int loginCaption, login, passwordCaption, password, fieldHeight, button, buttonHeight, message, saveAuth,
        separator, pictures;
    // The separator's gradient, from top to bottom.
    webforms::Color separatorTop;
    // The about, help and exit pictures' side, centred on the three columns.
    int pictureSize = 32;
};

// The designed names of the logon button and of the about, help and exit
// pictures.
struct LogonPageNames {
    QString button;
    std::array<QString, 3> pictures{QStringLiteral("TIWAdvImage1"), QStringLiteral("TIWAdvImage2"),
                                    QStringLiteral("TIWAdvImage3")};
};

class LogonPage {
public:
    LogonPage(const FamilyPolicy& family, webforms::Container& content, const LogonPageNames& names,
              const LogonPageLayout& layout);
    LogonPage(const LogonPage&) = delete;
    LogonPage& operator=(const LogonPage&) = delete;

    // The page's create: its start (StartPageCreate with text group 1), the
    // captions of slots 1 to 5 (heading first), the pictures, the controller.
    void CreateLogon(webforms::Control& heading);
    // The page's render: the title.
    void RenderLogon(webforms::Form& form);

    LogonController& logon() { return logon_; }

    webforms::HtmlLabel TIWHTMLLabel1;
    webforms::Edit TIWUserName;
    webforms::HtmlLabel TIWHTMLLabel2;
    webforms::Edit TIWPassword;

protected:
    // The logon button, under the family's name for it.
    webforms::Button logonButton_;

public:
    webforms::HtmlLabel TIWHTMLLabel3;
    webforms::CheckBox IWSaveAuth;
    webforms::GradientBar TIWGradient1;
    // Under the family's names for them.
    webforms::Image aboutPicture;
    webforms::Image helpPicture;
    webforms::Image exitPicture;

private:
    const FamilyPolicy& family_;
    LogonController logon_;
};

}  // namespace vandrel::pages
