#pragma once

// The iPad family ("/iPad/", "/Macintosh/"): the iPhone-style design on a
// 768-pixel page under a title bar, the phonebooks in the split view,
// pictures under "/Files/Pad/".

#include "shared/logic/family.h"

namespace vandrel::pages::ipad {

const FamilyPolicy& Family();

}  // namespace vandrel::pages::ipad
