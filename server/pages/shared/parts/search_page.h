#pragma once

// The Search page as the families with pictures show it (the iPhone-style
// design's iPhone and tablets): the eight labelled filter texts, the private
// columns box, the phonebook choice and the filter and clear buttons, bound
// to the shared SearchController. A family's page derives from its design's
// form and from SearchPage, which takes the form's content region and the
// places of the controls; the page binds its own way back to the desktop
// (a back button, or the title bar's left button) to Back().

#include "shared/logic/family.h"
#include "shared/logic/search_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

namespace vandrel::pages {

// The column of the page: its left edge and width, the first caption's top,
// a row (caption and field) every step pixels, the fields' height.
struct SearchPageLayout {
    int left, top, width, step, fieldHeight;
    // The private columns box's designed name.
    QString privateBoxName = QStringLiteral("IWCheckBox1");
};

class SearchPage {
public:
    SearchPage(const FamilyPolicy& family, webforms::Container& content, const SearchPageLayout& layout);
    SearchPage(const SearchPage&) = delete;
    SearchPage& operator=(const SearchPage&) = delete;

    // The page's create: its start (StartPageCreate with text group 4), the
    // captions (heading first), then the controller; the way back's caption.
    void CreateSearch(webforms::Control& heading);
    static QString BackCaption();
    // The page's render: the title.
    void RenderSearch(webforms::Form& form);

    void TIWIPhoneButton1ButtonClick();       // filter
    void TIWIPhoneButton2AsyncButtonClick();  // clear the filter
    void Back();                              // to the desktop

    SearchController& search() { return search_; }

    webforms::Label IWLabel1;
    webforms::Edit IWFilterName;
    webforms::Label IWLabel2;
    webforms::Edit IWFilterCompany;
    webforms::Label IWLabel3;
    webforms::Edit IWFilterDeparment;
    webforms::Label IWLabel4;
    webforms::Edit IWFilterMail;
    webforms::Label IWLabel5;
    webforms::Edit IWFilterFixPhone;
    webforms::Label IWLabel6;
    webforms::Edit IWFilterMobilePhone;
    webforms::Label IWLabel7;
    webforms::Edit IWFilterFax;
    webforms::Label IWLabel8;
    webforms::Edit IWFilterNote;
    webforms::CheckBox IWCheckBox1;
    webforms::ComboBox IWComboBox1;
    webforms::Button TIWIPhoneButton1;
    webforms::Button TIWIPhoneButton2;

private:
    SearchController search_;
};

}  // namespace vandrel::pages
