/*
 * Records damage rectangles and window map counts from a separate X connection. start() makes its
 * requests before the thread begins; from then on run() alone reads the connection, until the
 * destructor sets stop_. Rectangles reach damages() under mutex_, the counts through atomics.
 */
#include "bench/x_watch.h"

#include <poll.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace vl::bench {

XWatch::~XWatch() {
  // The thread must end before the display closes, since run() still reads from it.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (dpy_) XCloseDisplay(static_cast<Display*>(dpy_));
}

bool XWatch::start(std::function<double()> now) {
  now_ = std::move(now);
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  // Stored before the extension check, so the destructor closes the display even when start()
  // fails there.
  dpy_ = dpy;
  int error = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent_, &error)) return false;
  const Window root = DefaultRootWindow(dpy);
  XDamageCreate(dpy, root, XDamageReportRawRectangles);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);
  thread_ = std::thread([this] { run(); });
  return true;
}

void XWatch::run() {
  auto* dpy = static_cast<Display*>(dpy_);
  pollfd p{ConnectionNumber(dpy), POLLIN, 0};
  while (!stop_) {
    // XPending also counts events Xlib has already queued, which poll on the socket would miss;
    // the 20 ms limit lets stop_ be noticed on a quiet display.
    if (!XPending(dpy)) {
      ::poll(&p, 1, 20);
      continue;
    }
    XEvent e;
    XNextEvent(dpy, &e);
    const double t = now_();
    if (e.type == damageEvent_ + XDamageNotify) {
      const auto* n = reinterpret_cast<XDamageNotifyEvent*>(&e);
      std::lock_guard<std::mutex> lock(mutex_);
      damages_.push_back({t, QRect(n->area.x, n->area.y, n->area.width, n->area.height)});
    } else if (e.type == MapNotify && !e.xmap.override_redirect) {
      ++mapped_;
    } else if (e.type == UnmapNotify) {
      ++unmapped_;
    }
  }
}

std::vector<XWatch::Damage> XWatch::damages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return damages_;
}

}  // namespace vl::bench
