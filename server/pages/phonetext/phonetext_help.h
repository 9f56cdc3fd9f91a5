#pragma once

// The text phone family's Help and About pages: the four manuals, the
// desktop client's installer for a logged-on user (a missing one said in
// the page) and the way back; the product's name, version and the maker's
// addresses, the e-mail one a mailto: link.

#include "shared/help_about.h"
#include "shared/text_pages.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextHelp : public TextForm {
public:
    explicit TIWPhoneTextHelp(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    HelpController& help() { return help_; }

    webforms::Button IWButton1, IWButton2, IWButton3, IWButton4, IWButton5, IWButton6;
    TextNoticeRegion notice;

private:
    HelpController help_;
};

class TIWPhoneTextAbout : public TextForm {
public:
    explicit TIWPhoneTextAbout(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Label IWLabel1;
    webforms::Label IWLabel2;
    webforms::Label IWLabel4;
    webforms::LinkLabel IWLabel5;
    webforms::Button IWButton1;
};

}  // namespace vandrel::pages::phonetext
