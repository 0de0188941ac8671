// The registry module (REG_Module) the client and the updater share: Read_REG, Left_Bytes, Write_REG
// and the updater's writer Update_REG, which never creates the key.
#pragma once

#include <QString>

#include "platform/registry/registry.h"

namespace vl::common {

using vl::registry::HKEY_CURRENT_USER;

// The failure text of Read_REG; callers compare with it.
inline constexpr const char* kErrorKey = "Errorkey";

// The program's key under the current user.
inline constexpr const char* kClientRegistryKey = "SOFTWARE\\VERSALUNE\\Client";

// A string value's text, or "Errorkey" when the key cannot be opened or the value cannot be read
// (missing, or longer than the 256-byte buffer with its NUL).
QString Read_REG(vl::registry::Hkey root, const QString& keyPath, const QString& valueName);

// The first count bytes of the text's ANSI (code page 949) form, back as text. A double-byte
// character that does not fit whole is left out.
QString Left_Bytes(const QString& text, int count);

// Creates the key (and the keys above it) when missing and writes the data as a string value:
// its ANSI bytes and one NUL. Failures leave the registry as it was and are not reported.
void Write_REG(vl::registry::Hkey root, const QString& keyPath, const QString& valueName,
               const QString& data);

// Opens the existing key and writes the value as its ANSI bytes plus one NUL. A missing key, or a
// text outside the code page, writes nothing; nothing is reported.
void Update_REG(vl::registry::Hkey root, const QString& keyPath, const QString& valueName, const QString& data);

}  // namespace vl::common
