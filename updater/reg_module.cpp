/*
 * Overwrites one value under a registry key that already exists, giving up without a word at the
 * first step that fails and closing whatever it opened.
 */
#include "updater/reg_module.h"

#include "platform/text/text.h"

namespace vl::updater {

void Update_REG(vl::registry::Hkey root, const QString& keyPath, const QString& valueName, const QString& data) {
  vl::registry::Key key;
  if (vl::registry::openKey(root, keyPath, false, &key) != vl::registry::Status::Ok) return;
  bool ok = false;
  QByteArray bytes = vl::text::toAnsi(data, &ok);
  if (ok) {
    bytes.append('\0');
    key.setValue(valueName, bytes);
  }
  key.close();
}

}  // namespace vl::updater
