#pragma once

// The Setup, Help and About contents of the text families (text phone,
// text tablet): the text phone's controls in the same order, without
// pictures and dialogs. A family's page derives from its form (the phone's
// TextForm, or the tablet's bars with a centred column) and then from one
// of these, handing over the column and, on the wide page, its heading.

#include "shared/logic/family.h"
#include "shared/logic/help_about.h"
#include "shared/parts/family_setup_page.h"
#include "shared/text/pages.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages {

// The Setup page keeps the phone's one region, also on the wide page.
class TextSetupPage : public TextForm, public SetupPage {
public:
    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateSetup(nullptr); }
    void IWAppFormRender() override { RenderSetup(*this); }

    webforms::Button& IWButton1 = saveButton_;
    webforms::Button& IWButton2 = closeButton_;

protected:
    TextSetupPage(webforms::Session& session, const QString& className, const FamilyPolicy& family, int width);
};

// The four manuals, the desktop client's installer for a logged-on user (a
// missing one said in the column) and the way back.
class TextHelpContent {
public:
    // heading: IWLabelHeader, or null where the title alone names the page.
    TextHelpContent(const FamilyPolicy& family, webforms::Container& content, int width,
                    webforms::Control* heading);
    TextHelpContent(const TextHelpContent&) = delete;
    TextHelpContent& operator=(const TextHelpContent&) = delete;

    HelpController& help() { return help_; }

    webforms::Button IWButton1, IWButton2, IWButton3, IWButton4, IWButton5, IWButton6;
    TextNoticeRegion notice;

protected:
    // The page's create (text group 3) and render.
    void CreateHelp();
    void RenderHelp(webforms::Form& form);

private:
    HelpController help_;
};

// The product's name and version and the maker's addresses, the e-mail one
// a mailto: link; siteLink: the web-site label takes the browser there.
class TextAboutContent {
public:
    TextAboutContent(const FamilyPolicy& family, webforms::Container& content, int width,
                     webforms::Control* heading, bool siteLink);
    TextAboutContent(const TextAboutContent&) = delete;
    TextAboutContent& operator=(const TextAboutContent&) = delete;

    webforms::Label IWLabel1;
    webforms::Label IWLabel2;
    webforms::Label IWLabel4;
    webforms::LinkLabel IWLabel5;
    webforms::Button IWButton1;

protected:
    // The page's create (text group 2) and render.
    void CreateAbout();
    void RenderAbout(webforms::Form& form);

private:
    const FamilyPolicy& family_;
    webforms::Control* heading_;
};

}  // namespace vandrel::pages
