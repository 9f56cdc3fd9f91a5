#pragma once

// Text of the exchanged files: how bytes become text and text bytes, and
// files written whole.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vandrel::desktop::exchange {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1250 };

// UTF-16 of either byte order when the bytes begin with its byte-order mark,
// or without one, when the bytes' start has every other byte zero (names of
// columns or properties in ASCII show the order); strict UTF-8 (a leading
// byte-order mark dropped); else windows-1250, the code page of the
// program's own Romanian texts.
TextEncoding detectEncoding(const QByteArray& bytes);
QString decodeText(const QByteArray& bytes, TextEncoding* found = nullptr);

// Strict UTF-8: false for any invalid sequence.
bool decodeUtf8(const QByteArray& bytes, QString& text);
// Bytes in a named character set, through iconv; false when the set is
// unknown or the bytes are invalid in it.
bool decodeCharset(const QByteArray& bytes, const QByteArray& charset, QString& text);
// Windows-1250; a character it cannot hold becomes its nearest form, else "?".
QByteArray encodeWindows1250(const QString& text);

// Blanks and control characters removed at both ends.
QString trimmedControls(const QString& text);

// The lines of a text, broken at CR LF, a lone CR and a lone LF; a line
// break at the end opens no further line.
QStringList splitLines(const QString& text);

// Writes the file whole (a temporary file renamed over it): the old file
// stays as it was on any failure, which error names.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error);

// The text as UTF-8 without byte-order mark, nothing added.
bool ScrieFisierUTF8(const QString& path, const QString& text, QString* error);

}  // namespace vandrel::desktop::exchange
