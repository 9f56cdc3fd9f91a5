/*
 * Lists, adds, edits and deletes rows of Users on behalf of the session's user. Utilizatori reads
 * a window of rows as string lists; such a list comes back as entry to EditUser, DeleteQuestion
 * and DeleteUser, which take the row's key from it, and the edit also compares the typed fields
 * with it. Without a_Admin a session lists and edits only its own row and cannot add or delete.
 * The paging keeps its position in a_DirRec and a_FromRec of the session, so a window depends on
 * the call before.
 */
#include "users_admin.h"

#include "bracket_record.h"
#include "data_connection.h"
#include "logon_tokens.h"
#include "record_key.h"
#include "user_logins.h"
#include "user_session.h"

#include <QSqlQuery>

namespace vandrel::pages {

using core::TIWUserSession;
namespace line = user_line;

namespace {

// The columns are NOT NULL: an edit never typed into binds as an empty text.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Field 12 as it is to be stored: the typed password protected, or nullopt
// when it cannot be protected (the installation's key is unusable).
std::optional<QString> protectedGatewayPassword(const QString& typed)
{
    const auto& box = core::DataConnection->secrets();
    if (!box)
        return std::nullopt;
    return box->protect(BracketRecord::clean(typed));
}

// Why the user of key may not be deleted by the session's user (OwnUser,
// LastAdministrator), Written when he may; Failed when the database cannot
// tell. An administrator's row goes only while another administrator stays.
UserChange deleteRefusal(core::DbOperation& op, const TIWUserSession& s, const QString& key)
{
    if (key == s.a_UserCNP)
        return UserChange::OwnUser;
    QSqlQuery q = op.query();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CNP, C3 FROM Users"));
    if (!op.exec(q))
        return UserChange::Failed;
    bool targetIsAdministrator = false;
    int otherAdministrators = 0;
    while (q.next()) {
        // The type is judged here and not in the SQL, so all rows are read, and one query answers
        // both questions: whether the target is an administrator and how many others there are.
        if (!TIWUserSession::IsAdministratorType(q.value(1).toString()))
            continue;
        if (q.value(0).toString() == key)
            targetIsAdministrator = true;
        else
            ++otherAdministrators;
    }
    // With administrators A and B, deleting B finds one other and may go on; with B alone the
    // count is 0 and the answer is LastAdministrator. A target of another type passes whatever the
    // count.
    return targetIsAdministrator && otherAdministrators == 0 ? UserChange::LastAdministrator : UserChange::Written;
}

// Whether another row than exceptKey has this login; nullopt on a failure.
std::optional<bool> loginTaken(core::DbOperation& op, const QString& login, const QString& exceptKey)
{
    return vandrel::loginTaken(op.query(), op.dialect(), QStringLiteral("Users"), login, exceptKey,
                               [&op](QSqlQuery& q) { return op.exec(q); });
}

}  // namespace

bool UserFields::isEmpty() const
{
    for (const QString* t : {&name, &login, &password, &desk, &soft, &mobile, &smsUser, &smsPassword}) {
        if (!t->isEmpty())
            return false;
    }
    // A single right is enough to count as input: AddUser then goes on to ask for a login instead
    // of answering NothingToWrite.
    for (bool r : rights) {
        if (r)
            return false;
    }
    return !dialCti && !dialGsm;
}

UserFields UserFields::fromEntry(const QStringList& data)
{
    UserFields f;
    if (data.size() < line::kCount)
        return f;
    auto right = [&](int field) { return data[line::kFirstRight + field - 1]; };
    f.name = data[line::kName];
    f.login = data[line::kLogin];
    f.desk = right(1);
    f.soft = right(2);
    f.mobile = right(3);
    // Rights 4 to 10 land in rights[0] to rights[6]. Field 12, the gateway password, is left out:
    // smsPassword stays empty, which EditUser takes as no change.
    for (int n = 4; n <= 10; ++n)
        f.rights[size_t(n - 4)] = TIWUserSession::StareOptiune(right(n));
    f.smsUser = right(11);
    f.dialCti = TIWUserSession::StareOptiune(right(13));
    f.dialGsm = TIWUserSession::StareOptiune(right(14));
    return f;
}

QString RightsRecord(const UserFields& f, const QString& gatewayPassword)
{
    // Copies only the UserRights part of f, then puts the given password in place of the typed
    // one, so the typed text does not enter the record.
    UserRights r = f;
    r.smsPassword = gatewayPassword;
    return r.record();
}

UsersWindow Utilizatori(TIWUserSession& s, int start, int size, int direction)
{
    UsersWindow w;
    s.a_TipOperatie = 0;
    const int window = qBound(5, size, 500);
    // start is corrected for the direction of the call before, still in a_DirRec. With a window of
    // 20 and start 41 after a forward step, going back gives 41 - 40 = 1 and going on keeps 41.
    // After a back step start is taken as the first row shown, so one window is added or taken
    // away.
    switch (s.a_DirRec) {
    case 0: break;
    case 1:
        if (direction == 2)
            start -= 2 * window;
        break;
    case 2: start += direction == 1 ? window : -window; break;
    default: start = 0; break;
    }
    s.a_DirRec = direction;
    start = qMax(start, 1);
    // The query has no offset: it reads from row 1 to the window's last row, so start 21 and
    // window 20 ask for 40 rows, and kMaxUsersRows limits how far paging can go.
    const int top = qMin(window + start - 1, kMaxUsersRows);

    if (!core::DataConnection)
        return w;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return w;
    const auto& d = op.dialect();
    const bool desc = !s.a_FultruAsc;
    QString sql = QStringLiteral("SELECT C2, C0, C1, C4, CNP FROM Users");
    if (!s.a_Admin)
        sql += QStringLiteral(" WHERE CNP = ?");
    sql += QStringLiteral(" ORDER BY %1, %2").arg(d.orderTerm(QStringLiteral("C2"), desc),
                                                  d.orderTerm(QStringLiteral("C1"), desc));
    QSqlQuery q = op.query();
    q.setForwardOnly(true);
    q.prepare(sql + d.limit(top));
    if (!s.a_Admin)
        q.addBindValue(s.a_UserCNP);
    if (!op.exec(q))
        return w;
    w.ok = true;

    std::vector<QStringList> rows;
    while (q.next()) {
        QStringList data{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        const QString rights = q.value(3).toString();
        // Fields 1 to 14 of the rights record come after C2, C0 and C1 and before CNP. The order
        // must match the user_line indexes by which the entry is read later.
        for (int n = 1; n <= 14; ++n)
            data << substr(n, rights);
        data << q.value(4).toString();
        rows.push_back(std::move(data));
    }
    const int r = int(rows.size());
    if (r > 0) {
        int begin;
        // Fewer rows than asked for means the list has ended, and the last full window is shown:
        // with window 20, start 41 and 45 rows, rows 26 to 45.
        if (r < top) {
            w.showPrevious = window < r;
            w.showNext = false;
            begin = qMax(1, r - window + 1);
        } else {
            // top is at least start + 4 unless kMaxUsersRows cut it, so only then can start reach
            // r; the last window under that limit is shown.
            if (start >= r)
                start = r - window + 1;
            w.showPrevious = window < r;
            w.showNext = true;
            begin = qMax(1, start);
        }
        w.rowNumberOfFirst = begin;
        for (int i = begin; i <= r && int(w.entries.size()) < window; ++i)
            w.entries.push_back(rows[size_t(i - 1)]);
    }
    // After a step back this is the window's first row, otherwise the row after the last: with r =
    // 40 and window 20, 21 or 41. The switch at the top counts on this.
    s.a_FromRec = qMax(1, direction == 2 ? r - window + 1 : r + 1);
    return w;
}

UserChange AddUser(TIWUserSession& s, const UserFields& f)
{
    if (!s.a_Admin)
        return UserChange::Refused;
    if (f.isEmpty())
        return UserChange::NothingToWrite;
    if (loginMissing(f.login))
        return UserChange::EmptyLogin;
    if (!core::DataConnection)
        return UserChange::Failed;
    QString gateway;
    // An empty password needs no key, so such a user can be added even when nothing can be
    // protected.
    if (!f.smsPassword.isEmpty()) {
        const auto p = protectedGatewayPassword(f.smsPassword);
        if (!p)
            return UserChange::Failed;
        gateway = *p;
    }
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return UserChange::Failed;
    const std::optional<bool> taken = loginTaken(op, f.login, QString());
    if (!taken)
        return UserChange::Failed;
    if (*taken)
        return UserChange::LoginTaken;
    QSqlQuery q = op.query();
    q.prepare(QStringLiteral("INSERT INTO Users (C0, C1, C2, C3, C4, CNP) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(text(f.login));
    q.addBindValue(TIWUserSession::GetPassword(f.password));
    q.addBindValue(text(f.name));
    q.addBindValue(QStringLiteral("User"));
    q.addBindValue(RightsRecord(f, gateway));
    q.addBindValue(CodRec());
    return op.exec(q) ? UserChange::Written : UserChange::Failed;
}

UserChange EditUser(TIWUserSession& s, const QStringList& entry, const UserFields& f)
{
    if (entry.size() < line::kCount)
        return UserChange::NothingToWrite;
    const QString key = entry[line::kKey];
    const bool own = key == s.a_UserCNP;
    if (!s.a_Admin && !own)
        return UserChange::Refused;
    if (!core::DataConnection)
        return UserChange::Failed;

    // columns and values grow in step, one value for each column. Only what differs from entry is
    // written, so the other columns keep what another session may have stored meanwhile.
    QStringList columns;
    QVariantList values;
    const bool loginChanged = f.login != entry[line::kLogin];
    if (loginChanged) {
        if (loginMissing(f.login))
            return UserChange::EmptyLogin;
        columns << QStringLiteral("C0");
        values << text(f.login);
    }
    if (!f.password.isEmpty()) {
        columns << QStringLiteral("C1");
        values << TIWUserSession::GetPassword(f.password);
    }
    if (f.name != entry[line::kName]) {
        columns << QStringLiteral("C2");
        values << text(f.name);
    }
    // Without a_Admin typed rights are ignored, not refused; if nothing else changed the answer is
    // NothingToWrite.
    if (s.a_Admin) {
        const UserFields stored = UserFields::fromEntry(entry);
        // A typed gateway password counts as a change without a comparison, since the entry holds
        // only its protected form.
        const bool rightsChanged = f.desk != stored.desk || f.soft != stored.soft || f.mobile != stored.mobile ||
                                   f.rights != stored.rights || f.smsUser != stored.smsUser ||
                                   f.dialCti != stored.dialCti || f.dialGsm != stored.dialGsm ||
                                   !f.smsPassword.isEmpty();
        if (rightsChanged) {
            // C4 is written as a whole, so the protected password from the entry goes back in
            // unless a new one was typed.
            QString gateway = entry[line::kGatewayPassword];
            if (!f.smsPassword.isEmpty()) {
                const auto p = protectedGatewayPassword(f.smsPassword);
                if (!p)
                    return UserChange::Failed;
                gateway = *p;
            }
            columns << QStringLiteral("C4");
            values << RightsRecord(f, gateway);
        }
    }
    if (columns.isEmpty())
        return UserChange::NothingToWrite;

    // Declared outside the block, which ends the database operation, because the session takes
    // them over afterwards.
    QString storedRights, storedHash;
    {
        core::DbOperation op = core::DataConnection->database();
        if (!op.ok())
            return UserChange::Failed;
        if (loginChanged) {
            const std::optional<bool> taken = loginTaken(op, f.login, key);
            if (!taken)
                return UserChange::Failed;
            if (*taken)
                return UserChange::LoginTaken;
        }
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        QSqlQuery q = op.query();
        // Only column names go into the text; the values are bound in the same order, with the key
        // last for the WHERE.
        q.prepare(QStringLiteral("UPDATE Users SET %1 WHERE CNP = ?").arg(sets.join(QStringLiteral(", "))));
        for (const QVariant& v : values)
            q.addBindValue(v);
        q.addBindValue(key);
        if (!op.exec(q))
            return UserChange::Failed;
        if (own) {
            QSqlQuery r = op.query();
            r.prepare(QStringLiteral("SELECT C4, C1 FROM Users WHERE CNP = ?"));
            r.addBindValue(key);
            // A failed read does not undo the edit: storedRights stays empty, the session keeps
            // its rights, and the answer is still Written.
            if (op.exec(r) && r.next()) {
                storedRights = r.value(0).toString();
                storedHash = r.value(1).toString();
            }
        }
    }
    // The user's other sessions look at the row again at their next request.
    core::DataConnection->UserChanged(key);
    // The user changed his own row: the running session takes the rights
    // and extensions as stored now; login and name stay as at logon. This
    // session made the change, so it goes on with the new password.
    if (own && !storedRights.isEmpty()) {
        const auto& box = core::DataConnection->secrets();
        s.LoadRights(storedRights, box ? &*box : nullptr);
        s.seenUserRow.rights = storedRights;
        s.seenUserRow.passwordHash = storedHash;
        // Read after UserChanged, so the session holds the revision that its own change led to.
        s.seenUserRow.revision = core::DataConnection->UserRevision(key);
    }
    return UserChange::Written;
}

DeleteOutlook DeleteQuestion(TIWUserSession& s, const QStringList& entry)
{
    DeleteOutlook out;
    if (!s.a_Admin) {
        out.change = UserChange::Refused;
        return out;
    }
    if (entry.size() < line::kCount) {
        out.change = UserChange::NothingToWrite;
        return out;
    }
    if (!core::DataConnection)
        return out;
    const QString key = entry[line::kKey];
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return out;
    // An early answer for the question only; DeleteUser checks again, as the administrators may
    // change in between.
    const UserChange refusal = deleteRefusal(op, s, key);
    if (refusal != UserChange::Written) {
        out.change = refusal;
        return out;
    }
    QSqlQuery q = op.query();
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM PersonalAgenda WHERE C20 = ?"));
    q.addBindValue(key);
    if (!op.exec(q) || !q.next())
        return out;
    out.change = UserChange::Written;
    out.personalContacts = q.value(0).toInt();
    return out;
}

UserChange DeleteUser(TIWUserSession& s, const QStringList& entry)
{
    if (!s.a_Admin)
        return UserChange::Refused;
    if (entry.size() < line::kCount)
        return UserChange::NothingToWrite;
    const QString key = entry[line::kKey];
    if (!core::DataConnection)
        return UserChange::Failed;
    {
        core::DbOperation op = core::DataConnection->database();
        if (!op.ok())
            return UserChange::Failed;
        // The user and his personal phonebook go together, as the desktop
        // program removes them.
        if (!op.db().transaction())
            return UserChange::Failed;
        // Looked at inside the transaction: two administrators deleting
        // each other at once cannot both succeed.
        const UserChange refusal = deleteRefusal(op, s, key);
        if (refusal != UserChange::Written) {
            op.db().rollback();
            return refusal;
        }
        bool ok = true;
        for (const char* statement : {"DELETE FROM PersonalAgenda WHERE C20 = ?", "DELETE FROM Users WHERE CNP = ?"}) {
            QSqlQuery q = op.query();
            q.prepare(QLatin1String(statement));
            q.addBindValue(key);
            if (!op.exec(q)) {
                ok = false;
                break;
            }
        }
        // The commit is tried only after both statements ran; if either of them or the commit
        // fails, the contacts and the user both stay.
        if (!ok || !op.db().commit()) {
            op.db().rollback();
            return UserChange::Failed;
        }
    }
    // Outside the database operation: the token store takes the core lock itself.
    if (std::optional<core::LogonTokens> tokens = core::LogonTokenStore())
        tokens->forgetUser(key);
    // His live sessions end at their next request.
    core::DataConnection->UserChanged(key);
    // Reached only after the commit, so a failed or refused delete leaves the user's logon tokens
    // and sessions alone.
    return UserChange::Written;
}

}  // namespace vandrel::pages
