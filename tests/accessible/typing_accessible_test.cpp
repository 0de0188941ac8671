// The typing window as a screen reader meets it: its toggles and buttons are named buttons, and
// pressing one does what the click does.
#include "tests/accessible/accessible_tree.h"
#include "tests/typing/typing_fixture.h"

namespace {

class TypingAccessible : public TypingFixture {
 protected:
  void SetUp() override {
    TypingFixture::SetUp();
    vl::client::installAccessibleNames();
  }
};

TEST_F(TypingAccessible, TogglesAndButtonsAreNamedButtonsThatPress) {
  auto* w = open();
  const auto seen = vl::test::clickablePictures(w->widget());
  vl::test::expectNamedButtons(seen);
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"Label15", "글씨 크기"}, {"Label22", "굵은 글씨"}, {"Label7", "소리"},       {"Label9", "절 단위 / 장 단위"},
      {"Command3", "성경사전"}, {"Command4", "필사보기"}, {"Label_home", "처음으로"}};
  for (const auto& [control, name] : expected) {
    const auto it = seen.find(QString::fromLatin1(control));
    ASSERT_NE(it, seen.end()) << control << " is not in the tree as a clickable picture";
    EXPECT_EQ(it->second.name, QString::fromUtf8(name)) << control;
  }
  // The bold toggle pressed shows the other picture, as a click does.
  const qint64 before = w->Label22.Picture().cacheKey();
  seen.at(QStringLiteral("Label22")).iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_NE(w->Label22.Picture().cacheKey(), before);
}

}  // namespace
