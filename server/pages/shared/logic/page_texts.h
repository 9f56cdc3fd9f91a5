#pragma once

// The page texts: slot k of the session's text group, or the page's built-in
// English text when the interface texts give none; captions set from them on
// whichever kind of control a family uses for a text.

#include <QString>

#include <initializer_list>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class Control;
class Form;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// Slot k (1 to 100) of the session's page texts, or fallback when it is empty.
QString SlotText(const core::TIWUserSession& session, int k, const QString& fallback);
// What a page shows when the phonebook database does not answer, in the
// session's language. No interface text holds it: the database's trouble is
// the server's, never told as a wrong password or an empty phonebook.
QString DatabaseFailedText(const core::TIWUserSession& session);
// A refusal of a field longer than its column: text (a slot's, "%1: at most
// %2 characters") with the field's caption and length in place of %1 and %2.
QString FieldTooLongText(const QString& text, const QString& field, int length);
// Writes fallback into slot k when it is empty, for handlers that read the
// slot later; returns the slot.
QString FillSlot(core::TIWUserSession& session, int k, const QString& fallback);

// The caption of a label, HTML label (as text), button, check box, gradient
// bar, link label, title bar or footer bar; other controls have none.
QString CaptionOf(const webforms::Control& control);
// Sets it; a text is always escaped when it is rendered.
void SetCaption(webforms::Control& control, const QString& text);
// Sets it only when it differs, so an unchanged display sends nothing.
void SetCaptionIfChanged(webforms::Control& control, const QString& text);

// A page's render: its title from slot k of the session's texts, fallback
// while the slot is empty; without a session the title stays.
void SetSlotTitle(webforms::Form& form, int k, const QString& fallback);

// One caption of a page's text table.
struct SlotCaption {
    webforms::Control& control;
    int slot;
    QString fallback;
};
void ApplyCaptions(const core::TIWUserSession& session, std::initializer_list<SlotCaption> captions);

// A text for markup the page builds (dialog notes): escaped, its line
// breaks (the interface texts' "|", carriage returns in the slot) as <BR>.
QString TextHtml(const QString& text);

// The placeholder of a password box whose password the server holds (a
// remembered logon, a password typed before a failed save): the browser
// shows it while the box is empty, and it is never posted back.
inline const QString kHeldPasswordMark = QString(8, QChar(0x2022));

}  // namespace vandrel::pages
