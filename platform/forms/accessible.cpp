/*
 * Gives labels, images and picture boxes an accessible interface of their own. Qt asks factory()
 * for a widget's interface; it finds the Control through the widget's property and wraps it in a
 * PictureAccessible, or returns null so that Qt looks elsewhere. Role, name and actions are worked
 * out at each query, so a Click handler set later turns the control into a button. The namer is
 * shared by the whole process.
 */
#include "platform/forms/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/controls.h"

namespace vl::forms {

namespace {

AccessibleNamer& namer() {
  static AccessibleNamer n;
  return n;
}

Control* controlOf(QObject* o) {
  if (!o || !o->isWidgetType()) return nullptr;
  return qobject_cast<Control*>(o->property(kControlProperty).value<QObject*>());
}

QAccessible::Role restingRole(const Control& c) {
  if (qobject_cast<const Label*>(&c)) return QAccessible::StaticText;
  if (qobject_cast<const Image*>(&c)) return QAccessible::Graphic;
  return QAccessible::Client;
}

class PictureAccessible : public QAccessibleWidget {
 public:
  PictureAccessible(QWidget* w, Control* c) : QAccessibleWidget(w, restingRole(*c)), control_(c) {}

  QAccessible::Role role() const override {
    return control_ && isClickablePicture(*control_) ? QAccessible::Button : QAccessibleWidget::role();
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && control_) return accessibleNameOf(*control_);
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    // A disabled picture keeps the button role but does not offer the press action.
    if (control_ && isClickablePicture(*control_) && control_->Enabled()) return {pressAction()};
    return QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != pressAction() || !control_ || !isClickablePicture(*control_) || !control_->Enabled()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // As the mouse does it: down and up in the middle, then Click.
    const double x = control_->Width() / 2, y = control_->Height() / 2;
    // A handler may destroy the control, so it is checked again before each later step, through a
    // local pointer that does not depend on this object.
    QPointer<Control> c = control_;
    c->raiseMouseDown(vbLeftButton, 0, x, y);
    if (c) c->raiseMouseUp(vbLeftButton, 0, x, y);
    if (c) c->raiseClick();
  }

 private:
  QPointer<Control> control_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  Control* c = controlOf(object);
  if (!c || !(qobject_cast<Label*>(c) || qobject_cast<Image*>(c) || qobject_cast<PictureBox*>(c))) return nullptr;
  return new PictureAccessible(static_cast<QWidget*>(object), c);
}

}  // namespace

void setAccessibleNamer(AccessibleNamer n) { namer() = std::move(n); }

bool isClickablePicture(const Control& c) {
  // clickHandled, when set, decides alone; onClick counts only without it.
  const bool handled = c.clickHandled ? c.clickHandled() : static_cast<bool>(c.onClick);
  return handled &&
         (qobject_cast<const Label*>(&c) || qobject_cast<const Image*>(&c) || qobject_cast<const PictureBox*>(&c));
}

QString accessibleNameOf(const Control& c) {
  if (c.widget() && !c.widget()->accessibleName().isEmpty()) return c.widget()->accessibleName();
  if (namer()) {
    const QString n = namer()(c);
    // An empty answer from the namer falls through to a label's caption.
    if (!n.isEmpty()) return n;
  }
  // simplified() trims the ends and joins runs of white space, so a caption over two lines reads
  // as one.
  if (const auto* l = qobject_cast<const Label*>(&c)) return l->Caption().simplified();
  return QString();
}

void installAccessibleFactory() {
  // A static's initialiser runs once, so the factory is registered once however many controls are
  // made.
  static const bool installed = (QAccessible::installFactory(factory), true);
  (void)installed;
}

}  // namespace vl::forms
