// What the dictionary and the viewer share as side windows of the typing window.
#pragma once

#include <QWidget>
#include <cmath>

#include "platform/forms/form.h"

namespace vl::typing {

// Not shown in the taskbar: a utility window to the window manager. Set after the border and
// buttons, which set the window's flags afresh.
inline void keepOutOfTaskbar(vl::forms::Form& form) {
  QWidget* w = form.widget();
  if (!w) return;
  w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

// The screen's twips per pixel as a whole number (half to even).
inline int wholeTwips(double tpp) { return static_cast<int>(std::nearbyint(tpp)); }

}  // namespace vl::typing
