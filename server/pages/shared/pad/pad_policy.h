#pragma once

// What the two tablets of the iPhone-style design (iPad, Android tablet)
// share in their policy: the tablet pictures, the device named from its
// cookie or browser, the phones named by extension and the tablets' call
// log. Each family sets its own differences over it.

#include "shared/logic/family.h"

namespace vandrel::pages {

FamilyPolicy PadFamilyPolicy();

}  // namespace vandrel::pages
