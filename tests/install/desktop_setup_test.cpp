// The client's start on a desktop: a program folder the member cannot write is named before any
// window, and Qt's own texts speak Korean.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "client/shell/desktop_setup.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"

namespace {

// GoogleTest sets up a global environment before the first test, so the QApplication exists by the
// time a test creates a widget.
class App : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "desktop_setup_test";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }
};
::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new App);

// What the check says for the folder when run as a member who does not own it: as root in a child
// process that has become "nobody", else as this user after taking the write bits away.
QString asAnotherMember(const QString& folder) {
  // Root passes permission checks whatever the mode bits say, so only an ordinary user can run the
  // check directly.
  if (geteuid() != 0) return vl::client::unwritableProgramPlace(folder);
  int fds[2];
  if (pipe(fds) != 0) return QStringLiteral("pipe failed");
  // The change of user is made in a child because a process that has given up root cannot take it
  // back, and the later tests still need it.
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The group goes first: after setuid the process no longer has the right to change it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const QByteArray out = vl::client::unwritableProgramPlace(folder).toUtf8();
    (void)!write(fds[1], out.constData(), out.size());
    // Leaves without running the destructors and exit handlers copied from the parent, which would
    // otherwise clean up things the parent still uses.
    _exit(0);
  }
  // The parent's copy of the write end must be closed, or read would never report the end of the
  // data and the loop below would hang.
  close(fds[1]);
  QByteArray got;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // An empty answer means that everything is writable, so a failure is returned as text that
  // matches no expected path.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("child failed");
  return QString::fromUtf8(got);
}

class DesktopSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under /tmp, so another member can reach it.
    ASSERT_TRUE(tmp_.isValid());
    // QTemporaryDir creates its folder for the owner alone; without these bits the other user
    // could not even enter it.
    QFile::setPermissions(tmp_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    program_ = tmp_.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program_));
  }
  void TearDown() override {
    // The hook and the program folder are global to the process. A hook set by a test holds
    // references to its locals, so it must not outlast the test.
    vl::forms::setMsgBoxHook(nullptr);
    vl::settings::setProgramFolder(QString());
  }
  static void setMode(const QString& path, bool othersWrite) {
    // Without othersWrite the owner loses the write bit as well, which is what makes the check
    // fail when the tests run as an ordinary user.
    QFile::Permissions p = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;
    if (othersWrite) p |= QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(path, p));
  }
  QTemporaryDir tmp_{QDir::tempPath() + QStringLiteral("/vl-desktop-XXXXXX")};
  QString program_;
};

TEST_F(DesktopSetup, NamesThePlaceAnotherMemberCannotWrite) {
  const QString txt = program_ + QStringLiteral("/Txt");
  const QString member = program_ + QStringLiteral("/usr.vln");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    // The path that should be named, or an empty string when nothing stands in the way.
    QString expected;
  };
  // The rows build on each other and must stay in this order: the Txt row makes the program folder
  // writable again, the member file row does the same for Txt, and the last row removes the whole
  // folder.
  const std::vector<Case> cases = {
      {"a folder everyone may write", [&] { setMode(program_, true); }, QString()},
      {"a folder of root's install", [&] { setMode(program_, false); }, program_},
      {"its Txt folder not writable",
       [&] {
         setMode(program_, true);
         QDir().mkpath(txt);
         setMode(txt, false);
       },
       txt},
      {"its member file not writable",
       [&] {
         setMode(txt, true);
         QFile f(member);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.close();
         QFile::setPermissions(member, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       member},
      {"no folder at all", [&] { ASSERT_TRUE(QDir(program_).removeRecursively()); }, program_},
  };
  for (const Case& c : cases) {
    // Run right before its check, because each arrangement changes the folder that the earlier
    // rows left.
    c.arrange();
    EXPECT_EQ(asAnotherMember(program_), c.expected) << c.what;
  }
  // Nothing of the tries is left behind.
  ASSERT_TRUE(QDir().mkpath(program_));
  setMode(program_, true);
  // Called directly this time, as the current user on an empty folder; the listing after it
  // includes hidden files, so a leftover dot file would show up too.
  EXPECT_EQ(vl::client::unwritableProgramPlace(program_), QString());
  EXPECT_TRUE(QDir(program_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(DesktopSetup, ReportsTheFolderAndWhyInOneMessage) {
  QStringList texts, captions;
  vl::forms::setMsgBoxHook([&](const QString& t, const QString& c) {
    texts << t;
    captions << c;
  });
  // The writable folder comes first, to show that success raises no message. Any text collected
  // later therefore belongs to the folder that does not exist.
  vl::settings::setProgramFolder(program_);
  EXPECT_TRUE(vl::client::programFolderWritableOrReport());
  EXPECT_TRUE(texts.isEmpty());

  const QString gone = program_ + QStringLiteral("/gone");
  vl::settings::setProgramFolder(gone);
  EXPECT_FALSE(vl::client::programFolderWritableOrReport());
  // Asserted rather than expected, since the lines below index into the lists.
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(captions[0], QString::fromUtf8("Versalune프로그램"));
  const QStringList lines = texts[0].split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4) << texts[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(gone)) << lines[1].toStdString();
  for (const char* why : {"usr.vln", "Txt", "업데이트"})
    EXPECT_TRUE(lines[2].contains(QString::fromUtf8(why))) << why;
}

// ctest runs under the machine's locale (C on a build machine): Korean all the same.
TEST(QtTexts, AreKoreanInAKoreanProgram) {
  // Has to come before the menu is made, because its actions take their texts at that moment.
  ASSERT_TRUE(vl::client::installQtTranslations()) << "qt6-translations-l10n is not installed";
  QLineEdit edit;
  // The caller owns the menu. Being declared after edit, it is destroyed first, while its parent
  // still exists.
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text();
  const QString all = texts.join(' ');
  EXPECT_TRUE(all.contains(QString::fromUtf8("붙여넣기"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("Paste"))) << all.toStdString();
}

}  // namespace
