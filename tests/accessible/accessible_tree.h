// The accessibility tree of a window as a screen reader walks it: every clickable picture in it,
// with the role, name and actions it reports.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

#include "client/shell/desktop_setup.h"
#include "platform/forms/accessible.h"
#include "platform/forms/control.h"

namespace vl::test {

struct Seen {
  QAccessible::Role role;
  QString name;
  QStringList actions;
  QAccessibleInterface* iface;
};

// Every control of the tree under the window that takes clicks on a picture (or on nothing over a
// painted one), by control name ("Label1", "LinkSite(3)"); hidden panels included.
inline std::map<QString, Seen> clickablePictures(QWidget* window) {
  std::map<QString, Seen> out;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
    if (!i) return;
    QObject* o = i->object();
    const auto* c = o ? qobject_cast<vl::forms::Control*>(o->property(vl::forms::kControlProperty).value<QObject*>())
                      : nullptr;
    if (c && vl::forms::isClickablePicture(*c)) {
      QStringList actions;
      if (QAccessibleActionInterface* a = i->actionInterface()) actions = a->actionNames();
      out[c->Name()] = {i->role(), i->text(QAccessible::Name), actions, i};
    }
    for (int k = 0; k < i->childCount(); ++k) walk(i->child(k));
  };
  walk(QAccessible::queryAccessibleInterface(window));
  return out;
}

// Each is a named button that can be pressed.
inline void expectNamedButtons(const std::map<QString, Seen>& seen) {
  for (const auto& [name, s] : seen) {
    EXPECT_EQ(s.role, QAccessible::Button) << name.toStdString();
    EXPECT_FALSE(s.name.trimmed().isEmpty()) << name.toStdString() << " has no accessible name";
    EXPECT_TRUE(s.actions.contains(QAccessibleActionInterface::pressAction())) << name.toStdString();
  }
}

}  // namespace vl::test
