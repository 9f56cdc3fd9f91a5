#pragma once

// The Help and About pages of the families with pictures: their controls,
// a phone-wide column layout and their handlers over help_about.h. A page
// derives from its form (and the column that holds the content) and then
// from HelpPage or AboutPage, handing over its heading.

#include "shared/logic/family.h"
#include "shared/logic/help_about.h"

#include "webforms/basic_controls.h"
#include "webforms/popup_dialog.h"

#include <array>
#include <memory>

namespace vandrel::webforms {
class Form;
}

namespace vandrel::pages {

// The designed names of the six buttons: the iPhone-style design's, or the
// classic design's "IWButton1" .. "IWButton6" (the page aliases them).
using HelpButtonNames = std::array<QString, 6>;
HelpButtonNames PhoneHelpButtonNames();
HelpButtonNames ClassicHelpButtonNames();

class HelpPage {
public:
    // content: the column of the buttons; form: where the notice goes.
    HelpPage(const FamilyPolicy& family, webforms::Container& content, webforms::Container& form,
             webforms::Control& heading, const HelpButtonNames& names = PhoneHelpButtonNames());
    HelpPage(const HelpPage&) = delete;
    HelpPage& operator=(const HelpPage&) = delete;

    // Buttons 1 to 4: the manuals of kind 0 to 3.
    void ManualButtonClick(int i_tip);
    void TIWIPhoneButton5ButtonClick();  // the installer
    void TIWIPhoneButton6ButtonClick();  // back

    webforms::Button TIWIPhoneButton1;
    webforms::Button TIWIPhoneButton2;
    webforms::Button TIWIPhoneButton3;
    webforms::Button TIWIPhoneButton4;
    webforms::Button TIWIPhoneButton5;
    webforms::Button TIWIPhoneButton6;
    // Tells that the installer is not on this server.
    webforms::MessageDialog TIWAdvMessageDialog1;

protected:
    // The page's create (text group 3) and render (its title).
    bool CreateHelp();
    void RenderHelp(webforms::Form& form);
    // The five buttons down the column from top, the round one back under them.
    void LayOutHelpColumn(int top);
    // The classic design's column: plain buttons further apart.
    void LayOutClassicHelpColumn(int top);

private:
    const FamilyPolicy& family_;
    HelpController help_;
};

// The help page of the classic design (smartphone, tablet): the buttons
// under their designed names "IWButton1" .. "IWButton6", laid out in the
// classic column from top.
class ClassicHelpPage : public HelpPage {
public:
    ClassicHelpPage(const FamilyPolicy& family, webforms::Container& content, webforms::Container& form,
                    webforms::Control& heading, int top)
        : HelpPage(family, content, form, heading, ClassicHelpButtonNames())
    {
        LayOutClassicHelpColumn(top);
    }

    webforms::Button& IWButton1 = TIWIPhoneButton1;
    webforms::Button& IWButton2 = TIWIPhoneButton2;
    webforms::Button& IWButton3 = TIWIPhoneButton3;
    webforms::Button& IWButton4 = TIWIPhoneButton4;
    webforms::Button& IWButton5 = TIWIPhoneButton5;
    webforms::Button& IWButton6 = TIWIPhoneButton6;
};

class AboutPage {
public:
    // backName: the designed name of the button back; makerLine: the page
    // names the maker in IWLabel3, under the version (the tablets, the
    // Android phone).
    AboutPage(const FamilyPolicy& family, webforms::Container& content, webforms::Control& heading,
              const QString& backName = QStringLiteral("TIWIPhoneButton1"), bool makerLine = false);
    AboutPage(const AboutPage&) = delete;
    AboutPage& operator=(const AboutPage&) = delete;

    void IWLabel4AsyncClick();           // the maker's web site (also its logo)
    void IWLabel5AsyncClick();           // mail to the maker
    void TIWIPhoneButton1ButtonClick();  // back

    webforms::Image TIWAdvImage1;
    webforms::Label IWLabel1;
    webforms::Label IWLabel2;
    // The line naming the maker; null on a page without it.
    std::unique_ptr<webforms::Label> IWLabel3;
    webforms::Label IWLabel4;
    webforms::Label IWLabel5;
    webforms::Image TIWAdvImage2;
    webforms::Button TIWIPhoneButton1;

protected:
    // The page's create (text group 2) and render (its title).
    bool CreateAboutPage();
    void RenderAboutPage(webforms::Form& form);
    // Icon and name, version, the two links, the logo, the button back,
    // from top down the column.
    void LayOutAboutColumn(int top);

private:
    const FamilyPolicy& family_;
    webforms::Control& heading_;
};

}  // namespace vandrel::pages
