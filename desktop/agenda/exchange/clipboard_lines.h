#pragma once

// The clipboard's contact lines: twenty tab-separated values in column
// order, no header, no quoting.

#include "contact_values.h"

#include <QString>

namespace vandrel::desktop::exchange {

// A contact's line; a tab or line break inside a value goes out as a blank,
// so that every line keeps its twenty fields.
QString clipboardLine(const ContactValues& values);

// A line cut into the twenty values: C0 to C18 take the text before each
// tab in turn, C19 the rest up to a further tab; a line with fewer tabs
// leaves the columns after its last tab but C19 empty.
ContactValues clipboardValues(const QString& line);

}  // namespace vandrel::desktop::exchange
