#pragma once

// The desktop page of every family: the home menu, the telephone display of
// the active phone and the user's other phones, six busy lamps on three DSS
// pages, the choice of the active phone, dialling and hanging up, and the
// refresh timer. The family's page owns the controls and hands them over in
// DesktopControls; its handlers call the methods here.

#include "shared/logic/family.h"
#include "shared/logic/line_display.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class Control;
class Edit;
class Label;
class MessageDialog;
class Timer;
struct DialogButtonClick;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct DesktopControls {
    webforms::Control& line1;        // IWLabel1
    webforms::Control& line2;        // IWLabel2
    webforms::Control& phone;        // IWLabelPhone
    webforms::Control& dialCaption;  // the dial image's caption (IWLabel14)
    webforms::Control& dssPage;      // IWLabelDSS, the DSS page shown
    std::array<webforms::Control*, 6> lamps;           // IWBLF1 .. IWBLF6
    std::array<webforms::Control*, 6> keyNames;        // IWDSS1 .. IWDSS6
    std::array<webforms::Control*, 3> dssSelectors;    // IWLabelDSS1 .. IWLabelDSS3
    std::array<webforms::Control*, 3> phoneSelectors;  // IWLBCTI, IWLBSIP, IWLBGSM
    webforms::Timer& timer;                            // IWTimer1
    // The dial dialog with its text input; a family without dialogs dials
    // the number typed into numberBox instead.
    webforms::MessageDialog* dialDialog = nullptr;
    webforms::Edit* numberBox = nullptr;
    // The notice dialog; a family without dialogs shows no notices.
    webforms::MessageDialog* noticeDialog = nullptr;
    // A line of its own for the other phones' states (IWLabel3); without
    // it they take IWLabelPhone's place whenever one has something to say.
    webforms::Control* otherPhones = nullptr;
};

class DesktopController {
public:
    DesktopController(const FamilyPolicy& family, DesktopControls controls);

    // The create steps after the page's texts are loaded and its captions of
    // slots 1 to 9 set: the slots later steps read, the dialogs, a_TipMesaj
    // and a_TipForm, the timer, the DSS page, the active phone and lamps.
    void Create();
    // The render: a pending notice of a refused right.
    void Render();

    // The menu. A phonebook (1 personal, 2 internal, 3 common) or the search
    // without its right raises notice 1 to 4 and the page stays.
    void OpenPhonebook(int tipAgenda);
    void OpenSearch();
    void Open(PageKind kind);
    // Logout: the session stays, without its user, on a new logon page.
    void Exit();

    void ChooseDssPage(int page);
    void ChoosePhone(int phone);
    // The dial image: hangs up the active line when it has a call, else
    // opens the dial dialog (or dials the typed number).
    void DialOrHangUp();
    void DialDialogButton(const webforms::DialogButtonClick& click);
    void NoticeButton();
    // A lamp or its name: key 1 to 6 of the DSS page shown.
    void KeyClick(int key);
    void TimerTick();

    // The display from the line table.
    void RefreshLines();
    // Repaints the lamps of the shown DSS page whose call type changed.
    void RefreshBlf();
    // The colour of key ix (1 to 18); records the key's call type.
    webforms::Color StareBLF(int ix);
    // The number the desk telephone dials: keeps "#", "*", ",", the digits
    // and "P"; a "+" in the first place becomes "00"; a later "+" and every
    // other character ("p", "-", blanks) are dropped.
    static QString VerificaNumar(const QString& st);

    // The contact-name lookup of a peer's number in the phonebooks the
    // viewing user may see by name: the shared ones and his own personal
    // one (the data module's by default); tests watch it through their own.
    using NameLookup = std::function<QString(const QString& number, const QString& ownerCnp)>;
    void setNameLookup(NameLookup lookup) { lookup_ = std::move(lookup); }

private:
    core::TIWUserSession* session() const;
    // Dialling through the desk telephone is open to the user.
    bool ctiDialling(const core::TIWUserSession& s) const;
    // The refresh timer runs in CTI mode with periodic refresh, at least a second apart.
    bool timerWanted(const core::TIWUserSession& s) const;
    void Dial(const QString& typed);
    // The display shows the line table (CTI mode with its refresh on).
    static bool followsLines(const core::TIWUserSession& s);
    // After the page's own dial or hang-up: the display as the exchange
    // reported what it did.
    void showReported(core::TIWUserSession& s);
    QString phoneName(const core::TIWUserSession& s, int phone) const;
    static void highlight(const std::array<webforms::Control*, 3>& selectors, int chosen);

    const FamilyPolicy& family_;
    DesktopControls c_;
    NameLookup lookup_;
};

// Binds the display's asynchronous clicks to desktop: the DSS page
// selectors and the phone selectors (each a control and its label), the six
// lamps then the six key names.
using SelectorPair = std::pair<webforms::Control*, webforms::Control*>;
void BindDisplayClicks(DesktopController& desktop, const std::array<SelectorPair, 3>& dssPages,
                       const std::array<SelectorPair, 3>& phones, const std::array<webforms::Control*, 12>& keys);

}  // namespace vandrel::pages
