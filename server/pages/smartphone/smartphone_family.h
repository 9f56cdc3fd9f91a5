#pragma once

// The smartphone family ("/SmartPhone/"): the classic design on a 360-pixel
// page, pictures under "/Files/Phone/".

#include "shared/family.h"

namespace vandrel::pages::smartphone {

const FamilyPolicy& Family();

}  // namespace vandrel::pages::smartphone
