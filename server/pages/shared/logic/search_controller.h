#pragma once

// The Search page of every family: the advanced filter's eight texts, the
// private columns, and the phonebook to search among those the user may
// search. The filter goes into the session and the family's Agenda page
// applies it; the page also clears it and leads back to the desktop.

#include "shared/logic/family.h"

#include <QString>

#include <vector>

namespace vandrel::webforms {
class CheckBox;
class ComboBox;
class Edit;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct SearchControls {
    webforms::Edit& name;        // IWFilterName
    webforms::Edit& company;     // IWFilterCompany
    webforms::Edit& department;  // IWFilterDeparment
    webforms::Edit& mail;        // IWFilterMail
    webforms::Edit& deskPhone;   // IWFilterFixPhone
    webforms::Edit& mobile;      // IWFilterMobilePhone
    webforms::Edit& fax;         // IWFilterFax
    webforms::Edit& note;        // IWFilterNote
    webforms::CheckBox& privat;  // IWCheckBox1
    webforms::ComboBox& books;   // IWComboBox1
};

class SearchController {
public:
    SearchController(const FamilyPolicy& family, SearchControls controls);

    // The create steps after the page's texts are loaded and its captions
    // set: slots 11 to 13 completed, the edits and the box from the session,
    // the phonebook entries with the current phonebook's selected.
    void Create();
    // The filter button: stores the filter and opens the Agenda page.
    void Filter();
    // The clear button: an empty advanced filter on the personal phonebook;
    // the page stays.
    void Clear();
    // Back to the desktop, without a filter.
    void Back();

    // The phonebook number of each entry, in entry order.
    const std::vector<int>& entries() const { return entries_; }

private:
    void ShowSessionFilter();
    void SelectEntry(int tipAgenda);

    const FamilyPolicy& family_;
    SearchControls c_;
    std::vector<int> entries_;
};

}  // namespace vandrel::pages
