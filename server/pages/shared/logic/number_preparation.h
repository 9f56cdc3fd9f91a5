#pragma once

// The three clean-ups of a phone number typed into a contact, before it is
// dialled, shown in a confirmation, sent to the phone as a link or written
// into the history. A contact number is free text: blanks, brackets, dots,
// a leading "+", pauses, and an extension behind a "-" ("A-B": number A,
// then extension B).
//
// These are not the session's forward-number clean-up nor the desktop's
// dial clean-up: each keeps its own rules.

#include <QString>

namespace vandrel::pages {

// The dial string, for the desk telephone, the extensions, the confirmations
// and most history lines: digits, "#", "*" and "-" kept; a "+" in the very
// first place becomes "00", any other "+" is dropped; every pause (",", "p",
// "P") is written as the session's pause character (pauseDial "p", else
// ","); everything else is dropped. Applying it to its own result changes
// nothing.
QString VerificaNumar(const QString& st, const QString& pauseDial);

// What the phone dials by itself (tel: links): the dial string cut before
// its first "-".
QString VerificaNumarGSM(const QString& st, const QString& pauseDial);

// What the phone's messaging gets (sms: links): the raw text cut before its
// first "-", ",", "p" or "P", then only digits, "#" and "*" kept, with a
// leading "+" as "00". Never holds a pause or an extension.
QString VerificaNumarSMS(const QString& st);

// The part of s before its first occurrence of c; all of s without one.
QString CutBefore(const QString& s, QChar c);

}  // namespace vandrel::pages
