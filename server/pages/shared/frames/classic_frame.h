#pragma once

// The classic design, shared by the smartphone, tablet and text families:
// plain buttons (#4A6C9B, white bold text) and static menus on the
// background #C5CCD4, the phone design's 2-pixel scroll bars and style
// component, and the look of the lists over a cache (classic_list.h). A page of the design derives from ClassicForm; the logon,
// desktop, search, help and about pages from ClassicBandsForm, which puts
// the content region IWRegion1 (320 pixels wide, 30 from the left) under the
// heading band and over the footer band that the phone design draws. The
// list pages (agenda, call log, users) carry a header bar with the paging
// buttons instead (LayOutListHeader) and the one-shot refresh timer.

#include "shared/frames/phone_frame.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"

#include <QString>

namespace vandrel::pages {

struct FamilyPolicy;

inline constexpr int kClassicWidth = 360;
inline constexpr int kClassicContentLeft = 30;
inline constexpr int kClassicContentWidth = 320;

class ClassicForm : public webforms::Form {
public:
    webforms::PhoneStyle TIWIPhoneStyle1;

protected:
    // extraHeader: markup after the design's style block.
    ClassicForm(webforms::Session& session, const QString& className, int width, int height,
                const QString& extraHeader = {});
    // For a page that keeps the browser's own scroll bars.
    void LeaveOutScrollBars();
};

class ClassicBandsForm : public ClassicForm {
public:
    webforms::Region IWRegion1;
    webforms::GradientBar TIWGradientLabel1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::GradientBar TIWGradientLabel2;
    webforms::Region IWRegionAbout;
    webforms::Label IWLabelAbout;

protected:
    // footer: the footer band is shown (the settings page has none);
    // contentName: the content region's designed name (the search page's
    // is "IWRegion4").
    ClassicBandsForm(webforms::Session& session, const QString& className, int height, bool footer = true,
                     const QString& contentName = QStringLiteral("IWRegion1"));

    // The content lies between the heading band and the footer band.
    int contentBottom() const { return height() - kFooterBandHeight; }
};

// The tablet's pages of the design (logon, desktop, search, help, about):
// 768 pixels wide, the heading band across the top and the footer band
// across the bottom, as direct parts of the form; the page places its
// content between them (a centred column, or the desktop across the form).
class ClassicPadForm : public ClassicForm {
public:
    static constexpr int kWidth = 768;

    webforms::GradientBar TIWGradientLabel1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::GradientBar TIWGradientLabel2;
    webforms::Region IWRegionAbout;
    webforms::Label IWLabelAbout;

protected:
    ClassicPadForm(webforms::Session& session, const QString& className, int height,
                   const QString& extraHeader = {});
};

// A list page's header bar: TIWIPhoneHeader1 (30 pixels, the bands'
// gradient, white bold centred text) across the top of the content region,
// LeftButton and RightButton (75 x 25) at its ends.
inline constexpr int kListHeaderHeight = 30;
void LayOutListHeader(webforms::GradientBar& header, webforms::Button& left, webforms::Button& right, int width);
// Its pieces: the bar alone, and a button over it (25 high, 3 from its top).
void LayOutHeaderBar(webforms::GradientBar& header, int width);
void PlaceHeaderButton(webforms::Button& button, int left, int width);
// The title over a header bar: IWRegionHeader (22 high, 5 from the bar's
// top) at left, width wide, holding IWLabelHeader centred in white bold.
void PlaceHeaderLabel(webforms::Region& region, webforms::Label& label, int left, int width);

// The caption of a static menu's item: the icon, a line break and the
// text (escaped), centred.
QString MenuItemHtml(const QString& icon, const QString& text);
// The family's item: the picture of its folder's icon over the text, or the
// text alone for a family without pictures.
QString MenuItemHtml(const FamilyPolicy& family, const QString& icon, const QString& text);

// The one-shot refresh of the agenda and call-log pages: IWTimerRefresh
// (100 ms, a full submit) turns itself off when it fires, so a new page is
// fetched once more just after it is shown. Start it from the page's create:
// it runs unless the ForceRefresh cookie reads exactly "False".
void SetUpRefreshTimer(webforms::Timer& timer);
void StartRefreshTimer(webforms::Timer& timer);

}  // namespace vandrel::pages
