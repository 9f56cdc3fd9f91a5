#pragma once

// The contact record as the phonebook windows show it: the grid's titles and
// column widths, and a data set over a contact table.

#include "data_set.h"

#include "contact_record.h"

#include <QString>

namespace vandrel::desktop {

// The design's title of C0 to C21 (C20 and C21 are never shown).
QString contactTitle(int column);
// The width of the grid column of C0 to C19, in characters.
int contactDisplayWidth(int column);

// A data set over a contact table: C0 to C21 and CNP, CNP the key, C0 to
// C19 shown under the design's titles.
void setContactTable(DataSet& dataSet, const QString& table);

}  // namespace vandrel::desktop
