// Loading the settings at a program's start, where a member may have started it from a menu and
// sees no standard error.
#pragma once

namespace vl::forms {

// Loads the settings file into the process-wide settings. On a missing, damaged or invalid file
// the message goes to standard error and into a message box with the client's caption; false
// then, and the program ends with status 1.
bool loadSettingsOrShow();

}  // namespace vl::forms
