// The stand-in servers (minimal text) in a temporary folder, the settings and registry pointed at
// it, and a logged-in member in the process-wide state.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "client/shell/client_state.h"
#include "common/reg_module.h"
#include "platform/data/ado.h"
#include "platform/settings/settings.h"
#include "server/setup.h"
#include "tests/support/servers_fixture.h"

class MemberFixture : public ::testing::Test {
 protected:
  static constexpr double kMember = vl::server::kDemoMemberNumber;

  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    freshServers();
  }

  // A new server tree (and registry) and the member logged in on it.
  void freshServers() {
    ++round_;
    root_ = tmp_.filePath(QStringLiteral("servers%1").arg(round_));
    QString err;
    ASSERT_TRUE(vl::test::makeStandInServers(root_, &err)) << err.toStdString();
    qputenv("XDG_CONFIG_HOME", tmp_.filePath(QStringLiteral("config%1").arg(round_)).toUtf8());

    vl::settings::Settings s = vl::test::standInSettings(root_);
    s.server.DB_Password = QStringLiteral("secret");
    vl::settings::setCurrent(s);

    vl::client::resetModule1();
    auto& m = vl::client::M();
    m.G_MemberNum = kMember;
    m.G_MemberId = QStringLiteral("demo");
    m.G_LoggedIn = true;
    m.G_Kind = QStringLiteral("hrv");
    m.G_MemberConnStr = memberText();
  }
  void TearDown() override {
    vl::client::resetModule1();
    vl::settings::setCurrent(vl::settings::Settings());
  }

  static QString memberText() {
    return vl::data::composeConnectionText(QStringLiteral("secret"), QStringLiteral("vostel"),
                                           QString::fromLatin1(vl::server::kMemberCatalog),
                                           QStringLiteral("127.0.0.2"), 1383);
  }

  // Runs a statement on the main or the member server; its rows, or a failed test.
  std::vector<QVariantList> on(bool mainDb, const QString& sql, const QVariantList& params = {}) {
    return vl::test::rowsOf(mainDb ? vl::settings::mainConnectionText(vl::settings::current().server) : memberText(),
                            sql, params);
  }
  std::vector<QVariantList> onMain(const QString& sql, const QVariantList& p = {}) { return on(true, sql, p); }
  std::vector<QVariantList> onMember(const QString& sql, const QVariantList& p = {}) { return on(false, sql, p); }

  // The server's folder replaced by a file of that name: the server cannot be reached.
  void breakServer(const char* host) {
    const QString dir = QDir(root_).filePath(QString::fromLatin1(host));
    ASSERT_TRUE(QDir(dir).removeRecursively());
    QFile f(dir);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  void setServerClock(const char* fixed) {
    vl::data::ProviderConfig cfg = vl::data::providerConfig();
    cfg.clockFixed = QString::fromLatin1(fixed);
    vl::data::setProviderConfig(cfg);
  }

  QString registryCode() {
    return vl::common::Read_REG(vl::registry::HKEY_CURRENT_USER, QLatin1String(vl::common::kClientRegistryKey),
                                QStringLiteral("Code"));
  }
  void setRegistryCode(const QString& code) {
    vl::common::Write_REG(vl::registry::HKEY_CURRENT_USER, QLatin1String(vl::common::kClientRegistryKey),
                          QStringLiteral("Code"), code);
  }

  QTemporaryDir tmp_{vl::test::tmpTemplate("member")};
  QString root_;
  int round_ = 0;
};
