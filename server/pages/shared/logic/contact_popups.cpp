#include "contact_popups.h"

#include "shared/logic/number_preparation.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/input_controls.h"

namespace vandrel::pages {

using webforms::PopupButton;

namespace {

PopupButton entry(const QString& caption, const QString& code)
{
    return PopupButton{caption, code, true};
}

const char* const kKindCaptions[] = {"E-mail", "Phone", "SMS", "CTI phone", "Facetime", "Skype"};
constexpr int kFaceTimeKind = 5;
constexpr int kSkypeKind = 6;

}  // namespace

FieldRole FieldRoleOf(int field)
{
    if (std::find(kEmailFields.begin(), kEmailFields.end(), field) != kEmailFields.end())
        return FieldRole::Email;
    if (std::find(kMobileFields.begin(), kMobileFields.end(), field) != kMobileFields.end())
        return FieldRole::Mobile;
    if (std::find(kPhoneFields.begin(), kPhoneFields.end(), field) != kPhoneFields.end())
        return FieldRole::Phone;
    return field == kSkypeField ? FieldRole::Skype : FieldRole::None;
}

QStringList SkypePieces(const QString& field)
{
    QStringList pieces;
    QString rest = field;
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(QLatin1Char(';'));
        pieces << (at < 0 ? rest : rest.left(at));
        rest = at < 0 ? QString() : rest.mid(at + 1);
    }
    return pieces;
}

std::vector<PopupButton> FieldPopupEntries(int field, const QString& v, const QString& pauseDial,
                                           const QString& closeText, bool faceTime)
{
    std::vector<PopupButton> out;
    if (v.isEmpty())
        return out;
    const QString dial = VerificaNumar(v, pauseDial);
    switch (FieldRoleOf(field)) {
    case FieldRole::None: return out;
    case FieldRole::Email:
        out.push_back(entry(QStringLiteral("E-mail: ") + v, QStringLiteral("mailto:") + v));
        if (faceTime)
            out.push_back(entry(QStringLiteral("Facetime: ") + v, QStringLiteral("facetime://") + v));
        break;
    case FieldRole::Phone:
        out.push_back(entry(QStringLiteral("Phone: ") + v, QStringLiteral("tel:") + dial));
        out.push_back(entry(QStringLiteral("CTI Phone: ") + v, QStringLiteral("CTI:") + dial));
        break;
    case FieldRole::Mobile:
        out.push_back(entry(QStringLiteral("Phone: ") + v, QStringLiteral("tel:") + dial));
        out.push_back(entry(QStringLiteral("SMS: ") + v, QStringLiteral("sms:") + VerificaNumarSMS(v)));
        out.push_back(entry(QStringLiteral("CTI Phone: ") + v, QStringLiteral("CTI:") + dial));
        if (faceTime)
            out.push_back(entry(QStringLiteral("Facetime: ") + v, QStringLiteral("facetime://") + v));
        break;
    case FieldRole::Skype: {
        const QStringList pieces = SkypePieces(v);
        for (int i = 0; i < 3 && i < pieces.size(); ++i) {
            if (!pieces[i].isEmpty())
                out.push_back(entry(QStringLiteral("Skype %1: ").arg(i + 1) + pieces[i],
                                    QStringLiteral("skype:") + pieces[i] + QStringLiteral("?call")));
        }
        break;
    }
    }
    out.push_back(entry(closeText, kCloseCode));
    return out;
}

std::vector<PopupButton> MenuEntries(int kind, const ContactActions::FieldText& field, const QString& pauseDial,
                                     const QString& closeText)
{
    QString label;
    QStringList values;
    auto read = [&](auto fields) {
        for (int f : fields)
            values << (field ? field(f) : QString());
    };
    switch (kind) {
    case 1: label = QStringLiteral("E-mail "); read(kEmailFields); break;
    case 2: label = QStringLiteral("Phone "); read(kPhoneFields); break;
    case 3: label = QStringLiteral("SMS "); read(kMobileFields); break;
    case 4: label = QStringLiteral("CTI Phone "); read(kPhoneFields); break;
    case 5: label = QStringLiteral("Facetime "); read(kEmailFields); read(kMobileFields); break;
    case 6: label = QStringLiteral("Skype "); values = SkypePieces(field ? field(kSkypeField) : QString()).mid(0, kMenuEntries); break;
    default: break;
    }
    std::vector<PopupButton> out;
    for (const QString& v : values) {
        if (v.isEmpty() || int(out.size()) >= kMenuEntries)
            continue;
        QString code;
        switch (kind) {
        case 1: code = QStringLiteral("mailto:") + v; break;
        case 2: code = QStringLiteral("tel:") + VerificaNumar(v, pauseDial); break;
        case 3: code = QStringLiteral("sms:") + VerificaNumarSMS(v); break;
        case 4: code = QStringLiteral("CTI:") + VerificaNumar(v, pauseDial); break;
        case 5: code = QStringLiteral("facetime://") + v; break;
        case 6: code = QStringLiteral("skype:") + v + QStringLiteral("?call"); break;
        default: break;
        }
        out.push_back(entry(label + QString::number(out.size() + 1) + QStringLiteral(" : ") + v, code));
    }
    out.push_back(entry(closeText, kCloseCode));
    return out;
}

int MenuKind(int chosen, bool faceTime)
{
    if (faceTime)
        return chosen >= 1 && chosen <= kSkypeKind ? chosen : 0;
    if (chosen == kFaceTimeKind)
        return kSkypeKind;
    return chosen >= 1 && chosen < kFaceTimeKind ? chosen : 0;
}

ContactPopups::ContactPopups(std::array<webforms::Edit*, kDetailFields> fields, webforms::PhonePopup& fieldPopup,
                             webforms::PhonePopup& kindChooser, webforms::PhonePopup& menu, ContactActions& actions,
                             PopupOptions options)
    : fields_(fields), fieldPopup_(fieldPopup), kindChooser_(kindChooser), menu_(menu), actions_(actions),
      options_(options)
{
}

int ContactPopups::fieldButtons() const
{
    return options_.faceTime || options_.fixedFieldClose ? kFieldPopupButtons : kFieldPopupButtons - 1;
}

int ContactPopups::kindButtons() const
{
    return options_.faceTime ? kKindChooserButtons : kKindChooserButtons - 1;
}

QString ContactPopups::closeText() const
{
    const core::TIWUserSession* s = core::UserSession();
    return s ? SlotText(*s, kSlotClose, QStringLiteral("Close")) : QStringLiteral("Close");
}

QString ContactPopups::pauseDial() const
{
    const core::TIWUserSession* s = core::UserSession();
    return s ? s->a_PauseDial : QStringLiteral(",");
}

void ContactPopups::Create()
{
    fieldPopup_.setButtonCount(fieldButtons());
    kindChooser_.setButtonCount(kindButtons());
    menu_.setButtonCount(kMenuButtons);
    for (int kind = 1, i = 0; kind <= kSkypeKind; ++kind) {
        if (kind != kFaceTimeKind || options_.faceTime)
            kindChooser_.buttons()[size_t(i++)] = PopupButton{QLatin1String(kKindCaptions[kind - 1]), QString(), true};
    }
    const QString close = closeText();
    fieldPopup_.buttons().back() = PopupButton{close, kCloseCode, true};
    kindChooser_.buttons().back() = PopupButton{close, kCloseCode, true};
    menu_.buttons().back() = PopupButton{close, kCloseCode, true};
    fieldPopup_.setArrow(webforms::PhonePopup::Arrow::BottomLeft);
    CloseAll();
}

void ContactPopups::CloseAll()
{
    fieldPopup_.hide();
    kindChooser_.hide();
    menu_.hide();
}

void ContactPopups::Reset()
{
    CloseAll();
    for (webforms::PhonePopup* p : {&fieldPopup_, &kindChooser_, &menu_}) {
        for (PopupButton& b : p->buttons())
            b.visible = true;
    }
}

void ContactPopups::fill(webforms::PhonePopup& popup, int count, const std::vector<PopupButton>& entries)
{
    popup.setButtonCount(count);
    for (PopupButton& b : popup.buttons())
        b = PopupButton{QStringLiteral(" "), QStringLiteral(" "), false};
    for (size_t i = 0; i < entries.size() && i < popup.buttons().size(); ++i)
        popup.buttons()[i] = entries[i];
}

void ContactPopups::NameClick()
{
    webforms::Edit* name = fields_[kNameField];
    if (!name || !name->isReadOnly())
        return;
    fieldPopup_.hide();
    menu_.hide();
    kindChooser_.showAt(*name);
}

void ContactPopups::FieldClick(int field)
{
    if (field < 0 || field >= kDetailFields || !fields_[size_t(field)])
        return;
    webforms::Edit& f = *fields_[size_t(field)];
    if (f.text().isEmpty() || !f.isReadOnly() || FieldRoleOf(field) == FieldRole::None)
        return;
    CloseAll();
    const std::vector<PopupButton> entries =
        FieldPopupEntries(field, f.text(), pauseDial(), closeText(), options_.faceTime);
    fill(fieldPopup_, fieldButtons(), entries);
    if (options_.fixedFieldClose) {
        // The fixed close button stays under the five filled ones; the
        // Skype field's popup keeps only its own close entry.
        PopupButton& fixed = fieldPopup_.buttons().back();
        fixed = FieldRoleOf(field) == FieldRole::Skype ? PopupButton{QStringLiteral(" "), QStringLiteral(" "), false}
                                                      : PopupButton{closeText(), kCloseCode, true};
    }
    fieldPopup_.showAt(f);
}

void ContactPopups::KindChosen(int index)
{
    kindChooser_.hide();
    if (index < 0 || index >= kindButtons() - 1)
        return;
    PregatireMeniu(index + 1);
    if (fields_[kNameField])
        menu_.showAt(*fields_[kNameField]);
    else
        menu_.show();
}

void ContactPopups::PregatireMeniu(int ix)
{
    auto field = [this](int n) { return fields_[size_t(n)] ? fields_[size_t(n)]->text() : QString(); };
    fill(menu_, kMenuButtons, MenuEntries(MenuKind(ix, options_.faceTime), field, pauseDial(), closeText()));
}

void ContactPopups::FieldPopupButton(int index)
{
    if (index < 0 || index >= int(fieldPopup_.buttons().size()))
        return;
    const QString code = fieldPopup_.buttons()[size_t(index)].name;
    fieldPopup_.hide();
    if (code != kCloseCode)
        RunCode(code);
}

void ContactPopups::MenuButton(int index)
{
    if (index < 0 || index >= int(menu_.buttons().size()))
        return;
    const QString code = menu_.buttons()[size_t(index)].name;
    menu_.hide();
    if (code == kCloseCode) {
        if (fields_[kNameField])
            kindChooser_.showAt(*fields_[kNameField]);
        return;
    }
    RunCode(code);
}

void ContactPopups::RunCode(const QString& code)
{
    core::TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    // The code's scheme decides, never a scheme-like text inside the value
    // (an address such as "tel:x@y" stays an e-mail).
    const auto rest = [&](int n) { return code.mid(n); };
    if (code.startsWith(QLatin1String("CTI:"))) {
        const QString number = rest(4);
        if (!number.trimmed().isEmpty())
            actions_.FormeazaCTI(number);
    } else if (code.startsWith(QLatin1String("sms:"), Qt::CaseInsensitive)) {
        const QString number = rest(4);
        if (s->a_Action_SMS == 1) {
            actions_.TrimiteSMS(VerificaNumar(number, s->a_PauseDial));
        } else if (s->a_DialGSM) {
            ContactActions::OpenLink(code);
            if (!number.isEmpty())
                actions_.history().SalvareActiune(kHistorySms, number);
        }
    } else if (code.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) {
        const QString number = rest(4);
        if (s->a_Action_GSM >= 1 && s->a_Action_GSM <= 3) {
            actions_.ApelGSM(VerificaNumar(number, s->a_PauseDial), s->a_Action_GSM);
        } else if (s->a_DialGSM) {
            ContactActions::OpenLink(code);
            if (!number.isEmpty())
                actions_.history().SalvareActiune(kHistoryGsm, number);
        }
    } else if (code.startsWith(QLatin1String("mailto:"))) {
        ContactActions::OpenLink(code);
        if (!rest(7).isEmpty())
            actions_.history().SalvareActiune(kHistoryEmail, rest(7));
    } else if (code.startsWith(QLatin1String("facetime://")) && options_.faceTime) {
        ContactActions::OpenLink(code);
        if (!rest(11).isEmpty())
            actions_.history().SalvareActiune(kHistoryFaceTime, rest(11));
    } else if (code.startsWith(QLatin1String("skype:"))) {
        ContactActions::OpenLink(code);
        const QString name = CutBefore(rest(6), QLatin1Char('?'));
        if (!name.isEmpty())
            actions_.history().SalvareActiune(kHistorySkype, name);
    }
}

}  // namespace vandrel::pages
