#pragma once

// The users of the phonebook (table Users) as every family's Users page
// administers them: one window of the list in the users' order, and the
// add, edit and delete of a row with the administrator rules. An
// administrator sees and changes every user; anybody else sees only his own
// row and changes only its display name, login and password.
//
// The rights record (C4) is written with field 12, the SMS-gateway password,
// protected by the installation's secret box; password hashes and the
// gateway password never leave the server.

#include "rights_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vandrel::core {
class TIWUserSession;
}

namespace vandrel::pages {

// The data lines a list entry keeps on the server: 0 C2, 1 C0, 2 C1, 3..16
// fields 1..14 of C4 (field 12, line 14, as stored: protected), 17 CNP.
namespace user_line {
inline constexpr int kName = 0;
inline constexpr int kLogin = 1;
inline constexpr int kPasswordHash = 2;
inline constexpr int kFirstRight = 3;  // field n of C4 is line n + 2
inline constexpr int kGatewayPassword = 14;
inline constexpr int kKey = 17;
inline constexpr int kCount = 18;
}  // namespace user_line

// What the details of a user hold: the eight edits and nine boxes. The
// rights are those of the record (smsPassword typed; empty keeps the stored
// one on an edit).
struct UserFields : UserRights {
    QString name;      // C2
    QString login;     // C0
    QString password;  // typed; empty keeps the stored hash on an edit

    bool isEmpty() const;
    // The details of an entry; the two password fields stay empty.
    static UserFields fromEntry(const QStringList& data);
};

// The rights record in plain text (field 12 = gatewayPassword), every typed
// text freed of line breaks and field markers.
QString RightsRecord(const UserFields& f, const QString& gatewayPassword);

struct UsersWindow {
    bool ok = false;  // false: the query failed, the list is empty
    std::vector<QStringList> entries;
    bool showPrevious = false;
    bool showNext = false;
    int rowNumberOfFirst = 1;  // tag of the first entry
};

// One window of the list: start record, window size (held in
// 5..500) and direction (1 forward, 2 back), with the session's previous
// move in a_DirRec; sets a_TipOperatie 0, a_DirRec and a_FromRec. An
// administrator lists every user, anybody else his own row; the order is
// C2 then C1, ascending while a_FultruAsc is on.
UsersWindow Utilizatori(core::TIWUserSession& session, int start, int size, int direction);
// At most this many users can be reached through the windows.
inline constexpr int kMaxUsersRows = 20000;

enum class UserChange {
    Written,
    NothingToWrite,     // nothing entered (add) or nothing changed (edit)
    Refused,            // not an administrator, or not his own row
    EmptyLogin,         // a user must have a login
    LoginTaken,         // another user has this login (without regard to case)
    OwnUser,            // nobody deletes his own user
    LastAdministrator,  // the last administrator stays
    Failed,             // the database refused
};

// Adds a user of type "User" (administrators only). Nothing is added when
// every field is empty and every box clear.
UserChange AddUser(core::TIWUserSession& session, const UserFields& fields);
// Changes the columns that differ from the entry: C0, C1 (a typed
// password), C2, and C4 for an administrator. When the row is the
// session's own, the session takes the rights as now stored.
UserChange EditUser(core::TIWUserSession& session, const QStringList& entry, const UserFields& fields);
// Deletes the user (administrators only), with his personal contacts and
// his remembered logons; never the session's own user or the last
// administrator.
UserChange DeleteUser(core::TIWUserSession& session, const QStringList& entry);

// What deleting the entry's user would do, for the question before it:
// refused (OwnUser, LastAdministrator), else Written with the number of his
// personal contacts that go with him; Failed when the database cannot tell.
struct DeleteOutlook {
    UserChange change = UserChange::Failed;
    int personalContacts = 0;
};
DeleteOutlook DeleteQuestion(core::TIWUserSession& session, const QStringList& entry);

}  // namespace vandrel::pages
