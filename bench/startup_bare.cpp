// A bare Qt Widgets window in a program of its own, linked to Qt Widgets alone: what a start
// costs without the client's libraries. Prints "painted <peak RSS KiB>" once painted, then ends.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

long peakRssKiB() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

class Bare : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (!done_) {
      done_ = true;
      QTimer::singleShot(0, [] {
        std::printf("painted %ld\n", peakRssKiB());
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
  }
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Bare w;
  w.resize(645, 500);
  w.show();
  return app.exec();
}
