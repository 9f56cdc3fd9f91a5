#pragma once

// The iPhone family ("/iPhone/", "/iPod/"): the iPhone-style design on a
// 360-pixel page, pictures under "/Files/Phone/".

#include "shared/logic/family.h"

namespace vandrel::pages::iphone {

const FamilyPolicy& Family();

}  // namespace vandrel::pages::iphone
