#pragma once

// The message scrambler of the desktop-client protocol: a text becomes its
// decimal character codes ("UC3#97#98#99#" for "abc"), each character of
// which becomes two symbols of a 16-character key under a rotating
// substitution, with random noise letters and digits mixed in. The scrambled
// text holds only ASCII letters and digits, never the "#" that ends a
// protocol message. Both ends use the installation's protocol key.
//
// The functions keep no state and may be called from any thread.

#include <QString>

namespace vandrel::net {

// What UnscrambleWithKey gives for a text it cannot read: the character 1.
inline const QString kScrambleFailure = QString(QChar(1));

// A valid key: at least 16 characters, none twice, all ASCII letters or digits.
bool IsValidScrambleKey(const QString& key);

// n characters of pool, drawn without repetition.
QString PickRandomChars(QString pool, int n);

QString ScrambleWithKey(const QString& text, const QString& key, int lo, int hi);
QString UnscrambleWithKey(const QString& text, const QString& key);

QString EncodeCharCodes(const QString& text);
QString DecodeCharCodes(const QString& text);

// One protocol message (without its closing "#") and back.
QString EncodeMessage(const QString& text, const QString& protocolKey);
QString DecodeMessage(const QString& text, const QString& protocolKey);

// Field [2] of a logon refusal when the server's phonebook database does not
// answer (a wrong login or password leaves it empty): the logon may work
// again later, and the client says why it failed.
inline constexpr const char* kLogonDatabaseDown = "database";

}  // namespace vandrel::net
