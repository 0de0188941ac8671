// A bare Qt Widgets window in a program of its own, linked to Qt Widgets alone: what a start
// costs without the client's libraries. Prints "painted <peak RSS KiB>" once painted, then ends.
#include <QApplication>

#include "bench/bare_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vl::bench::BareWindow w(vl::bench::reportPainted);
  w.show();
  return app.exec();
}
