#pragma once

// The text tablet family ("/TextAdv/"): the text phone family's script-free
// pages on the tablet's wide page, with shaded header and footer bars.

#include "shared/logic/family.h"

namespace vandrel::pages::tablettext {

const FamilyPolicy& Family();

}  // namespace vandrel::pages::tablettext
