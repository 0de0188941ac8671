#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace vl::forms {
namespace {
MsgBoxHook& hook() {
  static MsgBoxHook h;
  return h;
}
}  // namespace

void setMsgBoxHook(MsgBoxHook h) { hook() = std::move(h); }

void MsgBox(const QString& text, const QString& caption) {
  const QString cap = caption.isEmpty() ? QString::fromUtf8(kClientCaption) : caption;
  if (hook()) {
    hook()(text, cap);
    return;
  }
  // Without a widget application there is no window to show; the text must not be lost.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "%s: %s\n", cap.toUtf8().constData(), text.toUtf8().constData());
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, cap, text, QMessageBox::Ok);
  box.exec();
}

void EndProgram(int exitCode) {
  std::fflush(nullptr);
  // _Exit, not quit() or exit(): no window's closing handling and no further statement may run.
  std::_Exit(exitCode);
}

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace vl::forms
