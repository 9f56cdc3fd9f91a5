/*
 * Maps a contact column number to its grid title and width, and uses the same numbering to prepare
 * a data set over a contact table.
 */
#include "contact_fields.h"

namespace vandrel::desktop {

namespace {

const char* const kContactTitles[kContactColumns] = {
    "Nume", "Companie", "Departament", "Functie", "E-mail 1 companie", "Telefon 1 companie",
    "Mobil 1 companie", "E-mail 2 companie", "Telefon 2 companie", "Mobil 2 companie", "Fax companie",
    "E-mail 1 privat", "Telefon 1 privat", "Mobil 1 privat", "E-mail 2 privat", "Telefon 2 privat",
    "Mobil 2 privat", "Fax privat", "Nume skype", "Notă", "ID User", "Agenda",
};

// Two entries fewer than the titles: columns 20 and 21 are hidden, and contactDisplayWidth answers
// 0 for them.
const int kDisplayWidths[20] = {50, 50, 30, 30, 30, 24, 24, 30, 24, 24, 24, 30, 24, 24, 30, 24, 24, 24, 30, 50};

}  // namespace

QString contactTitle(int column)
{
    return column >= 0 && column < kContactColumns ? QString::fromUtf8(kContactTitles[column]) : QString();
}

int contactDisplayWidth(int column) { return column >= 0 && column < 20 ? kDisplayWidths[column] : 0; }

void setContactTable(DataSet& dataSet, const QString& table)
{
    QStringList fields;
    for (int k = 0; k < kContactColumns; ++k)
        fields << contactColumn(k);
    fields << QStringLiteral("CNP");
    dataSet.setTable(table, fields, QStringLiteral("CNP"));
    // Labels and visibility must follow setTable, which rebuilds the field list with the plain
    // names as labels and all fields visible.
    for (int k = 0; k < kContactColumns; ++k)
        dataSet.setDisplayLabel(contactColumn(k), contactTitle(k));
    for (const char* hidden : {"C20", "C21", "CNP"})
        dataSet.setFieldVisible(QLatin1String(hidden), false);
}

}  // namespace vandrel::desktop
