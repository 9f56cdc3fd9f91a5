#pragma once

// What a user does with a contact on the pages that show one (agenda and
// call log): e-mail, call from the phone, call through the desk telephone or
// through the SoftPhone or MobilePhone extension, SMS from the phone or
// through the server's gateway, Skype. Browser actions answer with a
// location script (the phone opens the link); server actions ask first in a
// confirmation and then dial on the telephone-line module or queue the SMS.
// Every action is recorded through the page's history writer.
//
// The family's page owns the controls; it hands over the detail fields, its
// way of asking (Confirmations) and its history writer, and calls the
// handlers here from its own.

#include "shared/logic/action_history.h"
#include "shared/logic/family.h"

#include "webforms/basic_controls.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class Control;
class Edit;
class Image;
class MessageDialog;
struct DialogButtonClick;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// The detail fields: field n shows contact column Cn.
inline constexpr int kDetailFields = 20;
inline constexpr int kNameField = 0;
inline constexpr int kSkypeField = 18;
// The fields of each kind of value slot, in slot order.
inline constexpr std::array<int, 4> kEmailFields{4, 7, 11, 14};
inline constexpr std::array<int, 10> kPhoneFields{5, 6, 8, 9, 10, 12, 13, 15, 16, 17};
inline constexpr std::array<int, 4> kMobileFields{6, 9, 13, 16};
inline constexpr int kSkypeImages = 3;

// An action image (or the label under it): its kind and its slot (from 1).
enum class IconKind { Email, Phone, Sms, CtiPhone, Skype };
struct ActionIcon {
    IconKind kind;
    int slot;
};
// The detail field an icon acts on; -1 for a slot the kind does not have.
int IconField(const ActionIcon& icon);

// Icons and labels stand in this order beside a field.
inline constexpr std::array<IconKind, 5> kIconOrder{IconKind::Email, IconKind::Phone, IconKind::Sms,
                                                    IconKind::CtiPhone, IconKind::Skype};

// What a panel keeps per kind, chosen by kind.
template <class T>
T& ForKind(IconKind kind, T& email, T& phone, T& sms, T& cti, T& skype)
{
    switch (kind) {
    case IconKind::Email: return email;
    case IconKind::Phone: return phone;
    case IconKind::Sms: return sms;
    case IconKind::CtiPhone: return cti;
    case IconKind::Skype: return skype;
    }
    return email;
}

// The names and captions of each kind's action images and labels.
struct ActionSlotNames {
    IconKind kind;
    int count;
    const char* image;
    const char* label;
    const char* caption;  // the Skype labels add their number
};
extern const std::array<ActionSlotNames, 5> kActionSlotNames;
// The caption of a kind's label in slot k.
QString ActionLabelCaption(const ActionSlotNames& n, int k);

// The plain value links (phone, SMS, e-mail) and their names.
struct ValueLinkNames {
    IconKind kind;
    int count;
    const char* number;  // the link label showing the value
    const char* html;    // the link around a picture
};
extern const std::array<ValueLinkNames, 3> kValueLinkNames;
webforms::LinkLabel::Kind LinkKind(IconKind kind);  // Phone, Sms or Email

// The Skype name image k (1 to 3) calls: the field without its first k-1
// names (each ended by ";", while one is left), cut before the next ";".
// With fewer names the last one is called.
QString SkypeNameForImage(const QString& field, int k);

// Page texts the actions read (the same slots on the agenda and call log).
inline constexpr int kSlotClose = 27;
inline constexpr int kSlotDial = 37;
inline constexpr int kSlotCancel = 38;
inline constexpr int kSlotDialQuestion = 39;
inline constexpr int kSlotSmsQuestion = 40;
inline constexpr int kSlotSendSms = 54;

// The three questions the server actions ask.
enum class Confirm { DeskDial, ExtensionCall, Sms };

struct Confirmation {
    Confirm role = Confirm::DeskDial;
    // The pending command: 1 SoftPhone, 2 MobilePhone, 3 either (the user
    // chooses), 4 SMS through the gateway, 5 the desk telephone.
    int command = 0;
    QStringList buttons;   // reported as 100, 101, 102
    QStringList pictures;  // the phone's pictures, in order
    QString phoneLabel;    // " DeskPhone", " SoftPhone / MobilePhone", ...
    QString question;
    QString number;
    QString contactName;
    bool checkVisible = false;  // the dial-extension box
    bool checkChecked = false;
};
// The notes of a confirmation as markup: the pictures and the label,
// "<BR>", the question, "<BR><B>", the number, "<BR>", the name, "</B>".
// Every text is escaped.
QString ConfirmationNotesHtml(const Confirmation& c);

// How a family asks: message dialogs, or a region of the page.
class Confirmations {
public:
    virtual ~Confirmations() = default;
    // Shows the question with its input emptied.
    virtual void open(const Confirmation& c) = 0;
    virtual void close(Confirm role) = 0;
    // Empties the typed message of the SMS question.
    virtual void clearInput(Confirm role) = 0;
    // The answer could not be carried out: the question is asked again with
    // this notice (plain text) above it, its typed input kept. A family
    // that asks elsewhere than in a dialog shows the notice its own way.
    virtual void refuse(Confirm role, const QString& notice) = 0;
};

// The families with message dialogs: one dialog per question.
class DialogConfirmations : public Confirmations {
public:
    DialogConfirmations(webforms::MessageDialog& deskDial, webforms::MessageDialog& extensionCall,
                        webforms::MessageDialog& sms)
        : deskDial_(deskDial), extensionCall_(extensionCall), sms_(sms)
    {
    }
    void open(const Confirmation& c) override;
    void close(Confirm role) override;
    void clearInput(Confirm role) override;
    void refuse(Confirm role, const QString& notice) override;
    webforms::MessageDialog& dialog(Confirm role) const;

private:
    webforms::MessageDialog& deskDial_;
    webforms::MessageDialog& extensionCall_;
    webforms::MessageDialog& sms_;
};

// The words naming the active phone in the desk-telephone confirmation.
struct DeskDialPhoneNames {
    QString desk = QStringLiteral("DeskPhone");
    QString soft = QStringLiteral("SoftPhone");
    QString mobile = QStringLiteral("MobilePhone");
};

class ContactActions {
public:
    // field(n): the text of detail field n as the page shows it.
    using FieldText = std::function<QString(int)>;
    ContactActions(const FamilyPolicy& family, FieldText field, Confirmations& confirmations,
                   const ActionHistory& history, DeskDialPhoneNames phoneNames = {});

    // Dialling through the desk telephone and the extensions is open to the
    // user: CTI mode, the CTI dial right, not restricted.
    static bool CtiDialling(const core::TIWUserSession& s);

    // The one click handler of the action images and their labels.
    void IconClick(const ActionIcon& icon);

    // Call st through the desk telephone: the confirmation when CTI
    // dialling is open, else the phone's own tel: link.
    void FormeazaCTI(const QString& st);
    // Call st through the SoftPhone (ix 1), MobilePhone (2) or the user's
    // choice of them (3); without CTI dialling the phone's own tel: link.
    void ApelGSM(const QString& st, int ix);
    // Send an SMS to st through the gateway: the message is asked for when
    // CTI dialling is open, else the phone's own sms: link.
    void TrimiteSMS(const QString& st);

    // The answers of the three confirmations.
    void DeskDialButton(const webforms::DialogButtonClick& click);
    void ExtensionCallButton(const webforms::DialogButtonClick& click);
    void SmsButton(const webforms::DialogButtonClick& click);

    // Makes the phone open url: the location script in the answer.
    static void OpenLink(const QString& url);

    const ActionHistory& history() const { return history_; }

private:
    core::TIWUserSession* session() const;
    // The phone's own call of a number, when CTI dialling is closed.
    void callFromPhone(const core::TIWUserSession& s, const QString& st);
    // A call that asks before it dials through CTI: the session while CTI
    // dialling is open; otherwise the phone calls st itself and none.
    core::TIWUserSession* throughCti(const QString& st);
    // False when nothing was dialled.
    bool dial(const QString& extension, const QString& pending, bool dialExtension);
    // The answer of a question with two buttons: the dialog closes on either;
    // the session only for the first, while CTI dialling is still open.
    core::TIWUserSession* confirmed(Confirm role, int buttonIndex);
    QString contactName() const;
    QString text(int slot, const char* fallback) const;
    QString picture(const char* file) const
    {
        return (family_.confirmationPictures.isEmpty() ? family_.pictures : family_.confirmationPictures) +
               QLatin1String(file);
    }

    const FamilyPolicy& family_;
    FieldText field_;
    Confirmations& confirmations_;
    DeskDialPhoneNames phoneNames_;
    const ActionHistory& history_;
};

// The action controls beside the detail fields and the plain links that
// stand in their places, as ArataIconite lays them out.
struct ActionIconControls {
    std::array<webforms::Edit*, kDetailFields> fields{};
    std::array<webforms::Image*, 4> emailImages{};
    std::array<webforms::Control*, 4> emailLabels{};
    std::array<webforms::Image*, 10> phoneImages{};
    std::array<webforms::Control*, 10> phoneLabels{};
    std::array<webforms::Image*, 10> ctiImages{};
    std::array<webforms::Control*, 10> ctiLabels{};
    std::array<webforms::Image*, 4> smsImages{};
    std::array<webforms::Control*, 4> smsLabels{};
    std::array<webforms::Image*, kSkypeImages> skypeImages{};
    std::array<webforms::Control*, kSkypeImages> skypeLabels{};
    // The plain link and number labels (hidden whenever the icons are laid out).
    std::vector<webforms::Control*> links;
};

// The widths of the detail fields: name, company, department, function and
// note (nameField for field 0) and the fields with icons beside them; every
// field while the fields are edited.
struct IconLayout {
    int nameField = 250;
    int wideField = 250;
    int narrowField = 150;
    int editField = 250;
};

// browse: the icons with their pictures beside narrowed fields; otherwise
// (adding or editing) every icon hidden and every field wide. Without CTI
// mode the CTI icons stay hidden.
void ArataIconite(const ActionIconControls& c, bool browse, bool modCti, const FamilyPolicy& family,
                  const IconLayout& layout);

}  // namespace vandrel::pages
