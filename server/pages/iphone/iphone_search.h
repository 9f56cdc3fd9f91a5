#pragma once

// The iPhone family's Search page: the advanced filter's eight texts, the
// private columns and the phonebook to search; it opens the Agenda page
// with the filter in force.

#include "shared/phone_frame.h"
#include "shared/search_page.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages::iphone {

class TIWiPhoneSearch : public PhoneStyleForm, public SearchPage {
public:
    explicit TIWiPhoneSearch(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    // Back to the desktop.
    webforms::Button TIWIPhoneButton3;
};

}  // namespace vandrel::pages::iphone
