#pragma once

// The contact details panel of the Agenda and CallLog pages: the twenty
// fields of one contact record (edit k holds column Ck), the contact it
// remembers for the contact actions and the history, and the field states
// of the editing operations (PregatireDate). The action icons, number
// labels, links and popups beside the fields belong to the contact actions,
// which attach through DetailsActions.

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace vandrel::webforms {
class Container;
class Edit;
class Label;
class PhoneList;
class Control;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// The texts of the twenty fields' edits, in column order.
using ContactFields = std::array<QString, 20>;

// The contact shown: its record key, and its name and company as fields 0
// and 1 showed them when it was filled in.
struct RememberedContact {
    QString idx_record;
    QString nsx_customer;
    QString csx_customer;
};

// What the contact actions add to a page's details panel. Every call is
// optional: a page without actions shows the fields only.
class DetailsActions {
public:
    virtual ~DetailsActions() = default;
    // 1: the action icons and labels beside the fields shown; 0: hidden
    // while the fields are edited.
    virtual void ArataIconite(int ix) = 0;
    // Closes the field popups that are open.
    virtual void ClosePopups() = 0;
    // The number, address and link controls of the value slots, from the
    // columns C0 .. C19 just shown in the fields.
    virtual void FillValues(const QStringList& columns) = 0;
    // Each full render: the popups closed, all their buttons visible.
    virtual void Render() = 0;
};

// The twenty labelled fields of a details panel as controls, made in the
// container a page gives them (its scroll region), labels first: IWLabel0 ..
// IWLabel19 and IWEdit0 .. IWEdit19 under their designed names, edit k for
// column Ck. Every family's Agenda and CallLog pages take them from here.
class ContactFieldControls {
public:
    explicit ContactFieldControls(webforms::Container& parent);
    ~ContactFieldControls();
    ContactFieldControls(const ContactFieldControls&) = delete;
    ContactFieldControls& operator=(const ContactFieldControls&) = delete;

    webforms::Label& label(int k) const { return *labels_[size_t(k)]; }
    webforms::Edit& edit(int k) const { return *edits_[size_t(k)]; }
    std::array<webforms::Label*, 20> labels() const;
    std::array<webforms::Edit*, 20> edits() const;

    // One column, each label over its field, a field every 52 pixels from top.
    void LayOut(int top);

private:
    std::array<std::unique_ptr<webforms::Label>, 20> labels_;
    std::array<std::unique_ptr<webforms::Edit>, 20> edits_;
};

class ContactDetails {
public:
    // The English label texts of the twenty fields, for empty page texts.
    static const std::array<const char*, 20> kLabelTexts;

    ContactDetails(std::array<webforms::Label*, 20> labels, std::array<webforms::Edit*, 20> edits,
                   webforms::Control& scrollRegion);
    ContactDetails(const ContactFieldControls& fields, webforms::Control& scrollRegion);

    void setActions(DetailsActions* actions) { actions_ = actions; }
    DetailsActions* actions() const { return actions_; }

    // Labels from page texts 1 to 20 of the page's group; an empty text
    // shows the English one.
    void SetLabels(const std::array<QString, 101>& pageTexts);

    // Fills the panel from a contact row (columns C0 .. C19) and its key:
    // the fields, the remembered contact, the value slots, then the panel
    // scrolls to its top.
    void Fill(const QStringList& columns, const QString& key);

    // The Agenda page's UpdateDetails: the contact of the list's selected
    // item, or of the item after it when that is a section header; an item
    // without a contact's data changes no field. The popups close first and
    // the panel scrolls to its top in every case. The data of the contact
    // shown, or null.
    const QStringList* ShowListItem(const webforms::PhoneList& list);
    // The value slots (numbers, addresses, links) from the fields as they
    // are typed, the fields and the remembered contact left as they are.
    void ShowTypedValues();

    // PregatireDate: 0 empties the fields, 1 makes them editable, 2
    // read-only (a click on fields 0 and 4 to 17 opens their actions); any
    // other value does nothing.
    void PregatireDate(int ix);

    ContactFields Fields() const;
    bool isEditable() const;
    // The first of columns (0 to 19) whose field holds more than the
    // column's length (or refused a post longer than any field takes), -1
    // when all fit: a row is written with every value whole or not at all.
    int FieldOverColumn(const std::vector<int>& columns) const;
    // Field k's caption, as its label shows it.
    QString FieldName(int k) const;
    const RememberedContact& remembered() const { return remembered_; }
    void Forget() { remembered_ = {}; }

    // The focus classes of the fields: the page's head defines them.
    static QString FocusStyle();

    webforms::Edit& edit(int k) const { return *edits_[size_t(k)]; }
    const std::array<webforms::Edit*, 20>& edits() const { return edits_; }

private:
    void ScrollToTop();

    std::array<webforms::Label*, 20> labels_;
    std::array<webforms::Edit*, 20> edits_;
    webforms::Control& scrollRegion_;
    RememberedContact remembered_;
    DetailsActions* actions_ = nullptr;
};

}  // namespace vandrel::pages
