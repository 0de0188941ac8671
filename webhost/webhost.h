// The stand-in web host: a small HTTP server on 127.0.0.1 that serves the pages the programs open
// (simple pages of our own), the files of a folder under /pub/, and records every request for tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

namespace vl::webhost {

// The Server header of every answer: what tells this host from another program on its port.
inline constexpr const char* kServerName = "versalune-webhost";

struct Request {
  QString method;
  QString path;    // as sent, before the "?" (not decoded)
  QString query;   // as sent, after the "?" (empty when none)
  QByteArray body; // the exact bytes
  QList<QPair<QByteArray, QByteArray>> headers;
  // The first value of a header, the name compared without regard to case; empty when absent.
  QByteArray header(const QByteArray& name) const;
};

// One JSON object on one line: method, path, query, headers, body (base64).
QByteArray toJsonLine(const Request& r);

struct Options {
  int port = 0;          // 0: any free port (see WebHost::port)
  QString pubFolder;     // files served under /pub/; empty: /pub/ answers 404
  QString logFile;       // when set, every request is appended as one JSON line (file mode 0600)
  bool keepRequests = true;  // keep the requests in memory for requests()
};

class WebHost {
 public:
  WebHost();
  ~WebHost();  // stops
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Listens on 127.0.0.1; false with a message when the port cannot be bound or the log not opened.
  bool start(const Options& options, QString* error);
  void stop();
  bool isRunning() const;
  int port() const;
  // "http://127.0.0.1:<port>"
  QString baseUrl() const;

  // The requests so far, oldest first. Every request is recorded before its answer is sent.
  std::vector<Request> requests() const;
  void clearRequests();
  // Waits until at least n requests have been recorded; false on time-out.
  bool waitForRequests(std::size_t n, int timeoutMs) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Whether some process holds a lock (flock, shared or exclusive) on the file. A missing file is
// held by no one.
bool lockHeld(const QString& file);

// Closes this process's descriptors that refer to the file (those it inherited).
void closeInherited(const QString& file);

// Whether one of these processes still runs (a process that has ended but not been reaped counts
// as ended).
bool anyRunning(const QList<qint64>& pids);

}  // namespace vl::webhost
