#pragma once

// The text phone family ("/Text/"): the script-free design on a 360-pixel
// page, no pictures but the list arrows, no dialogs.

#include "shared/logic/family.h"

namespace vandrel::pages::phonetext {

const FamilyPolicy& Family();

inline constexpr int kTextPhoneWidth = 360;

}  // namespace vandrel::pages::phonetext
