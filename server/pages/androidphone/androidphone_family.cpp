#include "androidphone_family.h"

#include "androidphone_pages.h"

#include "shared/logic/family_pages.h"

namespace vandrel::pages::androidphone {

namespace {

PhoneLayout layout()
{
    PhoneLayout l;
    l.logonHeight = 480;
    l.desktopHeight = 518;
    l.helpHeight = 469;
    l.aboutHeight = 495;
    l.aboutMakerLine = true;
    // The list and details views fill a page 1270 high, the call log's
    // round buttons from its top.
    l.regionHeight = 1270;
    l.callLogMenuFromTop = true;
    l.logonTitle = QStringLiteral("Smartphone logon");
    l.keyPageLabel = QStringLiteral("IWLabelDDS");
    // Mobility mode and simple monitoring start off.
    l.settings.designOptions[1] = false;
    l.settings.designOptions[4] = false;
    return l;
}

const PhoneLayout& Layout()
{
    static const PhoneLayout l = layout();
    return l;
}

constexpr auto show = &ShowPages<TIWAndroidPhoneLogon, TIWAndroidPhoneDesktop, TIWAndroidPhoneAgenda,
                                 TIWAndroidPhoneSearch, TIWAndroidPhoneSettings, TIWAndroidPhoneCallLog,
                                 TIWAndroidPhoneUsers, TIWAndroidPhoneHelp, TIWAndroidPhoneAbout>;

FamilyPolicy make()
{
    FamilyPolicy f;
    f.name = QStringLiteral("Android phone");
    f.pictures = QStringLiteral("/Files/Phone/");
    f.errorPicture = QStringLiteral("/Files/Phone/icon_error32.png");
    f.exitOffersStart = true;
    f.noticeCount = 7;
    f.hangUpCaptionWhileRinging = true;
    f.faceTime = false;
    f.callLogRepeatFollowsModes = true;
    f.callLogCtiIconsAlways = true;
    f.callLogFieldPopupFixedClose = true;
    f.callLogTitleFromSlot = true;
    f.show = show;
    return f;
}

}  // namespace

const FamilyPolicy& Family()
{
    static const FamilyPolicy family = make();
    return family;
}

TIWAndroidPhoneLogon::TIWAndroidPhoneLogon(webforms::Session& s)
    : PhoneLayoutLogon(s, QStringLiteral("TIWAndroidPhoneLogon"), Family(), Layout())
{
}
TIWAndroidPhoneDesktop::TIWAndroidPhoneDesktop(webforms::Session& s)
    : PhoneLayoutDesktop(s, QStringLiteral("TIWAndroidPhoneDesktop"), Family(), Layout())
{
}
TIWAndroidPhoneAgenda::TIWAndroidPhoneAgenda(webforms::Session& s)
    : PhoneLayoutAgenda(s, QStringLiteral("TIWAndroidPhoneAgenda"), Family(), Layout())
{
}
TIWAndroidPhoneSearch::TIWAndroidPhoneSearch(webforms::Session& s)
    : PhoneLayoutSearch(s, QStringLiteral("TIWAndroidPhoneSearch"), Family())
{
}
TIWAndroidPhoneCallLog::TIWAndroidPhoneCallLog(webforms::Session& s)
    : PhoneLayoutCallLog(s, QStringLiteral("TIWAndroidPhoneCallLog"), Family(), Layout())
{
}
TIWAndroidPhoneSettings::TIWAndroidPhoneSettings(webforms::Session& s)
    : PhoneLayoutSettings(s, QStringLiteral("TIWAndroidPhoneSettings"), Family(), Layout())
{
}
void TIWAndroidPhoneSettings::ShowSetup()
{
    show<TIWAndroidPhoneSetup>();
}
TIWAndroidPhoneSetup::TIWAndroidPhoneSetup(webforms::Session& s)
    : PhoneLayoutSetup(s, QStringLiteral("TIWAndroidPhoneSetup"), Family())
{
}
TIWAndroidPhoneUsers::TIWAndroidPhoneUsers(webforms::Session& s)
    : PhoneLayoutUsers(s, QStringLiteral("TIWAndroidPhoneUsers"), Family(), Layout())
{
}
TIWAndroidPhoneHelp::TIWAndroidPhoneHelp(webforms::Session& s)
    : PhoneLayoutHelp(s, QStringLiteral("TIWAndroidPhoneHelp"), Family(), Layout())
{
}
TIWAndroidPhoneAbout::TIWAndroidPhoneAbout(webforms::Session& s)
    : PhoneLayoutAbout(s, QStringLiteral("TIWAndroidPhoneAbout"), Family(), Layout())
{
}

}  // namespace vandrel::pages::androidphone
