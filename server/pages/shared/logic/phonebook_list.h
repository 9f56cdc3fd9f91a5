#pragma once

// The phonebook lists of every family: the filter condition of the
// session's filter fields (SQLText), the window arithmetic of a list load,
// the query of one window, the section headers, and the loader that runs the
// query and hands the window to the family's view of its list. Paging,
// sorting and filtering state lives in the session; the list itself is the
// family's (a phone list, a static menu with a cache, plain links).
//
// Every value that comes from the session goes into the query as a bound
// parameter; engine differences come from the dialect.

#include "db/search_index.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vandrel::core {
class TIWUserSession;
class DbOperation;
}  // namespace vandrel::core
namespace vandrel::db {
class PhonebookDatabase;
class SqlDialect;
}  // namespace vandrel::db

namespace vandrel::pages {

// The phonebooks by their number (a_TipAgenda, the contact record's C21).
inline constexpr int kPersonalAgenda = 1;
inline constexpr int kInternalAgenda = 2;
inline constexpr int kCommonAgenda = 3;

// The table of phonebook n; empty for any other number.
QString PhonebookTable(int tipAgenda);

// A contact item's data: C0 .. C19 at 0 to 19, the phonebook code C21 at
// 20 and the record key CNP at 21 (the owner C20 is not carried).
inline constexpr int kContactFields = 20;
inline constexpr int kContactDataSize = 22;
inline constexpr int kDataPhonebook = 20;
inline constexpr int kDataKey = 21;

// The database the page logic reads and writes: the given one (tests), or
// the data module's phonebook. Holds the core lock while it lives.
core::DbOperation OpenPhonebook(db::PhonebookDatabase* database);
// The same for reads that need not wait behind other users: no core lock.
core::DbOperation ReadPhonebook(db::PhonebookDatabase* database);

// ---- The filter condition (SQLText) ----

// The session's filter fields.
struct ListFilter {
    bool extins = false;  // a_FiltruExtins: the advanced filter of the Search page
    bool privat = true;   // a_FiltruPrivat: phone, fax and e-mail texts search the private columns too
    QString nume, companie, departament, telefon, telFix, telMobil, fax, mail, nota;

    static ListFilter FromSession(const core::TIWUserSession& s);
};

// A condition with its bound values in placeholder order; empty sql: no
// condition. lookup: the SQLite substring index query that every matching
// row meets (empty: none), checked before the condition; lookups: those
// worth trying, the cheapest first (lookup is the first). rowids: the rows
// the lookup found (a JSON array), taken in its place.
struct SqlCondition {
    QString sql;
    QVariantList values;
    QString lookup;
    QStringList lookups;
    QString rowids;
};

// lc(v): the characters A to Z turned into a to z, every other one unchanged.
QString LowerAsciiLetters(const QString& v);

// The filter condition: every text that is not empty adds one condition
// "column contains text" (LIKE with "%" + text + "%", bound; "%" and "_" in
// the text keep their LIKE meaning), the conditions joined by AND; a text
// over several columns matches when any of them contains it. A text longer
// than any value of its columns can be finds nothing, without a value bound.
// indexed: the database has its substring index, which narrows the rows
// first; count and rows (the table's) choose the lookup (see
// db::searchLookups).
SqlCondition SQLText(const ListFilter& filter, const db::SqlDialect& dialect, bool indexed = false,
                     const db::LookupCount& count = {}, double rows = 0);

// ---- The window arithmetic ----

inline constexpr int kMinWindow = 5;
inline constexpr int kMaxWindow = 500;

// How a family's list takes the window size p3. Bounded: limited to 5 ..
// 500 in every step (the phones, the iPad, the smartphone, the text
// families). AsAsked (the tablet and the Android tablet): the query reads
// 5 .. 500 rows from the start, while the start, the rows shown and the
// previous flag take the size as asked, at least 1 - a window of 3 reads
// rows 1-5, shows rows 1-3 and both buttons.
enum class WindowSizing { Bounded, AsAsked };

// What a load asks for: the window size W, the start S, the rows N = n + S
// - 1 (n: the rows the query reads, W bounded to 5 .. 500) that the window
// ends at when the list is that long, and the direction that a_DirRec
// takes.
struct WindowPlan {
    int size = kMinWindow;
    int start = 1;
    int rows = kMinWindow;
    int dirRec = 1;
    // n: the rows read from the start.
    int read() const { return rows - start + 1; }
};
// From the previous load's direction a_DirRec, the requested start p2, the
// size p3 and the direction p4 (1 forward, also from the top; 2 back).
WindowPlan PlanWindow(int dirRec, int p2, int p3, int p4, WindowSizing sizing = WindowSizing::Bounded);

// Where the window lands once the list is known to hold `returned` rows of
// the first N (at least one): its first row, the next and previous flags,
// and a_FromRec.
struct WindowPlacement {
    int start = 1;
    bool next = false;
    bool previous = false;
    int fromRec = 1;
};
WindowPlacement PlaceWindow(const WindowPlan& plan, int returned, int p4);

// ---- The query ----

// The one sort helper that reloads and paging use: by name unless the list
// is sorted by company (a_LastIndexSel 1).
bool SortsByName(const core::TIWUserSession& s);

struct ListQuery {
    QString sql;
    QVariantList values;
};
// Rows offset + 1 to offset + rows of phonebook tipAgenda (C0 .. C19, C21,
// CNP) that meet the filter, in the list order: by name C0, C1, C2, by
// company C1, C2, C0, the first column in the given direction and the
// others ascending, the record key last so that equal rows keep one order
// from window to window. The personal phonebook reads the owner's rows only.
// Only the rows asked for are read, however deep the window.
ListQuery BuildListQuery(int tipAgenda, bool byName, bool ascending, const QString& owner,
                         const SqlCondition& filter, int rows, int offset, const db::SqlDialect& dialect);
// The rows of the same list next to a boundary row, without counting the
// rows before it: with `key` (the boundary's sort columns in the list order,
// then its CNP) the first `rows` rows after it, or with `back` the last
// `rows` rows before it; with `back` and no key the list's last rows. Rows
// read back come in reverse list order.
ListQuery BuildSeekQuery(int tipAgenda, bool byName, bool ascending, const QString& owner, const SqlCondition& filter,
                         int rows, const QStringList& key, bool back, const db::SqlDialect& dialect);
// A contact item's sort key in the list order, as BuildSeekQuery takes it.
QStringList SortKey(const QStringList& data, bool byName);

// How many rows of phonebook tipAgenda meet the filter (the owner's, for
// the personal phonebook).
ListQuery BuildCountQuery(int tipAgenda, const QString& owner, const SqlCondition& filter);

// ---- Section headers ----

// The headers a load puts before each contact, in result order. By name: the
// first character of C0 (a to z upper-cased, nothing else) whenever it
// differs from the last name header (empty at first). By company: C1 whenever
// it differs from the last company header (empty at first), which forgets
// the last department header; then departmentLabel + ": " + C2 whenever C2
// differs from the last department header.
class SectionHeaders {
public:
    SectionHeaders(bool byName, const QString& departmentLabel);
    // The headers to add before the contact of `data` (C0 .. C19 first).
    QStringList Before(const QStringList& data);

    static QString Initial(const QString& name);

private:
    bool byName_;
    QString departmentLabel_;
    QString lastName_;
    QString lastCompany_;
    QString lastDepartment_;
};

// ---- The loader ----

// A family's list, as a load fills it.
class ContactListView {
public:
    virtual ~ContactListView() = default;
    // Before the query runs.
    virtual void ClearList() = 0;
    // After a query that returned rows, before the items.
    virtual void SetWindowFlags(bool next, bool previous) = 0;
    virtual void AddSection(const QString& caption) = 0;
    // data: kContactDataSize texts; tag: the row's number in the result.
    virtual void AddContact(const QStringList& data, int tag) = 0;
    // After the items: select the first contact and show it.
    virtual void ShowFirstContact() = 0;
    // The query returned no row: the one line of an empty list.
    virtual void AddNoContact(const QString& caption) = 0;
};

// The page texts a load shows: the department label (page text 3, as it
// stands) and the empty list's line (page text 41).
struct ListTexts {
    QString department;
    QString noContact = QStringLiteral("No contact");
    // The list's one item when the database fails.
    QString databaseFailed = QStringLiteral("The database does not answer. Try again.");

    static ListTexts FromSession(const core::TIWUserSession& s);
};

struct ListRequest {
    int tipAgenda = kPersonalAgenda;
    bool byName = true;  // p1
    int p2 = 1;          // requested start record
    int p3 = 100;        // requested window size
    int p4 = 1;          // 1 forward, 2 back
    WindowSizing sizing = WindowSizing::Bounded;
};

// The session's filter for a load from phonebook tipAgenda on op's
// database: looked up in the substring index when the database has one and
// a lookup of its texts finds few rows, their rowids then taken in place of
// the lookup. A lookup that finds many would have every one of them read
// and sorted, where reading the list in its order meets a window's worth of
// matches soon.
SqlCondition WindowFilter(core::DbOperation& op, const core::TIWUserSession& s, int tipAgenda);

// The query one load runs first for its plan, rows S to N: the session's
// owner and sort and the given filter, in the dialect of the database it
// goes to.
ListQuery WindowQuery(const core::TIWUserSession& s, const ListRequest& request, const WindowPlan& plan,
                      const SqlCondition& filter, const db::SqlDialect& dialect);

// One load (AgendaPersonala, AgendaInterna, AgendaComuna): sets a_DirRec,
// reads the window's rows and fills the view; a_FromRec follows a load
// that returned rows. Its reads see one state of the data; a load next to
// the last one continues from the rows that one read only while the list is
// unchanged since, by anyone, and a load from the start reads from the
// start. A failed query leaves the view empty (no empty-list line); a
// phonebook number other than 1 to 3 loads nothing.
void LoadWindow(core::TIWUserSession& s, const ListRequest& request, ContactListView& view,
                const ListTexts& texts, db::PhonebookDatabase* database = nullptr);

// A window far down a list is found from a landmark, the sort key of a row
// an earlier load walked past every `rows` rows (SQLite; 16384 unless
// changed), or from the list's end, whichever is nearest. Landmarks are
// the process's, shared by every thread, and hold for the version of the
// list they were walked at.
void SetLandmarkSpacing(int rows);
// Forgets every landmark.
void ForgetLandmarks();
// Forgets the landmarks and what the process learnt of the substring
// index: the next filter is the first.
void ForgetListCaches();

// Reload from the top: a_DirRec := 0 and the first window of a_TipAgenda in
// the current sort.
void ReloadFromTop(core::TIWUserSession& s, ContactListView& view, const ListTexts& texts,
                   db::PhonebookDatabase* database = nullptr, WindowSizing sizing = WindowSizing::Bounded);
// The next (forward) or previous (back) window from a_FromRec.
void LoadNextWindow(core::TIWUserSession& s, ContactListView& view, const ListTexts& texts,
                    db::PhonebookDatabase* database = nullptr, WindowSizing sizing = WindowSizing::Bounded);
void LoadPreviousWindow(core::TIWUserSession& s, ContactListView& view, const ListTexts& texts,
                        db::PhonebookDatabase* database = nullptr, WindowSizing sizing = WindowSizing::Bounded);

// ---- The session's filter ----

// ArataFiltre's count: the advanced filter's eight texts that are set, or
// the quick filter's three (name, company, phone).
int FilterCount(const core::TIWUserSession& s);

// The quick filter of an Agenda page: name, company and phone texts, the
// other six emptied, private columns searched, the advanced filter off.
void SetQuickFilter(core::TIWUserSession& s, const QString& name, const QString& company, const QString& phone);

// The nine filter texts emptied, the private columns searched, and the
// advanced filter on or off.
void ClearFilter(core::TIWUserSession& s, bool extins);

// What leaving a phonebook resets (the Agenda page's close, the Search
// page's back and clear): browse mode, the personal phonebook, a fresh list,
// no filter, both sorts ascending.
void ResetPhonebookState(core::TIWUserSession& s, bool extins);

}  // namespace vandrel::pages
