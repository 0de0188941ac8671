// The user's own configuration folder for Versalune ($XDG_CONFIG_HOME or ~/.config, then
// "versalune"). The registry store and the protection key live under it.
#pragma once

#include <QString>

namespace vl {

// Read from the environment on every call, so tests can point it elsewhere.
QString userConfigFolder();

// Makes the folder (and missing parents) and leaves it 0700. Refuses a symbolic link or a file
// in its place. The parents are created with the usual mode.
bool ensurePrivateFolder(const QString& path);

}  // namespace vl
