// Start-up: process start to the start-up window painted with its first server contact done,
// beside a bare Qt Widgets window measured the same way, and to the main window painted; with
// the peak memory of each. Run it under scripts/with-xvfb.sh (a real X server) on the embedded
// default of the program folder (its versalune.ini and servers/, which program/versalune-setup
// --root <program folder>/servers lays out). The time runs from the process
// start to the window's report, the same way for each.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <chrono>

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

BENCHMARK(BM_BareWidgetsWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_BareWidgetsWindowQtOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_StartupWindowWithFirstContact)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_MainWindowPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
