#pragma once

// Adding, changing and deleting contacts, for every family's Agenda page:
// the rights, the rows written and the statements. Each write is one
// statement with every value bound. The rights are the session's and are
// checked here, where the write happens, whatever the page checked when it
// opened its panel; a personal contact is changed or deleted only together
// with the owner condition (C20 = the user's record key).

#include "shared/logic/contact_details.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::db {
class PhonebookDatabase;
}

namespace vandrel::pages {

// The right to open phonebook n (1 to 3) and the right to add, change and
// delete its contacts; false for any other number.
bool MayOpen(const core::TIWUserSession& s, int tipAgenda);
bool MayModify(const core::TIWUserSession& s, int tipAgenda);

bool AllEmpty(const ContactFields& fields);

struct AddResult {
    // At least one row was asked for and not written; the rows written
    // before it stay.
    bool failed = false;
    // The key of the row written into phonebook n at keys[n - 1]; empty
    // where none was written.
    std::array<QString, 3> keys;
};

// One row for each phonebook in the order personal, internal, common that is
// chosen and that the user may modify (a chosen one without the right is
// skipped): C0 .. C19 as typed, C20 the user's key in the personal
// phonebook and "0" in the others, C21 the phonebook's code, a new key each.
// Stops at the first failed insert.
AddResult AddContact(const core::TIWUserSession& s, const ContactFields& fields, const std::array<bool, 3>& chosen,
                     db::PhonebookDatabase* database = nullptr);

// The columns k (0 to 19) whose field differs from position k of a contact
// item's data (exact comparison); empty for data that is not a contact's.
std::vector<int> ChangedColumns(const QStringList& data, const ContactFields& fields);

enum class WriteResult {
    Written,  // the statement ran (a row that is gone meanwhile changes nothing)
    Failed,   // the statement failed
    Refused,  // the user may not modify the phonebook; nothing was written
};

// Sets the given columns of the row of phonebook tipAgenda with key cnp.
WriteResult UpdateContact(const core::TIWUserSession& s, int tipAgenda, const QString& cnp, const ContactFields& fields,
                          const std::vector<int>& columns, db::PhonebookDatabase* database = nullptr);

// Deletes the row of phonebook tipAgenda with key cnp.
WriteResult DeleteContact(const core::TIWUserSession& s, int tipAgenda, const QString& cnp,
                          db::PhonebookDatabase* database = nullptr);

}  // namespace vandrel::pages
