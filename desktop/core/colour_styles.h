#pragma once

// The three colour styles of the desktop windows (1 blue, 2 gray, 3 black) and
// the one colour set every window repaints itself from. Colours are kept as
// the design writes them: blue * 65536 + green * 256 + red.

#include <QtGlobal>

namespace vandrel::desktop {

using WinColour = quint32;

inline constexpr WinColour kNavy = 8388608;         // red 0, green 0, blue 128
inline constexpr WinColour kBlack = 0;
inline constexpr WinColour kWhite = 16777215;
inline constexpr WinColour kSelectedCell = 11135998;  // light yellow (254, 235, 169), every style
inline constexpr WinColour kDisabledToolButton = 14803425;
inline constexpr WinColour kBlackTabHighlight = 10064006;

inline constexpr int kStyleBlue = 1;
inline constexpr int kStyleGray = 2;
inline constexpr int kStyleBlack = 3;

struct PaletaCulori {
    int StilCurent = kStyleBlue;
    WinColour CuloareForm = 0;
    WinColour CuloareButon = 0;
    WinColour CuloareTextButon = 0;
    WinColour CuloareButonActiv = 0;
    WinColour CuloareTextButonActiv = 0;
    WinColour CuloareTitluGrid = 0;
    WinColour CuloareEticheta = 0;
    WinColour CuloareGrid = 0;
    WinColour CuloareGridAlternativ = 0;
    WinColour CuloareGridFix = 0;
    WinColour CuloareTextGrid = 0;
};

// The colour set of style tip: 2 gray, 3 black, any other value blue (and
// StilCurent then 1).
PaletaCulori paletteForStyle(int tip);

// The style a tip selects: 2 or 3 as given, any other value 1.
inline int styleOf(int tip) { return tip == kStyleGray || tip == kStyleBlack ? tip : kStyleBlue; }

// Row colouring of the data grids: the first record is odd and takes the
// alternative colour.
inline WinColour rowColour(const PaletaCulori& p, int recordNumber)
{
    return recordNumber % 2 != 0 ? p.CuloareGridAlternativ : p.CuloareGrid;
}

// The red, green and blue parts of a colour.
inline int redOf(WinColour c) { return int(c & 0xFF); }
inline int greenOf(WinColour c) { return int((c >> 8) & 0xFF); }
inline int blueOf(WinColour c) { return int((c >> 16) & 0xFF); }

}  // namespace vandrel::desktop
