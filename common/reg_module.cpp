#include "common/reg_module.h"

#include "platform/text/text.h"

namespace vl::common {
namespace {
// The buffer length the program gives the registry.
constexpr qint64 kReadBuffer = 256;
}  // namespace

QString Read_REG(vl::registry::Hkey root, const QString& keyPath, const QString& valueName) {
  vl::registry::Key key;
  if (vl::registry::openKey(root, keyPath, false, &key) != vl::registry::Status::Ok) {
    return QString::fromLatin1(kErrorKey);
  }
  QByteArray data;
  qint64 n = 0;
  const auto st = key.queryValue(valueName, kReadBuffer, &data, &n);
  key.close();
  if (st != vl::registry::Status::Ok) return QString::fromLatin1(kErrorKey);
  if (n == 0) return QString();
  // The data less its last byte, the NUL of a properly written value; cut by bytes.
  return Left_Bytes(vl::text::fromAnsi(data), static_cast<int>(n - 1));
}

QString Left_Bytes(const QString& text, int count) {
  QString out;
  int used = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QString ch = text.mid(i, len);
    bool ok = false;
    const qsizetype bytes = vl::text::toAnsi(ch, &ok).size();
    // Outside the code page it stands for one byte, as the system's substitute would.
    const int size = ok ? static_cast<int>(bytes) : 1;
    if (used + size > count) break;
    used += size;
    out += ch;
    i += len;
  }
  return out;
}

void Write_REG(vl::registry::Hkey root, const QString& keyPath, const QString& valueName,
               const QString& data) {
  bool ok = false;
  QByteArray bytes = vl::text::toAnsi(data, &ok);
  if (!ok) return;  // never store a lossy text
  bytes.append('\0');
  vl::registry::Key key;
  if (vl::registry::openKey(root, keyPath, true, &key) != vl::registry::Status::Ok) return;
  key.setValue(valueName, bytes);
  key.close();
}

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

}  // namespace vl::common
