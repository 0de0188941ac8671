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

  // What the client writes back reads as the same fields, or as nothing remembered; always the
  // same fields when they are plain ASCII (no separator, no line break) and a saved password is
  // not empty.
  const QString again = vl::client::memberFileLine(f.saveId, f.id, f.savePw, f.pwField);
  const vl::client::MemberFileFields g = vl::client::parseMemberFileLine(again);
  const bool same = g.saveId == f.saveId && g.savePw == f.savePw && g.id == (f.saveId ? f.id : QString()) &&
                    g.pwField == (f.savePw ? f.pwField : QString());
  const bool nothing = !g.saveId && !g.savePw && g.id.isEmpty() && g.pwField.isEmpty();
  FUZZ_CHECK(same || nothing);
  const auto plain = [](const QString& t) {
    for (const QChar c : t)
      if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char(';')) return false;
    return true;
  };
  if (plain(f.id) && plain(f.pwField) && (!f.savePw || !f.pwField.isEmpty())) FUZZ_CHECK(same);
  return 0;
}
