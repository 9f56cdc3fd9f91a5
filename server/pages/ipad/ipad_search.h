#pragma once

// The iPad family's Search page: the advanced filter's eight texts, the
// private columns and the phonebook to search; it opens the Agenda page
// with the filter in force, and the title bar's left button leads back to
// the desktop.

#include "shared/phone_frame.h"
#include "shared/search_page.h"

namespace vandrel::pages::ipad {

class TIWiPadSearch : public PadStyleForm, public SearchPage {
public:
    explicit TIWiPadSearch(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;
};

}  // namespace vandrel::pages::ipad
