#include "shared/logic/desktop_controller.h"
#include "shared/logic/line_display.h"
#include "shared/logic/logon_controller.h"
#include "shared/logic/page_texts.h"


#include <gtest/gtest.h>

using namespace vandrel::pages;

TEST(DesktopNumber, KeepsWhatTheDeskTelephoneDials)
{
    const std::pair<const char*, const char*> rows[] = {
        {"+4 1-2 p3", "004123"},      {"+1 (2)3", "00123"},   {"++40", "0040"},      {" +40", "40"},
        {"*21*0744#", "*21*0744#"},   {"555,12P9", "555,12P9"}, {"0721.555-12", "072155512"}, {"", ""},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(DesktopController::VerificaNumar(QString::fromLatin1(in)), QLatin1String(out)) << in;
}

TEST(LineDisplay, OtherPhonesAddTheirStateWithTheirPrefix)
{
    auto row = [](const char* state) {
        LineRow r;
        r.state = QLatin1String(state);
        r.callerId = QStringLiteral("111");
        r.calledId = QStringLiteral("222");
        r.connectedId = QStringLiteral("333");
        return std::optional<LineRow>(r);
    };
    const std::pair<const char*, const char*> rows[] = {
        {"RINGING", "SIP: RINGING 111"}, {"RINGBACK", "SIP: RINGBACK 222"}, {"CONNECTED", "SIP: CONNECTED 333"},
        {"HOLD", "SIP: HOLD"},           {"TRANSFER", "SIP: TRANSFER"},     {"CONFERENCE", "SIP: CONFERENCE"},
        {"BUSY", "SIP: BUSY"},           {"IDLE", ""},                      {"DIALING", ""},
    };
    for (const auto& [state, part] : rows)
        EXPECT_EQ(OtherPhonePart(QStringLiteral("SIP: "), row(state)), QLatin1String(part)) << state;
    EXPECT_TRUE(OtherPhonePart(QStringLiteral("CTI: "), std::nullopt).isEmpty());
}

TEST(LineDisplay, TheDialCaptionWhileRingingIsTheFamilysChoice)
{
    LineRow r;
    r.state = QStringLiteral("RINGING");
    r.callerId = QStringLiteral("0721");
    EXPECT_EQ(DescribeActiveLine(r, "Ion", "201", true).caption, DialCaption::HangUp);
    EXPECT_EQ(DescribeActiveLine(r, "Ion", "201", false).caption, DialCaption::Unchanged);
    const ActiveLine idle = DescribeActiveLine(std::nullopt, "Ion", "201", false);
    EXPECT_EQ(idle.line1, "Ion");
    EXPECT_EQ(idle.line2, "201");
    EXPECT_EQ(idle.caption, DialCaption::Dial);
}

TEST(LogonDevice, TheUserAgentNamesTheDevice)
{
    const std::pair<const char*, const char*> rows[] = {
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0) Safari/604.1", "iPhone"},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X) Safari/605", "Macintosh"},
        {"Mozilla/5.0 (iPod touch) Safari", "iPhone"},
        {"Mozilla/5.0 (X11; Linux) Chrome/120 Safari/537", "Chrome"},
        {"curl/8.0", "Browser"},
    };
    for (const auto& [ua, name] : rows)
        EXPECT_EQ(LogonController::DeviceNameFromUserAgent(QLatin1String(ua)), QLatin1String(name)) << ua;
}

TEST(PageTexts, SlotLineBreaksBecomeLineBreaksOfTheControl)
{
    EXPECT_EQ(TextHtml(QStringLiteral("a <b>\rc & \"d\"")), "a &lt;b&gt;<BR>c &amp; &quot;d&quot;");
}
