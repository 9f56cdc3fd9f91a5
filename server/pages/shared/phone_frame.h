#pragma once

// The iPhone-style design, shared by the iPhone, iPad, Android phone and
// Android tablet families: a form on the background #C5CCD4 with a content
// region (320 pixels wide on the phones), a 34-pixel heading bar and a
// 21-pixel footer bar in a vertical gradient from #B0BCCD to #6D84A2 with
// white bold texts, 2-pixel scroll bars (track #808080, thumb #202020), and
// the style component that hides the address bar and names the home-screen
// icon. A page of the design derives from PhoneStyleForm and puts its own
// controls into IWRegion1, below the heading bar (kHeaderHeight) and above
// the footer bar (contentBottom()).

#include "webforms/basic_controls.h"
#include "webforms/form.h"

namespace vandrel::pages {

struct PhoneFrameLayout {
    int formWidth = 360;
    int formHeight = 510;
    int contentWidth = 320;
    // The start-up picture a home-screen application shows (logon pages).
    QString startupPicture;
};

class PhoneStyleForm : public webforms::Form {
public:
    static constexpr int kHeaderHeight = 34;
    static constexpr int kFooterHeight = 21;

    webforms::PhoneStyle TIWIPhoneStyle1;
    webforms::Region IWRegion1;
    webforms::GradientBar TIWGradientLabel1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::GradientBar TIWGradientLabel2;
    webforms::Region IWRegionAbout;
    webforms::Label IWLabelAbout;

protected:
    PhoneStyleForm(webforms::Session& session, const QString& className, const PhoneFrameLayout& layout);

    // The content lies between the heading bar and the footer bar.
    int contentBottom() const { return regionHeight() - kFooterHeight; }
    int regionHeight() const { return layout_.formHeight - 2 * kMargin; }

private:
    static constexpr int kMargin = 10;
    PhoneFrameLayout layout_;
};

// The style block of the design's page header.
QString PhoneStyleHeader(const QString& startupPicture = {});

}  // namespace vandrel::pages
