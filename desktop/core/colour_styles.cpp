/*
 * Builds the colour set for a style number: the number is first brought to one of the three known
 * styles, the colour shared by the styles is set, and the matching case fills in the rest.
 */
#include "colour_styles.h"

namespace vandrel::desktop {

PaletaCulori paletteForStyle(int tip)
{
    PaletaCulori p;
    p.StilCurent = styleOf(tip);
    // The same in all three styles, so it is set before the switch: blue 118, green 193, red 255
    // give 118 * 65536 + 193 * 256 + 255.
    p.CuloareButonActiv = 7782911;
    switch (p.StilCurent) {
    case kStyleGray:
        p.CuloareForm = 13815240;
        p.CuloareButon = 9539985;
        p.CuloareTextButon = p.CuloareTextButonActiv = p.CuloareTitluGrid = p.CuloareEticheta = p.CuloareTextGrid = kBlack;
        p.CuloareGrid = 15460583;
        p.CuloareGridAlternativ = 13749706;
        p.CuloareGridFix = 11248798;
        break;
    case kStyleBlack:
        p.CuloareForm = 10329501;
        p.CuloareButon = 6316128;
        p.CuloareTextButon = p.CuloareTextButonActiv = p.CuloareEticheta = p.CuloareTextGrid = kBlack;
        p.CuloareTitluGrid = kWhite;
        p.CuloareGrid = 14736343;
        p.CuloareGridAlternativ = 13683140;
        p.CuloareGridFix = 8158332;
        break;
    // Style blue, since styleOf has already turned other numbers into 1.
    default:
        p.CuloareForm = 15780518;
        p.CuloareButon = 14983267;
        p.CuloareTextButon = p.CuloareTextButonActiv = p.CuloareTitluGrid = p.CuloareEticheta = p.CuloareTextGrid = kNavy;
        p.CuloareGrid = 16378331;
        p.CuloareGridAlternativ = 15587784;
        p.CuloareGridFix = 14399641;
        break;
    }
    return p;
}

}  // namespace vandrel::desktop
