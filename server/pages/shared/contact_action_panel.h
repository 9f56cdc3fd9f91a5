#pragma once

// The contact actions of the iPhone-style pages (iPhone, iPad, Android
// phone and tablet), attached to a page's contact details panel: the action
// images with their labels beside the fields, the number, address and link
// labels of the value slots, the three popups and the three confirmation
// dialogs, with their handlers bound to the shared logic.

#include "action_history.h"
#include "contact_actions.h"
#include "contact_details.h"
#include "contact_popups.h"
#include "family.h"

#include "webforms/basic_controls.h"
#include "webforms/popup_dialog.h"

#include <memory>
#include <vector>

namespace vandrel::pages {

struct ActionPanelSettings {
    // The desk-telephone confirmation's name: the agenda's
    // "TIWAdvMessageDialog1", the call log's "TIWAdvMessageDialog2".
    QString deskDialName = QStringLiteral("TIWAdvMessageDialog1");
    // The page text of the dial-extension box (61 agenda, 71 call log).
    int dialExtensionSlot = 61;
    IconLayout layout;
};

class ContactActionPanel : public DetailsActions {
public:
    // panel: the container of the detail fields; form: where the dialogs go.
    ContactActionPanel(webforms::Container& panel, webforms::Container& form, ContactDetails& details,
                       const FamilyPolicy& family, ActionHistory::ContactSource contact,
                       ActionPanelSettings settings = {});
    ~ContactActionPanel() override;

    // The page create, after its texts are loaded: dialog captions and
    // boxes, popup captions.
    void Create();

    // DetailsActions.
    void ArataIconite(int ix) override;
    void ClosePopups() override;
    void FillValues(const QStringList& columns) override;
    void Render() override;

    // The call log's empty panel: every plain link with its bare target.
    void ClearLinks();

    ContactActions& actions() { return actions_; }
    ContactPopups& popups() { return popups_; }
    const ActionHistory& history() const { return history_; }

    // The controls, by slot (from 1).
    webforms::Image& image(IconKind kind, int slot) const;
    webforms::Label& label(IconKind kind, int slot) const;
    webforms::LinkLabel& numberLabel(IconKind kind, int slot) const;  // Phone, Sms, Email
    webforms::HtmlLabel& linkLabel(IconKind kind, int slot) const;    // Phone, Sms, Email

    webforms::PhonePopup TIWIPhonePopup1;
    webforms::PhonePopup TIWIPhonePopup2;
    webforms::PhonePopup TIWIPhonePopup3;
    webforms::MessageDialog deskDial;               // TIWAdvMessageDialog1 or 2
    webforms::MessageDialog TIWAdvMessageDialog3;   // SMS through the gateway
    webforms::MessageDialog TIWAdvMessageDialog4;   // call through an extension

    // The link text of a plain link label: target escaped, the icon after it.
    static QString LinkHtml(const QString& target, const QString& icon);

private:
    struct Slots {
        std::vector<std::unique_ptr<webforms::Image>> images;
        std::vector<std::unique_ptr<webforms::Label>> labels;
        std::vector<std::unique_ptr<webforms::LinkLabel>> numbers;
        std::vector<std::unique_ptr<webforms::HtmlLabel>> links;
    };
    Slots& group(IconKind kind) const;
    void build(webforms::Container& panel);
    void placeIcons();
    ActionIconControls iconControls() const;

    ContactDetails& details_;
    const FamilyPolicy& family_;
    ActionPanelSettings settings_;
    ActionHistory history_;
    DialogConfirmations confirmations_;
    ContactActions actions_;
    ContactPopups popups_;
    mutable Slots email_, phone_, sms_, cti_, skype_;
};

}  // namespace vandrel::pages
