#pragma once

// The text phone family's Search page: the advanced filter's texts, the
// private columns box, the phonebook choice, search, clear and the way back.

#include "shared/parts/search_page.h"
#include "shared/text/pages.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextSearch : public TextForm, public SearchPage {
public:
    explicit TIWPhoneTextSearch(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Region& IWRegion4 = IWRegion1;
    webforms::Label IWLabelHeader;
    webforms::Button TIWIPhoneButton3;
};

}  // namespace vandrel::pages::phonetext
