#pragma once

// The interface texts of the web pages: every text ID holds one line per
// language; a page asks for its text group, an ordered list of IDs, and the
// session spreads the joined texts over its 100 slots.

#include "text_lines.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vandrel::core {

// List n holds the lines of text ID n (0..1000), one per language.
using TTextTable = std::array<QStringList, 1001>;

// A session's slots a_px[1..100]; index 0 is unused.
using TTextSlots = std::array<QString, 101>;

// Converts a text to plain ASCII when the ASCII flag is set.
using TextConversion = std::function<QString(const QString&)>;

// The text IDs of group g in slot order; empty for a number that names no
// group (7, 11, negative ...). Slot 18 of group 0 is ID 0 (every language name).
std::vector<int> TextGroup(int g);

// The text of ID t ("ID0255") in language ix1; with join, every line of the
// ID joined by "|". Empty when the ID or the language has none.
QString TextByID(const TTextTable& table, const QString& t, int ix1, bool join, bool bx,
                 const TextConversion& convert);

// The texts of group ix2 in language ix1 joined by carriage returns (one
// separator fewer than texts); empty when ix1 < 0 or ix2 names no group.
QString SchimbaLimba_logon(const TTextTable& table, int ix1, int ix2, bool bx, const TextConversion& convert);

// Splits a joined text into the slots, "|" turning into a carriage return
// inside each slot. Slots are emptied first.
void SplitTextSlots(const QString& t, TTextSlots& a_px);

using vandrel::TextLines;

}  // namespace vandrel::core
