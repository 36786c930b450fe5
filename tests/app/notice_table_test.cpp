/*
 * Checks the notice text table: which indices give an empty string, sample rows against their GBK
 * bytes, and the clear and refill routines. The tables are globals that outlive a single test, so
 * the last test's refill also undoes its own overwrite.
 */
#include <gtest/gtest.h>

#include "app/server_notices.h"
#include "platform/code_page.h"

namespace {

TEST(NoticeTable, EmptyRowsAndIndicesPastTheTable) {
  for (uint16_t i : {0, 15, 101, 312, 313, 1000, 65535}) EXPECT_EQ(NoticeText(i), "") << i;
  int filled = 0;
  for (int i = 0; i < kNoticeTextCount; ++i) filled += !NoticeTexts[static_cast<size_t>(i)].empty();
  EXPECT_EQ(filled, 309);
}

TEST(NoticeTable, TextsAreTheGameTextsInGbk) {
  EXPECT_EQ(NoticeText(1), GBK("门派生死场马上开始，请玩家做好准备"));
  EXPECT_EQ(NoticeText(5), GBK("您已经进入疲劳游戏时间,您的游戏收益将降为正常值的50%,为了您的健康,请尽快下线休息"));
  EXPECT_EQ(NoticeText(22), GBK("取得门派生死场胜利"));
  EXPECT_EQ(NoticeText(240), GBK("数量超过zz限制"));
  EXPECT_EQ(NoticeText(311), GBK("已中化内状态，无法修炼内力"));
  // Rows 20 and 21 share the text; sub-code 5 treats them differently.
  EXPECT_EQ(NoticeText(20), GBK("药效还在,效用持续中"));
  EXPECT_EQ(NoticeText(21), NoticeText(20));
  EXPECT_EQ(NoticeText(132), NoticeText(20));
  // Every text survived the conversion: nothing became a '?'.
  for (int i = 0; i < kNoticeTextCount; ++i)
    EXPECT_EQ(NoticeTexts[static_cast<size_t>(i)].find('?'), std::string::npos) << i;
}

TEST(NoticeTable, ParamsClearAndRefillRestoresTheTable) {
  // One entry is filled first, so the clearing has something to wipe.
  NoticeParams[4] = TNetSimpleMessage{7, "x"};
  ClearNoticeParams();
  for (const TNetSimpleMessage& p : NoticeParams) {
    EXPECT_EQ(p.Value, 0);
    EXPECT_EQ(p.Text, "");
  }
  // Copied before the overwrite, so the refilled row is compared with the earlier text and not
  // with itself.
  std::string row7 = NoticeTexts[7];
  NoticeTexts[7] = "changed";
  FillNoticeTexts();
  EXPECT_EQ(NoticeTexts[7], row7);
}

}  // namespace
