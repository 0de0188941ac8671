// What a screen reader learns of the controls. A picture, image or label that takes clicks is a
// button to it, named by the control's accessible name, else by the namer the program installs,
// else by a label's caption; its press action clicks it as the mouse would.
#pragma once

#include <QString>
#include <functional>

namespace vl::forms {

class Control;

// The program's names for controls that show only a picture (or nothing) yet take clicks.
using AccessibleNamer = std::function<QString(const Control& control)>;
void setAccessibleNamer(AccessibleNamer namer);

// An Image, PictureBox or Label with a Click handler.
bool isClickablePicture(const Control& control);

// The name a screen reader reads for the control (empty when it has none).
QString accessibleNameOf(const Control& control);

// Registers the accessible interfaces of the controls (once; each control does it when made).
void installAccessibleFactory();

}  // namespace vl::forms
