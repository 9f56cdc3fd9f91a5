#pragma once

// What the iPhone contact-action and call-log tests share (FamilyActionsTest).

#include "iphone/tests/iphone_fixture.h"
#include "shared/tests/actions_fixture.h"

namespace vandrel::pages::test {

using ActionsTest = FamilyActionsTest<IPhonePages>;

}  // namespace vandrel::pages::test
