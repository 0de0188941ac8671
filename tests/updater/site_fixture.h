// A complete place for the updater to work in, all in one temporary folder: the stand-in database
// servers (Update_Info rows of the test's choosing), a web host on 127.0.0.1 serving pub/, a
// program folder with a stub client that records each start, a registry of its own, and a
// publisher key pair.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/reg_module.h"
#include "platform/data/ado.h"
#include "platform/registry/registry.h"
#include "platform/settings/settings.h"
#include "server/setup.h"
#include "tests/updater/minisign_writer.h"
#include "webhost/webhost.h"

namespace site {

class QtApp : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "updater_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
};

using Row = std::pair<QString, QString>;  // version text, file entry

inline const char* kClientStub = "#!/bin/sh\necho started >> \"$(dirname \"$0\")/client-started\"\n";

struct Site {
  QTemporaryDir tmp;
  QString program, pub, servers, config;
  vl::webhost::WebHost web;
  testsig::Key key;
  vl::settings::Settings settings;

  Site() {
    program = tmp.filePath("program");
    pub = tmp.filePath("pub");
    servers = tmp.filePath("servers");
    config = tmp.filePath("config");
    QDir().mkpath(program);
    QDir().mkpath(pub);
    qputenv("XDG_CONFIG_HOME", config.toUtf8());

    vl::server::SetupOptions o;
    o.textSource = vl::server::TextSource::Minimal;
    QString log, err;
    EXPECT_TRUE(vl::server::createServers(servers, o, &log, &err)) << err.toStdString();
    vl::webhost::Options wo;
    wo.pubFolder = pub;
    EXPECT_TRUE(web.start(wo, &err)) << err.toStdString();

    settings.server.DB_Server = QString::fromLatin1(vl::server::kMainHost);
    settings.server.DB_MemberNet = QString::fromLatin1(vl::server::kMemberNet);
    settings.provider.sqliteRoot = servers;
    settings.web.typing = QStringLiteral("127.0.0.1:%1").arg(web.port());
    settings.updateKey = key.publicKey();
    settings.domain = QStringLiteral("versalune.test");
    vl::settings::setCurrent(settings);
    vl::settings::setProgramFolder(program);
    write(program + "/Scribewell", kClientStub, true);
  }
  ~Site() {
    web.stop();
    vl::settings::setProgramFolder(QString());
    vl::settings::setCurrent({});
  }

  // Newest first: the first row gets the highest num.
  void setRows(const std::vector<Row>& rows) const {
    vl::data::Connection c;
    ASSERT_TRUE(c.open(vl::settings::mainConnectionText(settings.server))) << c.lastError().toStdString();
    ASSERT_TRUE(c.execute("DELETE FROM Update_Info"));
    int num = int(rows.size());
    for (const Row& r : rows)
      ASSERT_TRUE(c.execute("INSERT INTO Update_Info (num, version_text, file_entry) VALUES (?, ?, ?)",
                            {num--, r.first, r.second}));
    c.close();
  }

  // A file under pub/, with a signature naming `signedFor` and `version` when given (the trusted
  // comment as minisign -t "file:... version:..." writes it).
  void publish(const QString& remote, const QByteArray& content, const QString& signedFor = QString(),
               const char* version = "5.0.0") const {
    write(pub + "/" + remote, content);
    if (!signedFor.isNull())
      write(pub + "/" + remote + ".minisig",
            key.sign(content, "file:" + signedFor.toUtf8() + " version:" + QByteArray(version)));
  }

  static void write(const QString& path, const QByteArray& content, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
  }

  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QByteArray installed(const QString& rel) const { return read(program + "/" + rel); }

  // The raw bytes of a value of the program's key, or "<missing>".
  static QByteArray reg(const char* value) {
    vl::registry::Key k;
    if (vl::registry::openKey(vl::registry::HKEY_CURRENT_USER, vl::common::kClientRegistryKey, false, &k) !=
        vl::registry::Status::Ok)
      return "<missing>";
    QByteArray data;
    qint64 n = 0;
    if (k.queryValue(QString::fromLatin1(value), 4096, &data, &n) != vl::registry::Status::Ok) return "<missing>";
    return data;
  }
  static void setReg(const char* value, const QByteArray& bytes) {
    vl::registry::Key k;
    ASSERT_EQ(vl::registry::openKey(vl::registry::HKEY_CURRENT_USER, vl::common::kClientRegistryKey, true, &k),
              vl::registry::Status::Ok);
    ASSERT_EQ(k.setValue(QString::fromLatin1(value), bytes), vl::registry::Status::Ok);
  }

  // How often the stub client was started, waiting up to timeoutMs for at least `atLeast` starts.
  int clientStarts(int atLeast = 0, int timeoutMs = 0) const {
    QElapsedTimer t;
    t.start();
    for (;;) {
      const int n = int(read(program + "/client-started").count("started"));
      if (n >= atLeast || t.elapsed() >= timeoutMs) return n;
      QThread::msleep(20);
    }
  }
};

}  // namespace site
