#pragma once

// The contact actions of the pages that show a contact with message
// dialogs (the iPhone-style families, the smartphone and the tablet),
// attached to a page's contact details panel: the action images with their
// labels beside the fields, the number, address and link labels of the
// value slots, the three field popups and the three confirmation dialogs,
// with their handlers bound to the shared logic. A family leaves out what
// it does not have (ActionPanelSettings).

#include "shared/logic/action_history.h"
#include "shared/logic/call_log.h"
#include "shared/logic/contact_actions.h"
#include "shared/logic/contact_details.h"
#include "shared/logic/contact_popups.h"
#include "shared/logic/family.h"

#include "webforms/basic_controls.h"
#include "webforms/popup_dialog.h"

#include <memory>
#include <optional>
#include <vector>

namespace vandrel::pages {

// Where the action icons stand beside their field: size pixels square, gap
// pixels after the narrowed field, step pixels apart, their top rise pixels
// above the field's; each icon's label under it.
struct IconPlacement {
    int size = 28;
    int gap = 6;
    int step = 42;
    int rise = 6;
};

struct ActionPanelSettings {
    // The desk-telephone confirmation's name: the agenda's
    // "TIWAdvMessageDialog1", the call log's "TIWAdvMessageDialog2".
    QString deskDialName = QStringLiteral("TIWAdvMessageDialog1");
    // The page text of the dial-extension box (61 agenda, 71 call log).
    int dialExtensionSlot = 61;
    // The active phone's words in the desk-telephone confirmation.
    DeskDialPhoneNames deskPhoneNames;
    IconLayout layout;
    IconPlacement icons;
    // The field popups: a tap on a read-only field offers its actions.
    // Without them a tap on a field does nothing.
    bool popups = true;
    // The plain link and number labels of the value slots.
    bool valueLinks = true;
    // The CTI icons stay shown without CTI mode.
    bool ctiIconsAlways = false;
    // The field popup's fixed close button (ContactPopups).
    bool fieldPopupFixedClose = false;
};

// The call log's panel: s with the call log's desk-telephone confirmation
// (TIWAdvMessageDialog2, its box from slot 71) naming the phones as the
// family's call log does.
ActionPanelSettings CallLogPanelSettings(const FamilyPolicy& family, ActionPanelSettings s = {});

// The three field popups.
struct FieldPopups {
    explicit FieldPopups(webforms::Container& panel);
    webforms::PhonePopup TIWIPhonePopup1;  // a field's actions
    webforms::PhonePopup TIWIPhonePopup2;  // the kinds of value, from the name
    webforms::PhonePopup TIWIPhonePopup3;  // the values of a kind
};

class ContactActionPanel : public CallLogActions {
public:
    // panel: the container of the detail fields; form: where the dialogs go.
    ContactActionPanel(webforms::Container& panel, webforms::Container& form, ContactDetails& details,
                       const FamilyPolicy& family, ActionHistory::ContactSource contact,
                       ActionPanelSettings settings = {});
    ~ContactActionPanel() override;

    // The page create, after its texts are loaded: dialog captions and
    // boxes, popup captions.
    void Create() override;

    // DetailsActions.
    void ArataIconite(int ix) override;
    void ClosePopups() override;
    void FillValues(const QStringList& columns) override;
    void Render() override;

    // The call log's empty panel: every plain link with its bare target.
    void ClearLinks() override;

    ContactActions& actions() override { return actions_; }
    // The field popups; null for a family without them.
    FieldPopups* popups() const { return popupControls_.get(); }
    const ActionHistory& history() const override { return history_; }

    // The controls, by slot (from 1).
    webforms::Image& image(IconKind kind, int slot) const;
    webforms::Label& label(IconKind kind, int slot) const;
    webforms::LinkLabel& numberLabel(IconKind kind, int slot) const;  // Phone, Sms, Email
    webforms::HtmlLabel& linkLabel(IconKind kind, int slot) const;    // Phone, Sms, Email

private:
    // First of the panel's controls, as the design orders them.
    std::unique_ptr<FieldPopups> popupControls_;

public:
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
    std::optional<ContactPopups> popups_;
    mutable Slots email_, phone_, sms_, cti_, skype_;
};

}  // namespace vandrel::pages
