#pragma once

// The smartphone family's Search page: the advanced filter's eight texts,
// the private columns and the phonebook to search, under the top band with
// the Desktop button; it opens the Agenda page with the filter in force.

#include "shared/frames/classic_frame.h"
#include "shared/parts/search_page.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneSearch : public ClassicBandsForm, public SearchPage {
public:
    explicit TIWSmartPhoneSearch(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    // Back to the desktop, on the top band.
    webforms::Button TIWIPhoneButton3;
};

}  // namespace vandrel::pages::smartphone
