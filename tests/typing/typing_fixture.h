// A typing window on real SQLite stand-ins: a minimal server root (Genesis 1-3, Ruth 1-4, Psalm 72;
// the Korean text from the shared data when it is there), a logged-in demo member with a progress
// row, settings, a program folder for the typed-text file, and recorders for messages and sounds.
#pragma once

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

#include "client/shell/book_names.h"
#include "client/shell/client_state.h"
#include "client/shell/display_settings.h"
#include "client/typing/typing_window.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/settings/settings.h"
#include "platform/sound/sound.h"
#include "platform/text/text.h"
#include "server/setup.h"
#include "tests/support/demo_member.h"
#include "tests/support/stand_in.h"

// Lets GoogleTest print a QString as readable text in failures. It is found through the namespace
// of QString, so it has to stay in the global one.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Creates the application once per process and never deletes it, as Qt allows one at a time and
// all tests share it. The arguments are static because QApplication keeps references to them.
inline void ensureApp() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "typing_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
}

// Plain SQL on one stand-in file, to arrange and to read back.
class Db {
 public:
  // The random name keeps several Db objects apart, since adding a connection under a used name
  // replaces the old one. A failed open shows later, as false from exec() or an invalid value().
  explicit Db(const QString& path) : name_(QUuid::createUuid().toString()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.open();
  }
  // No handle or query may still use the connection when it is removed. The false argument keeps
  // the lookup from opening it again.
  ~Db() {
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }
  bool exec(const QString& sql, const QVariantList& p = {}) const {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    if (!q.prepare(sql)) return false;
    for (const QVariant& v : p) q.addBindValue(v);
    return q.exec();
  }
  // The first column of the first row; an invalid QVariant when the statement fails or finds no
  // row.
  QVariant value(const QString& sql, const QVariantList& p = {}) const {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    if (!q.prepare(sql)) return {};
    for (const QVariant& v : p) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
  }
  // Gives 0 for a failed statement too, as an invalid QVariant converts to 0.
  int count(const QString& sql, const QVariantList& p = {}) const { return value(sql, p).toInt(); }

 private:
  QString name_;
};

class TypingFixture : public ::testing::Test {
 protected:
  static QString koreanDir() {
    const QString d = QStringLiteral(VL_SHARED_DATA) + QStringLiteral("/krv-1961");
    return QDir(d).exists() ? d : QString();
  }

  void SetUp() override {
    ensureApp();
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.filePath(QStringLiteral("servers"));
    QString err;
    // After a failed assertion here GoogleTest skips the test body but still runs TearDown(),
    // which therefore has to cope with a half-built fixture.
    ASSERT_TRUE(vl::test::makeStandInServers(root_, &err, koreanDir())) << err.toStdString();
    programDir_ = tmp_.filePath(QStringLiteral("program"));
    QDir().mkpath(programDir_);
    vl::settings::setProgramFolder(programDir_);
    // The built artwork when there is some (the window draws plain stand-ins without it).
    QFile::link(QStringLiteral(VL_PROGRAM_DIR "/art"), QDir(programDir_).filePath(QStringLiteral("art")));

    vl::settings::Settings s = vl::test::standInSettings(root_);
    // The same moment as the client clock below; change both together, or the provider and the
    // client disagree about the time.
    s.provider.clockFixed = QStringLiteral("2024-03-02 10:00:00");
    s.server.DB_Password = QStringLiteral("pw");
    vl::settings::setCurrent(s);
    vl::text::setClientClockFixed(QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    vl::forms::setTwipsPerPixel(15);

    vl::test::logInDemoTypist(s);
    auto& m = vl::client::M();
    m.G_LastDate = QStringLiteral("2000-01-01 오전 01:01:01");
    vl::client::Get_NowTime();
    ASSERT_TRUE(vl::client::Write_LoginTxt());

    // Opened only after the servers exist, because SQLite would create an empty database at a
    // missing path.
    member_ = std::make_unique<Db>(vl::server::memberDatabasePath(root_));
    nuv2013_ = std::make_unique<Db>(vl::server::linkedDatabasePath(root_, QStringLiteral("NUV2013")));
    main_ = std::make_unique<Db>(vl::server::mainDatabasePath(root_));
    // setPosition() needs this row: an UPDATE that matches no row succeeds and changes nothing.
    ASSERT_TRUE(member_->exec(QStringLiteral("INSERT INTO hrv_taza (idx) VALUES (?)"), {vl::server::kDemoMemberNumber}));
    ASSERT_TRUE(member_->exec(QStringLiteral("INSERT INTO niv_taza (idx) VALUES (?)"), {vl::server::kDemoMemberNumber}));
    ASSERT_TRUE(nuv2013_->exec(QStringLiteral("INSERT INTO Chookie_info (num) VALUES (?)"), {vl::server::kDemoMemberNumber}));

    // The hooks capture this fixture, and each test gets a new one, so TearDown() has to clear
    // them.
    vl::forms::setMsgBoxHook([this](const QString& t, const QString&) { boxes_ << t; });
    vl::sound::setPlayHook([this](const QString& p) { sounds_ << QFileInfo(p).fileName(); });
    auto& h = vl::typing::typingHooks();
    h = {};
    h.showMainWindow = [this] { ++mainShown_; };
    h.displayLoginMode = [this] { ++loginMode_; };
    h.setHome = [this] { ++setHome_; };
    h.mainMessage = [this](const QString& t) { mainMessages_ << t; };
  }

  void TearDown() override {
    // A window the test already deleted has a null QPointer and is not deleted twice.
    for (auto& w : windows_)
      if (w) delete w.data();
    vl::forms::setMsgBoxHook({});
    vl::sound::setPlayHook({});
    vl::typing::typingHooks() = {};
    vl::forms::setTwipsPerPixel(0);
  }

  // A typing window on G_BookNum, shown; its deferred drawing done.
  vl::typing::C_MainTaza* open() {
    auto* w = new vl::typing::C_MainTaza;
    w->setDeleteOnUnload(false);
    windows_.push_back(w);
    w->Show();
    // The first layout follows the window's showing; let it and its deferred drawing happen.
    for (int i = 0; i < 3; ++i) {
      // Each round handles the waiting events and then fires the drawing timer, so that work
      // started by one round is done in the next.
      QCoreApplication::processEvents();
      draw(w);
    }
    return w;
  }
  // Fires the timer by hand instead of waiting for its interval. The window may have been unloaded
  // by the key just pressed, so that is checked first.
  static void draw(vl::typing::C_MainTaza* w) {
    if (w->isLoaded() && w->Timer1.isRunning()) w->Timer1.raiseTimer();
  }
  // Types the current display line exactly and presses Enter.
  static void typeLine(vl::typing::C_MainTaza* w) { typeLineOf(w); }
 public:
  static void typeLineOf(vl::typing::C_MainTaza* w) {
    // Display lines end with a blank, which trimmed() takes off before the text goes into the box.
    w->box().setText(w->B_Script.value(w->Cur_Line).trimmed());
    EXPECT_EQ(w->box().raiseKeyPress(13), 0) << "line " << w->Cur_Line << " not accepted";
    draw(w);
  }

 protected:
  // Column and table are put into the text because SQL cannot bind names; the member number is
  // bound. Gives an empty string when there is no row.
  QString position(const QString& column = QStringLiteral("b8"), const QString& table = QStringLiteral("hrv_taza")) {
    return member_->value(QStringLiteral("SELECT %1 FROM %2 WHERE idx = ?").arg(column, table),
                          {vl::server::kDemoMemberNumber})
        .toString();
  }
  void setPosition(const QString& value, const QString& column = QStringLiteral("b8")) {
    // A failure here leaves only this helper; the calling test goes on, marked as failed.
    ASSERT_TRUE(member_->exec(QStringLiteral("UPDATE hrv_taza SET %1 = ? WHERE idx = ?").arg(column),
                              {value, vl::server::kDemoMemberNumber}));
  }

  // Declared before the databases, so it is destroyed after them and the folder is removed once
  // their files are closed.
  QTemporaryDir tmp_;
  QString root_, programDir_;
  std::unique_ptr<Db> member_, nuv2013_, main_;
  QStringList boxes_, sounds_, mainMessages_;
  int mainShown_ = 0, loginMode_ = 0, setHome_ = 0;
  std::vector<QPointer<vl::typing::C_MainTaza>> windows_;
};
