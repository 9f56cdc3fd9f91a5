/*
 * Turns the bytes of exchanged files into text and text into bytes. Reading goes through
 * decodeText, which has detectEncoding pick one of four encodings and then decodes by that choice;
 * the strict UTF-8 decoder serves both as a test in that choice and as a decoder. Named character
 * sets pass through iconv, with UTF-8 as the step between their bytes and QString. Nothing is kept
 * between calls: each conversion opens and closes its own descriptor.
 */
#include "text_codec.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace vandrel::desktop::exchange {

namespace {

// Converts between two character sets with iconv; false on any invalid or
// incomplete input.
bool convert(const QByteArray& in, const char* to, const char* from, QByteArray& out)
{
    // The target set comes before the source set, here as in convert's own parameters. An unknown
    // set ends the call with out untouched.
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return false;
    out.clear();
    QByteArray buffer(4096, Qt::Uninitialized);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    bool ok = true;
    // Each round yields at most 4096 bytes. E2BIG means the buffer is full while input remains, so
    // the loop goes on from where src now points; an invalid or cut-off sequence stops it and
    // leaves in out what came before. Empty input skips the loop and succeeds.
    while (srcLeft > 0) {
        char* dst = buffer.data();
        size_t dstLeft = size_t(buffer.size());
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer.constData(), buffer.size() - qsizetype(dstLeft));
        if (r == size_t(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    // A set with shift states may owe closing bytes, which this call without input writes out.
    if (ok) {
        char* dst = buffer.data();
        size_t dstLeft = size_t(buffer.size());
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer.constData(), buffer.size() - qsizetype(dstLeft));
    }
    iconv_close(cd);
    return ok;
}

}  // namespace

bool decodeUtf8(const QByteArray& bytes, QString& text)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call. text is assigned even when the result is false.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool decodeCharset(const QByteArray& bytes, const QByteArray& charset, QString& text)
{
    const QByteArray name = charset.trimmed().toUpper();
    if (name == "UTF-8" || name == "UTF8")
        return decodeUtf8(bytes, text);
    QByteArray utf8;
    if (name.isEmpty() || !convert(bytes, "UTF-8", name.constData(), utf8))
        return false;
    return decodeUtf8(utf8, text);
}

namespace {

// UTF-16 without a byte-order mark: at least three in four of the first
// characters are ASCII, so their high bytes are zero, and the low bytes are
// not.
std::optional<TextEncoding> unmarkedUtf16(const QByteArray& bytes)
{
    // At most 512 pairs are looked at. For NAME in little-endian order pairs is 4, zeroSecond 4
    // and zeroFirst 0: 16 >= 12 and 0 < 4 hold, hence Utf16LE.
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 1024) / 2;
    if (pairs == 0)
        return std::nullopt;
    qsizetype zeroFirst = 0, zeroSecond = 0;
    for (qsizetype k = 0; k < pairs; ++k) {
        zeroFirst += bytes[2 * k] == 0;
        zeroSecond += bytes[2 * k + 1] == 0;
    }
    auto marks = [pairs](qsizetype high, qsizetype low) { return high * 4 >= pairs * 3 && low * 4 < pairs; };
    if (marks(zeroSecond, zeroFirst))
        return TextEncoding::Utf16LE;
    if (marks(zeroFirst, zeroSecond))
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

}  // namespace

TextEncoding detectEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    // A zero byte is valid UTF-8 too, so the pair count must come before the UTF-8 test, which
    // would accept unmarked UTF-16 of ASCII text.
    if (bytes.contains('\0'))
        if (const auto utf16 = unmarkedUtf16(bytes))
            return *utf16;
    QString ignored;
    return decodeUtf8(bytes, ignored) ? TextEncoding::Utf8 : TextEncoding::Windows1250;
}

QString decodeText(const QByteArray& bytes, TextEncoding* found)
{
    const TextEncoding encoding = detectEncoding(bytes);
    if (found)
        *found = encoding;
    QString text;
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool little = encoding == TextEncoding::Utf16LE;
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const bool marked = bytes.startsWith(little ? "\xFF\xFE" : "\xFE\xFF");
        text = decoder.decode(marked ? bytes.mid(2) : bytes);
        break;
    }
    case TextEncoding::Utf8:
        decodeUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes, text);
        break;
    case TextEncoding::Windows1250:
        // Every byte but 0x81, 0x83, 0x88, 0x90, 0x98 is defined; those few
        // stand for the same code as in Latin-1 rather than failing.
        if (!decodeCharset(bytes, "WINDOWS-1250", text)) {
            // Retried on a copy with "?" for each of those five bytes, so that one of them does
            // not cost the whole text.
            QByteArray cleaned = bytes;
            for (char& c : cleaned)
                if (c == '\x81' || c == '\x83' || c == '\x88' || c == '\x90' || c == '\x98')
                    c = '?';
            decodeCharset(cleaned, "WINDOWS-1250", text);
        }
        break;
    }
    return text;
}

QByteArray encodeWindows1250(const QString& text)
{
    QByteArray out;
    if (convert(text.toUtf8(), "WINDOWS-1250//TRANSLIT", "UTF-8", out))
        return out;
    // Characters the code page lacks even in a near form: one "?" each.
    out.clear();
    // Starts from an emptied out, because a failed convert leaves there what it had produced up to
    // the failure.
    for (const QChar c : text) {
        QByteArray one;
        out += convert(QString(c).toUtf8(), "WINDOWS-1250", "UTF-8", one) ? one : QByteArray("?");
    }
    return out;
}

QString trimmedControls(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        // "a", CR LF, LF, "b" gives "a", "" and "b": the pair counts as one break, and the LF
        // after it closes an empty line.
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // The write count is compared because a short write must not reach commit, which puts the new
    // file in place of the old.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool ScrieFisierUTF8(const QString& path, const QString& text, QString* error)
{
    return writeFileWhole(path, text.toUtf8(), error);
}

}  // namespace vandrel::desktop::exchange
