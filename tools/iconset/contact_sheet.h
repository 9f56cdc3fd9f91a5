#pragma once

#include <QImage>

namespace vandrel::iconset {

// All pictures on the page background with their names, each at its own size
// and at the size the pages show it, small ones also on a blue button and a
// dark menu bar: for looking the set over, not for the server.
QImage contactSheet();

}  // namespace vandrel::iconset
