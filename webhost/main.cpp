// versalune-webhost: the stand-in web host of the embedded default, on 127.0.0.1.
// With --watch it ends by itself once the programs it was started for have ended: the processes
// named with --watch-pid, or every holder of the lock file named with --watch-lock (run.sh takes
// that lock and hands it down to the client and whatever the client starts).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <thread>

#include "webhost/webhost.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("versalune-webhost"));
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Stand-in web host of Versalune's embedded default (127.0.0.1 only)."));
  p.addHelpOption();
  QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (default 8737)."), QStringLiteral("PORT"),
                          QStringLiteral("8737"));
  QCommandLineOption pub(QStringLiteral("pub"), QStringLiteral("Folder served under /pub/."), QStringLiteral("DIR"));
  QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Append every request to this file (one JSON line each)."),
                         QStringLiteral("FILE"));
  QCommandLineOption watch(QStringLiteral("watch"),
                           QStringLiteral("End once the processes of --watch-pid and the holders of the --watch-lock "
                                          "file have all ended."));
  QCommandLineOption grace(QStringLiteral("grace"), QStringLiteral("Seconds before the first look (default 20)."),
                           QStringLiteral("SECONDS"), QStringLiteral("20"));
  QCommandLineOption poll(QStringLiteral("poll"), QStringLiteral("Seconds between looks (default 3)."),
                          QStringLiteral("SECONDS"), QStringLiteral("3"));
  QCommandLineOption watchPid(QStringLiteral("watch-pid"), QStringLiteral("A process to follow (repeatable)."),
                              QStringLiteral("PID"));
  QCommandLineOption watchLock(QStringLiteral("watch-lock"),
                               QStringLiteral("A file whose lock the followed programs hold while they run."),
                               QStringLiteral("FILE"));
  p.addOptions({port, pub, log, watch, grace, poll, watchPid, watchLock});
  p.process(app);

  bool ok = false;
  vl::webhost::Options o;
  o.port = p.value(port).toInt(&ok);
  if (!ok || o.port <= 0 || o.port > 65535) {
    std::fprintf(stderr, "versalune-webhost: bad port %s\n", qPrintable(p.value(port)));
    return 2;
  }
  o.pubFolder = p.value(pub);
  o.logFile = p.value(log);
  o.keepRequests = false;
  QList<qint64> pids;
  for (const QString& v : p.values(watchPid)) {
    const qint64 pid = v.toLongLong(&ok);
    if (!ok || pid <= 0) {
      std::fprintf(stderr, "versalune-webhost: bad process id %s\n", qPrintable(v));
      return 2;
    }
    pids << pid;
  }
  const QString lockFile = p.value(watchLock);
  if (p.isSet(watch) && pids.isEmpty() && lockFile.isEmpty()) {
    std::fprintf(stderr, "versalune-webhost: --watch needs --watch-pid or --watch-lock\n");
    return 2;
  }
  // A descriptor of the lock file handed down by whoever started us would hold the lock for ever.
  if (!lockFile.isEmpty()) vl::webhost::closeInherited(lockFile);
  const int graceSeconds = qMax(0, p.value(grace).toInt());
  const int pollSeconds = qMax(1, p.value(poll).toInt());

  vl::webhost::WebHost host;
  QString error;
  if (!host.start(o, &error)) {
    std::fprintf(stderr, "versalune-webhost: %s\n", qPrintable(error));
    return 1;
  }
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  std::signal(SIGHUP, onSignal);
  std::printf("versalune-webhost: listening on %s\n", qPrintable(host.baseUrl()));
  std::fflush(stdout);

  const auto started = std::chrono::steady_clock::now();
  auto lastLook = started;
  int misses = 0;
  while (!g_stop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!p.isSet(watch)) continue;
    const auto elapsed = std::chrono::steady_clock::now() - started;
    if (elapsed < std::chrono::seconds(graceSeconds) ||
        std::chrono::steady_clock::now() - lastLook < std::chrono::seconds(pollSeconds))
      continue;
    lastLook = std::chrono::steady_clock::now();
    // Two looks in a row with none left: a hand-over (the updater starting the client) leaves no gap that long.
    const bool running = vl::webhost::anyRunning(pids) || (!lockFile.isEmpty() && vl::webhost::lockHeld(lockFile));
    misses = running ? 0 : misses + 1;
    if (misses >= 2) break;
  }
  host.stop();
  return 0;
}
