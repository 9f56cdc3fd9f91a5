#pragma once

// What both desktop programs' options windows hold alike: the colour style
// and the characters of the plain-ASCII conversion, with their settings and
// defaults, and the button that opens the weekly style schedule.

#include "settings_store.h"

#include <vector>

class QComboBox;
class QPlainTextEdit;
class QWidget;

namespace vandrel::desktop {

class DesktopProgram;
class DesktopState;

struct StyleCharacterFields {
    // ComboBox1 with the three styles, Memo1 and Memo2 two lines high.
    explicit StyleCharacterFields(QWidget* parent);

    // The stored values, each default when its key is missing.
    void load(DesktopState& state);
    void setDefaults();
    std::vector<SettingsStore::Setting> settings() const;
    QString unicodeChars() const;
    QString asciiChars() const;

    QComboBox* style;
    QPlainTextEdit* unicode;
    QPlainTextEdit* ascii;
};

// Shows the weekly style schedule, when the program has it.
void showStyleSchedule(DesktopProgram& program);

}  // namespace vandrel::desktop
