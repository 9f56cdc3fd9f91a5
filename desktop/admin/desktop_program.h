#pragma once

// What every desktop window is given at construction: the program it belongs
// to. The administration program's main window implements it, and so does the
// desktop client's, each with its own policy; no window assumes which.

#include <QString>

class QWidget;

namespace vandrel::desktop {

class DesktopForm;
class DesktopState;
struct PaletaCulori;

class DesktopProgram {
public:
    virtual ~DesktopProgram() = default;

    // The program-wide state: settings, texts, language, logon, colours,
    // message list, databases.
    virtual DesktopState& state() = 0;

    // Colour styles: select a style (2 gray, 3 black, else blue), repaint the
    // main window, repaint every other window.
    virtual void CuloriAplicatie(int tip) = 0;
    virtual void Culoriform() = 0;
    virtual void Culoriformuri() = 0;
    // Applies the weekly schedule's slot in effect now; true when it did.
    virtual bool CautaStilApp() = 0;
    // The configured style: "Style application", unless the schedule gives
    // one, then the main window and (unless only the main window) the others.
    virtual void applyConfiguredStyle(bool allWindows) = 0;

    // Applies the current language to every window.
    virtual void SchimbaLimba() = 0;

    // Opens the help page of a context; nothing when the page is missing.
    virtual void openHelp(int context) = 0;

    // A database operation failed: the error box over parent, with the
    // program's translated words before the database's own message.
    virtual void showDatabaseError(QWidget* parent, const QString& error) = 0;

    // A window of the program by its form name; null when the program has
    // none of that name.
    virtual DesktopForm* window(const QString& name) = 0;
};

}  // namespace vandrel::desktop
