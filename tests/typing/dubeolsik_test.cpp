// The test helper that turns Hangul into the US keys of the 2-set layout.
#include <gtest/gtest.h>

#include "tests/typing/dubeolsik.h"

TEST(Dubeolsik, SyllablesBecomeTheirJamoKeys) {
  struct Case { const char* text; const char* keys; };
  const Case cases[] = {
      {"사", "tk"},          {"사사들의", "tktkemfdml"}, {"값", "rkqt"},       {"뷁", "qnpfr"},
      {"쏴 꿇", "Thk Rnfg"}, {"땅에, 1", "Ekddp, 1"},    {"Ruth", "Ruth"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vl::typing::test::dubeolsikKeys(QString::fromUtf8(c.text)), QString::fromLatin1(c.keys)) << c.text;
}
