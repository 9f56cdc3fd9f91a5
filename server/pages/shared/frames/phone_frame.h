#pragma once

// The iPhone-style design, shared by the iPhone, iPad, Android phone and
// Android tablet families: a form on the background #C5CCD4 with a content
// region (320 pixels wide on the phones), a 34-pixel heading bar and a
// 21-pixel footer bar in a vertical gradient from #B0BCCD to #6D84A2 with
// white bold texts, 2-pixel scroll bars (track #808080, thumb #202020), and
// the style component that hides the address bar and names the home-screen
// icon. A page of the design derives from PhoneStyleForm and puts its own
// controls into IWRegion1, below the heading bar (kHeaderHeight) and above
// the footer bar (contentBottom()). The phone layouts' Agenda, CallLog and
// Users pages show one region at a time without the bars: PhoneRegionForm.
// The tablets' pages are 768 pixels wide under a title bar: PadStyleForm.

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/tablet_controls.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>

namespace vandrel::webforms {
class PhoneList;
struct PhoneListItem;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct FamilyPolicy;

inline const webforms::Color kPhoneBackground = webforms::Color::rgb(0xC5CCD4);

// The settings every form of the design starts with: the phone design on
// kPhoneBackground, its size and viewport, the design's head, and the style
// component hiding the address bar and naming the home-screen icon.
void SetUpPhoneForm(webforms::Form& form, webforms::PhoneStyle& style, int width, int height,
                    const QString& extraHeader);

struct PhoneFrameLayout {
    int formWidth = 360;
    int formHeight = 510;
    int contentWidth = 320;
    // The start-up picture a home-screen application shows (logon pages).
    QString startupPicture;
};

// The phones' frame at a page's own height.
inline PhoneFrameLayout PhoneFrame(int formHeight, const QString& startupPicture = {})
{
    PhoneFrameLayout l;
    l.formHeight = formHeight;
    l.startupPicture = startupPicture;
    return l;
}

// The design's bands, which the classic design draws the same way: the
// heading bar (34 pixels, its white bold text centred over it) and the
// footer bar (21 pixels, its white bold label at the right), both in the
// vertical gradient from #B0BCCD to #6D84A2, width pixels wide.
struct Band {
    webforms::GradientBar& bar;
    webforms::Region& region;
    webforms::Label& label;
};
inline constexpr int kHeaderBandHeight = 34;
inline constexpr int kFooterBandHeight = 21;
void LayOutHeaderBand(const Band& band, int width, int sizePt);
void LayOutFooterBand(const Band& band, int top, int width, int sizePt);
// A bar of the design's gradient.
void BandGradient(webforms::GradientBar& bar);

class PhoneStyleForm : public webforms::Form {
public:
    static constexpr int kHeaderHeight = kHeaderBandHeight;
    static constexpr int kFooterHeight = kFooterBandHeight;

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
// Its rules for the thin scroll bars.
QString PhoneScrollBarStyle();

// The phone layouts' pages of one region at a time (Agenda, CallLog,
// Users): 320 pixels wide and as high as the family draws them (the
// iPhone's 460, the Android phone's 1270), a list side with round menu
// buttons floating over the list and a details side, each filling the page.
class PhoneRegionForm : public webforms::Form {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 460;

    webforms::PhoneStyle TIWIPhoneStyle1;

    int pageHeight() const { return pageHeight_; }

protected:
    PhoneRegionForm(webforms::Session& session, const QString& className, const QString& extraHeader,
                    int pageHeight = kHeight);

private:
    int pageHeight_;
};

// The tablets' pages (iPad, Android tablet): 768 pixels wide, the title bar
// TIWIPhoneHeader1 across the top and the footer bar TIWIPhoneFooter1 across
// the bottom, which names the device. A page without a footer hides it and
// uses the height down to the bottom (the agenda's menu bar stands there).
class PadStyleForm : public webforms::Form {
public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1004;
    static constexpr int kHeaderHeight = 46;
    static constexpr int kFooterHeight = 44;

    webforms::PhoneStyle TIWIPhoneStyle1;
    webforms::PhoneHeader TIWIPhoneHeader1;
    webforms::PhoneFooter TIWIPhoneFooter1;

protected:
    PadStyleForm(webforms::Session& session, const QString& className, const FamilyPolicy& family, bool footer,
                 const QString& extraHeader = PhoneStyleHeader());

    // The create's last step: the footer shows a_BrowserName once a page
    // named the device, the family's caption before.
    void ShowDeviceName();
};

// A column of a tablet page for content laid out at a phone's width (the
// logon form): IWRegion1, 320 pixels wide, centred. A page derives from it
// after PadStyleForm, so that the region exists before the page's shared part.
struct PadCentredRegion {
    PadCentredRegion(webforms::Container& form, int top, int height);
    webforms::Region IWRegion1;
};

// The one-line credit at the lower right of a tablet page, above its
// footer: IWRegion2 with its label under the page's designed name. A page
// whose IWRegion2 is already taken (the desktop's display) names another.
struct PadCredit {
    PadCredit(webforms::Container& form, const QString& labelName,
              const QString& regionName = QStringLiteral("IWRegion2"));
    webforms::Region IWRegion2;
    webforms::Label creditLabel;
};

// A tablet page's scrolling body under the title bar, down to bottom
// pixels above the page's foot (its menu bar): TIWIPhoneScrollRegion1. A
// page derives from it after PadStyleForm, so that the region exists before
// the page's shared part.
struct PadScrollBody {
    PadScrollBody(webforms::Container& form, int bottom);
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
};

// The design's list filling its region: items itemHeight pixels high, bold
// 17-point captions in #222222, notes in #888888.
void StylePhoneList(webforms::PhoneList& list, int itemHeight);
// A header of the list; also its only item when there is nothing to list.
webforms::PhoneListItem SectionItem(const QString& caption);

// The round menu buttons over a list: TIWIButtonMenu0 .. TIWIButtonMenu<N-1>
// under their designed names, made in the container a page gives (its
// list's region); the first shows or hides the others. A layout that lacks
// one of them names it as absent: its place stays null.
template <std::size_t N>
class RoundMenuButtons {
public:
    explicit RoundMenuButtons(webforms::Container& parent, std::size_t absent = N)
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (i != absent)
                buttons_[i] = std::make_unique<webforms::Button>(
                    parent, QStringLiteral("TIWIButtonMenu%1").arg(i), QStringLiteral(" "));
        }
    }
    bool has(std::size_t i) const { return buttons_[i] != nullptr; }
    webforms::Button& operator[](std::size_t i) const { return *buttons_[i]; }
    std::array<webforms::Button*, N> buttons() const
    {
        std::array<webforms::Button*, N> out;
        for (std::size_t i = 0; i < N; ++i)
            out[i] = buttons_[i].get();
        return out;
    }

private:
    std::array<std::unique_ptr<webforms::Button>, N> buttons_;
};

// Their places: 41 x 30 pixels above the list, in two columns 3 pixels in
// from the edges of the form.
inline constexpr int kRoundButtonWidth = 41;
inline constexpr int kRoundButtonHeight = 30;
inline constexpr int kRoundMenuLeft = 3;
inline constexpr int kRoundMenuRight = PhoneRegionForm::kWidth - kRoundButtonWidth - 3;
struct RoundButtonPlace {
    webforms::Button* button;
    int x, y;
};
void PlaceRoundButtons(std::initializer_list<RoundButtonPlace> places);

// Over a list from the top of the form (Agenda, Users, the Android phone's
// CallLog) the buttons stand on a grid: rows 0 to 3 from the top,
// kRoundMenuBottomRow at the bottom of a form pageHeight high.
enum class MenuColumn { Left, Right };
inline constexpr int kRoundMenuBottomRow = 4;
struct MenuGridPlace {
    webforms::Button* button;
    MenuColumn column;
    int row;
};
void PlaceOnMenuGrid(std::initializer_list<MenuGridPlace> places, int pageHeight = PhoneRegionForm::kHeight);

}  // namespace vandrel::pages
