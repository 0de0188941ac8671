// The built Scribewell in a real X session (Xvfb with openbox) on stand-in servers with the Korean
// text, typed with real key events: a verse that holds "]" through the built-in composer, and
// Ruth 1:1 through the system input methods Korean desktops run (fcitx5 with fcitx5-hangul, ibus
// with ibus-hangul), each started on a D-Bus session of its own and reached through Qt's input
// context plugin as on a desktop (QT_IM_MODULE). Screenshots are kept under build/test-artifacts/.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "client/typing/line_breaking.h"
#include "client/typing/typing_rules.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"
#include "tests/support/e2e_session.h"
#include "tests/support/sqlite_query.h"

namespace {

using namespace vl::test::e2e;
using vl::test::sql;

constexpr int kMember = 1001;

bool runOk(const QString& program, const QStringList& args, const QProcessEnvironment& env, QString* out = nullptr) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(15000)) {
    p.kill();
    p.waitForFinished(2000);
    return false;
  }
  if (out) *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A system input method with a D-Bus session of its own, as a desktop starts it.
class SystemIme {
 public:
  enum Kind { Fcitx5, IBus };
  explicit SystemIme(Kind k) : kind_(k) {}
  ~SystemIme() { stop(); }

  // Starts the bus and the daemon for the client environment env (updated with what a desktop
  // sets); an empty text when it runs, else why it cannot.
  QString start(const QString& home, QProcessEnvironment& env) {
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforminputcontexts/";
    const bool fcitx = kind_ == Fcitx5;
    const QStringList programs = fcitx ? QStringList{"fcitx5", "fcitx5-remote"} : QStringList{"ibus-daemon", "ibus"};
    for (const QString& p : programs + QStringList{"dbus-daemon"})
      if (QStandardPaths::findExecutable(p).isEmpty()) return p + " is not installed";
    const QString plugin = plugins + (fcitx ? "libfcitx5platforminputcontextplugin.so" : "libibusplatforminputcontextplugin.so");
    if (!QFile::exists(plugin)) return "no Qt input context plugin " + plugin;
    const QString engine = fcitx ? "/usr/share/fcitx5/addon/hangul.conf" : "/usr/share/ibus/component/hangul.xml";
    if (!QFile::exists(engine)) return "no Hangul engine (" + engine + ")";

    QString bus;
    {
      QProcess d;
      d.setProcessEnvironment(env);
      d.start("dbus-daemon", {"--session", "--fork", "--nopidfile", "--print-address=1", "--print-pid=1"});
      if (!d.waitForFinished(10000) || d.exitCode() != 0) return "dbus-daemon did not start";
      const QStringList out = QString::fromUtf8(d.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
      if (out.size() < 2) return "dbus-daemon printed no address";
      bus = out[0].trimmed();
      busPid_ = out[1].trimmed().toLongLong();
    }
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus);
    env.insert("QT_IM_MODULE", fcitx ? "fcitx" : "ibus");
    env.insert("XMODIFIERS", fcitx ? "@im=fcitx" : "@im=ibus");
    env.insert("GTK_IM_MODULE", fcitx ? "fcitx" : "ibus");
    env_ = env;

    if (fcitx) {
      // Two input methods in the group, English first, as a Korean desktop sets fcitx5 up.
      const QString dir = QDir(env.value("XDG_CONFIG_HOME")).filePath("fcitx5");
      QDir().mkpath(dir);
      QFile f(dir + "/profile");
      if (!f.open(QIODevice::WriteOnly)) return "cannot write the fcitx5 profile";
      f.write("[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=hangul\n\n"
              "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
              "[Groups/0/Items/1]\nName=hangul\nLayout=\n\n[GroupOrder]\n0=Default\n");
      f.close();
      daemon_.setProcessEnvironment(env);
      daemon_.setProcessChannelMode(QProcess::MergedChannels);
      daemon_.start("fcitx5", {"--replace", "--disable=wayland,waylandim,kimpanel,notificationitem,notifications,classicui,xim,ibusfrontend,clipboard,emoji,quickphrase,spell,unicode,imselector"});
    } else {
      daemon_.setProcessEnvironment(env);
      daemon_.setProcessChannelMode(QProcess::MergedChannels);
      daemon_.start("ibus-daemon", {"--replace", "--panel=disable", "--emoji-extension=disable", "--cache=refresh"});
    }
    if (!daemon_.waitForStarted(10000)) return programs[0] + " did not start";
    const bool up = QTest::qWaitFor([&] {
      if (daemon_.state() == QProcess::NotRunning) return true;
      return fcitx ? runOk("fcitx5-remote", {}, env_) : runOk("ibus", {"list-engine"}, env_);
    }, 20000);
    if (!up || daemon_.state() == QProcess::NotRunning)
      return programs[0] + " did not come up: " + QString::fromUtf8(daemon_.readAll()).right(400);
    if (!fcitx && !runOk("ibus", {"engine", "hangul"}, env_)) return "ibus cannot choose the hangul engine";
    return {};
  }

  // Hangul composition on (fcitx5: its Hangul input method; ibus: the hangul engine).
  bool hangul() const {
    return kind_ == Fcitx5 ? runOk("fcitx5-remote", {"-s", "hangul"}, env_) : runOk("ibus", {"engine", "hangul"}, env_);
  }
  QString state() const {
    QString out;
    if (kind_ == Fcitx5) runOk("fcitx5-remote", {"-n"}, env_, &out);
    else runOk("ibus", {"engine"}, env_, &out);
    return out;
  }

  void stop() {
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.terminate();
      if (!daemon_.waitForFinished(3000)) {
        daemon_.kill();
        daemon_.waitForFinished(2000);
      }
    }
    if (busPid_ > 0) {
      QProcess::execute("kill", {QString::number(busPid_)});
      busPid_ = 0;
    }
  }

 private:
  Kind kind_;
  QProcess daemon_;
  QProcessEnvironment env_;
  qint64 busPid_ = 0;
};

class ImeE2E : public ClientSession {
 protected:
  ImeE2E() : ClientSession("e2e-ime") {}
  void SetUp() override {
    prepare(kFullServers | kKoreanText);
    for (const char* v : {"QT_IM_MODULE", "XMODIFIERS", "GTK_IM_MODULE", "DBUS_SESSION_BUS_ADDRESS"}) env_.remove(v);
  }

  // Memebr's stored position in a book, before the client starts.
  void storePosition(const QString& column, const QString& pos) {
    ASSERT_TRUE(sql(servers_ + "/127.0.0.2/vlnmember.db",
                    QString("INSERT INTO hrv_taza (idx, %1) VALUES (%2, '%3')").arg(column).arg(kMember).arg(pos))
                    .isEmpty());
  }

  void logIn() { ClientSession::logIn("ime_login_failed.png"); }

  // A click on the first line of a dashboard list that holds entry; waits for the typing box.
  void openBook(const char* list, const QString& entry) {
    const Dump home = mainDump();
    int row = -1;
    if (home.count(list))
      for (int i = 0; i < home.at(list).size() && row < 0; ++i)
        if (home.at(list)[i].contains(entry)) row = i;
    ASSERT_GE(row, 0) << entry.toStdString() << " not in " << list;
    const QString geom = dashboardRow(list, row);
    ASSERT_FALSE(geom.isEmpty()) << "no place for " << list;
    clickMiddle(findWindow(kMainTitle, 10000), geom);
    ASSERT_TRUE(typingWindowOpened("ime_not_opened.png")) << "no typing window with its box";
    window_ = at(typingDump(), "winId");
    QTest::qWait(500);
  }

  void keys(const QStringList& names, int delayMs = 20) {
    run("xdotool", {"windowfocus", "--sync", window_});
    run("xdotool", QStringList{"key", "--delay", QString::number(delayMs)} + names);
  }
  // Types the line the box stands on, then Enter; true when it was accepted.
  bool typeLine(int delayMs = 20) {
    const Dump before = typingDump();
    const QString text = vl::typing::trimBlanks(at(before, "line"));
    if (text.isEmpty()) return false;
    typed_ << text;
    keys(xdotoolKeys(text) << "Return", delayMs);
    return movedOn(before);
  }

  // The day's typed-text file, decoded.
  QString typedTextFile() {
    const QStringList files = QDir(program_ + "/Txt").entryList({"demo*.txt"}, QDir::Files);
    if (files.size() != 1) return {};
    QFile f(program_ + "/Txt/" + files[0]);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return vl::text::fromAnsi(f.readAll());
  }
  QString position(const QString& column) {
    const QStringList v =
        sql(servers_ + "/127.0.0.2/vlnmember.db", QString("SELECT %1 FROM hrv_taza WHERE idx = %2").arg(column).arg(kMember));
    return v.isEmpty() || v[0].startsWith('<') ? QString() : v[0];
  }

  QString window_;
  QStringList typed_;
};

// Mark 16:20 ends in "]": typed through the built-in composer to its end, it finishes the book.
TEST_F(ImeE2E, AVerseHoldingABracketIsTypedToItsEnd) {
  storePosition("b41", "016020");
  if (HasFatalFailure()) return;
  startClient();
  logIn();
  if (HasFatalFailure()) return;
  openBook("List2", QString::fromUtf8("마가복음(16:20)"));
  if (HasFatalFailure()) return;
  EXPECT_EQ(at(typingDump(), "Label1"), QString::fromUtf8("마가복음 16장 20절"));
  bool bracket = false;
  for (int lines = 0; at(typingDump(), "Pic_Complete") != "1" && lines < 5; ++lines) {
    bracket |= vl::typing::trimBlanks(at(typingDump(), "line")).endsWith(']');
    if (!typeLine()) {
      screenshot("ime_bracket_refused.png");
      FAIL() << "line refused: " << typed_.last().toStdString();
    }
  }
  EXPECT_TRUE(bracket) << "the verse's last line ends in ]";
  EXPECT_EQ(at(typingDump(), "Pic_Complete"), "1") << "the book-finished panel";
  QTest::qWait(300);
  screenshot("ime_bracket_verse_done.png");
  EXPECT_TRUE(typedTextFile().contains(QString::fromUtf8("[마가복음 16장 20절]  ") + typed_.join(' ') + "\r\n"))
      << typedTextFile().toStdString();
  EXPECT_EQ(position("b41"), "yes");
}

// Verses typed with real keys as a fast member types them.
class TypingAhead : public ImeE2E {
 protected:
  int systemTexts() { return at(typingDump(), "systemImeTexts").toInt(); }
  QStringList ahead_;
  int next_ = 0, held_ = 0;
  int afterFirstLine_ = 0;  // the system input method's texts once the verse's first line was accepted

  // Another window takes the focus for a moment (the member looks at something else).
  void focusAwayAndBack() {
    QProcess other;
    other.start("xmessage", {"-name", "vl-elsewhere", "-geometry", "200x60+1000+900", "elsewhere"});
    ASSERT_TRUE(other.waitForStarted());
    const QString id = findWindow("vl-elsewhere", 10000);
    if (!id.isEmpty()) run("xdotool", {"windowactivate", "--sync", id});
    QTest::qWait(300);
    run("xdotool", {"windowactivate", "--sync", window_});
    QTest::qWait(300);
    stop(other);
    EXPECT_FALSE(id.isEmpty()) << "no other window to take the focus";
  }

  // The words of these verses ("BBCCCVVV") as the text table holds them, to type ahead of the box.
  void readAhead(const QStringList& verses) {
    for (const QString& v : verses) {
      const QStringList text = sql(servers_ + "/127.0.0.1/client.db", "SELECT contents FROM HRV WHERE idx = '" + v + "'");
      ASSERT_TRUE(text.size() == 1 && !text[0].startsWith('<')) << v.toStdString();
      ahead_ << text[0].simplified().split(' ');
    }
  }

  // Types the verse the box stands on, line by line; every Enter is followed at once by the next
  // word's keys, which arrive while the line is accepted (held input, also across the verse's
  // end). On the verse's first line: a jamo added and taken back with Backspace inside the first
  // word's syllable, a wrong syllable left composing when Space comes (the repair takes it out),
  // and the last syllable of every word still composing when Space or Enter comes.
  void typeVerse(const QString& shot) {
    const QString verse = at(typingDump(), "Cur_Jul");
    bool first = true;
    for (int lines = 0; at(typingDump(), "Cur_Jul") == verse && lines < 6; ++lines) {
      const Dump d = typingDump();
      const QString text = vl::typing::trimBlanks(at(d, "line"));
      const QStringList words = text.split(' ');
      ASSERT_EQ(words.mid(0, held_), ahead_.mid(next_, held_)) << "the typed-ahead word is this line's";
      QStringList rest = words.mid(held_);
      QStringList k;
      if (held_ > 0 && !rest.isEmpty()) k << "space";
      if (first && rest.size() >= 3) {
        k << xdotoolKeys(rest[0]) << "r" << "BackSpace";
        keys(k);
        focusAwayAndBack();  // the syllable still composing
        k = QStringList{"space"};
        k << xdotoolKeys(rest[1]) << "space";
        k << "Q" << "k" << "space";  // 빠: wrong, still composing at the Space
        rest = rest.mid(2);
      }
      k << xdotoolKeys(rest.join(' '));
      keys(k);
      next_ += static_cast<int>(words.size());
      const QString coming = ahead_.value(next_);
      // Enter and the next word's first key in one quick burst (5 ms apart), as a fast member goes
      // on; the word's other keys once the box stands on the next line, so the syllable begun
      // while the line was accepted is finished by live keys.
      const QStringList comingKeys = xdotoolKeys(coming);
      keys(QStringList{"Return"} << comingKeys.mid(0, 1), 5);
      typed_ << text;
      if (!movedOn(d)) {
        screenshot(shot + "_refused.png");
        FAIL() << "line refused: " << text.toStdString();
      }
      QTest::qWait(200);
      if (comingKeys.size() > 1) keys(comingKeys.mid(1));
      held_ = coming.isEmpty() ? 0 : 1;
      if (first) afterFirstLine_ = systemTexts();
      first = false;
    }
    QTest::qWait(400);
    screenshot(shot + ".png");
  }

  void expectCountedAndRecorded(int count, const QString& title) {
    const Dump d = typingDump();
    for (const char* counter : {"Label18", "Label21", "Label20"}) EXPECT_EQ(at(d, counter), QString::number(count)) << counter;
    EXPECT_TRUE(typedTextFile().contains("[" + title + "]  " + typed_.join(' ') + "\r\n")) << typedTextFile().toStdString();
    typed_.clear();
  }
};

// Ruth 1:1 and 1:2 through a system input method. The rule: one composer per key. The system
// input method sees every key first; what it composes reaches the box as input-method text and the
// built-in composer never sees those keys (it only ends its own syllable first). Keys the system
// input method lets through (all of them in its English mode) are composed by the built-in
// composer, which the box's focus puts in Hangul mode for the Korean texts.
class SystemImeE2E : public TypingAhead, public ::testing::WithParamInterface<SystemIme::Kind> {};

TEST_P(SystemImeE2E, RuthOneOneInTheInputMethodsHangulModeThenInItsEnglishMode) {
  SystemIme ime(GetParam());
  const QString why = ime.start(tmp_.path(), env_);
  if (!why.isEmpty()) GTEST_SKIP() << "system input method unavailable: " << why.toStdString();
  readAhead({"08001001", "08001002", "08001003"});
  if (HasFatalFailure()) return;
  startClient();
  logIn();
  if (HasFatalFailure()) return;
  openBook("List1", QString::fromUtf8("[4/4] 룻기"));
  if (HasFatalFailure()) return;

  // Hangul mode: fcitx5's Hangul input method chosen by its command; ibus's hangul engine, whose
  // mode starts in Latin, switched by the Han/Eng key.
  if (GetParam() == SystemIme::Fcitx5) ASSERT_TRUE(ime.hangul());
  else keys({"Hangul"});
  QTest::qWait(300);
  const int before = systemTexts();
  typeVerse(GetParam() == SystemIme::Fcitx5 ? "ime_fcitx5_hangul" : "ime_ibus_hangul");
  if (HasFatalFailure()) return;
  EXPECT_GT(systemTexts(), before) << "the system input method composed (" << ime.state().toStdString() << ")";
  EXPECT_EQ(at(typingDump(), "Cur_Jul"), "2");
  expectCountedAndRecorded(1, QString::fromUtf8("룻기 1장 1절"));

  // English mode by the Han/Eng key: the keys come through, and the built-in composer makes the
  // Hangul; the system input method sends no text.
  keys({"Hangul"});
  QTest::qWait(300);
  typeVerse(GetParam() == SystemIme::Fcitx5 ? "ime_fcitx5_english" : "ime_ibus_english");
  if (HasFatalFailure()) return;
  // (The toggle itself commits the word typed ahead, which the system input method composed.)
  EXPECT_EQ(systemTexts(), afterFirstLine_) << "no system input method text in its English mode ("
                                            << ime.state().toStdString() << ")";
  EXPECT_EQ(at(typingDump(), "Cur_Jul"), "3");
  expectCountedAndRecorded(2, QString::fromUtf8("룻기 1장 2절"));
}

// NIV with the system input method in its English mode (as it starts): the letters come through
// as they are (the box's focus put the built-in composer in its alphanumeric mode).
TEST_P(SystemImeE2E, NivInTheInputMethodsEnglishMode) {
  ASSERT_TRUE(sql(servers_ + "/127.0.0.1/NUV/NUV2013.db",
                  QString("INSERT INTO Chookie_info (num, hbkind) VALUES (%1, 'niv')").arg(kMember))
                  .isEmpty());
  SystemIme ime(GetParam());
  const QString why = ime.start(tmp_.path(), env_);
  if (!why.isEmpty()) GTEST_SKIP() << "system input method unavailable: " << why.toStdString();
  startClient();
  logIn();
  if (HasFatalFailure()) return;
  openBook("List1", "Ruth");
  if (HasFatalFailure()) return;
  const Dump d = typingDump();
  EXPECT_TRUE(at(d, "Label1").startsWith("Ruth")) << at(d, "Label1").toStdString();
  const QString text = vl::typing::trimBlanks(at(d, "line"));
  ASSERT_FALSE(text.isEmpty());
  run("xdotool", {"windowfocus", "--sync", window_});
  run("xdotool", {"type", "--delay", "20", text});
  keys({"Return"});
  const bool accepted = movedOn(d);
  QTest::qWait(300);
  screenshot(GetParam() == SystemIme::Fcitx5 ? "ime_fcitx5_niv.png" : "ime_ibus_niv.png");
  EXPECT_TRUE(accepted) << "line refused: " << text.toStdString();
  EXPECT_EQ(systemTexts(), 0) << ime.state().toStdString();
}

INSTANTIATE_TEST_SUITE_P(InputMethods, SystemImeE2E, ::testing::Values(SystemIme::Fcitx5, SystemIme::IBus),
                         [](const auto& info) { return info.param == SystemIme::Fcitx5 ? "fcitx5" : "ibus"; });

// The built-in composer on its own: keys typed at once after the Enter that ends a verse in verse
// mode, or the chapter, arrive while the next verse or chapter is laid out; they are composed as
// live keys (a syllable begun then is finished by the keys after it).
struct HeldCase {
  const char* name;
  const char* mode;      // the stored typing mode
  const char* position;  // the stored position in Ruth
  QStringList verses;    // the verse typed and the one after it
  const char* title;     // the title once the second is typed
};
class HeldKeysE2E : public TypingAhead, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldKeysE2E, KeysTypedAtOnceAfterTheEndAreComposed) {
  const HeldCase& c = GetParam();
  storePosition("b8", c.position);
  ASSERT_TRUE(sql(servers_ + "/127.0.0.1/NUV/NUV2013.db",
                  QString("INSERT INTO Chookie_info (num, htkind) VALUES (%1, '%2')").arg(kMember).arg(c.mode))
                  .isEmpty());
  readAhead(c.verses);
  if (HasFatalFailure()) return;
  startClient();
  logIn();
  if (HasFatalFailure()) return;
  openBook("List2", QString::fromUtf8("룻기("));
  if (HasFatalFailure()) return;
  typeVerse(QString("ime_held_%1_first").arg(c.name));
  if (HasFatalFailure()) return;
  typeVerse(QString("ime_held_%1_second").arg(c.name));
  if (HasFatalFailure()) return;
  EXPECT_EQ(at(typingDump(), "Label1"), QString::fromUtf8(c.title));
  EXPECT_EQ(systemTexts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HeldKeysE2E,
    ::testing::Values(HeldCase{"verse", "jul", "001002", {"08001002", "08001003", "08001004"}, "룻기 1장 4절"},
                      HeldCase{"chapter", "jang", "001022", {"08001022", "08002001", "08002002"}, "룻기 2장 2절"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
