// The start-up window on the embedded default servers of a temporary folder.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "client/shell/book_names.h"
#include "client/shell/client_state.h"
#include "client/shell/startup_window.h"
#include "common/art.h"
#include "platform/data/ado.h"
#include "platform/fonts/fonts.h"
#include "platform/settings/settings.h"
#include "server/setup.h"
#include "tests/accessible/accessible_tree.h"
#include "tests/forms/qt_app.h"

using namespace vl::client;
using namespace vl::common;
using namespace vl::forms;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Gives a test its own servers and program folder, and puts the process-wide state back to a known
// start: settings, module variables, twips per pixel, font names and the main window callback. The
// window lives on the heap behind a QPointer, which turns null when the window deletes itself, so
// TearDown can tell whether there is still one to delete.
class StartupTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.filePath("servers");
    program_ = tmp_.filePath("program");
    QDir().mkpath(program_);
    vl::server::SetupOptions o;
    o.textSource = vl::server::TextSource::Minimal;
    QString log, err;
    ASSERT_TRUE(vl::server::createServers(root_, o, &log, &err)) << err.toStdString();
    useRoot(root_);
    vl::settings::setProgramFolder(program_);
    // The module variables outlive a test, so values left by the one before must go before a
    // window reads them.
    resetModule1();
    // A fixed scale makes the expected positions the same on any screen.
    setTwipsPerPixel(15);
    vl::fonts::setFontNamesForTests({});
    showMainWindow = nullptr;
  }
  void TearDown() override {
    if (form_) {
      // Cleared before the delete, so that an unload on the way out does not ask for a second
      // deletion.
      form_->setDeleteOnUnload(false);
      delete form_.data();
    }
    setTwipsPerPixel(0);
    vl::fonts::setFontNamesForTests({});
    showMainWindow = nullptr;
  }
  // The folder is not checked here, which lets the failure cases pass one that does not exist.
  // Both server names are the ones createServers builds its files for, so the catalogs are found
  // under the root.
  void useRoot(const QString& root) {
    vl::settings::Settings s;
    s.provider.kind = vl::data::ProviderKind::Sqlite;
    s.provider.sqliteRoot = root;
    s.server.DB_Server = QString::fromLatin1(vl::server::kMainHost);
    s.server.DB_MemberNet = QString::fromLatin1(vl::server::kMemberNet);
    s.domain = "versalune.test";
    vl::settings::setCurrent(s);
  }
  // Runs statements on the main catalog of the stand-in.
  void onMain(const QStringList& statements, const QVariantList& params = {}) {
    // A connection of its own, closed at the end of the call, so the statements are done before a
    // window opens.
    vl::data::Connection c;
    ASSERT_TRUE(c.open(vl::settings::mainConnectionText(vl::settings::current().server))) << c.lastError().toStdString();
    for (const QString& sql : statements) {
      // The parameters go just to statements with a question mark, so a list may mix both kinds. A
      // question mark inside a quoted text would count as well.
      const vl::data::Status st = c.execute(sql, sql.contains('?') ? params : QVariantList{});
      // Stops at the first failed statement, but ends this helper alone: the calling test goes on
      // with its failure recorded.
      ASSERT_TRUE(st.ok) << sql.toStdString() << ": " << st.error.toStdString();
    }
  }
  C_FrmLogin& show() {
    // An earlier window is not deleted here, so a test that shows several deletes each before the
    // next; otherwise form_ would lose track of it.
    form_ = new C_FrmLogin;
    form_->Show();
    return *form_;
  }
  // The common end of a failed first contact, whatever the cause: the message panel is up, neither
  // button is offered, the pointer is back to normal and the record set and command are released.
  void expectFailurePath(C_FrmLogin& f) {
    EXPECT_FALSE(f.m_DBReady);
    EXPECT_TRUE(f.Pic_MSG.Visible());
    // The panel reads its picture when it is first shown: it keeps the picture's size, centred.
    EXPECT_EQ(f.Pic_MSG.Picture().size(), QSize(309, 151));
    // The widget is measured in pixels, whereas Left, Top, Width and Height of the control are in
    // twips.
    EXPECT_EQ(f.Pic_MSG.widget()->size(), QSize(309, 151));
    EXPECT_DOUBLE_EQ(f.Pic_MSG.Left(), (f.ScaleWidth() - f.Pic_MSG.Width()) / 2);
    EXPECT_DOUBLE_EQ(f.Pic_MSG.Top(), (f.ScaleHeight() - f.Pic_MSG.Height()) / 2);
    EXPECT_EQ(f.LMSG.Caption(), u("인터넷이 연결되지 않았습니다.\r\n다시한번 인터넷을 확인하여 주십시요"));
    EXPECT_EQ(f.Label1.Caption(), u("인터넷 연결이 되지 못하였습니다."));
    EXPECT_FALSE(f.Command2.Visible());
    EXPECT_FALSE(f.Command1.Visible()) << "no update offer without the first contact";
    EXPECT_EQ(screenMousePointer(), vbDefault);
    EXPECT_FALSE(M().G_Rs);
    EXPECT_FALSE(M().G_Cmd);
  }

  static QString tmpTemplate() {
    // VL_TEST_TMP moves the folders elsewhere; without it they go to the system's temporary
    // folder. QTemporaryDir replaces the six X characters to make the name unique.
    const QString base = qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath());
    QDir().mkpath(base);
    return QDir(base).filePath("startup-XXXXXX");
  }
  QTemporaryDir tmp_{tmpTemplate()};
  QString root_, program_;
  QPointer<C_FrmLogin> form_;
};

TEST_F(StartupTest, FirstContactFillsTheWindowAndTheProcessState) {
  // A left-over member number, so that the 0 expected below shows a reset and not just an
  // untouched start value.
  M().G_MemberNum = 1001;
  C_FrmLogin& f = show();
  EXPECT_EQ(f.Caption(), "Versalune - versalune.test -");
  EXPECT_EQ(f.lblVersion.Caption(), u("버전 ") + QStringLiteral(VL_VERSION_TEXT));
  EXPECT_EQ(M().G_MemberNum, 0);
  EXPECT_TRUE(f.m_DBReady);
  EXPECT_TRUE(f.Command2.Visible());
  EXPECT_FALSE(f.Pic_MSG.Visible());
  EXPECT_EQ(f.m_NewVersion, ownVersionText()) << "the demo publishes the program's own version";
  EXPECT_FALSE(f.Command1.Visible());
  EXPECT_EQ(f.Label1.Caption(), u("[시작하기]를 클릭하세요"));
  EXPECT_EQ(M().G_BookNamesKo, u(kBookNamesKo));
  EXPECT_EQ(M().G_BookNamesEn, u(kBookNamesEn));
  // The Korean list ends with a separator and so splits into one empty piece more than the 66
  // names; the English list has no separator at its end and gives 66.
  EXPECT_EQ(M().G_BookNamesKo.split(';').size(), 67);
  EXPECT_TRUE(M().G_BookNamesKo.endsWith(';'));
  EXPECT_EQ(M().G_BookNamesEn.split(';').size(), 66);
  EXPECT_FALSE(M().G_BookNamesEn.contains(' '));
  // A date and time such as "2000-01-01 00:00:00" has 19 characters, with the first dash at index
  // 4.
  EXPECT_GE(M().G_ServerTime.size(), 19);
  EXPECT_EQ(M().G_ServerTime.mid(4, 1), "-");
  EXPECT_EQ(screenMousePointer(), vbDefault);
  EXPECT_FALSE(M().G_MainConn && M().G_MainConn->isOpen()) << "the connection is closed after the contact";
}

// The two versions are compared as text and not as numbers, so a trailing blank or an extra zero
// is enough for an offer, and so is an older version.
TEST_F(StartupTest, UpdateOfferOnAnyTextDifference) {
  const QString own = ownVersionText();
  struct Case { QString published; bool offered; };
  const Case cases[] = {
      {own, false},
      {own + "0", true},          // 1.2.00: same number, other text
      {own + " ", true},          // trailing blank
      {"0" + own, true},
      {QString("%1.%2.%3").arg(VL_VERSION_MAJOR).arg(VL_VERSION_MINOR).arg(VL_VERSION_PATCH + 1), true},
      {"0.9.9", true},            // an older one is offered too
      {QString(), true},          // no row: the default 1.0.0
  };
  for (const Case& c : cases) {
    onMain({"DELETE FROM Update_Info"});
    // A null string stands for an empty table; the row is left out and the window keeps its
    // default version.
    if (!c.published.isNull()) {
      // The row with num 1 is a decoy: a window that took the first row would show 9.9.9 instead
      // of the case's version.
      onMain({"INSERT INTO Update_Info (num, version_text, file_entry) VALUES (1, '9.9.9', 'x;;x')",
              "INSERT INTO Update_Info (num, version_text, file_entry) VALUES (7, ?, 'x;;x')"},
             {c.published});
    }
    C_FrmLogin& f = show();
    EXPECT_EQ(f.m_NewVersion, c.published.isNull() ? QString("1.0.0") : c.published) << "the row of the highest num";
    EXPECT_EQ(f.Command1.Visible(), c.offered) << "published '" << c.published.toStdString() << "'";
    EXPECT_EQ(f.Label1.Caption(), c.offered ? u("새로운 버젼으로 프로그램이 업데이트되었습니다") : u("[시작하기]를 클릭하세요"));
    EXPECT_TRUE(f.Command2.Visible()) << "the start image stays usable beside the offer";
    form_->setDeleteOnUnload(false);
    delete form_.data();
  }
}

TEST_F(StartupTest, NoticesNumberOnlyTheRowsThereAre) {
  // The rows go in as 3, 10, 5 and are expected as 10, 5, 3, so neither the order of insertion nor
  // its reverse would pass.
  onMain({"DELETE FROM Gongi",
          "INSERT INTO Gongi (num, writer, title) VALUES (3, 'a', '셋째 공지')",
          "INSERT INTO Gongi (num, writer, title) VALUES (10, 'a', '가장 새 공지')",
          "INSERT INTO Gongi (num, writer, title) VALUES (5, 'a', '둘째 공지')"});
  C_FrmLogin& f = show();
  const QString titles[] = {u("가장 새 공지"), u("둘째 공지"), u("셋째 공지"), QString(), QString()};
  for (int i = 0; i < 5; ++i) {
    // Three notices fill rows 0 to 2. The numbers of rows 3 and 4 are hidden but keep their
    // captions "4." and "5.", and their titles are empty.
    EXPECT_EQ(f.Lnum(i).Visible(), i < 3) << i;
    EXPECT_EQ(f.Lnum(i).Caption(), QString::number(i + 1) + ".");
    EXPECT_EQ(f.Gong_list(i).Caption(), titles[i]) << i;
  }
  EXPECT_TRUE(f.m_DBReady);
}

TEST_F(StartupTest, FirstContactFailures) {
  // The version left in the window tells how far the contact came: nothing without a server, the
  // published text if the notices fail after it was read, and 1.0.0 if the version itself is null.
  struct Case { const char* what; std::function<void(StartupTest*)> arrange; QString versionAfter; };
  const Case cases[] = {
      {"server folder missing", [](StartupTest* t) { t->useRoot(t->tmp_.filePath("nowhere")); }, QString()},
      {"a file where the server folder should be",
       [](StartupTest* t) {
         const QString root = t->tmp_.filePath("fileroot");
         QDir().mkpath(root);
         QFile f(root + "/127.0.0.1");
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         t->useRoot(root);
       },
       QString()},
      {"the notice table fails", [](StartupTest* t) { t->onMain({"DROP TABLE Gongi"}); }, ownVersionText()},
      {"a null notice title",
       [](StartupTest* t) { t->onMain({"INSERT INTO Gongi (num, writer, title) VALUES (999, 'a', NULL)"}); }, ownVersionText()},
      {"a null version text",
       [](StartupTest* t) { t->onMain({"INSERT INTO Update_Info (num, version_text) VALUES (999, NULL)"}); }, "1.0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run by hand to give each case fresh state inside one test. The cases build on createServers
    // restoring the tables: one drops Gongi, and the next inserts into it.
    TearDown();
    SetUp();
    c.arrange(this);
    C_FrmLogin& f = show();
    expectFailurePath(f);
    EXPECT_EQ(f.m_NewVersion, c.versionAfter) << "what was read stays";
    EXPECT_TRUE(M().G_BookNamesKo.isEmpty());
    // The close area hides the panel; the start image stays hidden and does nothing.
    f.CMSG.raiseClick();
    EXPECT_FALSE(f.Pic_MSG.Visible());
    // The callback leaves a mark in the font list, so the check below can tell that the main
    // window was not called for.
    showMainWindow = [] { M().G_FontList = "shown"; };
    // Called directly because the image is hidden: the handler itself must hold back while the
    // database is not ready.
    f.Command2_Click();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_NE(M().G_FontList, "shown");
  }
}

TEST_F(StartupTest, StartImageCollectsFontsAndHandsOverToTheMainWindow) {
  struct Case { QStringList fonts; QString list; };
  const Case cases[] = {
      {{"@Gulim", "Arial", "@Batang", "NanumGothic"}, "@Gulim,Arial,NanumGothic"},  // font 0 is always taken
      {{"One"}, "One"},
      {{"A", "B", "C"}, "A,B,C"},  // fewer than 15 fonts: the step must not overflow
  };
  for (const Case& c : cases) {
    resetModule1();
    vl::fonts::setFontNamesForTests(c.fonts);
    // Static, so the callback can count without capturing anything; it is set to 0 again for each
    // case.
    static int shown;
    shown = 0;
    showMainWindow = [] { ++shown; };
    // Set beforehand to show that the start image clears it before the main window takes over.
    M().G_LoggedIn = true;
    C_FrmLogin& f = show();
    QPointer<C_FrmLogin> alive = &f;
    f.setDeleteOnUnload(true);
    f.Command2.raiseClick();
    EXPECT_EQ(M().G_FontList, c.list);
    EXPECT_FALSE(M().G_LoggedIn);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(screenMousePointer(), vbDefault);
    // The unload has just posted the deletion, so the window can still be examined here. No event
    // loop runs in the test, so the posted deletion is delivered by hand further down.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(alive->isLoaded()) << "the start-up window unloads itself";
    const int n = c.fonts.size();
    // The step is held in hundredths of a twip: the bar is 309 * 15 = 4635 twips, so four fonts
    // give 463500 / 4 = 115875. With 14 fonts it would be about 33107, already past the 32767 of a
    // 16-bit integer.
    const double step = std::nearbyint(309.0 * 15 * 100 / n);
    // Font 0 does not move the bar, so four fonts end at 1158.75 * 3 = 3476.25 twips and not at
    // the full width. A single font leaves it at 4635.
    EXPECT_DOUBLE_EQ(alive->Label4.Width(), n > 1 ? step / 100 * (n - 1) : 309.0 * 15);
    EXPECT_TRUE(alive->Label4.Visible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
  }
}

TEST_F(StartupTest, FontFileIsJoinedWithOneSlash) {
  // The program folder may come with or without its closing slash; both must give the same font
  // path, with no double slash.
  for (const QString& folder : {program_, program_ + "/"}) {
    vl::settings::setProgramFolder(folder);
    C_FrmLogin& f = show();
    EXPECT_EQ(f.m_FontFile, program_ + "/h2gtre.ttf") << folder.toStdString();
    form_->setDeleteOnUnload(false);
    delete form_.data();
  }
}

TEST_F(StartupTest, PicturesTakeTheirJpegCopyFirstAndFallBack) {
  // Each file is a small plain picture: red as JPEG, blue as PNG; "bad" is a damaged file.
  enum File { None, Good, Bad };
  struct Case { File jpeg, png; const char* expect; };
  const Case cases[] = {
      {Good, Good, "red"}, {None, Good, "blue"}, {Bad, Good, "blue"},
      {Good, None, "red"}, {Bad, Bad, "plain"}, {None, None, "plain"},
  };
  const QDir art(program_ + "/art");
  ASSERT_TRUE(art.mkpath("."));
  auto put = [&](const char* suffix, File what, Qt::GlobalColor colour, const char* format) {
    const QString file = art.filePath(QString("bg") + suffix);
    // Removed first, so that None really means no file and a picture of the previous case cannot
    // be found.
    QFile::remove(file);
    if (what == Bad) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("not a picture");
    } else if (what == Good) {
      // The file is 40 by 30 while the caller asks for 20 by 10, so the size of the result tells a
      // loaded picture from the plain one made to the asked size.
      QImage img(40, 30, QImage::Format_RGB32);
      img.fill(colour);
      ASSERT_TRUE(img.save(file, format));
    }
  };
  for (const Case& c : cases) {
    put(".jpg", c.jpeg, Qt::red, "JPEG");
    put(".png", c.png, Qt::blue, "PNG");
    const QImage got = artPicture("bg", QSize(20, 10)).toImage();
    const QColor mid = got.pixelColor(got.width() / 2, got.height() / 2);
    // The size decides first, then the colour of the middle pixel. JPEG does not keep colours
    // exactly, so red and blue are told by limits and not by equality.
    const std::string seen = got.size() == QSize(20, 10) ? "plain"
                             : mid.red() > 200 && mid.blue() < 60 ? "red"
                             : mid.blue() > 200 && mid.red() < 60 ? "blue"
                                                                   : "other";
    EXPECT_EQ(seen, c.expect) << "jpeg " << c.jpeg << " png " << c.png;
  }
}

TEST_F(StartupTest, LayoutInTwipsAtTwelveAndFifteen) {
  // Positions are laid out in pixels and multiplied by the twips per pixel, so the width of 645
  // pixels is 7740 twips at 12 and 9675 at 15.
  for (int tpp : {12, 15}) {
    setTwipsPerPixel(tpp);
    C_FrmLogin& f = show();
    EXPECT_EQ(f.Width(), 645 * tpp);
    EXPECT_EQ(f.Height(), 500 * tpp);
    for (int i = 0; i < 5; ++i) {
      // Rows stand 44 pixels apart: the last one is at 170 + 44 * 4 = 346 pixels, which is 4152
      // twips at 12 and 5190 at 15.
      EXPECT_EQ(f.Lnum(i).Top(), (170 + 44 * i) * tpp);
      EXPECT_EQ(f.Lnum(i).Left(), 58 * tpp);
      EXPECT_EQ(f.Gong_list(i).Top(), f.Lnum(i).Top());
      EXPECT_EQ(f.Gong_list(i).Left(), 77 * tpp);
      EXPECT_EQ(f.Gong_list(i).Height(), 30 * tpp);
      // A label clips at its bounds: a long title stays inside the notice board (its rules end
      // at 286 px) and above the next row.
      const QRect title = f.Gong_list(i).widget()->geometry();
      // A title starts at pixel 77, so it may be at most 209 pixels wide.
      EXPECT_LE(title.x() + title.width(), 286) << i;
      EXPECT_LE(title.y() + title.height(), 170 + 44 * (i + 1)) << i;
      // The size in points follows the scale to keep the letters equally tall in pixels: 9 points
      // at 15 twips and 7.2 points at 12 are both 12 pixels.
      EXPECT_DOUBLE_EQ(f.Gong_list(i).FontSize(), 0.6 * tpp);
      EXPECT_EQ(f.Lnum(i).widget()->y(), 170 + 44 * i) << "the same pixels on every screen";
    }
    EXPECT_EQ(f.Label4.Width(), 309 * tpp);
    EXPECT_EQ(f.Label4.Top(), 286 * tpp);
    EXPECT_EQ(f.Label1.Top(), 240 * tpp);
    EXPECT_EQ(f.Label1.Left(), 340 * tpp);
    EXPECT_EQ(f.Command2.Left(), 354 * tpp);
    EXPECT_EQ(f.Command1.Top(), 255 * tpp);
    EXPECT_EQ(f.lblVersion.Left(), 442 * tpp);
    // The version label is the exception: its size in points stays the same at both scales.
    EXPECT_DOUBLE_EQ(f.lblVersion.FontSize(), 11.25);
    EXPECT_DOUBLE_EQ(f.Label3.FontSize(), 0.6 * tpp);
    EXPECT_EQ(f.Pic_MSG.Width(), 309 * tpp);
    EXPECT_DOUBLE_EQ(f.Pic_MSG.Left(), (f.ScaleWidth() - 309 * tpp) / 2);
    EXPECT_DOUBLE_EQ(f.Pic_MSG.Top(), (f.ScaleHeight() - 151 * tpp) / 2);
    form_->setDeleteOnUnload(false);
    delete form_.data();
  }
  setTwipsPerPixel(12);
  C_FrmLogin& f = show();
  // Plain numbers as a check on the products above: 170 * 12 = 2040, then 528 more for each row.
  const int tops[] = {2040, 2568, 3096, 3624, 4152};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Lnum(i).Top(), tops[i]);
  EXPECT_EQ(f.Width(), 7740);
  EXPECT_EQ(f.Height(), 6000);
}

TEST_F(StartupTest, UpdateButtonStartsTheUpdaterAndEndsAtOnce) {
  // In this style the child starts the test program again and runs this test from its beginning,
  // instead of going on from a fork of the running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process runs this body afresh (its own folders), so the marker has a fixed place.
  const QString marker = QDir(qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath())).filePath("startup-updater-ran");
  // A marker from an earlier run would satisfy the wait at the end at once.
  QFile::remove(marker);
  const QString updater = program_ + "/VersaluneUpdater";
  {
    // The inner block closes the file before the script is started, so that its text is written
    // out and the system does not refuse to run a file still open for writing.
    QFile f(updater);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
  }
  QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EXIT(
      {
        C_FrmLogin& f = show();
        f.Command1_Click();
      },
      ::testing::ExitedWithCode(0), "");
  // The updater outlives the client that started it, so its marker may appear after the client has
  // ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
}

TEST_F(StartupTest, UpdateButtonEndsTheClientEvenWithoutTheUpdater) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The program folder is new and has no updater in it, yet the exit status is 0, the same as
  // after a successful start.
  EXPECT_EXIT(
      {
        C_FrmLogin& f = show();
        f.Command1_Click();
      },
      ::testing::ExitedWithCode(0), "");
}

// To a screen reader the start picture and the message panel's OK are named buttons.
TEST_F(StartupTest, ClickablePicturesAreNamedButtons) {
  vl::client::installAccessibleNames();
  C_FrmLogin& f = show();
  const auto seen = vl::test::clickablePictures(f.widget());
  vl::test::expectNamedButtons(seen);
  // Checked first, because at() throws on a missing key and would hide which picture was not
  // found.
  ASSERT_TRUE(seen.count("Command2"));
  EXPECT_EQ(seen.at("Command2").name, u("시작하기"));
  ASSERT_TRUE(seen.count("CMSG"));
  EXPECT_EQ(seen.at("CMSG").name, u("확인"));
}

}  // namespace
