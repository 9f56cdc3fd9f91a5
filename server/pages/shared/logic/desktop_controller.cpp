#include "desktop_controller.h"

#include "data_connection.h"
#include "server_controller.h"
#include "shared/logic/contained.h"
#include "shared/logic/notices.h"
#include "shared/logic/page_texts.h"
#include "tapi_line.h"
#include "user_session.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/popup_dialog.h"
#include "webforms/session.h"

namespace vandrel::pages {

using core::TIWUserSession;

namespace {

// Slots of the desktop's text group that the handlers read after the create.
constexpr int kHungUp = 13;
constexpr int kContact = 21;
constexpr int kDial = 22;
constexpr int kPhoneNumber = 23;
constexpr int kRestriction = 24;
constexpr int kClose = 25;

const char* const kNoticeNames[] = {"Personal Agenda", "Internal Agenda", "Common Agenda", "Advanced filter",
                                    "Options",         "History commands", "Users"};

int clampedPage(int n)
{
    return n >= 1 && n <= 3 ? n : 1;
}

}  // namespace

DesktopController::DesktopController(const FamilyPolicy& family, DesktopControls controls)
    : family_(family), c_(controls)
{
    lookup_ = [](const QString& number, const QString& ownerCnp) {
        return core::DataConnection ? core::DataConnection->CautaNume(number, ownerCnp) : QString();
    };
}

TIWUserSession* DesktopController::session() const
{
    return core::UserSession();
}

bool DesktopController::ctiDialling(const TIWUserSession& s) const
{
    // Unlike the contact actions, the desktop's dial and keys do not look at
    // the restriction: a restricted user with CTI mode and the dial right
    // dials and hangs up through the desk telephone like any other (only
    // the Android tablet's dial picture refuses him, restrictionGuardsDesktop).
    return s.a_ModCTI && s.a_DialCTI;
}

bool DesktopController::timerWanted(const TIWUserSession& s) const
{
    return s.a_ModCTI && s.a_ActualizareDateActiva && s.a_TimpActualizare >= 1;
}

QString DesktopController::phoneName(const TIWUserSession& s, int phone) const
{
    return s.a_px[size_t(9 + clampedPage(phone))];
}

void DesktopController::Create()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    FillSlot(*s, 10, family_.deskPhoneName);
    FillSlot(*s, 11, family_.softPhoneName);
    FillSlot(*s, 12, family_.mobilePhoneName);
    FillSlot(*s, kHungUp, QStringLiteral("Hung up"));
    for (int n = 1; n <= 7; ++n) {
        FillSlot(*s, 13 + n,
                 QStringLiteral("You don't have rights to access \"%1\"").arg(QLatin1String(kNoticeNames[n - 1])));
    }
    FillSlot(*s, kContact, QStringLiteral("Please conntact the system administrator!"));
    FillSlot(*s, kDial, QStringLiteral("Dial"));
    FillSlot(*s, kPhoneNumber, QStringLiteral("Phone number"));
    FillSlot(*s, kRestriction, QStringLiteral("Restriction"));
    FillSlot(*s, kClose, QStringLiteral("Close"));

    if (c_.dialDialog) {
        c_.dialDialog->setCaption(s->a_px[kDial]);
        c_.dialDialog->setButtons({s->a_px[kDial], s->a_px[kClose]});
        c_.dialDialog->setInput(webforms::MessageDialog::Input::Text);
    }
    if (c_.noticeDialog) {
        c_.noticeDialog->setCaption(s->a_px[kRestriction]);
        c_.noticeDialog->setButtons({s->a_px[kClose]});
    }
    s->a_TipMesaj = 0;
    s->a_TipForm = 1;

    // A day between refreshes is as good as none; the bound keeps the
    // milliseconds within range whatever the option says.
    if (timerWanted(*s))
        c_.timer.setInterval(qMin(s->a_TimpActualizare, 86400) * 1000);
    c_.timer.setEnabled(timerWanted(*s));

    ChooseDssPage(clampedPage(s->a_ActivDSS));
    ChoosePhone(clampedPage(s->a_ActivPhone));
    const int first = (clampedPage(s->a_ActivDSS) - 1) * 6;
    for (int j = 0; j < 6; ++j)
        c_.lamps[size_t(j)]->setColor(StareBLF(first + j + 1));
}

void DesktopController::Render()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // Every page shows the lines as they are: a page without script, whose
    // timer never runs, is refreshed by a reload.
    if (followsLines(*s)) {
        RefreshLines();
        RefreshBlf();
    }
    RightsNotices notices;
    notices.count = family_.noticeCount;
    notices.text = [s](int n) { return s->a_px[size_t(13 + n)]; };
    notices.contactLine = s->a_px[kContact];
    notices.separator = QStringLiteral("<BR><BR>");
    notices.picture = family_.errorPicture;
    ShowPendingNotice(*s, c_.noticeDialog, notices);
}

void DesktopController::OpenPhonebook(int tipAgenda)
{
    TIWUserSession* s = session();
    if (!s || tipAgenda < 1 || tipAgenda > 3)
        return;
    const bool right = tipAgenda == 1 ? s->a_AccessPersonal : tipAgenda == 2 ? s->a_AccessIntern : s->a_AccessComun;
    if (!right) {
        s->a_TipMesaj = tipAgenda;
        return;
    }
    s->a_TipAgenda = tipAgenda;
    s->a_TipOperatie = 0;
    s->a_DirRec = 0;
    for (QString* filter : {&s->a_FiltruNume, &s->a_FiltruCompanie, &s->a_FiltruDepartament, &s->a_FiltruTelefon,
                            &s->a_FiltruTelFix, &s->a_FiltruTelMobil, &s->a_filtruFax, &s->a_FiltruMail,
                            &s->a_FiltruNota})
        filter->clear();
    s->a_FultruAsc = true;
    s->a_FultruAscComp = true;
    s->a_FiltruPrivat = true;
    s->a_FiltruExtins = false;
    ShowPage(family_, PageKind::Agenda);
}

void DesktopController::OpenSearch()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    const bool anyPhonebook = s->a_AccessPersonal || s->a_AccessIntern || s->a_AccessComun;
    if (anyPhonebook || (family_.restrictionGuardsDesktop && !s->a_UserRestrictionat))
        ShowPage(family_, PageKind::Search);
    else
        s->a_TipMesaj = 4;
}

void DesktopController::Open(PageKind kind)
{
    TIWUserSession* s = session();
    if (s && family_.restrictionGuardsDesktop && s->a_UserRestrictionat) {
        const int notice = kind == PageKind::Settings ? 5 : kind == PageKind::CallLog ? 6 : kind == PageKind::Users ? 7 : 0;
        if (notice != 0) {
            s->a_TipMesaj = notice;
            return;
        }
    }
    ShowPage(family_, kind);
}

void DesktopController::Exit()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    s->a_User.clear();
    s->a_UserName.clear();
    s->a_UserRight.clear();
    s->a_UserCNP.clear();
    s->a_Auth = false;
    ShowPage(family_, PageKind::Logon);
}

void DesktopController::ChooseDssPage(int page)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    page = clampedPage(page);
    SetCaption(c_.dssPage, QString::number(page));
    s->a_ActivDSS = page;
    RefreshLines();
    for (int j = 0; j < 6; ++j) {
        const int ix = (page - 1) * 6 + j + 1;
        c_.lamps[size_t(j)]->setColor(StareBLF(ix));
        SetCaption(*c_.keyNames[size_t(j)], s->a_nume_blf[size_t(ix)]);
    }
    highlight(c_.dssSelectors, page);
}

void DesktopController::ChoosePhone(int phone)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    phone = clampedPage(phone);
    if (!s->a_ModCTI) {
        SetCaption(c_.phone, QString());
        return;
    }
    SetCaption(c_.phone, phoneName(*s, phone));
    s->a_ActivPhone = phone;
    s->a_ActivCTI = phone == 1 ? s->a_ExtCTI1 : phone == 2 ? s->a_ExtCTI2 : s->a_ExtCTI3;
    RefreshLines();
    RefreshBlf();
    highlight(c_.phoneSelectors, phone);
}

void DesktopController::highlight(const std::array<webforms::Control*, 3>& selectors, int chosen)
{
    const auto whiteSmoke = webforms::Color::rgb(0xF5F5F5);
    for (int i = 0; i < 3; ++i) {
        webforms::Control& c = *selectors[size_t(i)];
        const bool on = i + 1 == chosen;
        c.setColor(on ? webforms::Color::highlight() : whiteSmoke);
        c.font().color = on ? whiteSmoke : webforms::Color::rgb(0x000000);
    }
}

void DesktopController::RefreshLines()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    if (!s->a_ModCTI || !s->a_ActualizareDateActiva) {
        SetCaptionIfChanged(c_.line1, s->a_UserName);
        SetCaptionIfChanged(c_.line2, s->a_ActivCTI);
        return;
    }
    const ActiveLine a = DescribeActiveLine(ReadLineRow(s->a_ActivCTI), s->a_UserName, s->a_ActivCTI,
                                            family_.hangUpCaptionWhileRinging);
    QString line2 = a.line2;
    if (a.hasPeer) {
        // The phonebook is asked once for each new number, not on every tick.
        if (a.peerNumber != s->a_ClipActivCTI) {
            s->a_ClipActivCTI = a.peerNumber;
            // The active line is one of the user's own extensions: his own
            // personal contacts may name its peer, nobody else's.
            s->a_NameActivCTI = lookup_ ? lookup_(a.peerNumber, s->a_UserCNP) : QString();
            line2 = s->a_NameActivCTI;
        }
        if (line2.isEmpty())
            line2 = s->a_NameActivCTI.isEmpty() ? a.peerName : s->a_NameActivCTI;
    }
    if (a.caption == DialCaption::HangUp)
        SetCaptionIfChanged(c_.dialCaption, s->a_px[kHungUp]);
    else if (a.caption == DialCaption::Dial)
        SetCaptionIfChanged(c_.dialCaption, s->a_px[kDial]);
    SetCaptionIfChanged(c_.line1, a.line1);
    SetCaptionIfChanged(c_.line2, line2);

    QStringList parts;
    const std::pair<const QString*, const char*> others[] = {
        {&s->a_ExtCTI1, "CTI: "}, {&s->a_ExtCTI2, "SIP: "}, {&s->a_ExtCTI3, "GSM: "}};
    for (const auto& [extension, prefix] : others) {
        if (*extension == s->a_ActivCTI)
            continue;
        const QString part = OtherPhonePart(QLatin1String(prefix), ReadLineRow(*extension));
        if (!part.isEmpty())
            parts << part;
    }
    const QString joined = parts.join(QStringLiteral(", "));
    if (c_.otherPhones)
        SetCaptionIfChanged(*c_.otherPhones, joined);
    else
        SetCaptionIfChanged(c_.phone, parts.isEmpty() ? phoneName(*s, s->a_ActivPhone) : joined);
}

webforms::Color DesktopController::StareBLF(int ix)
{
    TIWUserSession* s = session();
    const webforms::Color green = LampColour(Lamp::Green);
    if (!s || ix < 1 || ix > 18 || !s->a_ModCTI || !s->a_ActualizareDateActiva || !s->a_Monitor)
        return green;
    const std::optional<LineRow> row = ReadLineRow(s->a_blf[size_t(ix)]);
    if (!row)
        return green;
    s->a_blfstatus[size_t(ix)] = row->callType;
    return LampColour(LampFor(row->callType, row->calledId, s->a_MonitorSimplu));
}

void DesktopController::RefreshBlf()
{
    TIWUserSession* s = session();
    if (!s || !s->a_Monitor)
        return;
    const int first = (clampedPage(s->a_ActivDSS) - 1) * 6;
    for (int j = 0; j < 6; ++j) {
        const int ix = first + j + 1;
        const QString& extension = s->a_blf[size_t(ix)];
        if (extension.isEmpty())
            continue;
        const std::optional<LineRow> row = ReadLineRow(extension);
        if (!row || row->callType == s->a_blfstatus[size_t(ix)])
            continue;
        s->a_blfstatus[size_t(ix)] = row->callType;
        c_.lamps[size_t(j)]->setColor(LampColour(LampFor(row->callType, row->calledId, s->a_MonitorSimplu)));
    }
}

void DesktopController::DialOrHangUp()
{
    TIWUserSession* s = session();
    if (!s || (family_.restrictionGuardsDesktop && s->a_UserRestrictionat))
        return;
    if (core::TapiLine && core::TapiLine->VerificaLinia(s->a_ActivCTI) > 0) {
        core::TapiLine->Inchide(s->a_ActivCTI);
        showReported(*s);
        return;
    }
    if (!c_.dialDialog) {
        Dial(c_.numberBox ? c_.numberBox->text() : QString());
        return;
    }
    c_.timer.setEnabled(false);
    static const char* const kPictures[] = {"icon_CTI_phone.png", "icon_SIP_phone.png", "icon_phone.png"};
    const QString picture = family_.pictures + QLatin1String(kPictures[clampedPage(s->a_ActivPhone) - 1]);
    c_.dialDialog->setNotesHtml(QStringLiteral("<img src=\"") + webforms::htmlEscape(picture) +
                                QStringLiteral("\" CTI/><BR>") + TextHtml(s->a_px[kPhoneNumber]));
    c_.dialDialog->setInputText(QString());
    c_.dialDialog->show();
}

void DesktopController::DialDialogButton(const webforms::DialogButtonClick& click)
{
    TIWUserSession* s = session();
    if (!s || !c_.dialDialog)
        return;
    c_.dialDialog->hide();
    if (click.buttonIndex == 100)
        Dial(click.inputString);
    // The display runs again under the condition it was started on.
    c_.timer.setEnabled(timerWanted(*s));
}

void DesktopController::Dial(const QString& typed)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    if (ctiDialling(*s)) {
        SetCaption(c_.line1, family_.dialCaption + typed);
        if (core::TapiLine) {
            core::TapiLine->Apelare(s->a_ActivCTI, VerificaNumar(typed));
            showReported(*s);
        }
    } else if (s->a_DialGSM) {
        if (webforms::Session* ws = webforms::Session::current())
            ws->addLocation(QStringLiteral("tel:") + typed);
    }
}

bool DesktopController::followsLines(const TIWUserSession& s)
{
    return s.a_ModCTI && s.a_ActualizareDateActiva;
}

void DesktopController::showReported(TIWUserSession& s)
{
    if (!followsLines(s) || !core::TapiLine)
        return;
    core::TapiLine->AwaitReports();
    RefreshLines();
    RefreshBlf();
}

void DesktopController::NoticeButton()
{
    if (c_.noticeDialog)
        c_.noticeDialog->hide();
}

void DesktopController::KeyClick(int key)
{
    TIWUserSession* s = session();
    if (!s || key < 1 || key > 6)
        return;
    const QString shown = CaptionOf(c_.dssPage);
    const int page = shown == QLatin1String("2") ? 2 : shown == QLatin1String("3") ? 3 : 1;
    const QString extension = s->a_blf[size_t((page - 1) * 6 + key)];
    if (extension.isEmpty())
        return;
    if (ctiDialling(*s)) {
        if (core::TapiLine) {
            core::TapiLine->Apelare(s->a_ActivCTI, VerificaNumar(extension));
            showReported(*s);
        }
    } else if (s->a_DialGSM) {
        if (webforms::Session* ws = webforms::Session::current())
            ws->addLocation(QStringLiteral("tel:") + extension);
    }
}

void DesktopController::TimerTick()
{
    if (c_.dialDialog && c_.dialDialog->isShown())
        c_.timer.setEnabled(false);
    RefreshLines();
    RefreshBlf();
}

QString DesktopController::VerificaNumar(const QString& st)
{
    QString out;
    out.reserve(st.size() + 1);
    for (qsizetype i = 0; i < st.size(); ++i) {
        const QChar ch = st[i];
        if (ch == QLatin1Char('+')) {
            if (i == 0)
                out += QLatin1String("00");
        } else if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('#') ||
                   ch == QLatin1Char('*') || ch == QLatin1Char(',') || ch == QLatin1Char('P')) {
            out += ch;
        }
    }
    return out;
}

void BindDisplayClicks(DesktopController& desktop, const std::array<SelectorPair, 3>& dssPages,
                       const std::array<SelectorPair, 3>& phones, const std::array<webforms::Control*, 12>& keys)
{
    DesktopController* d = &desktop;
    for (int i = 0; i < 3; ++i) {
        for (webforms::Control* c : {dssPages[size_t(i)].first, dssPages[size_t(i)].second})
            c->onAsyncClick([d, i] { Contained([&] { d->ChooseDssPage(i + 1); }); });
        for (webforms::Control* c : {phones[size_t(i)].first, phones[size_t(i)].second})
            c->onAsyncClick([d, i] { Contained([&] { d->ChoosePhone(i + 1); }); });
    }
    for (int i = 0; i < 12; ++i)
        keys[size_t(i)]->onAsyncClick([d, i] { Contained([&] { d->KeyClick(i % 6 + 1); }); });
}

}  // namespace vandrel::pages
