// What the dictionary and the viewer share as side windows of the typing window.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <cmath>

#include "common/art.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"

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

// A fixed dialog without size buttons, centred and out of the taskbar, with the program's icon and
// its picture over the back colour (the parchment of the picture's lower edge, where a thin frame
// leaves room).
inline void dressSideWindow(vl::forms::Form& form, const QString& caption, vl::forms::OleColor backColor,
                            const QPixmap& picture) {
  form.setCaption(caption);
  form.setBorderStyle(vl::forms::BorderStyle::FixedDialog);
  form.setMinButton(false);
  form.setMaxButton(false);
  keepOutOfTaskbar(form);
  form.setStartUpPosition(vl::forms::StartUpPosition::CenterScreen);
  form.setBackColor(backColor);
  form.setPicture(picture);
  form.setIcon(vl::common::programIcon());
}

// A borderless text box with a vertical scroll bar always and never a horizontal one.
inline void downScrollingText(vl::forms::TextBox& box) {
  box.setBorderStyle(0);
  box.textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box.textEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Design places in screen pixels, laid out in twips at the screen's whole twips per pixel.
struct PixelGrid {
  int tx = wholeTwips(vl::forms::twipsPerPixelX());
  int ty = wholeTwips(vl::forms::twipsPerPixelY());

  void place(vl::forms::Control& c, int top, int left, int width, int height) const {
    c.Move(double(left) * tx, double(top) * ty, double(width) * tx, double(height) * ty);
  }
  // The window back at its design size when anything else sized it.
  void keepSize(vl::forms::Form& form, int width, int height) const {
    if (form.Width() != double(width) * tx || form.Height() != double(height) * ty)
      form.Move(form.Left(), form.Top(), double(width) * tx, double(height) * ty);
  }
};

}  // namespace vl::typing
