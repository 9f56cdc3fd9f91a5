#pragma once

// The Setup page that a family's Settings page opens (the device setup's
// choices for this browser and server port without the dial pause: device
// family, display mode, GSM-call and SMS modes, language, ASCII display),
// its save and close buttons, and the way back to a new Settings page.
// Nothing here ends the session. A family's page derives from its design's
// form and from SetupPage, which takes the form's content region and the
// buttons' designed names; the page places the controls.

#include "shared/logic/family.h"

#include "setup_page.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

namespace vandrel::webforms {
class Form;
}

namespace vandrel::pages {

class SetupPage {
public:
    SetupPage(const FamilyPolicy& family, webforms::Container& content, const QString& saveName,
              const QString& closeName);
    SetupPage(const SetupPage&) = delete;
    SetupPage& operator=(const SetupPage&) = delete;

    // The page's create: its start (text group 0), the texts of the lists,
    // labels and buttons (and of the heading, when the page has one), then
    // the selections the request's cookies name. The render: the title.
    void CreateSetup(webforms::Control* heading);
    void RenderSetup(webforms::Form& form);

    webforms::Label IWLabel1;
    webforms::ComboBox IWComboBox1;
    webforms::Label IWLabel2;
    webforms::ComboBox IWComboBox2;
    webforms::Label IWLabel3;
    webforms::ComboBox IWComboBox3;
    webforms::Label IWLabel4;
    webforms::ComboBox IWComboBox4;
    webforms::Label IWLabel5;
    webforms::ComboBox IWComboBox5;
    webforms::CheckBox IWCheckBox1;

protected:
    // The buttons, under the family's names for them.
    webforms::Button saveButton_;
    webforms::Button closeButton_;

    // The captions and their lists, in the page's order.
    std::array<std::pair<webforms::Label*, webforms::ComboBox*>, 5> rows();
    // The phone column's layout, 300 pixels wide from left and top: each
    // caption over its list, the box, the two round buttons side by side.
    void LayOutSetupColumn(int left, int top);

private:
    core::SetupControls controls();
    void Save();

    const FamilyPolicy& family_;
};

}  // namespace vandrel::pages
