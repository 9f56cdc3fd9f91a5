#pragma once

// The page layer in one include: forms, controls, sessions, the application
// and its listeners.
#include "webforms/application.h"
#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/hooks.h"
#include "webforms/html.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/listeners.h"
#include "webforms/popup_dialog.h"
#include "webforms/session.h"
#include "webforms/tablet_controls.h"
