#pragma once

// Where every interface text of the desktop administration program goes:
// one table of (window, control, text IDs, display mode) rows that the
// language pass runs over, the message list's entries, and the program's
// window lists. Windows that a program does not build are skipped by the
// passes that use these tables.

#include <QString>
#include <QStringList>

#include <vector>

namespace vandrel::desktop {

enum class TextKind {
    Caption,   // the window's title
    Control,   // a control's text: label, check box, button, action, menu
               // item, ribbon page, list header, or a data field's display
               // label (named data set + field, "TBTemporarC0")
    Items,     // the items of a list box, one text per ID, selection kept
    Version,   // a version label: the text, then " 1.5" after the rewriting
};

struct TextRow {
    QString window;
    QString control;  // empty for a caption
    std::vector<int> ids;
    int mode = 1;  // display mode of Afisare_traducere
    TextKind kind = TextKind::Control;
};

// Every row in the order of the pass: the main window first, each phonebook
// window followed by its contact dialog, the users window by its dialog.
const std::vector<TextRow>& languageTable();

// How a message list entry is stored: raw, or rewritten in mode 0 or 1.
inline constexpr int kRaw = -1;

struct MessageRow {
    int entry;
    int id;
    int stored;  // kRaw, 0 or 1
};

inline constexpr int kMessageCount = 114;

// Entries 76 to 86 are the program's own: the reasons a refusal gives after
// the field's caption (rewritten in mode 1), and the questions asked before
// the interface texts are replaced or a row is deleted (raw: joined with the
// data, then rewritten whole).
namespace msg {
inline constexpr int kRequired = 76;
inline constexpr int kInUse = 77;
inline constexpr int kLastAdministratorKept = 78;
inline constexpr int kLastAdministratorType = 79;
inline constexpr int kPortRange = 80;
inline constexpr int kDigitsOnly = 81;
inline constexpr int kKeyUnreadable = 82;
inline constexpr int kReplaceTexts = 83;        // + " (" + count + ") "
inline constexpr int kWithClipboardTexts = 84;  // + " (" + count + ")?"
inline constexpr int kDeleteTableRow = 85;      // + " " + table + ": \"" + value + "\"?"
inline constexpr int kDeleteAdministrator = 86;  // + " \"" + login + "\"?"
// Entries 101 to 113 are the program's own too: the captions of the
// message boxes' buttons (raw; empty leaves Qt's own), and the reasons the
// import, the database and the client's options give after the file,
// folder or field they name (rewritten in mode 1).
inline constexpr int kYes = 101;
inline constexpr int kNo = 102;
inline constexpr int kOk = 103;
inline constexpr int kCancel = 104;
inline constexpr int kShowDetails = 105;
inline constexpr int kHideDetails = 106;
inline constexpr int kNoColumns = 107;
inline constexpr int kQuoteNotClosed = 108;  // + " " + line number
inline constexpr int kNoSuchFolder = 109;
inline constexpr int kFolderNotMade = 110;
inline constexpr int kDatabaseFailed = 111;
inline constexpr int kDatabaseInUse = 112;
inline constexpr int kServerPortRange = 113;
}  // namespace msg

// Entries 0 to 75 of Mesaje, the program's own (76 to 86 and 101 to 113)
// and an import's summary (92 to 100); entries 87 to 91 stay empty.
const std::vector<MessageRow>& messageTable();

// The desktop client's texts: the windows it shares with the administration
// program take the same texts; its options window and its logon messages
// (entries 67 to 73) have their own; the program's own from 76 on and an
// import's summary are the same.
const std::vector<TextRow>& clientLanguageTable();
const std::vector<MessageRow>& clientMessageTable();

// Controls whose reading order follows "Force right to left".
struct ControlRef {
    QString window;
    QString control;
};
const std::vector<ControlRef>& readingOrderControls();

// The windows in the order the program creates them (the main window first).
const QStringList& creationOrder();

// The windows in the order a style change repaints them (the main window
// repaints itself apart).
const QStringList& colourOrder();

// "ID" and four digits.
QString textId(int id);

// The version that the version labels show after their text.
inline const QString kVersionSuffix = QStringLiteral(" 1.5");

}  // namespace vandrel::desktop
