#pragma once

// The Android tablet family ("/AndroidPad/", "/BrowserAdv/", "/Chrome/",
// "/Safari/"): the tablets' iPhone-style pages under a title bar, pictures
// under "/Files/Pad/", no FaceTime; the desktop keeps a restricted user out
// of options, call log and users, and the agenda's boxes open in a side
// panel in the list's place, every write loading the list again.

#include "shared/logic/family.h"

namespace vandrel::pages::androidpad {

const FamilyPolicy& Family();

}  // namespace vandrel::pages::androidpad
