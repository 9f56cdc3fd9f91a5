#include "pages.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"
#include "shared/text/actions.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages {

namespace {

// The line display's frame; the key page and phone selectors are small
// blank squares over their labels; the menu buttons give their two-line
// captions the whole width.
const char kTextStyle[] =
    "<style>.wf-classic .vd-textdisplay{border:3px double #000080;background:#ACCFDD}"
    ".wf-classic .wf-button.vd-selector{padding:0;background:#F5F5F5;border:1px solid #4A6C9B}"
    ".wf-classic .wf-button.vd-deskrow{padding:0 2px}</style>";

const webforms::Color kDisplayText = webforms::Color::rgb(0x000080);

// The key page and phone selectors' side.
constexpr int kSelectorSide = 40;

// No answer of the confirmations acts on it: its button only closes.
constexpr int kNoticeCommand = 6;

}  // namespace

TextForm::TextForm(webforms::Session& session, const QString& className, int width, int height,
                   const QString& contentName)
    : ClassicForm(session, className, width, height, QLatin1String(kTextStyle)), IWRegion1(*this, contentName)
{
    IWRegion1.setBounds(0, 0, width, height);
}

TextPadForm::TextPadForm(webforms::Session& session, const QString& className, int height)
    : ClassicPadForm(session, className, height, QLatin1String(kTextStyle)), IWRegion1(*this, QStringLiteral("IWRegion1"))
{
    IWRegion1.setBounds(0, kHeaderBandHeight, kWidth, height - kHeaderBandHeight - kFooterBandHeight);
}

void ShowNoticeInRegion(RegionConfirmations& r, const RegionNotice& n)
{
    r.Ask({kNoticeCommand, n.title, n.text, n.contact, {n.close}});
    r.IWEditTel1.setVisible(false);
    r.IWButtonTel1.setVisible(false);
    r.IWButtonTel3.setVisible(false);
    r.IWButtonTel2.setVisible(true);
    r.IWButtonTel1.setCaption(n.dial);
    r.IWButtonTel2.setCaption(n.close);
    r.IWButtonTel3.setCaption(n.cancel);
    r.IWButtonTel2.setFocus(r.IWRegionCTI);
    r.IWRegionCTI.setTop(RegionConfirmations::kDefaultTop);
}

TextNoticeRegion::TextNoticeRegion(webforms::Container& parent, int width, const TextNoticeNames& names)
    : TextMessageRegion(parent, width, names.region, names.labelStem),
      IWButtonErr(IWRegionErr, names.button, QString::fromUtf8("Închide"))
{
    IWButtonErr.setBounds(5, kButtonTop, 140, 30);
    IWButtonErr.onAsyncClick([this] { Hide(); });
}

TextLogonPage::TextLogonPage(const FamilyPolicy& family, webforms::Container& content, int width)
    : TIWHTMLLabel1(content, QStringLiteral("TIWHTMLLabel1")),
      TIWUserName(content, QStringLiteral("TIWUserName")),
      TIWHTMLLabel2(content, QStringLiteral("TIWHTMLLabel2")),
      TIWPassword(content, QStringLiteral("TIWPassword")),
      IWButton1(content, QStringLiteral("IWButton1")),
      TIWHTMLLabel3(content, QStringLiteral("TIWHTMLLabel3")),
      IWSaveAuth(content, QStringLiteral("IWSaveAuth")),
      IWButton2(content, QStringLiteral("IWButton2")),
      IWButton3(content, QStringLiteral("IWButton3")),
      IWButton4(content, QStringLiteral("IWButton4")),
      family_(family),
      logon_(family, {TIWUserName, TIWPassword, TIWHTMLLabel3, IWSaveAuth})
{
    const int w = 260;
    const int left = (width - w) / 2;
    TIWHTMLLabel1.setBounds(left, 20, w, 18);
    TIWHTMLLabel1.font().bold = true;
    TIWUserName.setBounds(left, 40, w, 26);
    TIWUserName.setMaxLength(100);
    TIWHTMLLabel2.setBounds(left, 76, w, 18);
    TIWHTMLLabel2.font().bold = true;
    TIWPassword.setBounds(left, 96, w, 26);
    TIWPassword.setPassword(true);
    TIWPassword.setMaxLength(100);
    IWButton1.setBounds(left, 134, w, 30);
    TIWHTMLLabel3.setBounds(left, 170, w, 20);
    TIWHTMLLabel3.setTextAlign(webforms::TextAlign::Center);
    TIWHTMLLabel3.font().bold = true;
    TIWHTMLLabel3.font().color = webforms::Color::rgb(0xB00000);
    IWSaveAuth.setBounds(left, 196, w, 24);
    const int third = (w - 10) / 3;
    IWButton2.setBounds(left, 236, third, 30);
    IWButton3.setBounds(left + third + 5, 236, third, 30);
    IWButton4.setBounds(left + 2 * (third + 5), 236, third, 30);

    IWButton1.onClick([this] { Contained([this] { logon_.Logon(); }); });
    // Enter in either box logs on.
    TIWUserName.setDefaultButton(&IWButton1);
    TIWPassword.setDefaultButton(&IWButton1);
    IWButton2.onClick([this] { ShowPage(family_, PageKind::About); });
    IWButton3.onClick([this] { ShowPage(family_, PageKind::Help); });
    IWButton4.onClick([this] { logon_.Exit(); });
}

void TextLogonPage::CreateLogon()
{
    const core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{TIWHTMLLabel1, 2, QStringLiteral("User name:")},
                      {TIWHTMLLabel2, 3, QStringLiteral("Password:")},
                      {IWButton1, 4, QStringLiteral("Logon")},
                      {IWSaveAuth, 5, QStringLiteral("Save username and password")},
                      {IWButton2, 7, QStringLiteral("About")},
                      {IWButton3, 8, QStringLiteral("Help")},
                      {IWButton4, 9, QStringLiteral("Exit")}});
    logon_.Create();
}

void TextLogonPage::RenderLogon(webforms::Form& form)
{
    SetSlotTitle(form, 1, QStringLiteral("Authentification"));
}

TextDesktopPage::TextDesktopPage(const FamilyPolicy& family, webforms::Form& form, webforms::Container& content,
                                 int width, bool wide)
    : IWRegion2(content, wide ? QStringLiteral("IWRegion3") : QStringLiteral("IWRegion2")),
      IWLabelPhone(IWRegion2, QStringLiteral("IWLabelPhone"), family.deskPhoneName),
      IWLabel1(IWRegion2, QStringLiteral("IWLabel1")),
      IWLabel2(IWRegion2, QStringLiteral("IWLabel2")),
      clock(wide ? std::make_unique<webforms::ClockLabel>(IWRegion2, QStringLiteral("TIWClock1"),
                                                          webforms::ClockLabel::Shows::Time)
                 : nullptr),
      date(wide ? std::make_unique<webforms::ClockLabel>(IWRegion2, QStringLiteral("TIWDateLabel1"),
                                                         webforms::ClockLabel::Shows::Date)
                : nullptr),
      otherPhones(wide ? std::make_unique<webforms::Label>(IWRegion2, QStringLiteral("IWLabel3")) : nullptr),
      IWBLF1(IWRegion2, QStringLiteral("IWBLF1")),
      IWBLF2(IWRegion2, QStringLiteral("IWBLF2")),
      IWBLF3(IWRegion2, QStringLiteral("IWBLF3")),
      IWBLF4(IWRegion2, QStringLiteral("IWBLF4")),
      IWBLF5(IWRegion2, QStringLiteral("IWBLF5")),
      IWBLF6(IWRegion2, QStringLiteral("IWBLF6")),
      IWDSS1(IWRegion2, QStringLiteral("IWDSS1"), QStringLiteral("Ext 1")),
      IWDSS2(IWRegion2, QStringLiteral("IWDSS2"), QStringLiteral("Ext 2")),
      IWDSS3(IWRegion2, QStringLiteral("IWDSS3"), QStringLiteral("Ext 3")),
      IWDSS4(IWRegion2, QStringLiteral("IWDSS4"), QStringLiteral("Ext 4")),
      IWDSS5(IWRegion2, QStringLiteral("IWDSS5"), QStringLiteral("Ext 5")),
      IWDSS6(IWRegion2, QStringLiteral("IWDSS6"), QStringLiteral("Ext 6")),
      IWLabelDSS(IWRegion2, QStringLiteral("IWLabelDSS"), QStringLiteral("1")),
      IWButtonDSS1(content, QStringLiteral("IWButtonDSS1")),
      IWButtonDSS2(content, QStringLiteral("IWButtonDSS2")),
      IWButtonDSS3(content, QStringLiteral("IWButtonDSS3")),
      IWLabelDSS1(content, QStringLiteral("IWLabelDSS1"), QStringLiteral("1")),
      IWLabelDSS2(content, QStringLiteral("IWLabelDSS2"), QStringLiteral("2")),
      IWLabelDSS3(content, QStringLiteral("IWLabelDSS3"), QStringLiteral("3")),
      IWButtonCTI(content, QStringLiteral("IWButtonCTI")),
      IWButtonSIP(content, QStringLiteral("IWButtonSIP")),
      IWButtonGSM(content, QStringLiteral("IWButtonGSM")),
      IWLBCTI(content, QStringLiteral("IWLBCTI"), QStringLiteral("CTI")),
      IWLBSIP(content, QStringLiteral("IWLBSIP"), QStringLiteral("SIP")),
      IWLBGSM(content, QStringLiteral("IWLBGSM"), QStringLiteral("GSM")),
      IWButton1(content, QStringLiteral("IWButton1")),
      IWButton2(content, QStringLiteral("IWButton2")),
      IWButton3(content, QStringLiteral("IWButton3")),
      IWButton4(content, QStringLiteral("IWButton4")),
      IWButton5(content, QStringLiteral("IWButton5")),
      IWButton6(content, QStringLiteral("IWButton6")),
      IWButton7(content, QStringLiteral("IWButton7")),
      IWButton8(content, QStringLiteral("IWButton8")),
      IWEditTel(content, QStringLiteral("IWEditTel")),
      separator(wide ? std::make_unique<webforms::GradientBar>(content, QStringLiteral("TIWGradient2")) : nullptr),
      IWButton9(content, QStringLiteral("IWButton9")),
      IWButton10(content, QStringLiteral("IWButton10")),
      IWButton11(content, QStringLiteral("IWButton11")),
      IWTimer1(form, QStringLiteral("IWTimer1"), 15000),
      family_(family),
      desktop_(family, DesktopControls{IWLabel1,
                                       IWLabel2,
                                       IWLabelPhone,
                                       IWButton8,
                                       IWLabelDSS,
                                       {&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6},
                                       {&IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4, &IWDSS5, &IWDSS6},
                                       {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3},
                                       {&IWLBCTI, &IWLBSIP, &IWLBGSM},
                                       IWTimer1,
                                       nullptr,
                                       &IWEditTel,
                                       nullptr,
                                       otherPhones.get()})
{
    IWTimer1.setEnabled(false);
    const DisplayGeometry g = wide ? WideGeometry(width) : PhoneGeometry(width);
    layOut(g);
    if (wide)
        layOutWideExtras(g);
    bindEvents();
    // Enter in the number box dials it.
    IWEditTel.setDefaultButton(&IWButton8);
}

void TextDesktopPage::layOut(const DisplayGeometry& g)
{
    // The display, the key pages left of it, the phones right of it; two
    // rows of four buttons under it, the number box under the dial button,
    // then the bottom row.
    const int dw = g.displayWidth;
    IWRegion2.setBounds(g.displayLeft, g.displayTop, dw, g.displayHeight);
    IWRegion2.setCssClass(QStringLiteral("vd-textdisplay"));
    for (webforms::Label* l : {&IWLabelPhone, &IWLabel1, &IWLabel2}) {
        l->font().color = kDisplayText;
        l->setTextAlign(webforms::TextAlign::Center);
    }
    IWLabelPhone.setBounds(g.phoneLeft, g.phoneTop, dw - 2 * g.phoneLeft, 16);
    IWLabelPhone.font().sizePt = 8;
    IWLabel1.setBounds(4, g.line1Top, dw - 8, 18);
    IWLabel1.font().bold = true;
    IWLabel2.setBounds(4, g.line1Top + 20, dw - 8, 18);
    IWLabelDSS.setBounds(dw / 2 - 15, g.keyPageTop, 30, 36);
    IWLabelDSS.setTextAlign(webforms::TextAlign::Center);
    IWLabelDSS.font().sizePt = 20;
    IWLabelDSS.font().bold = true;
    IWLabelDSS.font().color = kDisplayText;
    const std::array<webforms::Label*, 6> lamps{&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6};
    const std::array<webforms::Label*, 6> names{&IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4, &IWDSS5, &IWDSS6};
    const int nameWidth = dw / 2 - g.nameInset - 16;
    for (int j = 0; j < 6; ++j) {
        const bool left = j < 3;
        const int y = g.lampsTop + (j % 3) * 28;
        lamps[size_t(j)]->setBounds(left ? g.lampInset : dw - g.lampInset - 14, y, 14, 14);
        lamps[size_t(j)]->setColor(webforms::Color::rgb(0x008000));
        names[size_t(j)]->setBounds(left ? g.nameInset : dw - g.nameInset - nameWidth, y, nameWidth, 16);
        names[size_t(j)]->setTextAlign(left ? webforms::TextAlign::Left : webforms::TextAlign::Right);
        names[size_t(j)]->font().sizePt = 8;
        names[size_t(j)]->font().bold = true;
        names[size_t(j)]->font().color = kDisplayText;
    }
    const std::array<webforms::Button*, 3> dss{&IWButtonDSS1, &IWButtonDSS2, &IWButtonDSS3};
    const std::array<webforms::Label*, 3> dssLabels{&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    const std::array<webforms::Button*, 3> phones{&IWButtonCTI, &IWButtonSIP, &IWButtonGSM};
    const std::array<webforms::Label*, 3> phoneLabels{&IWLBCTI, &IWLBSIP, &IWLBGSM};
    for (int i = 0; i < 3; ++i) {
        const int y = g.selectorsTop + i * g.selectorsStep;
        for (auto [button, label, x] : {std::tuple{dss[size_t(i)], dssLabels[size_t(i)], g.dssLeft},
                                        std::tuple{phones[size_t(i)], phoneLabels[size_t(i)], g.phonesLeft}}) {
            button->setBounds(x, y, kSelectorSide, 24);
            button->setCssClass(QStringLiteral("vd-selector"));
            label->setBounds(x, y + 26, kSelectorSide, 16);
            label->setTextAlign(webforms::TextAlign::Center);
            label->font().sizePt = 8;
            label->font().bold = true;
        }
    }
    const std::array<webforms::Button*, 8> rows{&IWButton1, &IWButton2, &IWButton3, &IWButton4,
                                                &IWButton5, &IWButton6, &IWButton7, &IWButton8};
    const int column = (g.rowsWidth - 3 * 6) / 4;
    for (int i = 0; i < 8; ++i) {
        webforms::Button& b = *rows[size_t(i)];
        b.setBounds(g.rowsLeft + (i % 4) * (column + 6), g.rowsTop + (i / 4) * 56, column, 48);
        b.setCssClass(QStringLiteral("vd-deskrow"));
        // On the phone's 80-pixel columns the longest word ("commands")
        // is wider than the button at the usual size.
        if (column < 100)
            b.font().sizePt = 9;
    }
    IWEditTel.setBounds(g.rowsLeft + 3 * (column + 6), g.rowsTop + 108, column, 26);
    IWEditTel.setMaxLength(64);
    const int third = (g.rowsWidth - 2 * 6) / 3;
    const std::array<webforms::Button*, 3> bottom{&IWButton9, &IWButton10, &IWButton11};
    for (int i = 0; i < 3; ++i)
        bottom[size_t(i)]->setBounds(g.rowsLeft + i * (third + 6), g.bottomTop, third, 36);
}

TextDesktopPage::DisplayGeometry TextDesktopPage::PhoneGeometry(int width)
{
    const int displayLeft = kSelectorSide + 16;
    return {displayLeft, 10, width - 2 * displayLeft, 160, 4, 4, 24, 80, 72, 6, 24, 12, 54, 8,
            width - kSelectorSide - 8, 10, width - 20, 184, 336};
}

TextDesktopPage::DisplayGeometry TextDesktopPage::WideGeometry(int width)
{
    constexpr int displayWidth = 480;
    constexpr int rowsWidth = 600;
    const int displayLeft = (width - displayWidth) / 2;
    return {displayLeft, 12, displayWidth, 180, 112, 6, 30, 112, 96, 8, 28, 16, 58, displayLeft - kSelectorSide - 20,
            displayLeft + displayWidth + 20, (width - rowsWidth) / 2, rowsWidth, 208, 372};
}

void TextDesktopPage::layOutWideExtras(const DisplayGeometry& g)
{
    // The clock and the date at the display's top corners, the other
    // phones under the active one's lines, a line over the bottom row.
    for (webforms::ClockLabel* c : {clock.get(), date.get()}) {
        c->font().bold = true;
        c->font().color = kDisplayText;
    }
    clock->setBounds(8, 6, 100, 18);
    date->setBounds(g.displayWidth - 108, 6, 100, 18);
    date->setTextAlign(webforms::TextAlign::Right);
    otherPhones->setBounds(4, g.line1Top + 40, g.displayWidth - 8, 16);
    otherPhones->setTextAlign(webforms::TextAlign::Center);
    otherPhones->font().sizePt = 8;
    otherPhones->font().color = kDisplayText;
    separator->setBounds(g.rowsLeft, g.bottomTop - 14, g.rowsWidth, 2);
    separator->setColors(webforms::Color::rgb(0xC0C0C0), webforms::Color::rgb(0xFFFFFF));
}

void TextDesktopPage::bindEvents()
{
    IWButton1.onClick([this] { Contained([this] { desktop_.OpenPhonebook(1); }); });
    IWButton2.onClick([this] { Contained([this] { desktop_.OpenPhonebook(2); }); });
    IWButton3.onClick([this] { Contained([this] { desktop_.OpenPhonebook(3); }); });
    IWButton4.onClick([this] { Contained([this] { desktop_.OpenSearch(); }); });
    IWButton5.onClick([this] { desktop_.Open(PageKind::Settings); });
    IWButton6.onClick([this] { desktop_.Open(PageKind::CallLog); });
    IWButton7.onClick([this] { desktop_.Open(PageKind::Users); });
    IWButton9.onClick([this] { desktop_.Open(PageKind::About); });
    IWButton10.onClick([this] { desktop_.Open(PageKind::Help); });
    IWButton11.onClick([this] { desktop_.Exit(); });
    IWButton8.onAsyncClick([this] { Contained([this] { desktop_.DialOrHangUp(); }); });
    BindDisplayClicks(desktop_,
                      {{{&IWButtonDSS1, &IWLabelDSS1}, {&IWButtonDSS2, &IWLabelDSS2}, {&IWButtonDSS3, &IWLabelDSS3}}},
                      {{{&IWButtonCTI, &IWLBCTI}, {&IWButtonSIP, &IWLBSIP}, {&IWButtonGSM, &IWLBGSM}}},
                      {&IWBLF1, &IWBLF2, &IWBLF3, &IWBLF4, &IWBLF5, &IWBLF6, &IWDSS1, &IWDSS2, &IWDSS3, &IWDSS4,
                       &IWDSS5, &IWDSS6});
    // Without script the timer never fires: the display is read afresh by
    // the page's own posts.
    IWTimer1.onAsyncTimer([this] { Contained([this] { desktop_.TimerTick(); }); });
}

void TextDesktopPage::CreateDesktop()
{
    core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{IWButton1, 2, QStringLiteral("Personal Agenda")},
                      {IWButton2, 3, QStringLiteral("Internal Agenda")},
                      {IWButton3, 4, QStringLiteral("Common Agenda")},
                      {IWButton4, 5, QStringLiteral("Advanced filter")},
                      {IWButton5, 6, QStringLiteral("Options")},
                      {IWButton6, 7, QStringLiteral("History commands")},
                      {IWButton7, 8, QStringLiteral("Users")},
                      {IWButton8, 9, QStringLiteral("Dial")},
                      {IWButton9, 26, QStringLiteral("Abount")},
                      {IWButton10, 27, QStringLiteral("Help")},
                      {IWButton11, 28, QStringLiteral("Exit")}});
    // A phonebook the user may not open is a disabled button, never a notice.
    IWButton1.setEnabled(s.a_AccessPersonal);
    IWButton2.setEnabled(s.a_AccessIntern);
    IWButton3.setEnabled(s.a_AccessComun);
    Contained([this] { desktop_.Create(); });
}

void TextDesktopPage::RenderDesktop(webforms::Form& form)
{
    SetSlotTitle(form, 1, QStringLiteral("Desktop"));
    desktop_.Render();
}

}  // namespace vandrel::pages
