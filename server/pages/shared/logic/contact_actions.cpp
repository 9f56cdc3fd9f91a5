#include "contact_actions.h"

#include "shared/logic/number_preparation.h"
#include "shared/logic/page_texts.h"

#include "data_connection.h"
#include "server_controller.h"
#include "tapi_line.h"
#include "user_session.h"

#include "webforms/basic_controls.h"
#include "webforms/html.h"
#include "webforms/input_controls.h"
#include "webforms/popup_dialog.h"
#include "webforms/session.h"

namespace vandrel::pages {

using core::TIWUserSession;

int IconField(const ActionIcon& icon)
{
    const int i = icon.slot - 1;
    switch (icon.kind) {
    case IconKind::Email: return i >= 0 && i < int(kEmailFields.size()) ? kEmailFields[size_t(i)] : -1;
    case IconKind::Phone:
    case IconKind::CtiPhone: return i >= 0 && i < int(kPhoneFields.size()) ? kPhoneFields[size_t(i)] : -1;
    case IconKind::Sms: return i >= 0 && i < int(kMobileFields.size()) ? kMobileFields[size_t(i)] : -1;
    case IconKind::Skype: return i >= 0 && i < kSkypeImages ? kSkypeField : -1;
    }
    return -1;
}

const std::array<ActionSlotNames, 5> kActionSlotNames{{
    {IconKind::Email, 4, "TIWAdvImageEmail", "IWLabelEmail", "E-mail"},
    {IconKind::Phone, 10, "TIWAdvImagePhone", "IWLabelPhone", "Phone"},
    {IconKind::Sms, 4, "TIWAdvImageSMS", "IWLabelSMS", "SMS"},
    {IconKind::CtiPhone, 10, "TIWAdvImageCTIPhone", "IWLabelCTIPhone", "CTI Phone"},
    {IconKind::Skype, kSkypeImages, "TIWAdvImagePhoneSkype", "IWLabelSkypePhone", "Skype"},
}};

QString ActionLabelCaption(const ActionSlotNames& n, int k)
{
    return n.kind == IconKind::Skype ? QLatin1String(n.caption) + QString::number(k) : QLatin1String(n.caption);
}

const std::array<ValueLinkNames, 3> kValueLinkNames{{
    {IconKind::Phone, 10, "TIWIPhonePhone", "TIWHTMLPhone"},
    {IconKind::Sms, 4, "TIWIPhoneSMS", "TIWHTMLSMS"},
    {IconKind::Email, 4, "TIWIPhoneEmail", "TIWHTMLEmail"},
}};

webforms::LinkLabel::Kind LinkKind(IconKind kind)
{
    return kind == IconKind::Sms     ? webforms::LinkLabel::Kind::Sms
           : kind == IconKind::Email ? webforms::LinkLabel::Kind::Email
                                     : webforms::LinkLabel::Kind::Phone;
}

QString SkypeNameForImage(const QString& field, int k)
{
    QString rest = field;
    for (int i = 1; i < k; ++i) {
        const qsizetype at = rest.indexOf(QLatin1Char(';'));
        if (at >= 0)
            rest = rest.mid(at + 1);
    }
    return CutBefore(rest, QLatin1Char(';'));
}

QString ConfirmationNotesHtml(const Confirmation& c)
{
    using webforms::htmlEscape;
    QString html;
    for (const QString& p : c.pictures)
        html += QStringLiteral("<img src=\"") + htmlEscape(p) + QStringLiteral("\" />");
    html += htmlEscape(c.phoneLabel);
    html += QStringLiteral("<BR>") + TextHtml(c.question) + QStringLiteral("<BR><B>") + htmlEscape(c.number) +
            QStringLiteral("<BR>") + htmlEscape(c.contactName) + QStringLiteral("</B>");
    return html;
}

webforms::MessageDialog& DialogConfirmations::dialog(Confirm role) const
{
    switch (role) {
    case Confirm::DeskDial: return deskDial_;
    case Confirm::ExtensionCall: return extensionCall_;
    case Confirm::Sms: return sms_;
    }
    return deskDial_;
}

void DialogConfirmations::open(const Confirmation& c)
{
    webforms::MessageDialog& d = dialog(c.role);
    d.setInputText(QString());
    d.setButtons(c.buttons);
    d.setNotesHtml(ConfirmationNotesHtml(c));
    d.setVerificationVisible(c.checkVisible);
    d.setVerificationChecked(c.checkChecked);
    d.show();
}

void DialogConfirmations::close(Confirm role)
{
    dialog(role).hide();
}

void DialogConfirmations::clearInput(Confirm role)
{
    dialog(role).setInputText(QString());
}

void DialogConfirmations::refuse(Confirm role, const QString& notice)
{
    webforms::MessageDialog& d = dialog(role);
    d.setNotesHtml(QStringLiteral("<B>") + webforms::htmlEscape(notice) + QStringLiteral("</B><BR>") + d.notesHtml());
    d.show();
}

ContactActions::ContactActions(const FamilyPolicy& family, FieldText field, Confirmations& confirmations,
                               const ActionHistory& history, DeskDialPhoneNames phoneNames)
    : family_(family),
      field_(std::move(field)),
      confirmations_(confirmations),
      phoneNames_(std::move(phoneNames)),
      history_(history)
{
}

bool ContactActions::CtiDialling(const TIWUserSession& s)
{
    return s.a_ModCTI && s.a_DialCTI && !s.a_UserRestrictionat;
}

TIWUserSession* ContactActions::session() const
{
    return core::UserSession();
}

QString ContactActions::text(int slot, const char* fallback) const
{
    const TIWUserSession* s = session();
    return s ? SlotText(*s, slot, QLatin1String(fallback)) : QLatin1String(fallback);
}

void ContactActions::OpenLink(const QString& url)
{
    if (webforms::Session* s = webforms::Session::current())
        s->addLocation(url);
}

void ContactActions::IconClick(const ActionIcon& icon)
{
    TIWUserSession* s = session();
    const int field = IconField(icon);
    if (!s || field < 0 || !field_)
        return;
    const QString t = field_(field);
    if (t.isEmpty())
        return;
    switch (icon.kind) {
    case IconKind::Email:
        OpenLink(QStringLiteral("mailto:") + t);
        history_.SalvareActiune(kHistoryEmail, t);
        return;
    case IconKind::Phone:
        if (s->a_Action_GSM >= 1 && s->a_Action_GSM <= 3) {
            ApelGSM(VerificaNumar(t, s->a_PauseDial), s->a_Action_GSM);
        } else if (s->a_DialGSM) {
            OpenLink(QStringLiteral("tel:") + VerificaNumarGSM(t, s->a_PauseDial));
            history_.SalvareActiune(kHistoryGsm, t);
        }
        return;
    case IconKind::CtiPhone: FormeazaCTI(t); return;
    case IconKind::Sms:
        if (s->a_Action_SMS == 1) {
            TrimiteSMS(VerificaNumar(t, s->a_PauseDial));
        } else if (s->a_DialGSM) {
            OpenLink(QStringLiteral("sms:") + VerificaNumarSMS(t));
            history_.SalvareActiune(kHistorySms, t);
        }
        return;
    case IconKind::Skype: {
        const QString name = SkypeNameForImage(t, icon.slot);
        if (name.isEmpty())
            return;
        OpenLink(QStringLiteral("skype:") + name + QStringLiteral("?call"));
        history_.SalvareActiune(kHistorySkype, name);
        return;
    }
    }
}

void ContactActions::callFromPhone(const TIWUserSession& s, const QString& st)
{
    if (!s.a_DialGSM)
        return;
    const QString number = VerificaNumar(st, s.a_PauseDial);
    OpenLink(QStringLiteral("tel:") + CutBefore(number, QLatin1Char('-')));
    history_.SalvareActiune(kHistoryGsm, number);
}

TIWUserSession* ContactActions::throughCti(const QString& st)
{
    TIWUserSession* s = session();
    if (s && !CtiDialling(*s)) {
        callFromPhone(*s, st);
        return nullptr;
    }
    return s;
}

void ContactActions::FormeazaCTI(const QString& st)
{
    TIWUserSession* s = throughCti(st);
    if (!s)
        return;
    s->a_NumarCTI = VerificaNumar(st, s->a_PauseDial);
    Confirmation c;
    c.role = Confirm::DeskDial;
    c.command = 5;
    c.buttons = {text(kSlotDial, "Dial"), text(kSlotCancel, "Cancel")};
    if (s->a_ActivCTI == s->a_ExtCTI1) {
        c.pictures = {picture("icon_CTI_phone.png")};
        c.phoneLabel = QLatin1Char(' ') + phoneNames_.desk;
    } else if (s->a_ActivCTI == s->a_ExtCTI2) {
        c.pictures = {picture("icon_SIP_phone.png")};
        c.phoneLabel = QLatin1Char(' ') + phoneNames_.soft;
    } else if (s->a_ActivCTI == s->a_ExtCTI3) {
        c.pictures = {picture("icon_phone.png")};
        c.phoneLabel = QLatin1Char(' ') + phoneNames_.mobile;
    }
    c.question = text(kSlotDialQuestion, "Do you want to dial number:");
    c.number = s->a_NumarCTI;
    c.contactName = contactName();
    // A number with an extension dials the extension unless the user says otherwise.
    s->a_FormeazaInterior = s->a_NumarCTI.contains(QLatin1Char('-'));
    c.checkVisible = s->a_FormeazaInterior;
    c.checkChecked = s->a_FormeazaInterior;
    confirmations_.open(c);
}

void ContactActions::ApelGSM(const QString& st, int ix)
{
    TIWUserSession* s = throughCti(st);
    if (!s || ix < 1 || ix > 3)
        return;
    s->a_NumarGSM = VerificaNumar(st, s->a_PauseDial);
    Confirmation c;
    c.role = Confirm::ExtensionCall;
    c.command = ix;
    const QString cancel = text(kSlotCancel, "Cancel");
    if (ix == 3) {
        c.buttons = {QStringLiteral("SIP"), QStringLiteral("Mobile"), cancel};
        c.pictures = {picture("icon_SIP_phone.png"), picture("icon_phone.png")};
        c.phoneLabel = QStringLiteral(" SoftPhone / MobilePhone");
    } else {
        c.buttons = {text(kSlotDial, "Dial"), cancel};
        c.pictures = {picture(ix == 1 ? "icon_SIP_phone.png" : "icon_phone.png")};
        c.phoneLabel = ix == 1 ? QStringLiteral(" SoftPhone") : QStringLiteral(" MobilePhone");
    }
    c.question = text(kSlotDialQuestion, "Do you want to dial number:");
    c.number = s->a_NumarGSM;
    c.contactName = contactName();
    // Through an extension the whole number is dialled unless the user asks
    // for the extension part.
    s->a_FormeazaInterior = false;
    c.checkVisible = s->a_NumarGSM.contains(QLatin1Char('-'));
    c.checkChecked = false;
    confirmations_.open(c);
}

void ContactActions::TrimiteSMS(const QString& st)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // The gateway takes a number, never a dial string: whatever follows a
    // pause of either kind ("," or "p") is no part of it.
    QString number = CutBefore(VerificaNumar(st, s->a_PauseDial), QLatin1Char('-'));
    for (const QChar pause : {QLatin1Char(','), QLatin1Char('p')})
        number = CutBefore(number, pause);
    if (!CtiDialling(*s)) {
        if (s->a_DialGSM) {
            OpenLink(QStringLiteral("sms:") + number);
            history_.SalvareActiune(kHistorySms, st);
        }
        return;
    }
    s->a_NumarSMS = number;
    Confirmation c;
    c.role = Confirm::Sms;
    c.command = 4;
    c.buttons = {text(kSlotSendSms, "Send SMS"), text(kSlotCancel, "Cancel")};
    c.pictures = {picture("icon_SMS.png")};
    c.question = text(kSlotSmsQuestion, "Do you want to send SMS to number:");
    c.number = number;
    c.contactName = contactName();
    confirmations_.open(c);
}

bool ContactActions::dial(const QString& extension, const QString& pending, bool dialExtension)
{
    QString number = pending;
    const qsizetype dash = number.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        number = dialExtension ? number.mid(dash + 1) : number.left(dash);
    return core::TapiLine && core::TapiLine->Apelare(extension, number);
}

QString ContactActions::contactName() const
{
    return field_ ? field_(kNameField) : QString();
}

TIWUserSession* ContactActions::confirmed(Confirm role, int buttonIndex)
{
    TIWUserSession* s = session();
    if (!s || (buttonIndex != 100 && buttonIndex != 101))
        return nullptr;
    confirmations_.close(role);
    // The right that opened the question may be gone by the answer.
    if (buttonIndex != 100 || !CtiDialling(*s))
        return nullptr;
    return s;
}

void ContactActions::DeskDialButton(const webforms::DialogButtonClick& click)
{
    TIWUserSession* s = confirmed(Confirm::DeskDial, click.buttonIndex);
    if (!s)
        return;
    s->a_FormeazaInterior = click.inputCheck;
    // A call that was not made is no call in the history.
    if (dial(s->a_ActivCTI, s->a_NumarCTI, s->a_FormeazaInterior))
        history_.SalvareActiune(kHistoryCti, s->a_NumarCTI);
}

void ContactActions::ExtensionCallButton(const webforms::DialogButtonClick& click)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    const int mode = s->a_Action_GSM;
    const int b = click.buttonIndex;
    const bool soft = b == 100 && (mode == 1 || mode == 3);
    const bool mobile = (b == 100 && mode == 2) || (b == 101 && mode == 3);
    const bool cancel = (b == 101 && (mode == 1 || mode == 2)) || (b == 102 && mode == 3);
    if (!soft && !mobile && !cancel)
        return;
    confirmations_.close(Confirm::ExtensionCall);
    if (cancel || !CtiDialling(*s))
        return;
    s->a_FormeazaInterior = click.inputCheck;
    if (dial(soft ? s->a_ExtCTI2 : s->a_ExtCTI3, s->a_NumarGSM, s->a_FormeazaInterior))
        history_.SalvareActiune(soft ? kHistoryCti : kHistoryGsm, s->a_NumarGSM);
    s->a_NumarGSM.clear();
}

void ContactActions::SmsButton(const webforms::DialogButtonClick& click)
{
    TIWUserSession* s = confirmed(Confirm::Sms, click.buttonIndex);
    if (!s)
        return;
    if (!core::DataConnection ||
        !core::DataConnection->TrimiteSMS(s->a_UserSMS, s->a_PasswordSMS, s->a_NumarSMS, click.inputString)) {
        // Nothing was queued: the user is told, and may send it later.
        confirmations_.refuse(Confirm::Sms, QStringLiteral("The SMS was not sent: too many messages are waiting for "
                                                           "the SMS server. Please try again later."));
        return;
    }
    history_.SalvareActiune(kHistorySms, s->a_NumarSMS);
    s->a_NumarSMS.clear();
    confirmations_.clearInput(Confirm::Sms);
}

void ArataIconite(const ActionIconControls& c, bool browse, bool modCti, const FamilyPolicy& family,
                  const IconLayout& layout)
{
    for (int n = 0; n < kDetailFields; ++n) {
        webforms::Edit* f = c.fields[size_t(n)];
        if (!f)
            continue;
        const bool beside = n >= 4 && n <= 18;
        f->setWidth(!browse ? layout.editField
                    : n == 0 ? layout.nameField
                    : beside ? layout.narrowField
                             : layout.wideField);
    }
    auto lay = [&](auto& images, auto& labels, const char* file, const QString& folder) {
        for (size_t i = 0; i < images.size(); ++i) {
            if (webforms::Image* im = images[i]) {
                im->setPicture(browse ? folder + QLatin1String(file) : QString());
                im->setVisible(browse);
            }
            if (webforms::Control* l = labels[i])
                l->setVisible(browse);
        }
    };
    lay(c.emailImages, c.emailLabels, "icon_mail.png", family.pictures);
    lay(c.phoneImages, c.phoneLabels, "icon_phone.png", family.pictures);
    lay(c.smsImages, c.smsLabels, "icon_SMS.png", family.pictures);
    lay(c.ctiImages, c.ctiLabels, "icon_CTI_phone.png", family.pictures);
    lay(c.skypeImages, c.skypeLabels, "icon_skype.png",
        family.skypePictures.isEmpty() ? family.pictures : family.skypePictures);
    for (webforms::Control* l : c.links) {
        if (l)
            l->setVisible(false);
    }
    if (!modCti) {
        for (size_t i = 0; i < c.ctiImages.size(); ++i) {
            if (c.ctiImages[i])
                c.ctiImages[i]->setVisible(false);
            if (c.ctiLabels[i])
                c.ctiLabels[i]->setVisible(false);
        }
    }
}

}  // namespace vandrel::pages
