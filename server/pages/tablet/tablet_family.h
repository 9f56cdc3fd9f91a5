#pragma once

// The tablet family ("/Tablet/" and the desktop browsers' paths): the
// classic design on a wide page, the phonebooks with the list beside the
// contact, pictures under "/Files/Pad/".

#include "shared/logic/family.h"
#include "shared/parts/contact_action_panel.h"

namespace vandrel::pages::tablet {

const FamilyPolicy& Family();

// The agenda's fields: the action pictures beside them without popups.
ActionPanelSettings PanelSettings();

}  // namespace vandrel::pages::tablet
