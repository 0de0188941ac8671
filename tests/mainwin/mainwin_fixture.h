// The main window on the stand-in servers (minimal text) in a temporary folder: its own program
// folder, registry and protection key, the settings pointed at them, the browser control's
// navigations recorded, sounds and message boxes caught.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "client/shell/book_names.h"
#include "client/shell/client_state.h"
#include "client/shell/main_window.h"
#include "platform/browser/browser.h"
#include "platform/data/ado.h"
#include "platform/forms/forms.h"
#include "platform/settings/settings.h"
#include "platform/sound/sound.h"
#include "server/setup.h"
#include "tests/support/servers_fixture.h"

namespace mwtest {

// Registered globally, so it runs once before the first test and the application object is there
// for every window a test makes.
class QtApp : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance()) return;
    // Runs before the application object is made, and is skipped together with it when one already
    // exists.
    vl::browser::prepareProcess();
    // QApplication keeps references to argc and argv for its whole life, so they are static and
    // outlive this call.
    static int argc = 1;
    static char name[] = "mainwin_test";
    static char* argv[] = {name, nullptr};
    // Nothing deletes this object; it lives until the process ends, past the last fixture's
    // TearDown().
    new QApplication(argc, argv);
    // Tests close and reopen the window, and closing the last one would otherwise ask the
    // application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
  }
};
// GoogleTest takes ownership of the environment. The inline variable registers it once per program
// before main(), however many test sources include this header.
inline ::testing::Environment* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtApp);

inline const char* kWebHost = "127.0.0.1:8737";
inline const char* kMemberHost = "member.test:8080";

// The digest the demo member's pwd holds.
inline const char* kDemoId = "demo";
inline const char* kDemoPassword = "demo1234";

inline QString u(const char* s) { return QString::fromUtf8(s); }

class MainWinTest : public ::testing::Test {
 protected:
  void SetUp() override { prepare(15); }

  // Sets up the whole environment for one scale. A derived fixture can call it with another value
  // than 15. An ASSERT in here leaves prepare() but not its caller.
  void prepare(double tpp) {
    ASSERT_TRUE(tmp_.isValid());
    vl::forms::setTwipsPerPixel(tpp);
    root_ = tmp_.filePath(QStringLiteral("servers"));
    // The servers are built once per temporary folder, so a second prepare() in the same test
    // keeps the rows already written.
    if (!QDir(root_).exists()) {
      QString err;
      ASSERT_TRUE(vl::test::makeStandInServers(root_, &err)) << err.toStdString();
    }
    useUserFolder(QStringLiteral("config"));
    program_ = tmp_.filePath(QStringLiteral("program"));
    QDir().mkpath(program_);
    vl::settings::setProgramFolder(program_);

    vl::settings::Settings s = vl::test::standInSettings(root_);
    s.server.DB_Password = QStringLiteral("secret");
    s.web.typing = QString::fromLatin1(kWebHost);
    s.web.member = QString::fromLatin1(kMemberHost);
    s.domain = QStringLiteral("versalune.local");
    // The hook runs after the fixture's own values and before setCurrent(), so an override has the
    // last word and is in force when the window reads the settings.
    webSettings(s);
    vl::settings::setCurrent(s);

    // The reset comes before the book names are filled in; the other way round it could wipe them.
    vl::client::resetModule1();
    auto& m = vl::client::M();
    m.G_BookNamesKo = u(vl::client::kBookNamesKo);
    m.G_BookNamesEn = u(vl::client::kBookNamesEn);

    vl::browser::WebBrowser::setViewsAllowed(viewsAllowed());
    sounds_.clear();
    // Both hooks capture this, so TearDown() must remove them before the fixture is destroyed.
    vl::sound::setPlayHook([this](const QString& p) { sounds_ << QFileInfo(p).fileName(); });
    vl::forms::setMsgBoxHook([this](const QString& t, const QString&) { boxes_ << t; });
    vl::client::openTypingWindow = nullptr;
  }

  void TearDown() override {
    // The window goes first, while the hooks are still in place, so a sound or message box raised
    // on closing is still caught here.
    win_.reset();
    QApplication::processEvents();
    vl::client::openTypingWindow = nullptr;
    vl::sound::setPlayHook(nullptr);
    vl::forms::setMsgBoxHook(nullptr);
    vl::client::resetModule1();
    vl::forms::setTwipsPerPixel(0);
  }

  // Overrides take effect because prepare() runs from SetUp(), not from the constructor, where a
  // virtual call would not reach the derived class.
  virtual bool viewsAllowed() const { return false; }
  virtual void webSettings(vl::settings::Settings&) {}

  void useUserFolder(const QString& name) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath(name)));
  }

  // A main window as the start-up window shows it (logged out unless the state says otherwise).
  vl::client::C_FrmMain& open() {
    // The old window is destroyed and its events are handled before the new one is built.
    // Assigning directly would have both alive for a moment.
    win_.reset();
    QApplication::processEvents();
    win_ = std::make_unique<vl::client::C_FrmMain>();
    // win_ owns the window, so the form must not delete itself when it is unloaded.
    win_->setDeleteOnUnload(false);
    win_->Show();
    QApplication::processEvents();
    return *win_;
  }
  vl::client::C_FrmMain& w() { return *win_; }

  void typeLogin(const QString& id, const QString& pw) {
    w().Txt_ID.setText(id);
    w().Txt_PW.setText(pw);
    w().Label1.raiseClick();
    QApplication::processEvents();
  }
  void loginDemo(bool saveId = false, bool savePw = false) {
    w().ID_Save.setValue(saveId ? 1 : 0);
    w().PW_Save.setValue(savePw ? 1 : 0);
    typeLogin(QString::fromLatin1(kDemoId), QString::fromLatin1(kDemoPassword));
    // A failed ASSERT ends this helper only; the calling test goes on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(vl::client::M().G_LoggedIn);
  }
  void logout() {
    w().Label7.raiseClick();
    w().CYESNO(1).raiseClick();
  }

  // The member's display settings row (without one, the first login forgets the save boxes).
  void settingsRow(const char* bibleKind = "hrv", const char* bigo = "1;1;1") {
    onMain(QStringLiteral("INSERT INTO NUV.nuv2013.dbo.Chookie_info (num, hskin, hfsize, hfnt, efnt, hbkind, hboval, "
                          "htkind, bigo) VALUES (1001, 1, 11, '굴림', 'Vernada', ?, '0', 'jang', ?)"),
           {u(bibleKind), u(bigo)});
  }

  // Rows of a statement on the main (or the member) server.
  std::vector<QVariantList> on(bool mainDb, const QString& sql, const QVariantList& params = {}) {
    // The main server is reached through the current settings, so a test that changes them changes
    // this too. The member server's address, port and user are fixed here.
    const QString text = mainDb ? vl::settings::mainConnectionText(vl::settings::current().server)
                                : vl::data::composeConnectionText(QStringLiteral("secret"), QStringLiteral("vostel"),
                                                                  QString::fromLatin1(vl::server::kMemberCatalog),
                                                                  QStringLiteral("127.0.0.2"), 1383);
    return vl::test::rowsOf(text, sql, params);
  }
  std::vector<QVariantList> onMain(const QString& sql, const QVariantList& p = {}) { return on(true, sql, p); }
  std::vector<QVariantList> onMember(const QString& sql, const QVariantList& p = {}) { return on(false, sql, p); }

  QStringList items(const vl::forms::ListBox& l) {
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
    return out;
  }
  QString memberFile() {
    QFile f(QDir(program_).filePath(QStringLiteral("usr.vln")));
    // A missing file gives an empty text, just as an empty file does.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  void writeMemberFile(const QByteArray& bytes) {
    // Opening for writing cuts off old content, and the destructor closes the file, so the bytes
    // are written out when the helper returns.
    QFile f(QDir(program_).filePath(QStringLiteral("usr.vln")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The URLs the browser control was sent to, in order.
  QStringList navigatedUrls() {
    QStringList out;
    for (const auto& n : w().WB1.navigations()) out << n.url;
    return out;
  }

  // Declared before win_, so it is destroyed after it: the folder outlasts a window still open at
  // the end.
  QTemporaryDir tmp_{vl::test::tmpTemplate("mainwin")};
  QString root_, program_;
  QStringList sounds_, boxes_;
  std::unique_ptr<vl::client::C_FrmMain> win_;
};

}  // namespace mwtest
