/*
 * Builds the logon, desktop, search, setup, help, about and settings pages of the phone layout. A
 * constructor gives PhoneFrame the page's height and gives a shared page part the region, control
 * names and positions it needs; the part brings the behaviour, so little more than titles and
 * placement is left here. The settings page does more itself: it places the key fields, fills its
 * menu on creation and passes menu clicks to settings_, leaving the way to the Setup page to the
 * derived class.
 */
#include "layout_pages.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/html.h"

namespace vandrel::pages {

namespace {

// Serves twice: as the highest position the settings menu may take and as the base of that page's
// height, so the two move together.
constexpr int kSettingsMenuTop = 1236;

}  // namespace

// PhoneStyleForm has to stay the first base, because it supplies the IWRegion1 that LogonPage is
// built on; the other pages here depend on the same order. The numbers in braces are matched by
// position, so inserting one shifts the meaning of those after it.
PhoneLayoutLogon::PhoneLayoutLogon(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                   const PhoneLayout& layout)
    : PhoneStyleForm(session, className, PhoneFrame(layout.logonHeight, QStringLiteral("/Files/splash_desktop.png"))),
      LogonPage(family, IWRegion1, {QStringLiteral("TIWIPhoneButton1")},
                {52, 72, 118, 138, 32, 192, 36, 238, 268, 336, 352, webforms::Color::rgb(0x6D84A2)})
{
    setTitle(layout.logonTitle);
}

PhoneLayoutDesktop::PhoneLayoutDesktop(webforms::Session& session, const QString& className,
                                       const FamilyPolicy& family, const PhoneLayout& layout)
    : PhoneStyleForm(session, className, PhoneFrame(layout.desktopHeight)), DesktopPage(family, *this, IWRegion1, 42)
{
    setTitle(QStringLiteral("Desktop"));
}

void PhoneLayoutDesktop::IWAppFormCreate()
{
    if (core::StartPageCreate(8))
        CreateDesktop(IWLabelHeader);
}

PhoneLayoutSearch::PhoneLayoutSearch(webforms::Session& session, const QString& className, const FamilyPolicy& family)
    : PhoneStyleForm(session, className, PhoneFrame(618)),
      SearchPage(family, IWRegion1, {20, kHeaderHeight + 8, 280, 52, 28}),
      TIWIPhoneButton3(IWRegion1, QStringLiteral("TIWIPhoneButton3"))
{
    setTitle(QStringLiteral("Advanced filter"));
    TIWIPhoneButton3.setBounds(5, 3, 80, 28);
    TIWIPhoneButton3.setStyle(webforms::Button::Style::Back);
    // Raised in the stacking order so that what it overlaps at the top of the page does not cover
    // it.
    TIWIPhoneButton3.setZIndex(2);
    TIWIPhoneButton3.onClick([this] { Back(); });
}

void PhoneLayoutSearch::IWAppFormCreate()
{
    CreateSearch(IWLabelHeader);
    SetCaption(TIWIPhoneButton3, BackCaption());
}

PhoneLayoutSetup::PhoneLayoutSetup(webforms::Session& session, const QString& className, const FamilyPolicy& family)
    : PhoneStyleForm(session, className, PhoneFrame(450)),
      SetupPage(family, IWRegion1, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("TIWIPhoneButton2"))
{
    setTitle(QStringLiteral("Settings"));
    LayOutSetupColumn(10, kHeaderHeight + 10);
}

PhoneLayoutHelp::PhoneLayoutHelp(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                 const PhoneLayout& layout)
    : PhoneStyleForm(session, className, PhoneFrame(layout.helpHeight)),
      HelpPage(family, IWRegion1, *this, IWLabelHeader)
{
    setTitle(QStringLiteral("Help"));
    LayOutHelpColumn(62);
}

PhoneLayoutAbout::PhoneLayoutAbout(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                   const PhoneLayout& layout)
    : PhoneStyleForm(session, className, PhoneFrame(layout.aboutHeight)),
      AboutPage(family, IWRegion1, IWLabelHeader, QStringLiteral("TIWIPhoneButton1"), layout.aboutMakerLine)
{
    setTitle(QStringLiteral("About"));
    LayOutAboutColumn(52);
}

// The height adds up from the menu's top: 64 for the menu, which is 60 high, then the footer and
// 20 to spare. settings_ is declared last because settingsControls() hands it fields of the
// SettingsFields base, which must exist by then.
PhoneLayoutSettings::PhoneLayoutSettings(webforms::Session& session, const QString& className,
                                         const FamilyPolicy& family, const PhoneLayout& layout)
    : PhoneStyleForm(session, className, PhoneFrame(kSettingsMenuTop + 64 + PhoneStyleForm::kFooterHeight + 20)),
      SettingsFields(IWRegion1, layout.keyPageLabel),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Interior")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2"), QString::fromUtf8("Etichetă")),
      TIWIPhoneMenu1(IWRegion1, QStringLiteral("TIWIPhoneMenu1")),
      family_(family),
      settings_(family, settingsControls(), layout.settings)
{
    setTitle(SettingsTitle());
    layOut();
    BindSwitches(settings_);
    TIWIPhoneMenu1.onItemClick([this](int index) { TIWIPhoneMenu1ItemClick(index); });
    // "1" is the index of Save among the menu items filled in IWAppFormCreate(); reordering that
    // menu means changing this value too.
    settings_.SaveOnEnter(TIWIPhoneMenu1, QStringLiteral("item"), QStringLiteral("1"));
}

void PhoneLayoutSettings::layOut()
{
    int y = kHeaderHeight + 10;
    IWLabel1.setBounds(40, y, 84, 18);
    IWLabel2.setBounds(132, y, 178, 18);
    FieldLabel(IWLabel1);
    FieldLabel(IWLabel2);
    y += 22;
    webforms::Label* pages[] = {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    for (int p = 0; p < 3; ++p) {
        // Centres the mark beside its six rows. They span 5 * 27 + 24 = 159, so their middle is
        // about 80 below y; a mark 24 high placed at 2 * 27 + 14 = 68 has its middle at 80.
        pages[p]->setBounds(6, y + 2 * 27 + 14, 28, 24);
        pages[p]->font().bold = true;
        pages[p]->font().sizePt = 14;
        pages[p]->setTextAlign(webforms::TextAlign::Center);
        for (int i = 0; i < 6; ++i) {
            // k numbers the keys 0 to 17 across the three pages, and a key owns two neighbouring
            // edits. For p = 1 and i = 2, k is 8 and its edits are 16 and 17, so IWEditTel must
            // hold at least 36.
            const size_t k = size_t(p * 6 + i);
            IWEditTel[2 * k]->setBounds(40, y, 84, 24);
            IWEditTel[2 * k + 1]->setBounds(132, y, 178, 24);
            y += 27;
        }
        // A page of keys thus takes 6 * 27 + 12 = 174, and the switch rows start 3 * 174 = 522
        // below the first key.
        y += 12;
    }

    y = LayOutSwitchRows(10, y, 300);

    TIWIPhoneMenu1.setHorizontal(true);
    // The constant decides while the switch rows end at 1226 or higher up; below that the menu
    // follows them at a distance of 10. The form's height is reckoned from the constant, so rows
    // that grow past 1226 call for a larger one.
    TIWIPhoneMenu1.setBounds(10, qMax(y + 10, kSettingsMenuTop), 300, 60);
}

void PhoneLayoutSettings::IWAppFormCreate()
{
    // Has to come before the session pointer below is dereferenced.
    if (!core::StartPageCreate(5))
        return;
    core::TIWUserSession& s = *core::UserSession();
    ShowSettingsCaptions(s, {&IWLabelHeader, IWLabel1, IWLabel2, switchCaptions(), IWLabel13});
    const std::array<QString, 3> texts = SettingsMenuTexts(s);
    static const char* const kIcons[] = {"icon_setup.png", "icon_save.png", "icon_close24.png"};
    // Without this, a second creation would append three more items to the first three.
    TIWIPhoneMenu1.clear();
    // Icon and text are paired by index, in the order Setup, Save, Close. MenuClick() receives the
    // same index, so the order is part of the contract with settings_.
    for (int i = 0; i < 3; ++i) {
        // The item is written as markup, so the path is escaped on its own before it goes into the
        // src attribute, while the tag around it stays as it is.
        const QString icon = webforms::htmlEscape(family_.pictures + QLatin1String(kIcons[i]));
        TIWIPhoneMenu1.addItem({QStringLiteral("<img src=\"") + icon + QStringLiteral("\" /><br>") +
                                    TextHtml(texts[size_t(i)]),
                                false, QString()});
    }
    TIWIPhoneMenu1.setSelectedIndex(1);
    Contained([this] { settings_.Parametri(); });
}

void PhoneLayoutSettings::IWAppFormRender()
{
    SetSlotTitle(*this, 1, SettingsTitle());
}

void PhoneLayoutSettings::TIWIPhoneMenu1ItemClick(int index)
{
    // Puts the selection back on Save whichever item was pressed. ShowSetup() is handed over as a
    // callback, so settings_ decides whether and when the derived page leaves for Setup.
    TIWIPhoneMenu1.setSelectedIndex(1);
    settings_.MenuClick(index, [this] { ShowSetup(); });
}

}  // namespace vandrel::pages
