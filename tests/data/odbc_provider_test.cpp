// SQL Server through FreeTDS: no server runs here, so the tests check that a login that cannot
// succeed ends within the login time-out and leaves the connection closed.
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <thread>

#include "platform/data/ado.h"

#include <gtest/gtest.h>

using namespace vl::data;

namespace {
struct OdbcConfig {
  OdbcConfig() {
    ProviderConfig cfg;
    cfg.kind = ProviderKind::Odbc;
    cfg.loginTimeoutSeconds = 2;
    setProviderConfig(cfg);
  }
  ~OdbcConfig() { setProviderConfig({}); }
};

void expectFailsWithinTimeout(int port) {
  OdbcConfig odbc;
  Connection c;
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(c.open(composeConnectionText("s3cr3t-pw", "vostel", "client", "127.0.0.1", port)));
  EXPECT_LT(t.elapsed(), 2 * 1000 + 3000) << "login time-out not honoured";
  EXPECT_FALSE(c.isOpen());
  EXPECT_FALSE(c.lastError().isEmpty());
  EXPECT_FALSE(c.lastError().contains("s3cr3t")) << "the password must not show in a message";
  EXPECT_FALSE(c.execute("SELECT 1").ok);
  c.close();
}
}  // namespace

TEST(OdbcProvider, ClosedPortFailsAtOnce) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const int port = probe.serverPort();
  probe.close();
  expectFailsWithinTimeout(port);
}

TEST(OdbcProvider, SilentServerFailsWithinTheLoginTimeout) {
  // A server that accepts and never answers: it runs on its own thread since the open blocks this one.
  std::atomic<int> port{0};
  std::atomic<bool> done{false};
  std::thread server([&] {
    QTcpServer srv;
    if (!srv.listen(QHostAddress::LocalHost)) return;
    port = srv.serverPort();
    std::vector<QTcpSocket*> held;
    while (!done) {
      if (srv.waitForNewConnection(50) && srv.hasPendingConnections()) held.push_back(srv.nextPendingConnection());
    }
  });
  while (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  expectFailsWithinTimeout(port);
  done = true;
  server.join();
}

TEST(OdbcProvider, AddressThatWouldChangeTheOdbcTextIsRefused) {
  OdbcConfig odbc;
  Connection c;
  EXPECT_FALSE(c.open(composeConnectionText("pw", "vostel", "client", "127.0.0.1;Port=1", 1383)));
  EXPECT_TRUE(c.lastError().startsWith("not a server address")) << c.lastError().toStdString();
  EXPECT_FALSE(c.isOpen());
}
