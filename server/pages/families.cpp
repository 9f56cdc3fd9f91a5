#include "families.h"

#include "server_controller.h"

namespace vandrel::pages {

void registerPageFamilies(core::TIWServerController& controller)
{
    (void)controller;
}

}  // namespace vandrel::pages
