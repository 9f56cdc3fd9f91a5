#pragma once

#include <QString>
#include <QStringList>

namespace vandrel {

// The lines of a stored multi-line text (an interface text holds one line per
// language): CR LF, CR or LF end a line, and a final line break ends the last
// line rather than starting an empty one.
QStringList TextLines(const QString& text);

}  // namespace vandrel
