#pragma once

// Right-to-left display of interface texts. Hebrew and Arabic texts are
// stored in logical order; the desktop windows pass every text they show
// through Afisare_traducere, which moves a closing mark ("!", ":", ";", "?")
// to the reading start and, on platforms without their own bidirectional
// ordering, rewrites the text into visual order.

#include <QString>

namespace vandrel::desktop {

// Whether the platform orders bidirectional text itself (Qt does): then mode 1
// only moves the closing mark. The visual rewriting is kept for platforms that
// draw text strictly left to right.
enum class BidiOrdering { Platform, Visual };

// True when sx holds a character of the Hebrew or Arabic blocks (U+0590-U+06FF).
bool ScriereEbraica(const QString& sx);

// sx rewritten for display. ix 0 is the mode of action and button captions,
// 1 the mode of every other text; tx forces right-to-left order. Any other
// mode returns sx unchanged; it never fails.
QString Afisare_traducere(const QString& sx, int ix, bool tx, BidiOrdering ordering = BidiOrdering::Platform);

}  // namespace vandrel::desktop
