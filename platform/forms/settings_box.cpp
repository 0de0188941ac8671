/*
 * Reports a failed settings load in a message box, so the caller can simply stop.
 */
#include "platform/forms/settings_box.h"

#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"

namespace vl::forms {

bool loadSettingsOrShow() {
  QString error;
  if (vl::settings::loadCurrentOrReport(&error)) return true;
  MsgBox(error);
  return false;
}

}  // namespace vl::forms
