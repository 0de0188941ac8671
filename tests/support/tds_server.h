// The TDS test server of ../shared/tools/tds-standin, started and stopped by the test or benchmark
// itself on a free port: one process per server address, its JSON log read back for logins and
// round trips. No test framework here (benchmarks use it too).
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <memory>
#include <vector>

namespace vl::test {

inline QString tdsStandInScript() {
  return QDir(QStringLiteral(VL_SOURCE_ROOT)).filePath(QStringLiteral("../shared/tools/tds-standin/tds_standin.py"));
}
inline bool tdsStandInPresent() { return QFileInfo::exists(tdsStandInScript()); }

// A port free on every one of the addresses (both servers listen on the same one).
inline int freePort(const QStringList& hosts) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    QTcpServer first;
    if (!first.listen(QHostAddress(hosts.value(0)), 0)) return 0;
    const quint16 port = first.serverPort();
    bool all = true;
    std::vector<std::unique_ptr<QTcpServer>> others;
    for (int i = 1; i < hosts.size() && all; ++i) {
      others.push_back(std::make_unique<QTcpServer>());
      all = others.back()->listen(QHostAddress(hosts[i]), port);
    }
    if (all) return port;
  }
  return 0;
}

class TdsServer {
 public:
  TdsServer() = default;
  TdsServer(const TdsServer&) = delete;
  ~TdsServer() { stop(); }

  // Serves the catalogs of root (one <catalog>.db each, NUV/ for the linked server) on host:port.
  bool start(const QString& host, int port, const QString& root, const QString& password, const QString& logFile,
             const QStringList& options, QString* error) {
    log_ = logFile;
    QFile::remove(log_);
    proc_ = std::make_unique<QProcess>();
    proc_->setProcessChannelMode(QProcess::MergedChannels);
    proc_->start(QStringLiteral("python3"),
                 QStringList{tdsStandInScript(), QStringLiteral("--host"), host, QStringLiteral("--port"),
                             QString::number(port), QStringLiteral("--root"), root, QStringLiteral("--password"),
                             password, QStringLiteral("--log"), log_} +
                     options);
    if (!proc_->waitForStarted(5000)) {
      *error = QStringLiteral("python3 did not start");
      return false;
    }
    QByteArray out;
    for (int i = 0; i < 100 && !out.contains("listening"); ++i) {
      if (proc_->state() != QProcess::Running) break;
      proc_->waitForReadyRead(100);
      out += proc_->readAll();
    }
    if (!out.contains("listening")) {
      *error = QStringLiteral("the TDS server did not start: ") + QString::fromUtf8(out + proc_->readAll());
      stop();
      return false;
    }
    return true;
  }

  void stop() {
    if (!proc_) return;
    proc_->kill();
    proc_->waitForFinished(3000);
    proc_.reset();
  }

  // The log's events, oldest first; with a name, only those of that kind.
  std::vector<QJsonObject> events(const QString& kind = {}) const {
    std::vector<QJsonObject> out;
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly)) return out;
    while (!f.atEnd()) {
      const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
      if (!o.isEmpty() && (kind.isEmpty() || o.value(QStringLiteral("event")).toString() == kind)) out.push_back(o);
    }
    return out;
  }
  int logins() const { return int(events(QStringLiteral("login7")).size()); }
  // Requests that waited for an answer: logins and every batch or procedure call.
  int roundTrips() const {
    int n = 0;
    for (const QJsonObject& e : events()) {
      const QString k = e.value(QStringLiteral("event")).toString();
      n += k == QLatin1String("prelogin") || k == QLatin1String("login7") || k == QLatin1String("batch") ||
           k == QLatin1String("rpc");
    }
    return n;
  }
  QString logFile() const { return log_; }

 private:
  std::unique_ptr<QProcess> proc_;
  QString log_;
};

}  // namespace vl::test
