#pragma once

// The text tablet family's Search page: the text phone's advanced filter in
// a column between the bands, the way back to the desktop on the top band.

#include "shared/parts/search_page.h"
#include "shared/text/pages.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextSearch : public TextPadForm, public SearchPage {
public:
    explicit TIWTabletTextSearch(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button TIWIPhoneButton3;
    webforms::CheckBox& IWCheckbox1 = IWCheckBox1;
};

}  // namespace vandrel::pages::tablettext
