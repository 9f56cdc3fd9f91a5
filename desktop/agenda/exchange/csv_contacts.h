#pragma once

// The CSV and text contact files of the four address-book flavours: 1
// "Microsoft Office Outlook", 2 "Outlook Express", 3 "Google / Apple /
// Android", 4 "Symbian". Lines end in CR LF; fields are separated by commas.
//
// The writer gives each flavour's exact header and positions; a value
// holding a comma, a double quote or a line break is quoted with its quotes
// doubled, in every flavour, so that any reader finds the columns. The
// reader follows RFC 4180 (a quoted value may hold commas, doubled quotes
// and line breaks); a line holding a tab is split at tabs instead. What a
// file's columns hold is read by the names its header gives them, whatever
// flavour the user chose: the flavour shapes only what is written.

#include "contact_values.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace vandrel::desktop::exchange {

inline constexpr int kFlavours = 4;

// A name cut at its first two blanks: family name first, as the files
// write it.
struct NameParts {
    QString first, second, rest;
};
NameParts splitName(const QString& name);

// The flavour's header line and a contact's line (values as they go out,
// transliterated already), without line end.
QString csvHeaderLine(int flavour);
QString csvContactLine(int flavour, const ContactValues& values);
// Number of fields of the flavour's header and contact lines.
int csvHeaderFields(int flavour);
int csvContactFields(int flavour);

// One field as it goes out: quoted when the layout quotes it or its value
// needs it.
QString quoteCsvField(const QString& value, bool layoutQuotes);

// The separator of a file's fields, as its first line shows it: a
// semicolon where the line holds more of them than commas (spreadsheets
// write CSV so in locales whose decimal mark is a comma), else a comma.
QChar csvSeparator(QStringView text);

// The records of a file's text: each a list of fields. A record holding a
// tab is its line split at tabs (no quoting); else RFC 4180 fields
// separated as csvSeparator finds.
struct CsvRecords {
    QVector<QStringList> records;
    QString error;  // a quoted value left open: the line where it began
};
CsvRecords splitCsvRecords(const QString& text);
// The same records one at a time, so that a large file is never held as
// lists of fields all at once. text is read in place: it outlives the reader.
class CsvReader {
public:
    CsvReader(const QString& text, QChar separator) : text_(text), separator_(separator) {}
    // The next record into fields (null: passed over); false at the end and
    // at a quoted value left open, which error() then names.
    bool next(QStringList* fields);
    const QString& error() const { return error_; }
    // The line where the quoted value left open began; 0 for none.
    int openQuoteLine() const { return openQuoteLine_; }

private:
    QStringView text_;
    QChar separator_;
    qsizetype i_ = 0;
    int lineNumber_ = 1;
    qsizetype width_ = 0;
    QString error_;
    int openQuoteLine_ = 0;
};
// One line alone, its fields separated by commas.
QStringList splitCsvLine(const QString& line);

// The columns a header names, whichever address book wrote it: the four
// flavours' own layouts, the current Google Contacts layout ("First Name",
// "Organization Name", "E-mail 1 - Label"), Thunderbird's ("Display Name",
// "Primary Email", "Mobile Number"). Numbered phone and e-mail fields go by
// the labels of their "- Type" or "- Label" field (ColumnSlots); without
// one, by the flavour 3 layout's own labels for its numbers.
class CsvColumns {
public:
    // The whole name, the given, middle and family names, then C1 to C19,
    // each a field number or -1.
    enum Slot {
        WholeName,
        GivenName,
        MiddleName,
        FamilyName,
        Column0,  // Column0 + k for Ck, k from 1 to 19
        SlotCount = Column0 + kExchangedColumns
    };

    // A numbered phone or e-mail field ("Phone 3 - Value"), maybe several
    // values joined by " ::: ", and the field of its labels.
    struct Numbered {
        bool email = false;
        int number = 0;
        int value = -1;
        int label = -1;
    };

    std::array<int, SlotCount> position;
    QVector<Numbered> numbered;
    // The flavour whose own header this is, 0 for another.
    int layout = 0;

    CsvColumns() { position.fill(-1); }
    bool any() const;
    // The columns a line of this header can fill; an overwrite keeps the
    // stored value of the others. A flavour's own header carries only what
    // its export writes.
    CarriedColumns carried() const;
};

// Finds the known names of a header (case, blanks around and quotes do not
// matter); a name given twice takes the later field.
CsvColumns CautaColoane(const QStringList& header);

// The twenty values of a contact line; notes: the values it had no free
// column for.
ContactValues csvValues(const CsvColumns& columns, const QStringList& fields, ValueNotes* notes = nullptr);

}  // namespace vandrel::desktop::exchange
