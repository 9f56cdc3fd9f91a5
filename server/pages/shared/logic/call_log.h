#pragma once

// The call log of every family: the user's history lists (GSM calls, SMS,
// e-mails, CTI calls, FaceTime calls where the family has them, Skype
// calls), one shown at a time, newest first; an entry opens its contact in
// the details panel, its action can be repeated ("Recall" / "Resend"), and
// the list shown can be cleared. The layout is the family's CallLogView
// (call_log_view.h); the controls every layout has by role come in
// CallLogControls; the family's handlers call the methods here.

#include "shared/logic/action_history.h"
#include "shared/logic/call_log_view.h"
#include "shared/logic/contact_details.h"
#include "shared/logic/family.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class Button;
class Control;
class Form;
class MessageDialog;
}  // namespace vandrel::webforms

namespace vandrel::pages {

class ContactActions;

// The contact actions a call log's details panel carries beside the
// DetailsActions: the dialogs' families' ContactActionPanel, the text
// families' TextActionPanel.
class CallLogActions : public DetailsActions {
public:
    // The page create, after its texts are loaded.
    virtual void Create() = 0;
    // The panel without a contact: the links with no number.
    virtual void ClearLinks() = 0;
    virtual ContactActions& actions() = 0;
    virtual const ActionHistory& history() const = 0;
};

// Where the clear question is asked: a message dialog, or a region of the
// text pages. Asked in a request, it is shown by that request's render.
class ClearQuestion {
public:
    virtual ~ClearQuestion() = default;
    virtual void Prepare(const QString& heading, const QString& clear, const QString& close) = 0;
    virtual void Ask(const QString& question) = 0;
    virtual void Render() = 0;
    virtual void Hide() = 0;
};

// A history list: its history kind, the picture of its entries, the page
// texts of its recall button and of its clear question.
struct CallLogList {
    int kind;
    const char* picture;
    int recallSlot;
    int clearSlot;
};
// The family's lists in menu order (last_selection indexes them): GSM
// calls, SMS, e-mails, CTI calls, FaceTime calls (FamilyPolicy::
// faceTime), Skype calls.
const std::vector<CallLogList>& CallLogLists(const FamilyPolicy& family);

// The phone layout's only line of an empty list.
inline const QString kEmptyListCaption = QString::fromUtf8("Listă goală");

// A history entry's data: the contact's key, its phonebook code, the number
// or address, then the name and company the line recorded.
inline constexpr int kEntryKey = 0;
inline constexpr int kEntryPhonebook = 1;
inline constexpr int kEntryNumber = 2;
inline constexpr int kEntryName = 3;
inline constexpr int kEntryCompany = 4;

// The entries of a history column: one per line whose number is not empty,
// in stored order.
std::vector<HistoryEntry> HistoryEntries(const QString& column);
// An entry's data as the lists keep it (kEntryKey .. kEntryCompany).
QStringList HistoryEntryData(const HistoryEntry& entry);

// The history column of kind 1 to 6 of the user's row; nullopt when there
// is no such row or the database fails.
std::optional<QString> ReadHistory(const QString& userCnp, int kind);
// Empties that column; false when the row is missing or the database fails.
bool ClearHistory(const QString& userCnp, int kind);
// The contact with key in phonebook code "1", "2" or "3": its columns
// C0 .. C19, or none when it is not there (deleted, moved), when the user
// may not open that phonebook (any more), or when it is a personal contact
// of another user. Not read (ok false) for another code or when the
// database fails.
struct ContactLookup {
    bool ok = false;
    std::optional<QStringList> columns;
};
ContactLookup ReadContact(const core::TIWUserSession& session, const QString& key, const QString& phonebookCode);

struct CallLogControls {
    webforms::Button& recall;                    // TIWIPhoneButton1
    // The way back from the contact to the list; null where both are shown.
    webforms::Button* back;
    // TIWAdvMessageDialog1, or the page's own question (one of the two).
    webforms::MessageDialog* clearDialog;
    ClearQuestion* clearQuestion = nullptr;
};

class CallLogController {
public:
    // The page texts of group 10 the page shows or its handlers read, with
    // the English text an empty slot takes (empty for slots that take none).
    static QString SlotFallback(int slot);
    // The current session's text of the slot, or that text.
    static QString Text(int slot);

    CallLogController(const FamilyPolicy& family, CallLogControls controls, CallLogView& view,
                      ContactDetails& details, CallLogActions& actions);

    // Empty slots take their English texts.
    void FillSlots();
    // The texts on the controls, then the layout, the icons, the first list.
    void Create();
    // Every full render: popups closed, the pending clear confirmation opened.
    void Render();
    // The browser's title of the iPhone-style design's page: the design's
    // (before the page's texts are loaded), and the render's (the family's
    // callLogTitleFromSlot).
    static QString DesignTitle(const FamilyPolicy& family);
    void ShowTitle(webforms::Form& form) const;

    // ArataListe: list ix (1 to the number of lists) loaded; one more clears
    // the list shown.
    void ArataListe(int ix);
    int last_selection = 0;

    // The menu.
    void ShowList(int list);      // list 1 to the number of lists
    void ShowKind(int kind);      // the list of history kind 1 to 6, where the family has it
    void Close();                 // back to the desktop
    void AskClear();
    void ClearDialogButton(int buttonIndex);
    // The classic design's menu of seven items: the five lists, clear, close.
    void MenuClick(int item);

    void EntryClick(int index);   // an item of the list tapped
    void Back();                  // from the contact to the list
    void Recall();                // TIWIPhoneButton1
    // Up or Down through the list's cache.
    void Scroll(bool down);

    // The contact of an entry's data in the panel (or the panel emptied).
    void UpdateDetails(const QStringList& data);
    void PregatireDate();

    // The contact the page's history lines name: the selected entry's key
    // and phonebook, the name and company the panel shows (or, when the
    // entry's contact is gone, the ones its line recorded); none while no
    // entry with data is selected.
    std::optional<HistoryContact> SelectedContact() const;

    const std::vector<CallLogList>& lists() const { return lists_; }

private:
    void showFirst();
    void showSelected();
    // The phone's own link for target, recorded as kind (the repeats of
    // the lists that are no server action).
    void openAndRecord(const QString& url, int kind, const QString& target);

    const FamilyPolicy& family_;
    const std::vector<CallLogList>& lists_;
    CallLogControls c_;
    CallLogView& view_;
    ContactDetails& details_;
    CallLogActions& actions_;
    std::unique_ptr<ClearQuestion> dialogQuestion_;
    ClearQuestion& clear_;
    // The selected entry's contact was not found: its line's name and company count.
    bool contactMissing_ = false;
};

}  // namespace vandrel::pages
