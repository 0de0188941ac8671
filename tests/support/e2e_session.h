// One run of the built Scribewell as the end-to-end tests set it up: a copy of the program folder,
// stand-in servers made by versalune-setup, the web host in this process, the client's settings,
// environment and test dump, and the member's login through the start-up window.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "platform/settings/settings.h"
#include "tests/support/e2e_support.h"
#include "tests/typing/dubeolsik.h"
#include "webhost/webhost.h"

namespace vl::test::e2e {

inline const QString kKorean = QStringLiteral(VL_SHARED_DATA) + QStringLiteral("/krv-1961");

// The first value of a dump key, or empty.
inline QString at(const Dump& d, const char* key) {
  auto it = d.find(QString::fromLatin1(key));
  return it == d.end() ? QString() : it->second.value(0);
}

// xdotool's names of the US keys that type a text through a 2-set composer.
inline QStringList xdotoolKeys(const QString& text) {
  static const std::map<QChar, const char*> named = {
      {' ', "space"}, {'.', "period"},    {',', "comma"},       {'?', "question"},  {'!', "exclam"},
      {':', "colon"}, {';', "semicolon"}, {'\'', "apostrophe"}, {'"', "quotedbl"},  {'(', "parenleft"},
      {')', "parenright"}, {'-', "minus"}, {'[', "bracketleft"}, {']', "bracketright"},
  };
  QStringList keys;
  for (const QChar c : vl::typing::test::dubeolsikKeys(text)) {
    const auto n = named.find(c);
    keys << (n == named.end() ? QString(c) : QString::fromLatin1(n->second));
  }
  return keys;
}

class ClientSession : public ::testing::Test {
 protected:
  explicit ClientSession(const char* tmpPrefix) : tmp_(vl::test::tmpTemplate(tmpPrefix)) {}

  // What versalune-setup makes, or'ed: the minimal servers; the Korean text (skips when it is absent).
  enum Servers { kFullServers = 0, kMinimalServers = 1, kKoreanText = 2 };

  // Copies the program folder, makes the servers, starts the web host and writes the client's
  // settings and environment (env_, also set on client_). Skips without an X display.
  void prepare(int servers) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (runs under with-xvfb.sh)";
    if ((servers & kKoreanText) && !QDir(kKorean).exists()) GTEST_SKIP() << "no Korean test text at " << kKorean.toStdString();
    ASSERT_TRUE(QFile::exists(kProgramDir + "/Scribewell")) << "build Scribewell first";
    ASSERT_TRUE(tmp_.isValid());
    program_ = tmp_.filePath("program");
    ASSERT_TRUE(QDir().mkpath(program_));
    ASSERT_TRUE(copyProgramFolder(program_));
    servers_ = program_ + "/servers";
    QStringList args{"--root", servers_};
    if ((servers & kMinimalServers)) args << "--minimal";
    if ((servers & kKoreanText)) args << "--korean-json" << kKorean;
    const QString setup = run(program_ + "/versalune-setup", args);
    ASSERT_TRUE(setup.contains("servers ready")) << setup.toStdString();

    vl::webhost::Options wo;
    wo.logFile = tmp_.filePath("web.log");
    QString err;
    ASSERT_TRUE(web_.start(wo, &err)) << err.toStdString();
    settings_ = clientSettings(servers_, web_.port());
    ASSERT_TRUE(vl::settings::save(program_ + "/versalune.ini", settings_, &err)) << err.toStdString();

    dump_ = tmp_.filePath("dump.txt");
    env_ = clientEnvironment(tmp_.path());
    env_.remove("VERSALUNE_SETTINGS");
    env_.insert("VERSALUNE_TEST_DUMP", dump_);
    client_.setProcessEnvironment(env_);
    client_.setProcessChannelMode(QProcess::ForwardedChannels);
  }
  void TearDown() override {
    stop(client_);
    web_.stop();
  }

  // Starts the client with env_ as it stands now.
  void startClient() {
    client_.setProcessEnvironment(env_);
    client_.start(program_ + "/Scribewell", {});
    ASSERT_TRUE(client_.waitForStarted());
  }

  Dump mainDump() const { return readDump(dump_); }
  Dump typingDump() const { return readDump(dump_ + ".typing"); }
  static bool waitFor(const std::function<bool()>& ok, int timeoutMs) { return QTest::qWaitFor(ok, timeoutMs); }

  // Through the start image to the main window, then demo / demo1234 typed with real keys and Enter,
  // to the dashboard with its books; the screenshot `failShot` when the dashboard does not come.
  void logIn(const QString& failShot) {
    const QString login = findWindow(kStartupTitle, 30000);
    ASSERT_FALSE(login.isEmpty()) << "the start-up window did not appear";
    QTest::qWait(700);
    clickStartImage(login);
    ASSERT_TRUE(waitFor([&] { return mainDump().count("geom.Txt_ID") > 0; }, 30000)) << "no main window";
    // The main window's X window is made anew when its web view joins it: type after the page came.
    ASSERT_TRUE(web_.waitForRequests(1, 20000));
    QTest::qWait(1500);
    for (const auto& [box, text] : {std::pair<const char*, const char*>{"geom.Txt_ID", "demo"}, {"geom.Txt_PW", "demo1234"}}) {
      clickMiddle(findWindow(kMainTitle, 10000), at(mainDump(), box));
      typeText(findWindow(kMainTitle, 10000), text);
    }
    run("xdotool", {"key", "--window", findWindow(kMainTitle, 10000), "Return"});
    const bool in = waitFor([&] {
      const Dump d = mainDump();
      return at(d, "loggedIn") == "1" && d.count("List1") && d.at("List1").size() == 66 && d.count("geom.List1.row0");
    }, 30000);
    if (!in) screenshot(failShot);
    ASSERT_TRUE(in) << "no dashboard after the login";
  }

  // The place "x,y,width,height" of line `row` of a dashboard list ("List1" or "List2"), or empty.
  QString dashboardRow(const char* list, int row) const {
    QStringList g = at(mainDump(), (QString("geom.") + list + ".row0").toLatin1().constData()).split(',');
    if (g.size() != 4) return {};
    g[1] = QString::number(g[1].toInt() + row * g[3].toInt());
    return g.join(',');
  }

  // Waits for the typing window with its box (or, when `finishedCounts`, its book-finished panel);
  // the screenshot `failShot` when it does not come.
  bool typingWindowOpened(const QString& failShot, bool finishedCounts = false) {
    const bool opened = waitFor([&] {
      const Dump d = typingDump();
      return at(d, "loaded") == "1" && (at(d, "box") == "1" || (finishedCounts && at(d, "Pic_Complete") == "1"));
    }, 30000);
    if (!opened) screenshot(failShot);
    return opened;
  }

  // Waits until the typing window's dump moved past the line or verse of before (or, when
  // `finishedCounts`, shows the book-finished panel).
  bool movedOn(const Dump& before, int timeoutMs = 10000, bool finishedCounts = true) {
    return waitFor([&] {
      const Dump d = typingDump();
      return at(d, "Cur_Line") != at(before, "Cur_Line") || at(d, "Cur_Jul") != at(before, "Cur_Jul") ||
             (finishedCounts && at(d, "Pic_Complete") == "1");
    }, timeoutMs);
  }

  QTemporaryDir tmp_;
  QString program_, servers_, dump_;
  vl::settings::Settings settings_;
  QProcessEnvironment env_;
  vl::webhost::WebHost web_;
  QProcess client_;
};

}  // namespace vl::test::e2e
