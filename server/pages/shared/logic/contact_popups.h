#pragma once

// The popups of the contact details: a tap on a field offers the actions
// that fit its one value (field action popup); a tap on the name offers the
// kinds of value (kind chooser) and then every value of the chosen kind
// (contact action menu). Each entry keeps an action code in its server-only
// name: "mailto:", "facetime://", "tel:", "CTI:", "sms:" or "skype:" with
// the value, or "CLOSE". Choosing an entry runs its code through the
// contact actions or as a link the phone opens, recorded in the history.

#include "shared/logic/contact_actions.h"

#include "webforms/popup_dialog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vandrel::webforms {
class Control;
class Edit;
}  // namespace vandrel::webforms

namespace vandrel::pages {

inline const QString kCloseCode = QStringLiteral("CLOSE");

// Buttons of the three popups; the last of each is its close entry. Without
// FaceTime the field popup has five and the kind chooser six.
inline constexpr int kFieldPopupButtons = 6;
inline constexpr int kKindChooserButtons = 7;
inline constexpr int kMenuButtons = 11;
// Values a menu lists at most (the Skype names, the ten phones).
inline constexpr int kMenuEntries = 10;

// What a tap on a detail field offers.
enum class FieldRole { None, Email, Phone, Mobile, Skype };
FieldRole FieldRoleOf(int field);

// The Skype names of a field, in order: the text before each ";" and the
// rest after the last one; blanks kept, empty names included (callers skip
// them but count their places).
QStringList SkypePieces(const QString& field);

// The entries of the field action popup for value v of field, the close
// entry last. Empty for a field with no tap action or an empty value.
std::vector<webforms::PopupButton> FieldPopupEntries(int field, const QString& v, const QString& pauseDial,
                                                     const QString& closeText, bool faceTime = true);

// The entries of the contact action menu of kind 1 (e-mail) to 6 (Skype),
// read from the detail fields, numbered by the entries shown, the close
// entry last.
std::vector<webforms::PopupButton> MenuEntries(int kind, const ContactActions::FieldText& field,
                                               const QString& pauseDial, const QString& closeText);

// The kinds a family's chooser numbers: 1 e-mail .. 6 Skype with FaceTime
// (5); without it Skype is 5. MenuEntries' kind, or 0 for none.
int MenuKind(int chosen, bool faceTime);

struct PopupOptions {
    bool faceTime = true;
    // The field popup's sixth button is a fixed close button under the five
    // it fills, hidden for the Skype field.
    bool fixedFieldClose = false;
};

class ContactPopups {
public:
    ContactPopups(std::array<webforms::Edit*, kDetailFields> fields, webforms::PhonePopup& fieldPopup,
                  webforms::PhonePopup& kindChooser, webforms::PhonePopup& menu, ContactActions& actions,
                  PopupOptions options = {});

    // The page create: the popups' buttons, the fixed captions of the kind
    // chooser and the close entries (page text 27).
    void Create();
    // The page render and every new contact: all three closed, every
    // button visible again.
    void Reset();
    void CloseAll();

    // IWEdit0AsyncClick: the kind chooser, while the field is read-only.
    void NameClick();
    // IWEdit4AsyncClick: the field action popup of a read-only field with a value.
    void FieldClick(int field);
    // TIWIPhonePopup2AsyncButtonClick.
    void KindChosen(int index);
    // Fills the contact action menu with kind ix, as the family's chooser
    // numbers the kinds.
    void PregatireMeniu(int ix);
    // TIWIPhonePopup1AsyncButtonClick and TIWIPhonePopup3AsyncButtonClick.
    void FieldPopupButton(int index);
    void MenuButton(int index);

    // Runs an action code (the popup it came from already hidden).
    void RunCode(const QString& code);

private:
    void fill(webforms::PhonePopup& popup, int count, const std::vector<webforms::PopupButton>& entries);
    int fieldButtons() const;
    int kindButtons() const;
    QString closeText() const;
    QString pauseDial() const;

    std::array<webforms::Edit*, kDetailFields> fields_;
    webforms::PhonePopup& fieldPopup_;
    webforms::PhonePopup& kindChooser_;
    webforms::PhonePopup& menu_;
    ContactActions& actions_;
    PopupOptions options_;
};

}  // namespace vandrel::pages
