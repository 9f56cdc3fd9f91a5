#pragma once

// The help and about pages of every family: the manuals the server
// publishes under "/Help/" and "/HelpClient/", the desktop client's
// installer for a logged-on user, the maker's links, and the way back to
// the page that opened them.

#include "shared/logic/family.h"

#include <QString>

#include <array>

namespace vandrel::webforms {
class Control;
class Form;
class Image;
class MessageDialog;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// The maker's web site and e-mail address behind the about page's links.
inline constexpr const char* kMakerWebSite = "https://www.trovel.example";
inline constexpr const char* kMakerEmail = "office@trovel.example";
// The line naming the maker on the tablets' about pages.
inline constexpr const char* kMakerLine = "Trovel Software";
inline constexpr const char* kVersion = " V1.5";
// The web site as the about pages show it: without its scheme.
QString MakerWebSiteCaption();

// Sends the browser to the maker's web site (the about pages' site label).
void OpenMakerWebSite();

// Back from a help or about page: the logon page unless a user is logged on
// and the desktop opened the page (a_TipForm 1).
void ReturnToOpener(const FamilyPolicy& family);

struct HelpControls {
    webforms::Control* header;                   // IWLabelHeader; null where the title alone says it
    // The four manuals, the installer, back.
    std::array<webforms::Control*, 6> buttons;
    // Tells that the installer is not on this server; null where the page
    // says it itself (SendInstaller).
    webforms::MessageDialog* notice;
};

class HelpController {
public:
    HelpController(const FamilyPolicy& family, HelpControls controls) : family_(family), c_(controls) {}

    // After the page's texts are loaded: the captions and the notice's
    // texts; the installer button works only for a logged-on user.
    void Create();
    // The installer button: the file, or the notice when it is missing.
    void Installer();

    // The address of manual kind 0 to 3 (user guide HTML and PDF,
    // installation guide HTML and PDF) in the session's language, on the
    // scheme, host and port of s_url; empty for another kind.
    QString GetURLBase(const QString& s_url, int i_tip) const;
    static QString ManualUrl(const QString& s_url, int i_tip, int language);
    // Sends the browser to manual kind i_tip.
    void OpenManual(int i_tip) const;

    // Sends the desktop client's installer to a logged-on user. False when
    // the file is missing: the page then shows its notice and goes on.
    bool SendInstaller() const;
    // Where the installer lies: the application folder's "Files/Setup/", or
    // the one installed beside the program.
    static QString InstallerPath();
    // What a page says when the installer is missing, in the page's language.
    static QString InstallerMissing();
    static constexpr const char* kInstallerName = "Setup Client Vandrel V1.5.exe";

    void Back() const { ReturnToOpener(family_); }

private:
    const FamilyPolicy& family_;
    HelpControls c_;
};

// The about page: the product's icon, its version line and the button back.
struct AboutControls {
    webforms::Control* header;   // IWLabelHeader; null where the title alone says it
    webforms::Image* icon;       // TIWAdvImage1; null for the text families
    webforms::Control& version;  // IWLabel2
    webforms::Control& ok;       // the button back
};
// After the page's texts are loaded.
void CreateAbout(const FamilyPolicy& family, const AboutControls& c);
// The render: the title is slot 1, also when it is empty.
void RenderAbout(webforms::Form& page);

}  // namespace vandrel::pages
