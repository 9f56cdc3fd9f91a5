/*
 * Rewrites a text for display by cutting it into runs of one direction and joining them again in
 * the order they are drawn. Afisare_traducere splits off the closing mark, then hands the rest to
 * runOrderReversal in mode 0 or, under Visual ordering, to visualReordering in mode 1. Both take
 * runs off the front of their own copy through nextRun until none is left, but only
 * visualReordering also turns round the characters inside right-to-left runs, through
 * convertRtlRun. In the examples below, capitals stand for right-to-left letters and small letters
 * for Latin ones.
 */
#include "rtl_text.h"

namespace vandrel::desktop {

namespace {

bool isRtl(QChar c) { return c.unicode() >= 0x0590 && c.unicode() <= 0x06FF; }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isNumberSign(QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('$'); }
bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case ',': case '-': case '.': case '/': case ':': case '\\':
        return true;
    default:
        return false;
    }
}
bool isPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return u == '!' || (u >= 0x25 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}
bool isEndMark(QChar c)
{
    return c == QLatin1Char('!') || c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('?');
}
bool isBlank(QChar c) { return c.unicode() <= 0x20; }
bool isSpace(QChar c) { return c == QLatin1Char(' '); }

QChar mirrored(QChar c)
{
    switch (c.unicode()) {
    case '<': return QLatin1Char('>');
    case '>': return QLatin1Char('<');
    case '(': return QLatin1Char(')');
    case ')': return QLatin1Char('(');
    case '[': return QLatin1Char(']');
    case ']': return QLatin1Char('[');
    case '{': return QLatin1Char('}');
    case '}': return QLatin1Char('{');
    default: return c;
    }
}

// The text without blanks (characters up to U+0020) at either end.
QString trimmedBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

QString reversed(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        out += s[i];
    return out;
}

// The length of the right-to-left run at the front of r; 0 means all of r.
// Positions count from 1 as the scan's rules are written.
qsizetype rtlRunLength(const QString& r)
{
    const qsizetype n = r.size();
    // firstSpace is the earliest space since the last digit, number sign or punctuation mark, and
    // firstPunct the first mark met. They and lastDigit choose the cut once a foreign letter ends
    // the scan.
    qsizetype i = 0, firstPunct = 0, lastDigit = 0, firstSpace = 0;
    bool stop = false, digits = false, punct = false;
    while (i < n && !stop) {
        ++i;
        const QChar c = r[i - 1];
        if (isDigit(c))
            lastDigit = i;
        if (isSpace(c) && firstSpace == 0)
            firstSpace = i;
        if (isRtl(c) || isSpace(c))
            continue;
        if (isSeparator(c) && digits) {
            firstSpace = 0;
            if (!punct) {
                firstPunct = i;
                punct = true;
            }
            // A separator that closes the text after a number is left for the next run: "AB 12-"
            // gives 5.
            if (i == n) {
                stop = true;
                if (lastDigit > 0)
                    i = lastDigit;
            }
            continue;
        }
        if (isDigit(c) || isNumberSign(c)) {
            firstSpace = 0;
            digits = true;
            continue;
        }
        if (isPunctuation(c)) {
            firstSpace = 0;
            if (digits) {
                stop = true;
                --i;
            } else {
                if (firstPunct == 0)
                    firstPunct = i;
                punct = true;
            }
            continue;
        }
        stop = true;
        --i;
        // Without digits, punctuation ahead of the foreign letters goes with them: "AB-cd" gives 2
        // and leaves "-cd".
        if (firstPunct > 0 && !digits)
            i = firstPunct - 1;
        // After a number the cut falls behind its last digit: "AB 12-cd" gives 5.
        if (digits && lastDigit > 0 && i >= 1 && !isSpace(r[i - 1]))
            i = lastDigit;
        // Tested last because a space overrides the other cuts; it stays at the end of the run, so
        // "AB cd" gives 3.
        if (firstSpace > 0)
            i = firstSpace;
    }
    return i == n ? 0 : i;
}

// Cuts the next run from the front of body; false when only blanks are left
// (they are dropped).
bool nextRun(QString& body, QString& run, bool& rtl)
{
    if (trimmedBlanks(body).isEmpty()) {
        body.clear();
        return false;
    }
    qsizetype firstNonBlank = 0;
    while (isBlank(body[firstNonBlank]))
        ++firstNonBlank;
    qsizetype length;
    // The first non-blank character alone decides the direction, and blanks before it stay in the
    // run. A digit or punctuation mark there opens a left-to-right run.
    rtl = isRtl(body[firstNonBlank]);
    if (rtl) {
        length = rtlRunLength(body);
    } else {
        length = 0;
        while (length < body.size() && !isRtl(body[length]))
            ++length;
    }
    if (length == 0 || length >= body.size()) {
        run = body;
        body.clear();
    } else {
        run = body.left(length);
        body.remove(0, length);
    }
    return true;
}

QString runOrderReversal(QString body)
{
    QString out, run;
    bool rtl = false;
    while (!body.isEmpty() && nextRun(body, run, rtl)) {
        // Runs are joined back to front, so a closing space must change sides to stay between its
        // neighbours: "ab CD" is cut into "ab " and "CD" and becomes "CD ab".
        if (run.endsWith(QLatin1Char(' '))) {
            run.chop(1);
            run.prepend(QLatin1Char(' '));
        }
        out = run + out;
    }
    return out;
}

// Builds the drawn order from right to left: rbuf collects right-to-left letters and marks
// reversed, lbuf collects numbers and other letters as they stand, and each is put in front of v
// when the other kind begins. "AB 12" fills rbuf with " BA", then lbuf with "12", and ends as "12
// BA".
QString convertRtlRun(const QString& run)
{
    QString v, rbuf, lbuf;
    bool digit = false;
    for (qsizetype k = 0; k < run.size(); ++k) {
        QChar c = run[k];
        // Must come before the punctuation test, or "12:30" would be split at the colon and come
        // out as "30:12".
        if (isSeparator(c) && digit) {
            lbuf += c;
        } else if (isRtl(c) || isPunctuation(c)) {
            if (!lbuf.isEmpty()) {
                v = lbuf + v;
                lbuf.clear();
            }
            // Reversing the order would leave brackets facing the wrong way, so each is swapped:
            // "A(B)" becomes "(B)A".
            rbuf = mirrored(c) + rbuf;
        } else if (isSpace(c)) {
            if (rbuf.isEmpty() && lbuf.isEmpty())
                lbuf += c;
            if (digit) {
                if (!lbuf.isEmpty()) {
                    v = c + lbuf + v;
                    lbuf.clear();
                }
            } else {
                if (!rbuf.isEmpty())
                    rbuf = c + rbuf;
                if (!lbuf.isEmpty())
                    lbuf = c + lbuf;
            }
            if (k == run.size() - 1) {
                if (!rbuf.isEmpty()) {
                    v = rbuf + v;
                    rbuf.clear();
                }
                if (!lbuf.isEmpty()) {
                    v = lbuf + v;
                    lbuf.clear();
                }
            }
        } else {
            if (!rbuf.isEmpty()) {
                v = rbuf + v;
                rbuf.clear();
            }
            lbuf += c;
            digit = isDigit(c);
        }
    }
    if (!rbuf.isEmpty())
        v = rbuf + v;
    if (!lbuf.isEmpty())
        v = lbuf + v;
    return v;
}

QString visualReordering(QString body, bool tx)
{
    QString out, run;
    bool rtl = false;
    while (!body.isEmpty() && nextRun(body, run, rtl)) {
        if (rtl)
            run = convertRtlRun(run);
        if (tx) {
            if (run.endsWith(QLatin1Char(' ')) && !run.startsWith(QLatin1Char(' '))) {
                run.chop(1);
                run.prepend(QLatin1Char(' '));
            }
            out = run + out;
        } else {
            // Here runs keep their order, so the space that convertRtlRun brought to the front
            // goes back to the end: "AB cd" yields " BA", then "BA ", and finally "BA cd".
            if (rtl && run.startsWith(QLatin1Char(' ')) && !run.endsWith(QLatin1Char(' '))) {
                run.remove(0, 1);
                run += QLatin1Char(' ');
            }
            out += run;
        }
    }
    return out;
}

}  // namespace

bool ScriereEbraica(const QString& sx)
{
    for (const QChar c : sx)
        if (isRtl(c))
            return true;
    return false;
}

QString Afisare_traducere(const QString& sx, int ix, bool tx, BidiOrdering ordering)
{
    // Only a text that holds right-to-left characters is ever rewritten.
    if ((ix != 0 && ix != 1) || !ScriereEbraica(sx))
        return sx;
    // A closing mark is split off as the tail, so that it can be shown at the
    // text's reading start.
    QString body = sx, tail, reversedTail;
    if (!trimmedBlanks(sx).isEmpty()) {
        qsizetype k = sx.size() - 1;
        while (k >= 0 && isBlank(sx[k]))
            --k;
        // Blanks after the mark travel with it: "AB: " splits into "AB" and ": ", whose reverse is
        // " :". Just one mark is taken, so "AB?!" keeps its "?" in the body.
        if (isEndMark(sx[k]) && k > 0) {
            body = sx.left(k);
            tail = sx.mid(k);
            reversedTail = reversed(tail);
        }
    }
    // Mode 0 does not look at ordering: with tx the runs are reordered even under Platform, and
    // without it the text comes back as it was.
    if (ix == 0) {
        if (!tx)
            return sx;
        return reversedTail + runOrderReversal(body);
    }
    if (ordering == BidiOrdering::Platform)
        return tx ? reversedTail + body : body + tail;
    const QString out = visualReordering(body, tx);
    return tx ? reversedTail + out : out + tail;
}

}  // namespace vandrel::desktop
