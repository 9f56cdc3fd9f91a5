#include "desktop_page.h"

#include "shared/frames/phone_frame.h"
#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include <QRect>

namespace vandrel::pages {

namespace {

const webforms::Color kDisplayText = webforms::Color::rgb(0x1A2B4C);

void displayLabel(webforms::Label& l, int sizePt, bool bold)
{
    l.font().sizePt = sizePt;
    l.font().bold = bold;
    l.font().color = kDisplayText;
    l.setCssClass(QStringLiteral("vd-line"));
}

void menuCaption(webforms::Label& l, int sizePt)
{
    l.font().sizePt = sizePt;
    l.font().bold = true;
    l.font().color = webforms::Color::rgb(0x2B3A52);
    l.setTextAlign(webforms::TextAlign::Center);
}

void selectorLabel(webforms::Label& l)
{
    l.font().sizePt = 8;
    l.font().bold = true;
    l.setTextAlign(webforms::TextAlign::Center);
    l.setCssClass(QStringLiteral("vd-selector"));
}

}  // namespace

// Where the desktop's controls stand: the display and what it shows (in
// the display region), the selectors beside it, the menu grid, the
// separator and the bottom pictures; pictures are square.
struct DesktopPage::Geometry {
    QRect picture, region;
    QRect phone, line1, line2, dssPage;
    int phonePt, linePt, dssPt;
    webforms::TextAlign lineAlign;
    // The lamps: left and right column, first row, row step, size.
    int lampLeft, lampRight, lampTop, lampStep;
    QSize lamp;
    // The key names beside the lamps, their top below the lamp's.
    int nameLeft, nameRight, nameWidth, nameHeight, nameDrop, namePt;
    // The DSS pages left of the display, the phones right of it.
    int selectorLeft, selectorRight, selectorTop, selectorStep, selectorSize, selectorLabelHeight;
    // The menu: four columns (centres) in two rows, captions under the pictures.
    std::array<int, 4> menuCentres;
    std::array<int, 2> menuRows;
    int menuSize;
    QSize caption;
    int captionPt;
    QRect separator;
    std::array<int, 3> bottomCentres;
    int bottomTop, bottomSize;

    static Geometry Phone(int top);
    static Geometry Pad(int top);
};

DesktopPage::Geometry DesktopPage::Geometry::Phone(int top)
{
    using webforms::TextAlign;
    return {QRect(40, top, 240, 180), QRect(50, top + 10, 220, 158),
            QRect(4, 6, 212, 14), QRect(8, 24, 204, 18), QRect(8, 44, 204, 18), QRect(95, 92, 30, 36),
            8, 10, 20, TextAlign::Default,
            8, 195, 72, 28, QSize(17, 23),
            30, 124, 66, 18, 3, 8,
            4, 284, top + 4, 58, 32, 16,
            {40, 120, 200, 280}, {top + 194, top + 264}, 32, QSize(76, 28), 8,
            QRect(10, top + 338, 300, 2), {76, 160, 244}, top + 352, 32};
}

// The tablets' page is 768 pixels wide: a wide display with room for the
// clock and the date, larger pictures.
DesktopPage::Geometry DesktopPage::Geometry::Pad(int top)
{
    using webforms::TextAlign;
    return {QRect(73, top, 622, 242), QRect(89, top + 14, 590, 214),
            QRect(120, 8, 350, 18), QRect(20, 36, 550, 28), QRect(20, 66, 550, 24), QRect(255, 110, 80, 60),
            11, 16, 36, TextAlign::Center,
            14, 553, 104, 36, QSize(23, 30),
            44, 346, 200, 20, 5, 11,
            14, 706, top + 8, 80, 48, 18,
            {144, 304, 464, 624}, {top + 290, top + 450}, 72, QSize(150, 36), 10,
            QRect(64, top + 600, 640, 2), {224, 384, 544}, top + 626, 72};
}

DesktopPage::DesktopPage(const FamilyPolicy& family, webforms::Form& form, webforms::Container& content,
                         int displayTop, DesktopSize size)
    : TIWAdvImage12(content, QStringLiteral("TIWAdvImage12")),
      IWRegion2(content, QStringLiteral("IWRegion2")),
      IWLabelPhone(IWRegion2, QStringLiteral("IWLabelPhone")),
      IWLabel1(IWRegion2, QStringLiteral("IWLabel1")),
      IWLabel2(IWRegion2, QStringLiteral("IWLabel2")),
      IWLabelDSS(IWRegion2, QStringLiteral("IWLabelDSS"), QStringLiteral("1")),
      IWBLF1(IWRegion2, QStringLiteral("IWBLF1")),
      IWBLF2(IWRegion2, QStringLiteral("IWBLF2")),
      IWBLF3(IWRegion2, QStringLiteral("IWBLF3")),
      IWBLF4(IWRegion2, QStringLiteral("IWBLF4")),
      IWBLF5(IWRegion2, QStringLiteral("IWBLF5")),
      IWBLF6(IWRegion2, QStringLiteral("IWBLF6")),
      IWDSS1(IWRegion2, QStringLiteral("IWDSS1")),
      IWDSS2(IWRegion2, QStringLiteral("IWDSS2")),
      IWDSS3(IWRegion2, QStringLiteral("IWDSS3")),
      IWDSS4(IWRegion2, QStringLiteral("IWDSS4")),
      IWDSS5(IWRegion2, QStringLiteral("IWDSS5")),
      IWDSS6(IWRegion2, QStringLiteral("IWDSS6")),
      TIWAdvImageDSS1(content, QStringLiteral("TIWAdvImageDSS1")),
      TIWAdvImageDSS2(content, QStringLiteral("TIWAdvImageDSS2")),
      TIWAdvImageDSS3(content, QStringLiteral("TIWAdvImageDSS3")),
      IWLabelDSS1(content, QStringLiteral("IWLabelDSS1"), QStringLiteral("1")),
      IWLabelDSS2(content, QStringLiteral("IWLabelDSS2"), QStringLiteral("2")),
      IWLabelDSS3(content, QStringLiteral("IWLabelDSS3"), QStringLiteral("3")),
      TIWAdvImageCTI(content, QStringLiteral("TIWAdvImageCTI")),
      TIWAdvImageSIP(content, QStringLiteral("TIWAdvImageSIP")),
      TIWAdvImageGSM(content, QStringLiteral("TIWAdvImageGSM")),
      IWLBCTI(content, QStringLiteral("IWLBCTI"), QStringLiteral("CTI")),
      IWLBSIP(content, QStringLiteral("IWLBSIP"), QStringLiteral("SIP")),
      IWLBGSM(content, QStringLiteral("IWLBGSM"), QStringLiteral("GSM")),
      TIWAdvImage1(content, QStringLiteral("TIWAdvImage1")),
      TIWAdvImage2(content, QStringLiteral("TIWAdvImage2")),
      TIWAdvImage3(content, QStringLiteral("TIWAdvImage3")),
      TIWAdvImage4(content, QStringLiteral("TIWAdvImage4")),
      IWLabel7(content, QStringLiteral("IWLabel7")),
      IWLabel8(content, QStringLiteral("IWLabel8")),
      IWLabel9(content, QStringLiteral("IWLabel9")),
      IWLabel10(content, QStringLiteral("IWLabel10")),
      TIWAdvImage5(content, QStringLiteral("TIWAdvImage5")),
      TIWAdvImage6(content, QStringLiteral("TIWAdvImage6")),
      TIWAdvImage7(content, QStringLiteral("TIWAdvImage7")),
      TIWAdvImage8(content, QStringLiteral("TIWAdvImage8")),
      IWLabel11(content, QStringLiteral("IWLabel11")),
      IWLabel12(content, QStringLiteral("IWLabel12")),
      IWLabel13(content, QStringLiteral("IWLabel13")),
      IWLabel14(content, QStringLiteral("IWLabel14")),
      TIWGradient1(content, QStringLiteral("TIWGradient1")),
      TIWAdvImage9(content, QStringLiteral("TIWAdvImage9")),
      TIWAdvImage10(content, QStringLiteral("TIWAdvImage10")),
      TIWAdvImage11(content, QStringLiteral("TIWAdvImage11")),
      TIWAdvMessageDialog1(form, QStringLiteral("TIWAdvMessageDialog1")),
      TIWAdvMessageDialog2(form, QStringLiteral("TIWAdvMessageDialog2")),
      IWTimer1(form, QStringLiteral("IWTimer1"), 15000),
      family_(family),
      desktop_(family, DesktopControls{IWLabel1,
                                       IWLabel2,
                                       IWLabelPhone,
                                       IWLabel14,
                                       IWLabelDSS,
                                       {&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6},
                                       {&IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4, &IWDSS5, &IWDSS6},
                                       {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3},
                                       {&IWLBCTI, &IWLBSIP, &IWLBGSM},
                                       IWTimer1,
                                       &TIWAdvMessageDialog1,
                                       nullptr,
                                       &TIWAdvMessageDialog2})
{
    IWTimer1.setEnabled(false);
    TIWAdvMessageDialog1.setInput(webforms::MessageDialog::Input::Text);
    layOut(size == DesktopSize::Pad ? Geometry::Pad(displayTop) : Geometry::Phone(displayTop));
    bindEvents();
}

void DesktopPage::layOut(const Geometry& g)
{
    // The display: a picture of a telephone's screen, the display region over it.
    TIWAdvImage12.setBounds(g.picture.x(), g.picture.y(), g.picture.width(), g.picture.height());
    IWRegion2.setBounds(g.region.x(), g.region.y(), g.region.width(), g.region.height());
    IWRegion2.setZIndex(1);
    const auto place = [](webforms::Control& c, const QRect& r) { c.setBounds(r.x(), r.y(), r.width(), r.height()); };
    place(IWLabelPhone, g.phone);
    IWLabelPhone.setTextAlign(webforms::TextAlign::Center);
    displayLabel(IWLabelPhone, g.phonePt, false);
    place(IWLabel1, g.line1);
    displayLabel(IWLabel1, g.linePt, true);
    place(IWLabel2, g.line2);
    displayLabel(IWLabel2, g.linePt, false);
    for (webforms::Label* line : {&IWLabel1, &IWLabel2})
        line->setTextAlign(g.lineAlign);
    place(IWLabelDSS, g.dssPage);
    IWLabelDSS.setTextAlign(webforms::TextAlign::Center);
    IWLabelDSS.font().sizePt = g.dssPt;
    IWLabelDSS.font().bold = true;
    IWLabelDSS.font().color = kDisplayText;

    const std::array<webforms::Label*, 6> lamps{&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6};
    const std::array<webforms::Label*, 6> names{&IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4, &IWDSS5, &IWDSS6};
    for (int j = 0; j < 6; ++j) {
        const bool left = j < 3;
        const int y = g.lampTop + (j % 3) * g.lampStep;
        lamps[size_t(j)]->setBounds(left ? g.lampLeft : g.lampRight, y, g.lamp.width(), g.lamp.height());
        lamps[size_t(j)]->setColor(webforms::Color::rgb(0x008000));
        lamps[size_t(j)]->setCssClass(QStringLiteral("vd-lamp"));
        names[size_t(j)]->setBounds(left ? g.nameLeft : g.nameRight, y + g.nameDrop, g.nameWidth, g.nameHeight);
        names[size_t(j)]->setTextAlign(left ? webforms::TextAlign::Left : webforms::TextAlign::Right);
        displayLabel(*names[size_t(j)], g.namePt, true);
    }

    // Left of the display the DSS pages, right of it the phones.
    const std::array<webforms::Image*, 3> dss{&TIWAdvImageDSS1, &TIWAdvImageDSS2, &TIWAdvImageDSS3};
    const std::array<webforms::Label*, 3> dssLabels{&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    const std::array<webforms::Image*, 3> phones{&TIWAdvImageCTI, &TIWAdvImageSIP, &TIWAdvImageGSM};
    const std::array<webforms::Label*, 3> phoneLabels{&IWLBCTI, &IWLBSIP, &IWLBGSM};
    const int side = g.selectorSize;
    for (int i = 0; i < 3; ++i) {
        const int y = g.selectorTop + i * g.selectorStep;
        dss[size_t(i)]->setBounds(g.selectorLeft, y, side, side);
        dssLabels[size_t(i)]->setBounds(g.selectorLeft, y + side + 2, side, g.selectorLabelHeight);
        selectorLabel(*dssLabels[size_t(i)]);
        phones[size_t(i)]->setBounds(g.selectorRight, y, side, side);
        phoneLabels[size_t(i)]->setBounds(g.selectorRight, y + side + 2, side, g.selectorLabelHeight);
        selectorLabel(*phoneLabels[size_t(i)]);
    }

    // The menu: two rows of four pictures with captions, then about, help, exit.
    const std::array<webforms::Image*, 8> menu{&TIWAdvImage1, &TIWAdvImage2, &TIWAdvImage3, &TIWAdvImage4,
                                               &TIWAdvImage5, &TIWAdvImage6, &TIWAdvImage7, &TIWAdvImage8};
    const std::array<webforms::Label*, 8> captions{&IWLabel7, &IWLabel8, &IWLabel9, &IWLabel10,
                                                   &IWLabel11, &IWLabel12, &IWLabel13, &IWLabel14};
    for (int i = 0; i < 8; ++i) {
        const int centre = g.menuCentres[size_t(i % 4)];
        const int y = g.menuRows[size_t(i / 4)];
        menu[size_t(i)]->setBounds(centre - g.menuSize / 2, y, g.menuSize, g.menuSize);
        captions[size_t(i)]->setBounds(centre - g.caption.width() / 2, y + g.menuSize + 3, g.caption.width(),
                                       g.caption.height());
        menuCaption(*captions[size_t(i)], g.captionPt);
    }
    place(TIWGradient1, g.separator);
    TIWGradient1.setColors(webforms::Color::rgb(0x6D84A2), kPhoneBackground, false);
    const std::array<webforms::Image*, 3> bottom{&TIWAdvImage9, &TIWAdvImage10, &TIWAdvImage11};
    for (int i = 0; i < 3; ++i)
        bottom[size_t(i)]->setBounds(g.bottomCentres[size_t(i)] - g.bottomSize / 2, g.bottomTop, g.bottomSize,
                                     g.bottomSize);
}

PadDesktopPage::PadDesktopPage(const FamilyPolicy& family, webforms::Form& form, int displayTop)
    : DesktopPage(family, form, form, displayTop, DesktopSize::Pad),
      TIWClock1(IWRegion2, QStringLiteral("TIWClock1"), webforms::ClockLabel::Shows::Time),
      TIWDateLabel1(IWRegion2, QStringLiteral("TIWDateLabel1"), webforms::ClockLabel::Shows::Date)
{
    TIWClock1.setBounds(14, 8, 100, 18);
    TIWDateLabel1.setBounds(476, 8, 100, 18);
    TIWDateLabel1.setTextAlign(webforms::TextAlign::Right);
    for (webforms::ClockLabel* c : {&TIWClock1, &TIWDateLabel1}) {
        c->font().sizePt = 11;
        c->font().bold = true;
        c->font().color = kDisplayText;
    }
}

void DesktopPage::bindEvents()
{
    const std::array<webforms::Image*, 11> images = menuImages();
    for (int i = 0; i < 11; ++i) {
        if (i == 7)
            continue;
        images[size_t(i)]->onClick([this, i] { TIWAdvImageClick(i + 1); });
    }
    TIWAdvImage8.onAsyncClick([this] { TIWAdvImage8AsyncClick(); });

    BindDisplayClicks(desktop_,
                      {{{&TIWAdvImageDSS1, &IWLabelDSS1}, {&TIWAdvImageDSS2, &IWLabelDSS2}, {&TIWAdvImageDSS3, &IWLabelDSS3}}},
                      {{{&TIWAdvImageCTI, &IWLBCTI}, {&TIWAdvImageSIP, &IWLBSIP}, {&TIWAdvImageGSM, &IWLBGSM}}},
                      {&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6, &IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4,
                       &IWDSS5, &IWDSS6});

    TIWAdvMessageDialog1.onAsyncButtonClick(
        [this](const webforms::DialogButtonClick& c) { TIWAdvMessageDialog1AsyncButtonClick(c); });
    TIWAdvMessageDialog2.onAsyncButtonClick([this](const webforms::DialogButtonClick&) {
        TIWAdvMessageDialog2AsyncButtonClick();
    });
    IWTimer1.onAsyncTimer([this] { IWTimer1AsyncTimer(); });
}

void DesktopPage::CreateDesktop(webforms::Control& heading)
{
    const core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{heading, 1, QStringLiteral("Desktop")},
                      {IWLabel7, 2, QStringLiteral("Personal Agenda")},
                      {IWLabel8, 3, QStringLiteral("Internal Agenda")},
                      {IWLabel9, 4, QStringLiteral("Common Agenda")},
                      {IWLabel10, 5, QStringLiteral("Advanced filter")},
                      {IWLabel11, 6, QStringLiteral("Options")},
                      {IWLabel12, 7, QStringLiteral("History commands")},
                      {IWLabel13, 8, QStringLiteral("Users")},
                      {IWLabel14, 9, QStringLiteral("Dial")}});
    static const char* const kMenuPictures[] = {
        "icon_personal_agenda.png", "icon_internal_agenda.png", "icon_common_agenda.png", "icon_search.png",
        "icon_settings.png",        "icon_call_log.png",        "icon_users.png",         "icon_dial.png",
        "icon_information.png",     "icon_help.png",            "icon_close.png"};
    const QString& folder = family_.pictures;
    const std::array<webforms::Image*, 11> images = menuImages();
    for (int i = 0; i < 11; ++i)
        images[size_t(i)]->setPicture(folder + QLatin1String(kMenuPictures[i]));
    TIWAdvImage12.setPicture(folder + QStringLiteral("icon_display.png"));
    for (webforms::Image* dss : {&TIWAdvImageDSS1, &TIWAdvImageDSS2, &TIWAdvImageDSS3})
        dss->setPicture(folder + QStringLiteral("icon_DSS.png"));
    TIWAdvImageCTI.setPicture(folder + QStringLiteral("icon_CTI_phone.png"));
    TIWAdvImageSIP.setPicture(folder + QStringLiteral("icon_SIP_phone.png"));
    TIWAdvImageGSM.setPicture(folder + QStringLiteral("icon_phone.png"));
    Contained([this] { desktop_.Create(); });
}

void DesktopPage::RenderDesktop(webforms::Form& form)
{
    SetSlotTitle(form, 1, QStringLiteral("Desktop"));
    desktop_.Render();
}

void DesktopPage::TIWAdvImageClick(int image)
{
    Contained([&] {
        switch (image) {
        case 1:
        case 2:
        case 3: desktop_.OpenPhonebook(image); break;
        case 4: desktop_.OpenSearch(); break;
        case 5: desktop_.Open(PageKind::Settings); break;
        case 6: desktop_.Open(PageKind::CallLog); break;
        case 7: desktop_.Open(PageKind::Users); break;
        case 9: desktop_.Open(PageKind::About); break;
        case 10: desktop_.Open(PageKind::Help); break;
        case 11: desktop_.Exit(); break;
        default: break;
        }
    });
}

void DesktopPage::TIWAdvImage8AsyncClick()
{
    Contained([this] { desktop_.DialOrHangUp(); });
}

void DesktopPage::TIWAdvMessageDialog1AsyncButtonClick(const webforms::DialogButtonClick& click)
{
    Contained([&] { desktop_.DialDialogButton(click); });
}

void DesktopPage::TIWAdvMessageDialog2AsyncButtonClick()
{
    desktop_.NoticeButton();
}

void DesktopPage::IWTimer1AsyncTimer()
{
    Contained([this] { desktop_.TimerTick(); });
}

}  // namespace vandrel::pages
