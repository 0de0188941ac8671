// The updater's registry module: the shared helpers (Read_REG, Left_Bytes, Write_REG) and its
// own writer Update_REG, which never creates the key.
#pragma once

#include <QString>

#include "client/shell/reg_module.h"

namespace vl::updater {

using vl::client::HKEY_CURRENT_USER;
using vl::client::kClientRegistryKey;
using vl::client::kErrorKey;
using vl::client::Left_Bytes;
using vl::client::Read_REG;
using vl::client::Write_REG;

// Opens the existing key and writes the value as its ANSI bytes plus one NUL. A missing key, or a
// text outside the code page, writes nothing; nothing is reported.
void Update_REG(vl::registry::Hkey root, const QString& keyPath, const QString& valueName, const QString& data);

}  // namespace vl::updater
