// The settings file: any bytes load or are refused with a message; what loads saves and loads again.
#include <QFile>
#include <QTemporaryDir>

#include "platform/settings/settings.h"
#include "tests/fuzz/fuzz_target.h"

namespace {
// Created once in LLVMFuzzerInitialize and shared by the runs after it. The two file names in it
// are reused, so each input replaces the one before.
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = new QTemporaryDir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = folder->filePath(QStringLiteral("versalune.ini"));
  {
    // The inner scope closes the file, which flushes the bytes to disk before load opens the same
    // path.
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
  }
  vl::settings::Settings s;
  QString error;
  if (!vl::settings::load(path, &s, &error)) {
    FUZZ_CHECK(!error.isEmpty());
    return 0;
  }
  const QString copy = folder->filePath(QStringLiteral("copy.ini"));
  FUZZ_CHECK(vl::settings::save(copy, s, &error));
  vl::settings::Settings t;
  FUZZ_CHECK(vl::settings::load(copy, &t, &error));
  // Both sides have been through load, so s is compared with its own saved copy and not with the
  // raw input.
  FUZZ_CHECK(t.web.typing == s.web.typing && t.updateKey == s.updateKey && t.server.DB_Port == s.server.DB_Port &&
             t.browserCommand == s.browserCommand);
  return 0;
}
