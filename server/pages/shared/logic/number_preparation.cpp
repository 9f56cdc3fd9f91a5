#include "number_preparation.h"

namespace vandrel::pages {

namespace {

bool isKept(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('#') || c == QLatin1Char('*');
}

bool isPause(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('p') || c == QLatin1Char('P');
}

}  // namespace

QString CutBefore(const QString& s, QChar c)
{
    const qsizetype at = s.indexOf(c);
    return at < 0 ? s : s.left(at);
}

QString VerificaNumar(const QString& st, const QString& pauseDial)
{
    const QChar pause = pauseDial == QLatin1String("p") ? QLatin1Char('p') : QLatin1Char(',');
    QString out;
    out.reserve(st.size() + 1);
    for (qsizetype i = 0; i < st.size(); ++i) {
        const QChar c = st[i];
        if (isKept(c) || c == QLatin1Char('-'))
            out += c;
        else if (c == QLatin1Char('+') && i == 0)
            out = QStringLiteral("00");
        else if (isPause(c))
            out += pause;
    }
    return out;
}

QString VerificaNumarGSM(const QString& st, const QString& pauseDial)
{
    return CutBefore(VerificaNumar(st, pauseDial), QLatin1Char('-'));
}

QString VerificaNumarSMS(const QString& st)
{
    QString rest = st;
    for (QChar stop : {QLatin1Char('-'), QLatin1Char(','), QLatin1Char('p'), QLatin1Char('P')})
        rest = CutBefore(rest, stop);
    QString out;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (isKept(c))
            out += c;
        else if (c == QLatin1Char('+') && i == 0)
            out = QStringLiteral("00");
    }
    return out;
}

}  // namespace vandrel::pages
