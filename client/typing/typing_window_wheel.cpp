// The mouse wheel over the typing window: every vertical wheel event over the window or any of its
// controls makes exactly one step of the sheet's scroll bar. Qt sends wheel events to the widget under
// the pointer, so the hook watches the whole program and takes those that fall into this window;
// neither the scroll bar nor a combo box then moves by itself.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include "client/typing/typing_rules.h"
#include "client/typing/typing_window.h"
#include "client/typing/typing_window_internal.h"

namespace vl::typing {

class WheelFilter : public QObject {
 public:
  explicit WheelFilter(C_MainTaza* w) : window_(w) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Wheel || !window_) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* top = window_->widget();
    if (!target || !top || (target != top && !top->isAncestorOf(target))) return false;
    const auto* wheel = static_cast<QWheelEvent*>(e);
    QPoint d = wheel->angleDelta();
    if (d.isNull()) d = wheel->pixelDelta();
    const bool vertical = d.y() != 0 && std::abs(d.y()) >= std::abs(d.x());
    if (vertical) vl::forms::guardHandler("Wheel_Proc", [&] { window_->Wheel_Step(d.y() < 0); });
    return true;  // taken here, horizontal ones included: nothing under the pointer scrolls by itself
  }

 private:
  QPointer<C_MainTaza> window_;
};

void C_MainTaza::Set_Hook() {
  if (wheel_ || !qApp) return;  // once per window
  wheel_ = new WheelFilter(this);
  qApp->installEventFilter(wheel_);
}

void C_MainTaza::unhook() {
  if (!wheel_) return;
  if (qApp) qApp->removeEventFilter(wheel_);
  // Not a child of the window: the window may go before the filter's own turn comes.
  wheel_->deleteLater();
  wheel_ = nullptr;
}

void C_MainTaza::Wheel_Step(bool towardsUser) {
  const int64_t v = wheelStep(VScroll1.Value(), VScroll1.Max(), vl::forms::twipsPerPixelY(), towardsUser);
  if (v != VScroll1.Value()) VScroll1.setValue(static_cast<int>(v));
}

}  // namespace vl::typing
