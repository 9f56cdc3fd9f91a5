/*
 * Shows the setup page and keeps its choices in cookies, not in the database. The constructor
 * fills the lists with design texts; IWAppFormCreate then loads the session's language, replaces
 * the texts and selects what the cookies hold. The free functions work on a SetupControls, a set
 * of references to a page's controls, with the pause list optional. Both buttons write cookies and
 * end the session, so that the next one starts with the new values.
 */
#include "setup_page.h"

#include "cookies.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/session.h"

#include <exception>

namespace vandrel::core {

namespace {

// Separates the language names inside text slot 18.
const QChar kCR(13);

// k must be a valid index of a_px, as it is not checked. An empty slot means that the loaded
// language has no text for it.
QString slotOr(const TIWUserSession& s, int k, const char* fallback)
{
    return s.a_px[size_t(k)].isEmpty() ? QString::fromUtf8(fallback) : s.a_px[size_t(k)];
}

}  // namespace

TIWSetup::TIWSetup(webforms::Session& session)
    : Form(session, QStringLiteral("TIWSetup")),
      TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1")),
      IWRegion1(*this, QStringLiteral("IWRegion1")),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Tip dispozitiv")),
      IWComboBox1(IWRegion1, QStringLiteral("IWComboBox1")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2"), QStringLiteral("Tip afisare")),
      IWComboBox2(IWRegion1, QStringLiteral("IWComboBox2")),
      IWLabel3(IWRegion1, QStringLiteral("IWLabel3"), QStringLiteral("Apel GSM")),
      IWComboBox3(IWRegion1, QStringLiteral("IWComboBox3")),
      IWLabel4(IWRegion1, QStringLiteral("IWLabel4"), QStringLiteral("Trimte SMS")),
      IWComboBox4(IWRegion1, QStringLiteral("IWComboBox4")),
      IWLabel5(IWRegion1, QStringLiteral("IWLabel5"), QString::fromUtf8("Limbă afișare")),
      IWComboBox5(IWRegion1, QStringLiteral("IWComboBox5")),
      IWLabel6(IWRegion1, QStringLiteral("IWLabel6"), QStringLiteral("Pauza formare")),
      IWComboBox6(IWRegion1, QStringLiteral("IWComboBox6")),
      IWCheckBox1(IWRegion1, QStringLiteral("IWCheckBox1"), QStringLiteral("Caractere ASCII")),
      IWButton1(IWRegion1, QStringLiteral("IWButton1"), QString::fromUtf8("Salvează")),
      IWButton2(IWRegion1, QStringLiteral("IWButton2"), QString::fromUtf8("Șterge"))
{
    setTitle(QStringLiteral("Setup"));
    setWidth(360);
    setHeight(494);
    setBackground(webforms::Color::rgb(0xC5CCD4));
    IWRegion1.setBounds(20, 10, 320, 474);

    SetupControls c = controls();
    FillSetupLists(c);

    // Top to bottom: a caption above each list, the box, the two buttons.
    int y = 10;
    // Each caption and list pair takes 20 + 34 = 54, so the six pairs move y from 10 to 334, where
    // the check box goes. The buttons follow at 378 and end at 414, within the region's height of
    // 474.
    for (webforms::Control* c : std::initializer_list<webforms::Control*>{
             &IWLabel1, &IWComboBox1, &IWLabel2, &IWComboBox2, &IWLabel3, &IWComboBox3, &IWLabel4, &IWComboBox4,
             &IWLabel5, &IWComboBox5, &IWLabel6, &IWComboBox6, &IWCheckBox1}) {
        const bool label = dynamic_cast<webforms::Label*>(c) != nullptr;
        c->setBounds(10, y, 300, label ? 18 : 26);
        y += label ? 20 : 34;
    }
    IWButton1.setBounds(10, y + 10, 140, 36);
    // The right button ends at 170 + 140 = 310, the same right edge as the controls above it.
    IWButton2.setBounds(170, y + 10, 140, 36);

    IWButton1.onClick([this] { IWButton1Click(); });
    IWButton2.onClick([this] { IWButton2Click(); });
}

void TIWSetup::IWAppFormCreate()
{
    TIWUserSession* us = UserSession();
    // Without user data there is no language to load, and a session begun before the start-up
    // finished stays unusable, so both end here before any control is touched.
    if (!us || !us->a_App_Started) {
        session().terminateAndRedirect(QStringLiteral("/session_terminate.html"));
        return;
    }
    cookies::readPageCookies(*us, cookies::ReadCookie(session(), QLatin1String(cookies::kLanguage)),
                             cookies::ReadCookie(session(), QLatin1String(cookies::kDisplayASCII)));
    // Group 0 holds this page's texts. The call replaces the contents that slotOr reads, so it has
    // to come before SetSetupTexts.
    us->SchimbaLimba(us->a_Language, 0, us->a_Chartype);
    SetupControls c = controls();
    try {
        SetSetupTexts(*us, c);
        IWButton1.setCaption(slotOr(*us, 15, "Save"));
        // SetupControls users share SetSetupTexts, which leaves the pause caption alone, so the
        // page sets it here along with its buttons.
        IWLabel6.setCaption(slotOr(*us, 19, "Pause dialing"));
        IWButton2.setCaption(slotOr(*us, 20, "Close"));
    } catch (const std::exception&) {
        // The controls not reached keep their design texts.
    }
    // Comes last, and also after a failure above, so that the cookies' choices replace the default
    // selections.
    PreselectSetup(session(), c);
}

// The last two members are pointers, because a page may have no pause list; the functions below
// then skip it.
SetupControls TIWSetup::controls()
{
    return SetupControls{IWLabel1, IWComboBox1, IWLabel2, IWComboBox2, IWLabel3,    IWComboBox3, IWLabel4,
                         IWComboBox4, IWLabel5, IWComboBox5, IWCheckBox1, &IWLabel6, &IWComboBox6};
}

// The order of entries is part of the cookie format, since the position is what gets stored.
// Display 1 must stay the simple mode: RouteByDevice picks the simple path for "1". The device
// list gets no default selection here.
void FillSetupLists(SetupControls& c)
{
    c.device.setItems(cookies::DeviceItems());
    c.display.setItems({QStringLiteral("Avansat"), QStringLiteral("Simplu")});
    c.display.setItemIndex(0);
    c.callGsm.setItems({QStringLiteral("Normal"), QStringLiteral("SIP extension"), QStringLiteral("Mobile extension"),
                        QStringLiteral("SIP / Mobile extension")});
    c.callGsm.setItemIndex(0);
    c.sendSms.setItems({QStringLiteral("Normal"), QStringLiteral("SMS server")});
    c.sendSms.setItemIndex(0);
    c.language.setItems({QString::fromUtf8("Româna"), QStringLiteral("English")});
    c.language.setItemIndex(0);
    if (c.pause) {
        c.pause->setItems({QStringLiteral("P"), QStringLiteral(",")});
        c.pause->setItemIndex(1);
    }
}

// The first slot of a group decides for the whole group: with slot 7 filled, slot 8 is taken even
// if it is empty. Translated lists must keep the number and order of the entries, because the
// cookies store positions.
void SetSetupTexts(const TIWUserSession& s, SetupControls& c)
{
    c.deviceLabel.setCaption(slotOr(s, 1, "Device type"));
    c.displayLabel.setCaption(slotOr(s, 2, "Display mode"));
    c.callGsmLabel.setCaption(slotOr(s, 3, "GSM call"));
    c.sendSmsLabel.setCaption(slotOr(s, 4, "SMS sending"));
    c.languageLabel.setCaption(slotOr(s, 5, "Language"));
    c.ascii.setCaption(slotOr(s, 6, "ASCII characters"));
    if (!s.a_px[7].isEmpty())
        c.display.setItems({s.a_px[7], s.a_px[8]});
    else
        c.display.setItems({QStringLiteral("Advanced"), QStringLiteral("Simple")});
    if (!s.a_px[9].isEmpty())
        c.callGsm.setItems({s.a_px[9], s.a_px[10], s.a_px[11], s.a_px[12]});
    else
        c.callGsm.setItems({QStringLiteral("Normal"), QStringLiteral("SIP extension"),
                            QStringLiteral("Mobile extension"), QStringLiteral("SIP/Mobile extension")});
    // With slot 13 empty, the entries from FillSetupLists remain, so no fallback is needed.
    if (!s.a_px[13].isEmpty())
        c.sendSms.setItems({s.a_px[13], s.a_px[14]});
    // The language list takes slot 18 as it is, even when it is empty.
    c.language.setItems(s.a_px[18].isEmpty() ? QStringList() : s.a_px[18].split(kCR));
    // The selection follows the session's language, which was read from its cookie earlier;
    // PreselectSetup therefore has no line for it.
    c.language.setItemIndex(s.a_Language);
}

void PreselectSetup(const webforms::Session& session, SetupControls& c)
{
    auto apply = [&session](webforms::ComboBox& box, const char* key, int count) {
        // When readSetupIndex gives no index, the list keeps the selection it has.
        if (const auto index = cookies::readSetupIndex(cookies::ReadCookie(session, QLatin1String(key)), count))
            box.setItemIndex(*index);
    };
    // Each count must equal the length of its list, and 14 also matches the rows of RouteByDevice.
    apply(c.device, cookies::kDevice, 14);
    apply(c.display, cookies::kDisplay, 2);
    apply(c.callGsm, cookies::kCallGSM, 4);
    apply(c.sendSms, cookies::kSendSMS, 2);
    if (c.pause)
        apply(*c.pause, cookies::kPauseDial, 2);
    c.ascii.setChecked(cookies::readDisplayASCII(cookies::ReadCookie(session, QLatin1String(cookies::kDisplayASCII))));
}

cookies::SetupChoices SetupChoicesOf(const SetupControls& c)
{
    cookies::SetupChoices out;
    out.device = c.device.itemIndex();
    out.display = c.display.itemIndex();
    out.callGsm = c.callGsm.itemIndex();
    out.sendSms = c.sendSms.itemIndex();
    out.ascii = c.ascii.isChecked();
    out.language = c.language.itemIndex();
    // Without a pause list, pauseDial keeps the initial value of SetupChoices.
    if (c.pause)
        out.pauseDial = c.pause->itemIndex();
    return out;
}

void TIWSetup::IWButton1Click()
{
    // The cookies are written while the session still exists; ending it first would leave nothing
    // to write them through.
    cookies::WriteSetupChoices(session(), SetupChoicesOf(controls()));
    session().terminateAndRedirect(session().applicationUrl());
}

void TIWSetup::IWButton2Click()
{
    cookies::WriteSetupChoices(session(), cookies::SetupChoices::cleared());
    // Goes to the bare host rather than the application URL, so the browser asks for "/" and is
    // routed afresh without the old choices.
    session().terminateAndRedirect(GetURLBaseFull(session().applicationUrl()));
}

QString TIWSetup::GetURLBaseFull(const QString& url)
{
    QString result;
    QString rest = url;
    const qsizetype slashes = rest.indexOf(QLatin1String("//"));
    if (slashes >= 0) {
        result += rest.left(slashes + 2);
        rest = rest.mid(slashes + 2);
    }
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    // Only a colon before the first "/" introduces a port. Without this test the path's colon in
    // "host/a:b" would pull "host/a:" into the result.
    if (colon >= 0 && (slash < 0 || colon < slash)) {
        result += rest.left(colon + 1);
        rest = rest.mid(colon + 1);
    }
    // A URL without a port still keeps its host: the base is the whole
    // "scheme://host", not the scheme alone.
    const qsizetype end = rest.indexOf(QLatin1Char('/'));
    result += end < 0 ? rest : rest.left(end);
    return result;
}

}  // namespace vandrel::core
