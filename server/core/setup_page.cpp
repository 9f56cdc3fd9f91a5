#include "setup_page.h"

#include "cookies.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/session.h"

#include <exception>

namespace vandrel::core {

namespace {

const QChar kCR(13);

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

    IWComboBox1.setItems(cookies::DeviceItems());
    IWComboBox2.setItems({QStringLiteral("Avansat"), QStringLiteral("Simplu")});
    IWComboBox2.setItemIndex(0);
    IWComboBox3.setItems({QStringLiteral("Normal"), QStringLiteral("SIP extension"), QStringLiteral("Mobile extension"),
                          QStringLiteral("SIP / Mobile extension")});
    IWComboBox3.setItemIndex(0);
    IWComboBox4.setItems({QStringLiteral("Normal"), QStringLiteral("SMS server")});
    IWComboBox4.setItemIndex(0);
    IWComboBox5.setItems({QString::fromUtf8("Româna"), QStringLiteral("English")});
    IWComboBox5.setItemIndex(0);
    IWComboBox6.setItems({QStringLiteral("P"), QStringLiteral(",")});
    IWComboBox6.setItemIndex(1);

    // Top to bottom: a caption above each list, the box, the two buttons.
    int y = 10;
    for (webforms::Control* c : std::initializer_list<webforms::Control*>{
             &IWLabel1, &IWComboBox1, &IWLabel2, &IWComboBox2, &IWLabel3, &IWComboBox3, &IWLabel4, &IWComboBox4,
             &IWLabel5, &IWComboBox5, &IWLabel6, &IWComboBox6, &IWCheckBox1}) {
        const bool label = dynamic_cast<webforms::Label*>(c) != nullptr;
        c->setBounds(10, y, 300, label ? 18 : 26);
        y += label ? 20 : 34;
    }
    IWButton1.setBounds(10, y + 10, 140, 36);
    IWButton2.setBounds(170, y + 10, 140, 36);

    IWButton1.onClick([this] { IWButton1Click(); });
    IWButton2.onClick([this] { IWButton2Click(); });
}

void TIWSetup::IWAppFormCreate()
{
    TIWUserSession* us = UserSession();
    if (!us || !us->a_App_Started) {
        session().terminateAndRedirect(QStringLiteral("/session_terminate.html"));
        return;
    }
    cookies::readPageCookies(*us, cookies::ReadCookie(session(), QLatin1String(cookies::kLanguage)),
                             cookies::ReadCookie(session(), QLatin1String(cookies::kDisplayASCII)));
    us->SchimbaLimba(us->a_Language, 0, us->a_Chartype);
    try {
        setTexts();
    } catch (const std::exception&) {
        // The controls not reached keep their design texts.
    }
    preselect();
}

void TIWSetup::setTexts()
{
    const TIWUserSession& s = *UserSession();
    IWLabel1.setCaption(slotOr(s, 1, "Device type"));
    IWLabel2.setCaption(slotOr(s, 2, "Display mode"));
    IWLabel3.setCaption(slotOr(s, 3, "GSM call"));
    IWLabel4.setCaption(slotOr(s, 4, "SMS sending"));
    IWLabel5.setCaption(slotOr(s, 5, "Language"));
    IWCheckBox1.setCaption(slotOr(s, 6, "ASCII characters"));
    if (!s.a_px[7].isEmpty())
        IWComboBox2.setItems({s.a_px[7], s.a_px[8]});
    else
        IWComboBox2.setItems({QStringLiteral("Advanced"), QStringLiteral("Simple")});
    if (!s.a_px[9].isEmpty())
        IWComboBox3.setItems({s.a_px[9], s.a_px[10], s.a_px[11], s.a_px[12]});
    else
        IWComboBox3.setItems({QStringLiteral("Normal"), QStringLiteral("SIP extension"),
                              QStringLiteral("Mobile extension"), QStringLiteral("SIP/Mobile extension")});
    if (!s.a_px[13].isEmpty())
        IWComboBox4.setItems({s.a_px[13], s.a_px[14]});
    IWButton1.setCaption(slotOr(s, 15, "Save"));
    IWLabel6.setCaption(slotOr(s, 19, "Pause dialing"));
    IWButton2.setCaption(slotOr(s, 20, "Close"));
    // The language list takes slot 18 as it is, even when it is empty.
    IWComboBox5.setItems(s.a_px[18].isEmpty() ? QStringList() : s.a_px[18].split(kCR));
    IWComboBox5.setItemIndex(s.a_Language);
}

void TIWSetup::preselect()
{
    auto apply = [this](webforms::ComboBox& box, const char* key, int count) {
        if (const auto index = cookies::readSetupIndex(cookies::ReadCookie(session(), QLatin1String(key)), count))
            box.setItemIndex(*index);
    };
    apply(IWComboBox1, cookies::kDevice, 14);
    apply(IWComboBox2, cookies::kDisplay, 2);
    apply(IWComboBox3, cookies::kCallGSM, 4);
    apply(IWComboBox4, cookies::kSendSMS, 2);
    apply(IWComboBox6, cookies::kPauseDial, 2);
    IWCheckBox1.setChecked(cookies::readDisplayASCII(cookies::ReadCookie(session(), QLatin1String(cookies::kDisplayASCII))));
}

void TIWSetup::IWButton1Click()
{
    cookies::SetupChoices c;
    c.device = IWComboBox1.itemIndex();
    c.display = IWComboBox2.itemIndex();
    c.callGsm = IWComboBox3.itemIndex();
    c.sendSms = IWComboBox4.itemIndex();
    c.ascii = IWCheckBox1.isChecked();
    c.language = IWComboBox5.itemIndex();
    c.pauseDial = IWComboBox6.itemIndex();
    cookies::WriteSetupChoices(session(), c);
    session().terminateAndRedirect(session().applicationUrl());
}

void TIWSetup::IWButton2Click()
{
    cookies::WriteSetupChoices(session(), cookies::SetupChoices::cleared());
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
