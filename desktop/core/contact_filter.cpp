/*
 * Turns the typed search values into one SQL condition and keeps the shared search state. Cauta
 * stores a search, Renunta drops it, and GetFiltru builds the condition anew for the dialect asked
 * while a search is active.
 */
#include "contact_filter.h"

#include "contact_record.h"

namespace vandrel::desktop {

namespace {

// Any of the columns contains value.
template <class Columns>
void contains(db::SqlCondition& out, const db::SqlDialect& d, const Columns& columns, const QString& value)
{
    if (value.isEmpty())
        return;
    const QString pattern = db::SqlDialect::containsPattern(value);
    QStringList any;
    db::SqlCondition test;
    for (int k : columns) {
        // Text and values grow together, one "?" and one bound pattern per column: a value sought
        // in four columns is bound four times.
        any << QLatin1Char('(') + d.likeEscaped(contactColumn(k), QStringLiteral("?")) + QLatin1Char(')');
        test.values << pattern;
    }
    test.sql = any.join(QStringLiteral(" OR "));
    out.andAlso(test);
}

}  // namespace

db::SqlCondition SQLText(const ContactSearch& s, const db::SqlDialect& d)
{
    db::SqlCondition out;
    contains(out, d, std::array{0}, s.nume);
    contains(out, d, std::array{1}, s.companie);
    contains(out, d, kPhoneColumns, s.telefon);
    contains(out, d, kEmailColumns, s.email);
    return out;
}

db::SqlCondition ContactFilter::GetFiltru(const db::SqlDialect& dialect) const
{
    return FiltruActiv ? SQLText(Filtru, dialect) : db::SqlCondition();
}

bool ContactFilter::Cauta(const ContactSearch& typed)
{
    if (typed.isEmpty()) {
        Renunta();
        return false;
    }
    Filtru = typed;
    FiltruActiv = true;
    FiltruConfirmat = true;
    return true;
}

void ContactFilter::Renunta()
{
    Filtru = {};
    FiltruActiv = false;
    FiltruConfirmat = false;
}

void ContactFilter::FormClose()
{
    // FormShow lowered the flag, so closing without a successful Cauta also drops a search that
    // was in force before the dialog opened.
    if (!FiltruConfirmat)
        Renunta();
}

void ContactFilter::resetByWindow()
{
    Filtru = {};
    FiltruActiv = false;
}

}  // namespace vandrel::desktop
