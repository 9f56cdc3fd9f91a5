#pragma once

// The call log of every family: the user's six history lists (GSM calls,
// SMS, e-mails, CTI calls, FaceTime calls, Skype calls), one shown at a
// time, newest first; an entry opens its contact in the details panel, its
// action can be repeated ("Recall" / "Resend"), and the list shown can be
// cleared. The family's page owns the controls and hands them over in
// CallLogControls; its handlers call the methods here.

#include "action_history.h"
#include "contact_details.h"
#include "family.h"

#include "webforms/list_controls.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace vandrel::webforms {
class Button;
class Control;
class MessageDialog;
}  // namespace vandrel::webforms

namespace vandrel::pages {

class ContactActionPanel;

// The list shown, by the page's last_selection (0 to 5): its history kind,
// the picture of its menu button and entries, the page texts of its recall
// button and of its clear question.
struct CallLogList {
    int kind;
    const char* picture;
    int recallSlot;
    int clearSlot;
};
const CallLogList& CallLogListAt(int selection);

// The text of the empty list's only entry.
inline const QString kEmptyListCaption = QString::fromUtf8("Listă goală");

// A history entry's data: the contact's key, its phonebook code, the number
// or address, then the name and company the line recorded.
inline constexpr int kEntryKey = 0;
inline constexpr int kEntryPhonebook = 1;
inline constexpr int kEntryNumber = 2;
inline constexpr int kEntryName = 3;
inline constexpr int kEntryCompany = 4;

// The entries of a history column: one per line whose number is not empty,
// in stored order. Captions and notes are texts; the list escapes them.
std::vector<webforms::PhoneListItem> HistoryItems(const QString& column, const QString& picture);

// The history column of kind 1 to 6 of the user's row; nullopt when there
// is no such row or the database fails.
std::optional<QString> ReadHistory(const QString& userCnp, int kind);
// Empties that column; false when the row is missing or the database fails.
bool ClearHistory(const QString& userCnp, int kind);
// The contact with key in phonebook code "1", "2" or "3": its columns
// C0 .. C19, or none when it is not there (deleted, moved). Not read (ok
// false) for another code or when the database fails.
struct ContactLookup {
    bool ok = false;
    std::optional<QStringList> columns;
};
ContactLookup ReadContact(const QString& key, const QString& phonebookCode);

struct CallLogControls {
    webforms::Control& regionLeft;               // IWRegionLeft: the list
    webforms::Control& regionRight;              // IWRegionRight: the contact
    webforms::PhoneList& list;                   // TIWIPhoneList1
    std::array<webforms::Button*, 9> menu;       // TIWIButtonMenu0 .. TIWIButtonMenu8
    webforms::Button& recall;                    // TIWIPhoneButton1
    webforms::Button& back;                      // TIWIPhoneButton2
    webforms::MessageDialog& clearDialog;        // TIWAdvMessageDialog1
};

class CallLogController {
public:
    // The page texts of group 10 the page shows or its handlers read, with
    // the English text an empty slot takes (empty for slots that take none).
    static QString SlotFallback(int slot);

    CallLogController(const FamilyPolicy& family, CallLogControls controls, ContactDetails& details,
                      ContactActionPanel& actions);

    // Empty slots take their English texts.
    void FillSlots();
    // The texts on the controls, then regions, menu pictures, icons, list 1.
    void Create();
    // Every full render: popups closed, the pending clear confirmation opened.
    void Render();

    // List ix 1 to 6 loaded; 7 clears the list shown.
    void ArataListe(int ix);
    int last_selection = 0;

    // The menu.
    void ToggleMenu();            // TIWIButtonMenu0
    void ShowList(int list);      // TIWIButtonMenu1 .. 3, 5 .. 7: list 1 to 6
    void Close();                 // TIWIButtonMenu4: back to the desktop
    void AskClear();              // TIWIButtonMenu8
    void ClearDialogButton(int buttonIndex);

    void EntryClick(int index);   // TIWIPhoneList1AsyncItemClick
    void Back();                  // TIWIPhoneButton2
    void Recall();                // TIWIPhoneButton1

    // The contact of entry index in the panel (or the panel emptied).
    void UpdateDetails(int index);
    void PregatireDate();

    // The contact the page's history lines name: the selected entry's key
    // and phonebook, the name and company the panel shows (or, when the
    // entry's contact is gone, the ones its line recorded); none while no
    // entry with data is selected.
    std::optional<HistoryContact> SelectedContact() const;

private:
    const webforms::PhoneListItem* selectedEntry() const;
    void showFirst();

    const FamilyPolicy& family_;
    CallLogControls c_;
    ContactDetails& details_;
    ContactActionPanel& actions_;
    // The selected entry's contact was not found: its line's name and company count.
    bool contactMissing_ = false;
};

}  // namespace vandrel::pages
