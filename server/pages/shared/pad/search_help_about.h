#pragma once

// The tablets' (iPad, Android tablet) Search, Help and About pages: the
// shared pages of the families with pictures in the tablets' 768-pixel frame
// under the title bar, the device named in the footer.

#include "shared/frames/phone_frame.h"
#include "shared/parts/help_about_page.h"
#include "shared/parts/search_page.h"

namespace vandrel::pages {

// The advanced filter's eight texts, the private columns and the phonebook
// to search; it opens the Agenda page with the filter in force, and the
// title bar's left button leads back to the desktop.
class PadSearchPage : public PadStyleForm, public SearchPage {
public:
    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

protected:
    // privateBoxName: the private columns box's designed name.
    PadSearchPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                  const QString& privateBoxName = QStringLiteral("IWCheckBox1"));
};

struct PadInfoLayout {
    // The title bar's right button, hidden, leads back too (iPad).
    bool headerRightReturns = true;
};

// The four manuals, the desktop client's installer for a logged-on user and
// the way back in a centred column.
class PadHelpPage : public PadStyleForm, public PadCentredRegion, public HelpPage {
public:
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderHelp(*this); }

protected:
    PadHelpPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                const PadInfoLayout& layout = {});
};

// The product's name and version and the maker's links in a centred column.
class PadAboutPage : public PadStyleForm, public PadCentredRegion, public AboutPage {
public:
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderAboutPage(*this); }

protected:
    PadAboutPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                 const PadInfoLayout& layout = {});
};

}  // namespace vandrel::pages
