// The main window as a screen reader meets it: every clickable picture a named button.
#include "tests/accessible/accessible_tree.h"
#include "tests/mainwin/mainwin_fixture.h"

namespace {

using namespace mwtest;

// Adds the accessible names to the main window fixture. They are installed after the base set-up
// and before a test opens its window.
class MainWinAccessible : public MainWinTest {
 protected:
  void SetUp() override {
    MainWinTest::SetUp();
    vl::client::installAccessibleNames();
  }
};

// Two checks complement each other: expectNamedButtons covers every picture found, so a new one
// without a name fails, but it would pass on an empty map. The list below pins exact names for a
// selection and fails if those controls are not found.
TEST_F(MainWinAccessible, EveryClickablePictureIsANamedButton) {
  auto& win = open();
  const auto seen = vl::test::clickablePictures(win.widget());
  vl::test::expectNamedButtons(seen);
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"Label1", "로그인"},         {"Label7", "로그아웃"},     {"Command1", "한글개역"}, {"Command6", "개역개정"},
      {"Command7", "쉬운성경"},     {"Command2", "NIV"},        {"LinkSite(0)", "메인홈"}, {"LinkSite(14)", "고객센터"},
      {"Label2", "회원가입"},       {"Image9", "후원하기"},     {"Banner2(3)", "기독도서"}, {"CYESNO(1)", "아니오"},
      {"Label_Cell", "휴대폰 결제"}, {"Top_Title", "Versalune 성경필사 처음 화면"}};
  for (const auto& [control, name] : expected) {
    // A missing control must end the test here, since the next check dereferences the iterator.
    const auto it = seen.find(QString::fromLatin1(control));
    ASSERT_NE(it, seen.end()) << control << " is not in the tree as a clickable picture";
    EXPECT_EQ(it->second.name, u(name)) << control;
  }
}

TEST_F(MainWinAccessible, PressingTheButtonClicksTheControlAsTheMouseDoes) {
  auto& win = open();
  // The entries keep raw interface pointers, so they are used only while this window is open.
  auto seen = vl::test::clickablePictures(win.widget());
  // The join link says where members join; the login button without an ID asks for one.
  seen.at(QStringLiteral("Label2")).iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Exactly one box must have come up before its text is read.
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_TRUE(boxes_[0].contains(u("회원가입"))) << boxes_[0].toStdString();
  win.Txt_ID.setText(QString::fromLatin1(kDemoId));
  win.Txt_PW.setText(QString::fromLatin1(kDemoPassword));
  seen.at(QStringLiteral("Label1")).iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Lets pending events run before the login flag is read.
  QApplication::processEvents();
  EXPECT_TRUE(vl::client::M().G_LoggedIn);
}

}  // namespace
