// The key-box window's buttons in its three layouts and the box-opening
// ranking's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/events/mbq_key_king.h"
#include "features/events/mbq_laba.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/prize_game_world.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"

namespace key_box_test {

using vdtest::Bytes;
using vdtest::PrizeGameWorld;

class KeyBox : public ::testing::Test {
 protected:
  TMBQ_Laba& Open(uint16_t key, int32_t silver, int32_t gold) {
    // The key item is set before the window is made, so that it opens and is drawn for that key.
    w.role.FTreasureKeyItem = key;
    vr_MBQLaba = new TMBQ_Laba();
    w.ui.menus().RegisterForm(vr_MBQLaba);
    vr_MBQLaba->Open();
    // The key counts are written after Open(), so the test starts from these numbers whatever
    // opening does to them.
    vr_MBQLaba->FSilverKeys = silver;
    vr_MBQLaba->FGoldKeys = gold;
    w.ui.Frame();
    w.Sent();
    return *vr_MBQLaba;
  }
  void ClickButton(int b) {
    TPoint at;
    // A failed ASSERT leaves this helper alone, not the calling test; it keeps the click from
    // using an unset place.
    ASSERT_TRUE(TMBQ_Laba::ButtonPlace(b, at));
    w.ui.Click(at.X + 5, at.Y + 5);
  }
  PrizeGameWorld w;
};

TEST_F(KeyBox, TheGoldenKeyHasFourButtonsAndRefusesRaisingAndAutoOpening) {
  Open(TMBQ_Laba::kGoldenKey, 1, 1);
  TPoint at;
  // Buttons 4 and 6, which raise and open automatically, have no place with this key. The test
  // therefore calls their handlers directly.
  const bool exists[] = {true, true, true, false, true, false};
  for (int b = 1; b <= 6; ++b) EXPECT_EQ(TMBQ_Laba::ButtonPlace(b, at), exists[b - 1]) << b;
  vr_MBQLaba->RaiseClick();
  EXPECT_EQ(w.LastNotice(), GBK("「黄金钥匙」不能使用此功能!"));
  // Both refusals use the same text, so the first must be cleared or it would pass for the second.
  w.noteForm.FNotices.clear();
  vr_MBQLaba->AutoOpenClick();
  EXPECT_EQ(w.LastNotice(), GBK("「黄金钥匙」不能使用此功能!"));
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(KeyBox, RaisingWithoutKeysSendsNothingAndButtonOneFollowsButtonTwoNot) {
  TMBQ_Laba& box = Open(0, 0, 0);
  ClickButton(4);
  EXPECT_EQ(w.LastNotice(), GBK("没有钥矢可加码"));
  EXPECT_TRUE(w.Sent().empty());
  ClickButton(2);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x9A})});
  // Entry b - 1 belongs to button b: pressing button 2 leaves 1, 2 and 4 lit. Button 1 then sends
  // nothing.
  EXPECT_EQ(box.FButtonLit, (std::array<uint8_t, 6>{1, 1, 0, 1, 0, 0}));
  ClickButton(1);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(KeyBox, AutoOpeningStopsWithoutABox) {
  TMBQ_Laba& box = Open(0, 2, 0);
  ClickButton(6);
  EXPECT_EQ(box.FButtonLit[5], 1);
  // State and target are set by hand, so that button 5 has a box to open without a run before it.
  box.FState = 2;
  box.FTargetCell = 3;
  ClickButton(5);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x9C})});
  EXPECT_EQ(w.LastNotice(), GBK("没有足够的宝盒,取消自动开启"));
  // Cancelling puts out all the lights, button 6 included, but the window stays open for the next
  // click.
  EXPECT_EQ(box.FButtonLit, (std::array<uint8_t, 6>{}));
  // Without automatic opening the next box closes the window.
  ClickButton(5);
  EXPECT_EQ(vr_MBQLaba, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x9C})});
  EXPECT_EQ(w.role.FTreasureKeyItem, 0);
}

TEST(KeyKingRanking, RowsStopAtTheTablesEndAndAnEmptyNameShowsItsRankOnly) {
  PrizeGameWorld w;
  // The ranking is a global table, so it is blanked here and again at the end, to keep rows from
  // passing between tests.
  KeyKingRanking.fill(TKeyKingEntry{});
  KeyKingRanking[0].PlayerName.assign("Ann");
  KeyKingRanking[0].ServerName.assign("S1");
  KeyKingRanking[0].Values[2] = 40;
  vr_MBQKeyKing = new TMBQ_KeyKing();
  w.ui.menus().RegisterForm(vr_MBQKeyKing);
  vr_MBQKeyKing->Open();
  w.ui.Frame();
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  // From the top, ranks 1 to 14 are visible; rank 15 must not be drawn.
  for (const char* t : {"1.", "Ann", "S1", "40", "2.", "14."})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("15.")), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("S1")), 1) << "rank 2 has no name";
  for (int k = 0; k < 9; ++k) vr_MBQKeyKing->ScrollDown();
  // Nine scrolls stop at 6, because 6 + 14 visible rows reach the table's end at rank 20.
  EXPECT_EQ(vr_MBQKeyKing->FTopRow, 6);
  vr_MBQKeyKing->Open();
  w.ui.Frame();
  const std::vector<std::string> scrolled = w.ui.canvas().Texts();
  // Opening the window again keeps the scroll position, so rank 20 is still in view.
  EXPECT_NE(std::find(scrolled.begin(), scrolled.end(), "20."), scrolled.end());
  EXPECT_EQ(std::find(scrolled.begin(), scrolled.end(), "21."), scrolled.end());
  KeyKingRanking.fill(TKeyKingEntry{});
}

}  // namespace key_box_test
