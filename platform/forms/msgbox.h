// Message boxes, the end-at-once and the message loop yield. Tests can intercept each.
#pragma once

#include <QString>
#include <functional>

namespace vl::forms {

// The client's caption for every message box.
inline const char* kClientCaption = "Versalune프로그램";

// An OK-only message box, modal, with the client's caption (or the one given).
void MsgBox(const QString& text, const QString& caption = QString());

// Tests: every MsgBox goes to the hook instead of a window while one is set.
using MsgBoxHook = std::function<void(const QString& text, const QString& caption)>;
void setMsgBoxHook(MsgBoxHook hook);

// Ends the program at once: no window's closing handling, no further statement of the caller.
[[noreturn]] void EndProgram(int exitCode = 0);

// Lets the message loop run once (DoEvents).
void DoEvents();

}  // namespace vl::forms
