// The member file's line as the client reads it back: ANSI bytes, the fields, the password field.
#include <QByteArray>
#include <QTemporaryDir>

#include "client/shell/main_window_model.h"
#include "platform/protect/protect.h"
#include "platform/text/text.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A configuration folder of its own, with a protection key, so protected fields are checked.
  static QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  bool ok = false;
  (void)vl::protect::protect("password", &ok);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray line(reinterpret_cast<const char*>(data), qsizetype(size));
  line = line.left(line.indexOf('\n') < 0 ? line.size() : line.indexOf('\n') + 1);  // the first line
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  bool ok = false;
  const QString text = vl::text::fromAnsi(line, &ok);
  if (!ok) return 0;
  const vl::client::MemberFileFields f = vl::client::parseMemberFileLine(text);
  (void)vl::client::passwordFromField(f.pwField);

  // What the client writes back reads as the same fields, when no field holds the separator.
  if (f.id.contains(QLatin1Char(';')) || f.pwField.contains(QLatin1Char(';'))) return 0;
  const QString again = vl::client::memberFileLine(f.saveId, f.id, f.savePw, f.pwField);
  const vl::client::MemberFileFields g = vl::client::parseMemberFileLine(again);
  FUZZ_CHECK(g.saveId == f.saveId && g.savePw == f.savePw);
  FUZZ_CHECK(g.id == (f.saveId ? f.id : QString()) && g.pwField == (f.savePw ? f.pwField : QString()));
  return 0;
}
