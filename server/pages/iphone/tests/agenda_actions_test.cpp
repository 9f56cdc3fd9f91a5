#include "actions_fixture.h"

#include "core_test_support.h"
#include "iphone/iphone_agenda.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneAgenda;

namespace {

// A test SMS gateway on loopback: the lines it received.
class Gateway : public QObject {
public:
    bool listen()
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += QString::fromUtf8(s->readAll()); });
        });
        return server_.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return server_.serverPort(); }
    QStringList lines() const
    {
        QStringList l = received.split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    QString received;

private:
    QTcpServer server_;
};

// The agenda of the common phonebook with one contact, shown in the fields.
class AgendaActions : public ActionsTest {
protected:
    TIWiPhoneAgenda& open()
    {
        addTheUser();
        key = addContact(kCommonAgenda,
                         {{0, "Ana Pop"}, {1, "Acme"}, {5, "0211 234-12"}, {6, "+40 722 111"}, {18, "ana.pop"}});
        browser.click(logOn().TIWAdvImage3);
        TIWiPhoneAgenda& page = browser.form<TIWiPhoneAgenda>();
        int item = -1;
        for (int i = 0; i < page.TIWIPhoneList1.count(); ++i)
            if (!page.TIWIPhoneList1.items()[size_t(i)].section)
                item = i;
        EXPECT_GE(item, 0);
        browser.clickItem(page.TIWIPhoneList1, item);
        EXPECT_EQ(page.fields.edit(0).text(), "Ana Pop");
        core::TIWUserSession& s = session();
        s.a_UserSMS = QStringLiteral("smsuser");
        s.a_PasswordSMS = QStringLiteral("smspass");
        return page;
    }
    QString key;
};

}  // namespace

TEST_F(AgendaActions, AnSmsLeavesThroughTheGatewayOnLoopback)
{
    Gateway gateway;
    ASSERT_TRUE(gateway.listen());
    data.SMSServerPort = QString::number(gateway.port());
    data.TMCheck.start(1);

    TIWiPhoneAgenda& page = open();
    session().a_Action_SMS = 1;
    browser.click(page.actions().image(IconKind::Sms, 1));
    wf::MessageDialog& d = page.actions().TIWAdvMessageDialog3;
    ASSERT_TRUE(d.isShown());
    EXPECT_TRUE(d.notesHtml().contains("<B>0040722111<BR>Ana Pop</B>"));
    browser.dialogInput(d, QString::fromUtf8("Bună, Ana\nvin la 5"));
    browser.clickButton(d, 100);
    ASSERT_TRUE(vandrel::test::waitFor([&] { return gateway.lines().size() == 1; }));
    EXPECT_EQ(gateway.lines(), QStringList{"0040722111,smsuser,smspass,Buna, Ana vin la 5"});

    const HistoryEntry e = newest(kHistorySms);
    EXPECT_EQ(e.number, "0040722111");
    EXPECT_EQ(e.key, key);
    EXPECT_EQ(e.name, "Ana Pop");
    EXPECT_EQ(e.company, "Acme");
    EXPECT_EQ(e.phonebook, "3");
}

TEST_F(AgendaActions, ADialReachesTheExchangeFromTheActivePhone)
{
    TIWiPhoneAgenda& page = open();
    browser.click(page.actions().image(IconKind::CtiPhone, 1));
    wf::MessageDialog& d = page.actions().deskDial;
    ASSERT_TRUE(d.isShown());
    EXPECT_EQ(d.name(), "TIWAdvMessageDialog1");
    EXPECT_EQ(d.verificationText(), "Dial extension");
    EXPECT_TRUE(d.isVerificationChecked());
    browser.dialogCheck(d, false);
    browser.clickButton(d, 100);
    EXPECT_EQ(calls(), QStringList{"201>0211234"});
    const HistoryEntry e = newest(kHistoryCti);
    EXPECT_EQ(e.number, "0211234-12");
    EXPECT_EQ(e.key, key);
    EXPECT_EQ(e.phonebook, "3");

    // The extension part, from the MobilePhone as the active phone.
    session().a_ActivCTI = QStringLiteral("203");
    for (const auto& c : exchange->calls())
        exchange->hangUp(c.id);
    browser.click(page.actions().label(IconKind::CtiPhone, 1));
    EXPECT_TRUE(d.notesHtml().startsWith("<img src=\"/Files/Phone/icon_phone.png\" /> MobilePhone<BR>"));
    browser.clickButton(d, 100);
    EXPECT_EQ(calls(), QStringList{"203>12"});
}

TEST_F(AgendaActions, EditingHidesTheIconsAndTheFieldsOpenNoPopups)
{
    TIWiPhoneAgenda& page = open();
    EXPECT_TRUE(page.actions().image(IconKind::Phone, 1).isVisible());
    EXPECT_EQ(page.fields.edit(5).width(), 150);
    EXPECT_EQ(page.fields.edit(0).width(), 250);
    browser.click(page.fields.edit(5));
    EXPECT_TRUE(page.actions().popups()->TIWIPhonePopup1.isVisible());

    browser.click(page.TIWIPhoneButton1);  // back to the list
    browser.click(page.TIWIButtonMenu[5]);   // edit the contact shown
    EXPECT_FALSE(page.actions().image(IconKind::Phone, 1).isVisible());
    EXPECT_FALSE(page.actions().label(IconKind::Skype, 1).isVisible());
    EXPECT_EQ(page.actions().image(IconKind::Phone, 1).picture(), "");
    EXPECT_EQ(page.fields.edit(5).width(), 250);
    EXPECT_FALSE(page.actions().popups()->TIWIPhonePopup1.isVisible());
    page.IWRegionRight.setVisible(true);
    browser.click(page.fields.edit(5));
    browser.click(page.fields.edit(0));
    EXPECT_FALSE(page.actions().popups()->TIWIPhonePopup1.isVisible());
    EXPECT_FALSE(page.actions().popups()->TIWIPhonePopup2.isVisible());
}
