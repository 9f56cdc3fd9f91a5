#pragma once

// The smartphone family ("/SmartPhone/"): the classic design on a 360-pixel
// page, pictures under "/Files/Phone/".

#include "shared/logic/family.h"
#include "shared/parts/contact_action_panel.h"

namespace vandrel::pages {
class ContactFieldControls;
}

namespace vandrel::pages::smartphone {

const FamilyPolicy& Family();

// The contact pages (agenda, call log): the twenty fields, a caption over
// each, and the action pictures beside them without popups and links.
void LayOutFields(ContactFieldControls& fields);
ActionPanelSettings PanelSettings();

}  // namespace vandrel::pages::smartphone
