// Start-up: process start to the start-up window painted with its first server contact done,
// beside a bare Qt Widgets window measured the same way, and to the main window painted; with
// the peak memory of each. Run it under scripts/with-xvfb.sh (a real X server) on the embedded
// default of the program folder (its versalune.ini and servers/, which program/versalune-setup
// --root <program folder>/servers lays out). The time runs from the process
// start to the window's report, the same way for each.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <chrono>
#include <map>

#include "webhost/webhost.h"

namespace {

void runProbe(benchmark::State& state, const char* mode, const char* program = VL_PROBE) {
  double peakKiB = 0;
  for (auto _ : state) {
    QProcess p;
    const auto start = std::chrono::steady_clock::now();
    p.start(QString::fromUtf8(program), {QString::fromLatin1(mode)});
    QByteArray line;
    while (!line.contains('\n') && p.waitForReadyRead(30000)) line += p.readAllStandardOutput();
    const auto painted = std::chrono::steady_clock::now();
    p.waitForFinished(10000);
    const QList<QByteArray> f = line.trimmed().split(' ');
    if (f.size() < 2 || f[0] != "painted") {
      state.SkipWithError("the probe did not paint its window");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
    peakKiB = std::max(peakKiB, f[1].toDouble());
  }
  state.counters["peak_MiB"] = peakKiB / 1024.0;
}

// The bare window in the probe itself (the client's libraries loaded, not used), and in a program
// linked to Qt Widgets alone.
void BM_BareWidgetsWindow(benchmark::State& s) { runProbe(s, "bare"); }
void BM_BareWidgetsWindowQtOnly(benchmark::State& s) { runProbe(s, "bare", VL_BARE); }
void BM_StartupWindowWithFirstContact(benchmark::State& s) { runProbe(s, "login"); }
void BM_MainWindowPainted(benchmark::State& s) { runProbe(s, "main"); }

// Click on the start image to the main window at rest, its web view in with the start page of a
// stand-in web host: how many native windows the main window was given (1 when it is made once),
// how many top-level windows the window manager mapped (the start-up window's and the main
// window's: 2) and unmapped, and the times from the click to its first pixels, the first pixels of
// the page and its last pixels; then the pixels a key typed in the ID box changes (the line edit's
// own, not the whole window's). Medians over the runs.
void BM_MainWindowToLastPaint(benchmark::State& state) {
  vl::webhost::WebHost web;
  QString err;
  if (!web.start(vl::webhost::Options{}, &err)) return state.SkipWithError("no web host");
  std::map<QString, std::vector<double>> figures;
  for (auto _ : state) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VL_PROBE_WEB_PORT"), QString::number(web.port()));
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(VL_PROBE), {QStringLiteral("windows")});
    p.waitForFinished(30000);
    const QByteArray line = p.readAllStandardOutput().trimmed();
    if (!line.startsWith("windows ")) {
      state.SkipWithError("the probe did not follow the main window");
      break;
    }
    for (const QByteArray& kv : line.mid(8).split(' ')) {
      const int eq = kv.indexOf('=');
      if (eq > 0) figures[QString::fromLatin1(kv.left(eq))].push_back(kv.mid(eq + 1).toDouble());
    }
    state.SetIterationTime(figures[QStringLiteral("last_paint_ms")].back() / 1000.0);
  }
  for (auto& [name, v] : figures) {
    std::sort(v.begin(), v.end());
    state.counters[name.toStdString()] = v.empty() ? 0 : v[v.size() / 2];
  }
  state.counters["main_created_max"] = figures[QStringLiteral("main_created")].empty()
                                           ? 0
                                           : figures[QStringLiteral("main_created")].back();
}

BENCHMARK(BM_BareWidgetsWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_BareWidgetsWindowQtOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_StartupWindowWithFirstContact)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_MainWindowPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MainWindowToLastPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the web host's thread wants one
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
