// Registry value bytes and names: what the store keeps and what Read_REG makes of it.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include "common/reg_module.h"
#include "platform/registry/registry.h"
#include "tests/fuzz/fuzz_target.h"

namespace {
const QString kKey = QStringLiteral("SOFTWARE\\VERSALUNE\\Client");
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Keys and values made under fuzzed names pile up: the store starts afresh now and then.
  static int calls = 0;
  if (++calls % 1000 == 0) QDir(vl::registry::storeFolder()).removeRecursively();
  if (size == 0) return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  vl::registry::Key key;
  if (data[0] & 1) {
    // The input as a key path and a value name.
    const QString text = QString::fromUtf8(rest);
    const QString path = text.section(QLatin1Char('\n'), 0, 0), name = text.section(QLatin1Char('\n'), 1);
    if (vl::registry::openKey(vl::registry::HKEY_CURRENT_USER, path, (data[0] & 2) != 0, &key) ==
        vl::registry::Status::Ok) {
      if (data[0] & 4) (void)key.setValue(name, QByteArray("v\0", 2));
      QByteArray out;
      qint64 n = 0;
      (void)key.queryValue(name, 256, &out, &n);
    }
    (void)vl::common::Read_REG(vl::registry::HKEY_CURRENT_USER, path, name);
    return 0;
  }
  // The input as the bytes of the value Version.
  FUZZ_CHECK(vl::registry::openKey(vl::registry::HKEY_CURRENT_USER, kKey, true, &key) == vl::registry::Status::Ok);
  FUZZ_CHECK(key.setValue(QStringLiteral("Version"), rest) == vl::registry::Status::Ok);
  QByteArray out;
  qint64 n = 0;
  const auto st = key.queryValue(QStringLiteral("Version"), 256, &out, &n);
  if (rest.size() > 256) {
    FUZZ_CHECK(st == vl::registry::Status::MoreData && n == rest.size());
  } else {
    FUZZ_CHECK(st == vl::registry::Status::Ok && out == rest && n == rest.size());
  }
  const QString text = vl::common::Read_REG(vl::registry::HKEY_CURRENT_USER, kKey, QStringLiteral("Version"));
  if (rest.size() > 256) FUZZ_CHECK(text == QLatin1String(vl::common::kErrorKey));
  QString cut = text;
  cut.remove(QChar(0));
  (void)cut.left(7);
  (void)vl::common::Left_Bytes(text, int(data[0]));
  return 0;
}
