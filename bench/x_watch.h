// What the X server saw of our windows, from a connection of its own read on a thread of its own
// (so a busy event loop does not delay the times): every damaged rectangle (X DAMAGE on the root
// window, so the first pixels on the screen), and the top-level windows the window manager
// mapped and unmapped (its frames, children of the root).
#pragma once

#include <QRect>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vl::bench {

class XWatch {
 public:
  struct Damage {
    double ms;  // by the clock given to start()
    QRect rect;
  };
  XWatch() = default;
  ~XWatch();
  // False when there is no X display or no DAMAGE extension. `now` gives the time of an event
  // (called on the watching thread).
  bool start(std::function<double()> now);
  std::vector<Damage> damages() const;
  int framesMapped() const { return mapped_; }
  int framesUnmapped() const { return unmapped_; }

 private:
  void run();
  void* dpy_ = nullptr;
  int damageEvent_ = 0;
  std::function<double()> now_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Damage> damages_;
  std::atomic<int> mapped_{0}, unmapped_{0};
};

}  // namespace vl::bench
