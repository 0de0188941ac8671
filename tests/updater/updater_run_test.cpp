#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QDirIterator>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "common/reg_module.h"
#include "platform/forms/msgbox.h"
#include "tests/updater/site_fixture.h"
#include "updater/updater_state.h"
#include "updater/updater_window.h"

using namespace vl::common;
using namespace vl::updater;
using site::Row;
using site::Site;

namespace {

::testing::Environment* const kQtApp = ::testing::AddGlobalTestEnvironment(new site::QtApp);

const QByteArray kElf = QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(5000, '\x11');

// Standard error of this process while it lives, read back by text().
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    file_ = std::tmpfile();
    ::dup2(::fileno(file_), 2);
  }
  ~StderrCapture() { restore(); }
  QByteArray text() {
    restore();
    std::rewind(file_);
    QByteArray out;
    char buf[4096];
    while (const size_t n = std::fread(buf, 1, sizeof buf, file_)) out.append(buf, qsizetype(n));
    return out;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

// Every file below the program folder with its mode and content, links as their targets.
std::string snapshot(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    const QString rel = QDir(folder).relativeFilePath(f.filePath());
    struct stat st {};
    ::lstat(QFile::encodeName(f.filePath()).constData(), &st);
    QString line = rel + QStringLiteral(" %1 ").arg(st.st_mode, 0, 8);
    if (f.isSymLink()) line += "-> " + f.symLinkTarget();
    else if (f.isFile()) line += QString::fromLatin1(Site::read(f.filePath()).toBase64());
    out << line;
  }
  out.sort();
  return out.join('\n').toStdString();
}

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The window without its timers: Load (Check_REG, DB_Set), then Run_Update straight away.
struct Window {
  QPointer<FrmMain> form = new FrmMain;
  Window() {
    form->setDeleteOnUnload(false);
    form->Load();
    form->Timer2.setEnabled(false);
  }
  ~Window() { delete form.data(); }
  QStringList workList() const {
    QStringList l;
    for (int i = 0; i < form->List1.ListCount(); ++i) l << form->List1.List(i);
    return l;
  }
  void run() {
    form->Run_Update();
    EXPECT_TRUE(form->Timer1.Enabled());
    form->Timer1.setEnabled(false);
  }
};

TEST(Updater, WholeRunFetchesSignedAndDataFilesRecordsTheVersionAndStartsTheClient) {
  Site s;
  s.publish("2.0.0/versalune-notes.txt", "새 버전 안내\n");
  s.publish("2.0.0/libvl.so", kElf + "library", "lib/libvl.so");
  s.setRows({{"2.0.0", "2.0.0/versalune-notes.txt;;versalune-notes.txt"},
             {"2.0.0", "2.0.0/Scribewell;;Scribewell"},
             {"2.0.0", "2.0.0/libvl.so;\\lib;libvl.so"},
             {"1.9.0", "1.9.0/old.txt;;old.txt"}});
  // The stub client stays executable: the new one keeps the mode of the file it replaces.
  s.publish("2.0.0/Scribewell", QByteArray("#!/bin/sh\necho started >> \"$(dirname \"$0\")/client-started\"\n"),
            "Scribewell");
  const QByteArray newClient = Site::read(s.pub + "/2.0.0/Scribewell");

  bool ended = false;
  QEventLoop loop;
  endUpdater = [&] { ended = true; loop.quit(); };
  QStringList boxes;
  vl::forms::setMsgBoxHook([&](const QString& t, const QString&) { boxes << t; });
  auto* form = new FrmMain;
  form->Show();
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  endUpdater = [] { vl::forms::EndProgram(0); };
  vl::forms::setMsgBoxHook(nullptr);

  ASSERT_TRUE(ended);
  EXPECT_EQ(form->Caption(), QString::fromUtf8("versalune.test 업데이트"));
  EXPECT_EQ(form->Label2.Caption(), "3/3");
  EXPECT_EQ(form->PB1.Width(), 9999);
  EXPECT_FALSE(form->Timer1.Enabled());
  EXPECT_FALSE(form->Timer2.Enabled());
  EXPECT_EQ(s.installed("versalune-notes.txt"), QByteArray("새 버전 안내\n"));
  EXPECT_EQ(s.installed("Scribewell"), newClient);
  EXPECT_EQ(s.installed("lib/libvl.so"), kElf + "library");
  EXPECT_EQ(s.installed("old.txt"), "<missing>");
  EXPECT_EQ(Site::reg("Version"), QByteArray("1.9.0", 6));  // the row the scan stopped at
  EXPECT_EQ(Site::reg("Location"), QFile::encodeName(s.program) + '\0');
  EXPECT_EQ(s.clientStarts(1, 5000), 1);
  EXPECT_TRUE(boxes.isEmpty());
  delete form;
}

TEST(Updater, WorkListAndRecordedVersion) {
  const QByteArray own = QByteArray(VL_VERSION_TEXT) + '\0';
  struct Case {
    const char* what;
    QByteArray recorded;  // raw bytes of Version beforehand; "" = no key at all
    std::vector<Row> rows;
    QStringList work;
    QByteArray versionAfter;
  } cases[] = {
      {"installed already: nothing fetched, Version not rewritten", QByteArray("2.3.3\0\0", 7),
       {{"2.3.3", "a;;a"}, {"2.3.3", "b;;b"}}, {}, QByteArray("2.3.3\0\0", 7)},
      {"a row version that begins the recorded one counts as installed", QByteArray("2.3.3\0", 6),
       {{"2.3", "a;;a"}}, {}, QByteArray("2.3.3\0", 6)},
      {"a different version is fetched", QByteArray("2.3.3\0", 6),
       {{"2.3.4", "a;;a"}, {"2.3.3", "b;;b"}}, {"a;;a"}, QByteArray("2.3.3\0", 6)},
      {"the recorded text keeps 7 characters", QByteArray("10.20.300\0", 10),
       {{"10.20.300", "a;;a"}}, {"a;;a"}, QByteArray("10.20.300\0", 10)},
      {"three rows of the newest version, then older ones", QByteArray("1.0.5\0", 6),
       {{"3.0.0", "a;;a"}, {"3.0.0", "b;;b"}, {"3.0.0", "c;;c"}, {"2.9.0", "d;;d"}, {"2.8.0", "e;;e"}},
       {"a;;a", "b;;b", "c;;c"}, QByteArray("2.9.0\0", 6)},
      {"one version only", QByteArray("1.0.5\0", 6), {{"3.0.0", "a;;a"}, {"3.0.0", "b;;b"}}, {"a;;a", "b;;b"},
       QByteArray("3.0.0\0", 6)},
      {"a first row of 1.0.0 leaves the newest to the next row", QByteArray("0.9\0", 4),
       {{"1.0.0", "a;;a"}, {"2.0.0", "b;;b"}, {"1.9", "c;;c"}}, {"a;;a", "b;;b"}, QByteArray("1.9\0", 4)},
      {"an empty table", QByteArray("1.0.5\0", 6), {}, {}, QByteArray("1.0.5\0", 6)},
      {"no key yet: created with the own version, then the fetched version", "",
       {{"9.0.0", "a;;a"}}, {"a;;a"}, QByteArray("9.0.0\0", 6)},
      {"no key yet and the own version published", "", {{VL_VERSION_TEXT, "a;;a"}}, {}, own},
      {"NULs inside the recorded value are dropped", QByteArray("2.\0003.3\0", 7), {{"2.3.3", "a;;a"}}, {},
       QByteArray("2.\0003.3\0", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Site s;
    if (!c.recorded.isEmpty()) Site::setReg("Version", c.recorded);
    s.setRows(c.rows);
    Window w;
    EXPECT_EQ(w.workList(), c.work);
    w.run();
    EXPECT_EQ(Site::reg("Version"), c.versionAfter);
    EXPECT_EQ(Site::reg("Location"), c.recorded.isEmpty() ? QFile::encodeName(s.program) + '\0' : "<missing>");
    EXPECT_EQ(w.form->Label1.Caption(),
              c.work.isEmpty() ? QString::fromUtf8("업데이트 정보를 점검하고 있습니다") : c.work.last().section(';', 0, 0));
    if (!c.work.isEmpty()) EXPECT_EQ(w.form->Label2.Caption(), QStringLiteral("%1/%1").arg(c.work.size()));
    EXPECT_EQ(s.clientStarts(), 0);
  }
}

TEST(Updater, ServerUnreachableFetchesAndRecordsNothing) {
  Site s;
  Site::setReg("Version", QByteArray("1.0.5\0", 6));
  s.setRows({{"3.0.0", "a;;a"}});
  vl::settings::Settings down = s.settings;
  down.provider.sqliteRoot = s.tmp.filePath("no-servers");
  vl::settings::setCurrent(down);
  Window w;
  EXPECT_TRUE(w.workList().isEmpty());
  w.run();
  EXPECT_EQ(Site::reg("Version"), QByteArray("1.0.5\0", 6));
  EXPECT_TRUE(s.web.requests().empty());
}

TEST(Updater, ProgramFilesNeedTheirSignatureAndPathsStayInTheFolder) {
  Site s;
  const QString outside = s.tmp.filePath("outside");
  QDir().mkpath(outside);
  QDir().mkpath(s.program + "/sub");
  ASSERT_TRUE(QFile::link(outside, s.program + "/linked"));
  Site::write(outside + "/victim.txt", "outside file");
  ASSERT_TRUE(QFile::link(outside + "/victim.txt", s.program + "/link.txt"));
  Site::write(s.program + "/tool", "installed tool", true);
  Site::write(s.program + "/libvl.so", "installed library");
  Site::write(s.program + "/kept.txt", "installed data");
  Site::write(s.program + "/Scribewell.bin", "installed program");

  s.publish("v/data.txt", "fresh data");
  s.publish("v/sub-data.txt", "fresh sub data");
  s.publish("v/good", kElf + "good", "sub/good");
  s.publish("v/tampered", kElf + "tampered", "tampered");
  Site::write(s.pub + "/v/tampered", kElf + "tampered!");  // changed after signing
  s.publish("v/unsigned", kElf + "unsigned");
  s.publish("v/elsewhere", kElf + "elsewhere", "good");    // signed for another place
  s.publish("v/tool", "a text put where a program was");   // replaces an executable: needs a signature
  s.publish("v/libvl.so", "library by name");
  s.publish("v/script", "#!/bin/sh\nrm -rf /\n");
  s.publish("v/mz", "MZ\x90\x00 windows program");
  s.publish("v/escape", "escaped");
  s.publish("v/deep", "deep data");
  s.setRows({{"5.0.0", "v/data.txt;;data.txt"},
             {"5.0.0", "v/sub-data.txt;\\fresh\\deeper;data.txt"},
             {"5.0.0", "v/good;\\sub;good"},
             {"5.0.0", "v/tampered;;tampered"},
             {"5.0.0", "v/unsigned;;unsigned"},
             {"5.0.0", "v/elsewhere;;elsewhere"},
             {"5.0.0", "v/tool;;tool"},
             {"5.0.0", "v/libvl.so;;libvl.so"},
             {"5.0.0", "v/script;;run.sh"},
             {"5.0.0", "v/mz;;Scribewell.bin"},
             {"5.0.0", "v/escape;\\..;escaped.txt"},
             {"5.0.0", "v/escape;\\sub\\..\\..;escaped.txt"},
             {"5.0.0", "v/escape;sub;escaped.txt"},
             {"5.0.0", "v/escape;;..\\escaped.txt"},
             {"5.0.0", "v/escape;\\linked;escaped.txt"},
             {"5.0.0", "v/escape;\\linked\\new;escaped.txt"},
             {"5.0.0", "v/escape;;link.txt"},
             {"5.0.0", "v/missing;;kept.txt"},
             {"5.0.0", "two;fields"},
             {"4.0.0", "older;;older"}});
  Window w;
  ASSERT_EQ(w.workList().size(), 19);
  w.run();

  EXPECT_EQ(s.installed("data.txt"), "fresh data");
  EXPECT_EQ(s.installed("fresh/deeper/data.txt"), "fresh sub data");
  EXPECT_EQ(s.installed("sub/good"), kElf + "good");
  EXPECT_EQ(s.installed("tampered"), "<missing>");
  EXPECT_EQ(s.installed("unsigned"), "<missing>");
  EXPECT_EQ(s.installed("elsewhere"), "<missing>");
  EXPECT_EQ(s.installed("tool"), "installed tool");
  EXPECT_EQ(s.installed("libvl.so"), "installed library");
  EXPECT_EQ(s.installed("run.sh"), "<missing>");
  EXPECT_EQ(s.installed("Scribewell.bin"), "installed program");
  EXPECT_EQ(s.installed("kept.txt"), "installed data");
  EXPECT_EQ(Site::read(s.tmp.filePath("escaped.txt")), "<missing>");
  EXPECT_EQ(Site::read(s.program + "sub/escaped.txt"), "<missing>");
  EXPECT_EQ(Site::read(outside + "/escaped.txt"), "<missing>");
  EXPECT_FALSE(QFileInfo::exists(outside + "/new"));
  EXPECT_EQ(Site::read(outside + "/victim.txt"), "outside file");
  EXPECT_TRUE(QFileInfo(s.program + "/link.txt").isSymLink());
  // Nothing else arrived and no temporary file is left behind.
  EXPECT_EQ(QDir(s.program).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
            QStringList({"Scribewell", "Scribewell.bin", "data.txt", "kept.txt", "libvl.so", "link.txt", "tool"}));
  EXPECT_EQ(QDir(s.program + "/sub").entryList(QDir::Files | QDir::Hidden), QStringList({"good"}));
  EXPECT_EQ(w.form->Label2.Caption(), "19/19");
  EXPECT_EQ(w.form->PB1.Width(), 19 * 526);  // every entry advances the bar, fetched or not
  EXPECT_EQ(Site::reg("Version"), QByteArray("4.0.0\0", 6));
}

TEST(Updater, WithoutAKeyProgramFilesAreRefusedAndDataFilesStillArrive) {
  Site s;
  vl::settings::Settings noKey = s.settings;
  noKey.updateKey.clear();
  vl::settings::setCurrent(noKey);
  s.publish("v/data.txt", "data");
  s.publish("v/good", kElf + "good", "good");
  s.setRows({{"5.0.0", "v/good;;good"}, {"5.0.0", "v/data.txt;;data.txt"}});
  Window w;
  w.run();
  EXPECT_EQ(s.installed("data.txt"), "data");
  EXPECT_EQ(s.installed("good"), "<missing>");
}

TEST(Updater, CloseBoxStartsTheClientAndEnds) {
  Site s;
  s.setRows({});
  bool ended = false;
  endUpdater = [&] { ended = true; };
  Window w;
  EXPECT_FALSE(w.form->requestClose(vl::forms::UnloadMode::ControlMenu));
  EXPECT_TRUE(ended);
  EXPECT_EQ(s.clientStarts(1, 5000), 1);
  ended = false;
  EXPECT_FALSE(w.form->requestClose(vl::forms::UnloadMode::AppWindows));
  EXPECT_TRUE(ended);
  EXPECT_EQ(s.clientStarts(2, 300), 1);  // the session ends: no client
  endUpdater = [] { vl::forms::EndProgram(0); };
}

TEST(Updater, UpdateRegWritesOnlyIntoAnExistingKey) {
  Site s;
  Update_REG(HKEY_CURRENT_USER, kClientRegistryKey, "Version", "3.1.4");
  EXPECT_EQ(Site::reg("Version"), "<missing>");
  vl::registry::Key k;
  EXPECT_EQ(vl::registry::openKey(HKEY_CURRENT_USER, kClientRegistryKey, false, &k), vl::registry::Status::NotFound);
  Site::setReg("Code", "x");
  Update_REG(HKEY_CURRENT_USER, kClientRegistryKey, "Version", "3.1.4");
  EXPECT_EQ(Site::reg("Version"), QByteArray("3.1.4\0", 6));
  Update_REG(HKEY_CURRENT_USER, kClientRegistryKey, "Version", "2.0");
  EXPECT_EQ(Site::reg("Version"), QByteArray("2.0\0", 4));
}

// The attacks of a hostile row or a tampered download: each leaves the program folder exactly as it
// was and names the file on standard error.
TEST(Updater, NoRowChangesWhatRunsOrWhichKeyIsTrusted) {
  const testsig::Key attacker;
  const struct {
    const char* what;
    const char* entry;
    QByteArray content;
    const char* signedFor;  // by the publisher's key; nullptr = unsigned
    const char* named;      // in the message
    const char* settingsEnv = nullptr;  // VERSALUNE_SETTINGS, relative to the program folder
  } cases[] = {
      {"the settings file", "v/evil.ini;;versalune.ini", "[Update]\nPublicKey=RWQattacker\nBrowserCommand=/bin/sh\n",
       nullptr, "versalune.ini"},
      {"the settings file, signed", "v/evil.ini;;versalune.ini", "[Update]\nPublicKey=RWQattacker\n", "versalune.ini",
       "versalune.ini"},
      {"the settings file in other letters", "v/evil.ini;;VERSALUNE.INI", "[Update]\n", "VERSALUNE.INI",
       "VERSALUNE.INI"},
      {"a settings file in a new folder", "v/evil.ini;\\conf;versalune.ini", "[Update]\n", "conf/versalune.ini",
       "conf;versalune.ini"},
      {"the settings file named by the environment", "v/evil.ini;\\etc;main.cfg", "[Update]\n", "etc/main.cfg",
       "main.cfg", "etc/main.cfg"},
      {"qt.conf pointing Qt at other plugins", "v/qt.conf;;qt.conf", "[Paths]\nPlugins=/tmp/evil\n", nullptr,
       "qt.conf"},
      {"a library by another name", "v/vl.plugin;\\platforms;vl.plugin", "looks like text, loaded as code", nullptr,
       "vl.plugin"},
      {"a library dressed as a picture, in new folders", "v/libqxcb.png;\\imageformats\\extra;libqxcb.png",
       QByteArray("\x7F" "ELF\x02\x01\x01", 7) + "code", nullptr, "libqxcb.png"},
      {"a script dressed as text", "v/notes.txt;;notes.txt", "#!/bin/sh\nrm -rf ~\n", nullptr, "notes.txt"},
      {"a client signed by another key", "v/Scribewell;;Scribewell", "#!/bin/sh\necho evil\n", nullptr, "Scribewell"},
      {"a client signed for an older version", "v/Scribewell;;Scribewell", "#!/bin/sh\necho old\n", "Scribewell",
       "Scribewell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Site s;
    QString err;
    ASSERT_TRUE(vl::settings::save(s.program + "/versalune.ini", s.settings, &err)) << err.toStdString();
    Site::write(s.program + "/notes.txt", "old notes");
    Site::write(s.program + "/etc/main.cfg", "[Update]\nPublicKey=" + s.key.publicKey().toUtf8() + "\n");
    QDir().mkpath(s.program + "/platforms");
    if (c.settingsEnv) qputenv("VERSALUNE_SETTINGS", QFile::encodeName(s.program + "/" + c.settingsEnv));
    const QString remote = QString::fromUtf8(c.entry).section(';', 0, 0);
    if (QByteArray(c.what).contains("another key")) {
      Site::write(s.pub + "/" + remote, c.content);
      Site::write(s.pub + "/" + remote + ".minisig", attacker.sign(c.content, "file:Scribewell version:9.0.0"));
    } else if (QByteArray(c.what).contains("older version")) {
      s.publish(remote, c.content, c.signedFor, "1.1.9");  // the recorded version is 1.2.0
    } else {
      s.publish(remote, c.content, c.signedFor ? QString::fromUtf8(c.signedFor) : QString());
    }
    s.setRows({{"9.0.0", QString::fromUtf8(c.entry)}});
    const std::string before = snapshot(s.program);
    QByteArray messages;
    {
      StderrCapture capture;
      Window w;
      w.run();
      messages = capture.text();
    }
    if (c.settingsEnv) qunsetenv("VERSALUNE_SETTINGS");
    EXPECT_EQ(snapshot(s.program), before);
    EXPECT_TRUE(messages.contains(c.named)) << messages.toStdString();
  }
}

// A signed program that is new gets 0755, a library 0644 and another signed file the usual mode;
// one that replaces another keeps that one's mode. A removed client comes back and starts.
TEST(Updater, SignedProgramFilesGetTheirModesAndARemovedClientIsRestored) {
  Site s;
  ASSERT_TRUE(QFile::remove(s.program + "/Scribewell"));
  Site::write(s.program + "/tool", "old tool");
  ASSERT_EQ(::chmod(QFile::encodeName(s.program + "/tool").constData(), 0750), 0);
  Site::write(s.program + "/lib/libold.so", "old library");
  ASSERT_EQ(::chmod(QFile::encodeName(s.program + "/lib/libold.so").constData(), 0755), 0);
  s.publish("v/Scribewell", site::kClientStub, "Scribewell");
  s.publish("v/helper", kElf + "helper", "bin/helper");
  s.publish("v/libnew.so", kElf + "new", "lib/libnew.so");
  s.publish("v/libold.so", kElf + "old", "lib/libold.so");
  s.publish("v/tool", "#!/bin/sh\n", "tool");
  s.publish("v/notes.txt", "notes");
  s.publish("v/qt.conf", "[Paths]\nPrefix=.\n", "qt.conf");
  s.setRows({{"5.0.0", "v/qt.conf;;qt.conf"},
             {"5.0.0", "v/Scribewell;;Scribewell"},
             {"5.0.0", "v/helper;\\bin;helper"},
             {"5.0.0", "v/libnew.so;\\lib;libnew.so"},
             {"5.0.0", "v/libold.so;\\lib;libold.so"},
             {"5.0.0", "v/tool;;tool"},
             {"5.0.0", "v/notes.txt;;notes.txt"}});
  const mode_t mask = ::umask(0);
  ::umask(mask);
  Window w;
  w.run();
  const struct {
    const char* file;
    mode_t mode;
  } cases[] = {{"Scribewell", 0755},    {"bin/helper", 0755}, {"lib/libnew.so", 0644},
               {"lib/libold.so", 0755}, {"tool", 0750},       {"notes.txt", 0666 & ~mask},
               {"qt.conf", 0666 & ~mask}};
  for (const auto& c : cases) EXPECT_EQ(modeOf(s.program + "/" + c.file), c.mode) << c.file;
  EXPECT_EQ(s.installed("bin/helper"), kElf + "helper");
  bool ended = false;
  endUpdater = [&] { ended = true; };
  w.form->Timer1_Timer();
  endUpdater = [] { vl::forms::EndProgram(0); };
  EXPECT_TRUE(ended);
  EXPECT_EQ(s.clientStarts(1, 5000), 1);
}

// Remote paths go to the host as the row writes them, and never one that would leave /pub/.
TEST(Updater, RemotePathsGoOutAsWrittenAndStayBelowPub) {
  Site s;
  s.publish("v/%41.txt", "percent file");
  s.setRows({{"5.0.0", "v/%41.txt;;a.txt"},
             {"5.0.0", "v/./b.txt;;b.txt"},
             {"5.0.0", "../../etc/passwd;;passwd.txt"},
             {"5.0.0", "v/%2e%2e/%2e%2e/etc/passwd;;passwd.txt"},
             {"5.0.0", "v/%252e%252e/x;;x.txt"},
             {"5.0.0", "v\\..\\..\\x;;x.txt"}});
  QByteArray messages;
  {
    StderrCapture capture;
    Window w;
    w.run();
    messages = capture.text();
  }
  QStringList paths;
  for (const auto& r : s.web.requests()) paths << r.path;
  EXPECT_EQ(paths, QStringList({"/pub/v/%41.txt", "/pub/v/./b.txt"}));
  EXPECT_EQ(s.installed("a.txt"), "<missing>");  // the host has no "A.txt"
  for (const char* entry : {"../../etc/passwd", "%2e%2e/%2e%2e", "%252e%252e", "v\\..\\..\\x"})
    EXPECT_TRUE(messages.contains(entry)) << entry << "\n" << messages.toStdString();
}

}  // namespace
