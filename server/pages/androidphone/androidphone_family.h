#pragma once

// The Android phone family ("/AndroidPhone/", "/Android/"): the phone layout
// without FaceTime, pictures under "/Files/Phone/".

#include "shared/logic/family.h"

namespace vandrel::pages::androidphone {

const FamilyPolicy& Family();

}  // namespace vandrel::pages::androidphone
