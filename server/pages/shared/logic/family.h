#pragma once

// A device family as the shared page logic sees it: what truly differs from
// one family to another, and how the family shows each of its pages.
// Everything else the controllers do the same way for all eight families.

#include <QString>

namespace vandrel::webforms {
class Session;
}

namespace vandrel::pages {

// The ten page kinds every family shows (the Setup page is reached from the
// Settings page only, so it has no kind here).
enum class PageKind { Logon, Desktop, Agenda, Search, Settings, CallLog, Users, Help, About };

struct FamilyPolicy {
    // The family's own word ("iPhone"), for diagnostics and tests.
    QString name;
    // Folder of the family's pictures, with its final "/" ("/Files/Phone/").
    QString pictures;
    // The picture of a refused right's notice.
    QString errorPicture;
    // The phones' pictures in the contact actions' confirmations, where
    // they come from another folder than the family's pictures (tablet).
    QString confirmationPictures;
    // The Skype pictures beside a contact's fields, where they come from
    // another folder than the family's pictures (tablet).
    QString skypePictures;

    // The script-free text families: lists and menus show no pictures (the
    // list arrows keep theirs), notices and questions are regions of the page.
    bool textOnly = false;

    // Logon: the Device cookie names the device in the footer (a_BrowserName).
    bool deviceNameFromCookie = false;
    // Logon: without a device name from the cookie, the user agent gives one.
    bool deviceNameFromUserAgent = false;
    // Logon: the help kind a_TipHelp starts again at 0.
    bool resetsHelpKind = false;
    // Logon: the exit's closing page links back to the family's start
    // (otherwise it only says that the session is closed).
    bool exitOffersStart = false;
    // The tablet pages' footer: the design's caption ("iPad", "Pad"), shown
    // until the page names the device (a_BrowserName).
    QString footerCaption;

    // Desktop: the refused-right notices its render shows (1 .. noticeCount).
    int noticeCount = 7;
    // Desktop: a ringing active line turns the dial caption into the
    // hang-up text (otherwise it stays as it was).
    bool hangUpCaptionWhileRinging = true;
    // Desktop: a restricted user (a_UserRestrictionat) is refused the
    // options, the call log and the users (notices 5 to 7), the search only
    // when he may open no phonebook (notice 4, which otherwise any user
    // without a phonebook right gets), and the dial picture does nothing
    // for him while his keys still dial (Android tablet).
    bool restrictionGuardsDesktop = false;
    // Desktop: fallbacks of the three phone names (slots 10 to 12).
    QString deskPhoneName = QStringLiteral("DeskPhone");
    QString softPhoneName = QStringLiteral("SoftPhone");
    QString mobilePhoneName = QStringLiteral("MobilePhone");
    // Desktop: the display's line while the dial dialog's number is called.
    QString dialCaption = QStringLiteral("CALLING ");

    // Agenda: the list takes its window size as asked for the rows it
    // shows, its start and its previous button, the query still reading 5
    // to 500 rows (tablet, Android tablet: a window of 3 shows rows 1-3 of
    // 5 read, and both buttons); otherwise the size is bounded to 5 .. 500
    // throughout.
    bool listWindowAsAsked = false;
    // Agenda: a save renews the contact's item and a delete removes it, the
    // list window kept (smartphone and text families); otherwise the list is
    // loaded again from its start.
    bool agendaWritesKeepWindow = false;
    // Agenda: adds, saves and deletes change the list where it stands and
    // the box stays open for the next one (iPad): an added contact is
    // appended under the add header, a saved one renewed, a deleted one
    // removed, the notices shown in the box; otherwise the box closes.
    bool editsInPlace = false;
    // Agenda: the title bar names the contact shown and its phonebook, also
    // after an add, save or delete, and the edit box's line reports a
    // successful add or save (tablet).
    bool agendaTitleNamesContact = false;
    // Agenda: the title bar after an add names the phonebook by its page
    // text (51 to 53; Android tablet) rather than by fixed words (tablet).
    bool agendaAddTitleFromSlots = false;
    // Agenda: the title bar after a save names the phonebook by the add's
    // fixed words too (text tablet) rather than by its page text.
    bool agendaSaveTitleFixedWords = false;
    // Agenda: the edit box's line when a save fails (the Android tablet's
    // fixed "Eroare salvare contact"); empty: page text 43.
    QString agendaSaveFailedText;
    // Agenda, classic menu: the word of the search item before its filter
    // count (the smartphone's fixed "Caută"); empty: page text 23.
    QString agendaSearchWord;

    // Users: the no-rights dialog's picture, where it is not the family's
    // own icon_error32.png (tablet).
    QString usersNoticePicture;

    // Setup: the save also writes the SessionID and SessionTrackID cookies
    // "EMPTY" (smartphone, tablet).
    bool setupEmptiesSessionCookies = false;
    // Setup: with no languages to list, the save writes Language "-1"
    // (Android tablet) rather than the list's stale index.
    bool setupEmptyLanguageClears = false;

    // FaceTime (iPhone, iPad): the field popups and the kind chooser offer
    // it and the call log has a FaceTime list; otherwise the chooser has
    // five kinds, Skype the fifth.
    bool faceTime = false;
    // Call log: a repeated call or SMS follows the session's GSM and SMS
    // modes through the contact actions, as the contact's own pictures do
    // (classic design, iPad, Android tablet); otherwise it is the phone's own tel: or sms:
    // link.
    bool callLogRepeatFollowsModes = false;
    // Call log: the empty list's one line is page text 69 (classic design,
    // tablets); otherwise the fixed "Listă goală" (iPhone, Android phone).
    bool callLogEmptyLineFromSlot = false;
    // Call log: the desk-telephone confirmation names the active phone
    // "Deskphone", "Softphone", "Mobile" (tablets); otherwise as the agenda
    // does.
    bool callLogShortPhoneNames = false;
    // Call log: the CTI pictures stay shown without CTI mode, a tap then
    // leading to the device's own dialling (Android phone).
    bool callLogCtiIconsAlways = false;
    // Call log: the field popup's sixth button is a fixed close button under
    // the five it fills, hidden for the Skype field (Android phone).
    bool callLogFieldPopupFixedClose = false;
    // Call log of the iPhone-style design: the browser's title is page text
    // 70, "History commands" while it is empty (Android phone, Android
    // tablet); otherwise the fixed "Istoric" in every language.
    bool callLogTitleFromSlot = false;

    // Shows a new page of the kind in the session, releasing the current
    // one; false (and nothing changes) while the family has no such page.
    bool (*show)(webforms::Session& session, PageKind kind) = nullptr;
};

// Shows a page of the family; false when it has none of that kind.
bool ShowPage(const FamilyPolicy& family, PageKind kind);

// The wide pages name the user's phones by their extension ("DeskPhone
// extension", ...): the tablets and the text tablet.
void NamePhonesByExtension(FamilyPolicy& family);

}  // namespace vandrel::pages
