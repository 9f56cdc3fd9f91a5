#include "desktop_page.h"

#include "contained.h"
#include "page_texts.h"
#include "phone_frame.h"

#include "server_controller.h"
#include "user_session.h"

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

void menuCaption(webforms::Label& l)
{
    l.font().sizePt = 8;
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

DesktopPage::DesktopPage(const FamilyPolicy& family, webforms::Form& form, webforms::Container& content,
                         int displayTop)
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
    layOut(displayTop);
    bindEvents();
}

void DesktopPage::layOut(int displayTop)
{
    // The display: a picture of a telephone's screen, the display region over it.
    const int y0 = displayTop;
    TIWAdvImage12.setBounds(40, y0, 240, 180);
    IWRegion2.setBounds(50, y0 + 10, 220, 158);
    IWRegion2.setZIndex(1);
    IWLabelPhone.setBounds(4, 6, 212, 14);
    IWLabelPhone.setTextAlign(webforms::TextAlign::Center);
    displayLabel(IWLabelPhone, 8, false);
    IWLabel1.setBounds(8, 24, 204, 18);
    displayLabel(IWLabel1, 10, true);
    IWLabel2.setBounds(8, 44, 204, 18);
    displayLabel(IWLabel2, 10, false);
    IWLabelDSS.setBounds(95, 92, 30, 36);
    IWLabelDSS.setTextAlign(webforms::TextAlign::Center);
    IWLabelDSS.font().sizePt = 20;
    IWLabelDSS.font().bold = true;
    IWLabelDSS.font().color = kDisplayText;

    const std::array<webforms::Label*, 6> lamps{&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6};
    const std::array<webforms::Label*, 6> names{&IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4, &IWDSS5, &IWDSS6};
    for (int j = 0; j < 6; ++j) {
        const bool left = j < 3;
        const int y = 72 + (j % 3) * 28;
        lamps[size_t(j)]->setBounds(left ? 8 : 195, y, 17, 23);
        lamps[size_t(j)]->setColor(webforms::Color::rgb(0x008000));
        lamps[size_t(j)]->setCssClass(QStringLiteral("vd-lamp"));
        names[size_t(j)]->setBounds(left ? 30 : 124, y + 3, 66, 18);
        names[size_t(j)]->setTextAlign(left ? webforms::TextAlign::Left : webforms::TextAlign::Right);
        displayLabel(*names[size_t(j)], 8, true);
    }

    // Left of the display the DSS pages, right of it the phones.
    const std::array<webforms::Image*, 3> dss{&TIWAdvImageDSS1, &TIWAdvImageDSS2, &TIWAdvImageDSS3};
    const std::array<webforms::Label*, 3> dssLabels{&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    const std::array<webforms::Image*, 3> phones{&TIWAdvImageCTI, &TIWAdvImageSIP, &TIWAdvImageGSM};
    const std::array<webforms::Label*, 3> phoneLabels{&IWLBCTI, &IWLBSIP, &IWLBGSM};
    for (int i = 0; i < 3; ++i) {
        const int y = y0 + 4 + i * 58;
        dss[size_t(i)]->setBounds(4, y, 32, 32);
        dssLabels[size_t(i)]->setBounds(4, y + 34, 32, 16);
        selectorLabel(*dssLabels[size_t(i)]);
        phones[size_t(i)]->setBounds(284, y, 32, 32);
        phoneLabels[size_t(i)]->setBounds(284, y + 34, 32, 16);
        selectorLabel(*phoneLabels[size_t(i)]);
    }

    // The menu: two rows of four pictures with captions, then about, help, exit.
    const std::array<webforms::Image*, 8> menu{&TIWAdvImage1, &TIWAdvImage2, &TIWAdvImage3, &TIWAdvImage4,
                                               &TIWAdvImage5, &TIWAdvImage6, &TIWAdvImage7, &TIWAdvImage8};
    const std::array<webforms::Label*, 8> captions{&IWLabel7, &IWLabel8, &IWLabel9, &IWLabel10,
                                                   &IWLabel11, &IWLabel12, &IWLabel13, &IWLabel14};
    for (int i = 0; i < 8; ++i) {
        const int x = 24 + (i % 4) * 80;
        const int y = y0 + (i < 4 ? 194 : 264);
        menu[size_t(i)]->setBounds(x, y, 32, 32);
        captions[size_t(i)]->setBounds(x - 22, y + 35, 76, 28);
        menuCaption(*captions[size_t(i)]);
    }
    TIWGradient1.setBounds(10, y0 + 338, 300, 2);
    TIWGradient1.setColors(webforms::Color::rgb(0x6D84A2), kPhoneBackground, false);
    TIWAdvImage9.setBounds(60, y0 + 352, 32, 32);
    TIWAdvImage10.setBounds(144, y0 + 352, 32, 32);
    TIWAdvImage11.setBounds(228, y0 + 352, 32, 32);

    TIWAdvMessageDialog1.setInput(webforms::MessageDialog::Input::Text);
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

    const std::array<std::pair<webforms::Control*, webforms::Control*>, 3> dss{
        {{&TIWAdvImageDSS1, &IWLabelDSS1}, {&TIWAdvImageDSS2, &IWLabelDSS2}, {&TIWAdvImageDSS3, &IWLabelDSS3}}};
    const std::array<std::pair<webforms::Control*, webforms::Control*>, 3> phones{
        {{&TIWAdvImageCTI, &IWLBCTI}, {&TIWAdvImageSIP, &IWLBSIP}, {&TIWAdvImageGSM, &IWLBGSM}}};
    for (int i = 0; i < 3; ++i) {
        for (webforms::Control* c : {dss[size_t(i)].first, dss[size_t(i)].second})
            c->onAsyncClick([this, i] { Contained([&] { desktop_.ChooseDssPage(i + 1); }); });
        for (webforms::Control* c : {phones[size_t(i)].first, phones[size_t(i)].second})
            c->onAsyncClick([this, i] { Contained([&] { desktop_.ChoosePhone(i + 1); }); });
    }
    const std::array<webforms::Control*, 12> keys{&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6,
                                                  &IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4, &IWDSS5, &IWDSS6};
    for (int i = 0; i < 12; ++i)
        keys[size_t(i)]->onAsyncClick([this, i] { IWBLF1AsyncClick(i % 6 + 1); });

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

void DesktopPage::IWBLF1AsyncClick(int key)
{
    Contained([&] { desktop_.KeyClick(key); });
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
