#pragma once

// The search of the phonebook windows: up to four typed values (name,
// company, phone, e-mail) and the condition they make, and the one search
// state the four windows share.
//
// Every value is bound and matched literally ('%', '_' and '[' find only
// themselves) and without regard to case for every script, on either engine;
// the same values give the condition of the phonebook database and that of
// the in-memory temporary phonebook.

#include "db/sql_condition.h"
#include "db/sql_dialect.h"

#include <QString>

namespace vandrel::desktop {

struct ContactSearch {
    QString nume;      // in C0
    QString companie;  // in C1
    QString telefon;   // in any of the ten phone, mobile and fax columns
    QString email;     // in any of the four e-mail columns

    // A value is given when its text is not empty; blanks are a value.
    bool isEmpty() const { return nume.isEmpty() && companie.isEmpty() && telefon.isEmpty() && email.isEmpty(); }
    bool operator==(const ContactSearch&) const = default;
};

// Every given value must be found in its column (one of its columns); no
// value, no condition.
db::SqlCondition SQLText(const ContactSearch& search, const db::SqlDialect& dialect);

// The search dialog's state, one for the program.
class ContactFilter {
public:
    // The values of the search in force (the dialog's edits show them).
    ContactSearch Filtru;
    bool FiltruActiv = false;
    // The dialog is being closed by "Caută" with a value.
    bool FiltruConfirmat = false;

    // The condition of the search in force; empty when none is.
    db::SqlCondition GetFiltru(const db::SqlDialect& dialect) const;

    // The dialog's handlers. Cauta takes what the edits hold and answers
    // whether the dialog closes with OK.
    void FormShow() { FiltruConfirmat = false; }
    bool Cauta(const ContactSearch& typed);
    void Renunta();
    void FormClose();
    // A phonebook window being shown ends any search.
    void resetByWindow();
};

}  // namespace vandrel::desktop
