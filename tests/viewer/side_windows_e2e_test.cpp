// The dictionary and the viewer as real windows on a desktop: keys and clicks of the member.
// With VL_SCREENSHOT_DIR set, the screen is saved there after each step (to look the windows over).
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include "client/typing/dictionary_window.h"
#include "platform/data/ado.h"
#include "server/setup.h"
#include "tests/support/stand_in.h"
#include "tests/viewer/viewer_fixture.h"

using namespace vl::typing;

namespace {

class SideWindows : public ViewerFixture {
 protected:
  void SetUp() override {
    ViewerFixture::SetUp();
    // Must follow the base SetUp, which fixes 15 twips per pixel; an unset variable reads as 0.
    vl::forms::setTwipsPerPixel(qEnvironmentVariableIntValue("VL_FORCE_TPP"));  // 0: the screen's own
    const QString art = QStringLiteral(VL_PROGRAM_DIR "/art");
    if (QDir(art).exists()) QFile::link(art, program_ + u("/art"));
    root_ = tmp_.filePath(u("servers"));
    QString err;
    ASSERT_TRUE(vl::test::makeStandInServers(root_, &err)) << err.toStdString();
    vl::settings::Settings s = vl::test::standInSettings(root_);
    // setCurrent below replaces the whole settings the base installed, so the PDF target has to be
    // carried over or the print would not land in pdf_.
    s.printToPdf = pdf_;
    vl::settings::setCurrent(s);
  }
  void TearDown() override {
    // The QPointer turns null if the window has already deleted itself, which rules out a second
    // delete here.
    if (dic_) {
      dic_->setDeleteOnUnload(false);
      delete dic_.data();
    }
    ViewerFixture::TearDown();
  }
  void screenshot(const char* name) {
    const QString dir = qEnvironmentVariable("VL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(300);
    QProcess::execute(u("import"), {u("-window"), u("root"), QDir(dir).filePath(u(name) + u(".png"))});
  }
  // Letters as a system input method commits them (QTest's key tables know ASCII only).
  static void type(QWidget* w, const QString& text) {
    // One click per UTF-16 unit with the letter as the event's text, so the key code carries no
    // meaning.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  static void settle() {
    for (int i = 0; i < 10; ++i) {
      QApplication::processEvents();
      QTest::qWait(20);
    }
  }
  QString root_;
  QPointer<C_FrmDic> dic_;
};

TEST_F(SideWindows, TheMemberSearchesTheDictionaryAndPrintsTheDaysText) {
  dic_ = openDictionaryWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dic_->widget()));
  settle();
  EXPECT_EQ(QApplication::focusWidget(), dic_->Text1.widget()) << "the search box has the focus";
  type(dic_->Text1.widget(), u("다"));
  QTest::keyClick(dic_->Text1.widget(), Qt::Key_Return);
  settle();
  ASSERT_EQ(dic_->List1.ListCount(), 1);
  EXPECT_EQ(dic_->List1.List(0), u("다윗"));
  EXPECT_TRUE(dic_->Text2.Text().startsWith(u("이스라엘의 두 번째 왕이다.\r\n 목동이었으나")));
  type(dic_->Text1.widget(), u("윗"));
  screenshot("dictionary");

  writeTxt("kim2024-05-01.txt", u("2024-05-01 오후 3:04:05 kim  첫 로그인 하다\r\n\r\n"
                                   "[창세기 1장 1절]  태초에 하나님이 천지를 창조하시니라\r\n\r\n"));
  writeTxt("lee2024-05-01.txt", u("2024-05-01 오전 9:00:00 lee  첫 로그인 하다\r\n\r\n"));
  viewer_ = openTextViewer();
  // TearDown unloads and then deletes viewer_ through a raw pointer, so the window must not delete
  // itself on unload.
  viewer_->setDeleteOnUnload(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer_->widget()));
  settle();
  QListWidget* list = viewer_->File1.view();
  ASSERT_EQ(list->count(), 1);
  // visualItemRect answers in viewport coordinates, hence the click goes to the viewport and not
  // to the list itself.
  const QRect item = list->visualItemRect(list->item(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  settle();
  // Four CrLf breaks, two of them ending blank lines, plus the line after the last make 5.
  EXPECT_EQ(viewer_->Label1.Caption(), u("5"));
  EXPECT_TRUE(viewer_->Text1.Text().contains(u("태초에 하나님이")));
  screenshot("viewer");

  QTest::mouseClick(viewer_->Command3.widget(), Qt::LeftButton);
  settle();
  // Command3 lists the files of all members, so lee's file joins kim's.
  EXPECT_EQ(list->count(), 2);
  QTest::mouseClick(viewer_->Command1.widget(), Qt::LeftButton);
  settle();
  // Blank lines put no words on the page and pdfWords strips the spaces, so the five lines shown
  // come back as two.
  EXPECT_EQ(pdfPageLines(pdfWords(pdf_), 1),
            (QStringList{u("2024-05-01오후3:04:05kim첫로그인하다"), u("[창세기1장1절]태초에하나님이천지를창조하시니라")}));
  EXPECT_TRUE(dic_->isLoaded()) << "both stay open side by side";
}

}  // namespace
