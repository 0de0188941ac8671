// The bare window both start-up probes paint, and how they report: "painted <peak RSS KiB>", then end.
#pragma once

#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace vl::bench {

inline long peakRssKiB() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

inline void reportPainted() {
  std::printf("painted %ld\n", peakRssKiB());
  std::fflush(stdout);
  std::_Exit(0);
}

// A plain white window of the start-up window's size; calls onPainted once after its first paint.
class BareWindow : public QWidget {
 public:
  explicit BareWindow(void (*onPainted)()) : onPainted_(onPainted) { resize(645, 500); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (!done_) {
      done_ = true;
      QTimer::singleShot(0, onPainted_);
    }
  }

 private:
  void (*onPainted_)();
  bool done_ = false;
};

}  // namespace vl::bench
