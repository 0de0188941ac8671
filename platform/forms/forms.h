// The forms layer in one include: windows, controls, screen facts, message boxes.
#pragma once

#include "platform/forms/accessible.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
