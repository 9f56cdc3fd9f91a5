#pragma once

// The text phone family's Help and About pages: the four manuals, the
// desktop client's installer for a logged-on user (a missing one said in
// the page) and the way back; the product's name, version and the maker's
// addresses, the e-mail one a mailto: link.

#include "shared/text/info_pages.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextHelp : public TextForm, public TextHelpContent {
public:
    explicit TIWPhoneTextHelp(webforms::Session& session);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }
};

class TIWPhoneTextAbout : public TextForm, public TextAboutContent {
public:
    explicit TIWPhoneTextAbout(webforms::Session& session);

    void IWAppFormCreate() override { CreateAbout(); }
    void IWAppFormRender() override { RenderAbout(*this); }
};

}  // namespace vandrel::pages::phonetext
