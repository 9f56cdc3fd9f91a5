#pragma once

#include <QImage>

namespace vandrel::iconset {

// The picture as an 8-bit palette image with per-entry transparency: about a
// third of the bytes of a full-colour PNG. A picture of up to 256 colours
// keeps them exactly; otherwise median cut picks the 256 that represent it
// best, which for these flat drawings only merges edge shades.
QImage toPalette(const QImage& image);

}  // namespace vandrel::iconset
