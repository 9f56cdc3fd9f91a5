#pragma once

// The text tablet family's Help and About pages: the text phone's between
// the wide page's bars, the heading over the top one; the about page's
// web-site label takes the browser to the maker's site.

#include "shared/text/info_pages.h"
#include "shared/text/pages.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextHelp : public TextPadForm, public TextHelpContent {
public:
    explicit TIWTabletTextHelp(webforms::Session& session);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }
};

class TIWTabletTextAbout : public TextPadForm, public TextAboutContent {
public:
    explicit TIWTabletTextAbout(webforms::Session& session);

    void IWAppFormCreate() override { CreateAbout(); }
    void IWAppFormRender() override { RenderAbout(*this); }
};

}  // namespace vandrel::pages::tablettext
