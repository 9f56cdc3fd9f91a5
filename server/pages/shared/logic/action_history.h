#pragma once

// The action history: six lists kept in the user's own Users row, one per
// kind of action (columns C6 to C11), newest line first, at most 100 lines,
// each line a bracket record of the number or address, the contact's key,
// name and company, the local date and time and the phonebook code.
//
// Every page that acts on contacts writes through ActionHistory; the call
// log reads and clears the lists (call_log.h).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vandrel::pages {

// History kinds, the numbers the pages pass.
inline constexpr int kHistoryGsm = 1;       // call from the phone or the MobilePhone extension
inline constexpr int kHistorySms = 2;
inline constexpr int kHistoryEmail = 3;
inline constexpr int kHistoryCti = 4;       // desk telephone or SoftPhone extension
inline constexpr int kHistoryFaceTime = 5;
inline constexpr int kHistorySkype = 6;

inline constexpr int kHistoryMaxLines = 100;
// A column written elsewhere may hold far more; one write cuts at most this many.
inline constexpr int kHistoryMaxRemovals = 1000;

// The Users column of kind 1 to 6 ("C6" .. "C11"); empty for any other kind.
QString HistoryColumn(int kind);

// The six fields of one history line.
struct HistoryEntry {
    QString number;     // [1] number, address or Skype name as the action passed it
    QString key;        // [2] the contact's record key
    QString name;       // [3]
    QString company;    // [4]
    QString dateTime;   // [5] "yyyy-MM-dd hh:mm:ss", local time
    QString phonebook;  // [6] "1" personal, "2" internal, "3" common
};

// The line of an entry. Line breaks and marker-like text inside a value are
// removed, so that no name, company or number can split the line or shift
// its fields.
QString HistoryLine(const HistoryEntry& entry);
HistoryEntry ReadHistoryLine(const QString& line);

// The lines of a column (a CR LF, a lone CR or a lone LF ends a line; an
// empty column has none).
QStringList HistoryLines(const QString& column);

// The column after recording entry: the oldest line for the same number and
// contact removed, the entry put first, the list cut to its newest 100
// lines; every line ended by CR LF.
QString RecordInColumn(const QString& column, const HistoryEntry& entry);

// The contact a history line names.
struct HistoryContact {
    QString key;
    QString name;
    QString company;
    QString phonebook;
};

// Writes one line of kind ixag for number sx and contact into the Users row
// whose key is userCnp: the read, the change and the write in one database
// operation, so that two sessions of one user never lose each other's line.
// False (and nothing written) for another kind, a missing row or a
// database failure.
bool SalvareActiuneUtilizator(const QString& userCnp, int ixag, const QString& sx, const HistoryContact& contact,
                              const QDateTime& now = QDateTime::currentDateTime());

// A page's history writer. The page says which contact its actions concern:
// the agenda the contact it shows and the phonebook open, the call log the
// selected entry's contact (none while no entry is selected).
class ActionHistory {
public:
    using ContactSource = std::function<std::optional<HistoryContact>()>;
    explicit ActionHistory(ContactSource contact) : contact_(std::move(contact)) {}

    // Records kind ix for sx when the user's history option is on; nothing
    // is read or written while it is off.
    void SalvareActiune(int ix, const QString& sx) const;

private:
    ContactSource contact_;
};

// The agenda's contact: the one shown, in the phonebook the session has open.
HistoryContact AgendaHistoryContact(const QString& idx_record, const QString& nsx_customer,
                                    const QString& csx_customer);

}  // namespace vandrel::pages
