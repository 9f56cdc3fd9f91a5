#pragma once

// The Settings page's fields on the pages with pictures: the DSS page marks,
// the 36 key edits, the eleven switches with their labels, the three
// numbers and the three forward numbers, made in the container a page
// gives, with the design's state before a load. A page derives from its
// form (and the region that holds the fields) and then from this, and
// places the fields itself.

#include "shared/logic/user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

#include <array>
#include <memory>

namespace vandrel::pages {

class SettingsFields {
public:
    // keyPageLabel: the key pages' marks are named it and 1 to 3.
    explicit SettingsFields(webforms::Container& panel, const QString& keyPageLabel = QStringLiteral("IWLabelDSS"));
    SettingsFields(const SettingsFields&) = delete;
    SettingsFields& operator=(const SettingsFields&) = delete;

    // The controls as SettingsController takes them.
    SettingsControls settingsControls();
    // The eleven switches' labels, for ShowSettingsCaptions.
    std::array<webforms::Control*, 11> switchCaptions();
    // Switches 7 to 11 make their edits editable or read-only.
    void BindSwitches(SettingsController& settings);

    webforms::Label IWLabelDSS1, IWLabelDSS2, IWLabelDSS3;
    // IWEditTel1 .. IWEditTel36 at index 0 .. 35.
    std::array<std::unique_ptr<webforms::Edit>, 36> IWEditTel;
    // TIWIPhoneOnOffButton1 .. 11 at index 0 .. 10, with their labels
    // IWLabel5 .. IWLabel12 and IWLabel14 .. IWLabel16.
    std::array<std::unique_ptr<webforms::OnOffSwitch>, 11> TIWIPhoneOnOffButton;
    std::array<std::unique_ptr<webforms::Label>, 11> switchLabels;
    webforms::Edit IWEdit1, IWEdit2;
    webforms::Label IWLabel13;
    webforms::Edit IWEdit3, IWEdit4, IWEdit5, IWEdit6;

protected:
    // A label over a field or beside a switch.
    static void FieldLabel(webforms::Label& l);
    // The rows under the keys from top, left pixels in, width wide: the six
    // switches, refresh and session time with their edits, the list rows,
    // the three forwards; the first pixel under them.
    int LayOutSwitchRows(int left, int top, int width);
};

}  // namespace vandrel::pages
