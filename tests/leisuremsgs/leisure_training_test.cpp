// Server message 184 over the dispatcher: disguise looks of men and
// children, the timed own guess, the medicine chest, practice, study points
// and the battle gain number.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "handlers/leisure_sub_messages.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/data_writers.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"

namespace leisure_training_test {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 500;

class LeisureTraining : public ::testing::Test {
 protected:
  LeisureTraining() { w.PlaceOwn(kOwnId, 100, 100); }
  Tvr_Man& Own() { return *w.men.MyRole; }
  vdtest::LeisureWorld w;
};

TEST_F(LeisureTraining, LookCodesOfMenOnTheMap) {
  w.AddNpcLook(20005, 777);
  Tvr_Man& other = w.AddManAt(601, 10, 10);
  struct Row {
    uint16_t code;
    uint16_t map;
    uint8_t flag;
    uint16_t look;
  };
  const std::vector<Row> rows = {
      {41028, 1000, 1, 41087},                       // one of the six codes drawn alike
      {5, 1000, 1, 6},                               // the small-code table
      {13, 1000, 1, 134},      {200, 1000, 1, 200},  // not in the table: as sent
      {20005, 1000, 1, 777},                         // an NPC's id: its record's look
      {0, 1000, 0, 0},                               // no disguise
      {0, 3345, 1, 10102},                           // except on the mask map
  };
  for (const Row& row : rows) {
    w.scene.FMapId = row.map;
    ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(150).Int(601).Word(row.code).Int(999).Word(1)));
    EXPECT_EQ(other.FSpecialLook, row.flag) << row.code << " on " << row.map;
    EXPECT_EQ(other.FSpecialLookId, row.look) << row.code << " on " << row.map;
  }
  // The blinking looks take a stamp.
  w.AddNpcLook(20006, 41109);
  w.Frame(40);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(150).Int(601).Word(20006)));
  EXPECT_EQ(other.FSpecialLookTime, vr_NowTime);
  // A record cut short ends the message after the whole ones.
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(150).Int(601).Word(5).Int(601).Byte(1)));
  EXPECT_EQ(other.FSpecialLookId, 6);
}

TEST_F(LeisureTraining, OwnGuessWaitsForThePickThenWearsTheLook) {
  Tvr_Man& other = w.AddManAt(601, 10, 10);
  // The own record is the last: its trailing flag byte 1 asks for the guess.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(150).Int(601).Word(3).Int(kOwnId).Word(41028).Byte(1)));
  EXPECT_EQ(other.FSpecialLookId, 3) << "records before the guess apply";
  EXPECT_EQ(Own().FSpecialLook, 0) << "no look at once";
  EXPECT_EQ(w.commandPanel.FOwnDisguise, 0);
  EXPECT_EQ(w.stage.FPendingDisguiseLook, 41087);
  EXPECT_EQ(w.cursor.Kind, 103);
  w.Pass(4980);
  EXPECT_EQ(Own().FSpecialLook, 0);
  w.TakeNotices();
  w.Pass(100);
  EXPECT_EQ(Own().FSpecialLook, 1);
  EXPECT_EQ(Own().FSpecialLookId, 41087);
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("猜错了")});

  // Without the flag the own record sets the panel and the man at once.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(150).Int(kOwnId).Word(2)));
  EXPECT_EQ(w.commandPanel.FOwnDisguise, 1);
  EXPECT_EQ(w.commandPanel.FOwnDisguiseLook, 2);
  EXPECT_EQ(Own().FSpecialLookId, 2);
}

TEST_F(LeisureTraining, ChildDisguises) {
  TMarn_ChildMan& child = *w.children.ChildAt(w.children.AddChild(kOwnId + 30000000));
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(181).Int(kOwnId).Word(41051).Int(42).Word(1)));
  EXPECT_EQ(child.FCostume, 1);
  EXPECT_EQ(child.FCostumeCode, 41087);
  EXPECT_EQ(w.commandPanel.FOwnDisguiseLook, 41087);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(181).Int(kOwnId).Word(0)));
  EXPECT_EQ(child.FCostume, 0);
  // An owner whose child id would pass the 32-bit range.
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(181).Int(2147000000).Word(1)));
}

TEST_F(LeisureTraining, MedicineChestTakenAndItsLimit) {
  w.UseItems({{30001, 3}});
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(152).Word(30001).Word(10)));
  // 154 only lowers the chest; 153 gives the bags as many entries.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(154).Word(30001).Word(3)));
  EXPECT_EQ(w.role.StoreQuantity(30001), 7);
  EXPECT_EQ(w.role.CountItemEntries(30001), 0);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(153).Word(30001).Word(3).Word(30009).Word(4)));
  EXPECT_EQ(w.role.StoreQuantity(30001), 4);
  EXPECT_EQ(w.role.CountItemEntries(30001), 3);
  EXPECT_EQ(w.role.StoreQuantity(30009), -1) << "an item not in the chest is skipped";
  // A count past 65535 ends the message and leaves the entry as it was; the
  // records after it are not read.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(152).Word(30001).Word(65531)));
  EXPECT_EQ(w.role.StoreQuantity(30001), 65535);
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(152).Word(30001).Word(1).Word(30009).Word(2)));
  EXPECT_EQ(w.role.StoreQuantity(30001), 65535);
  EXPECT_EQ(w.role.StoreQuantity(30009), -1);
}

TEST_F(LeisureTraining, PracticeCursorOnlyForTheStudyKinds) {
  for (int32_t kind : {47, 65, 67, 11}) {
    w.cursor.Kind = kind;
    w.cursor.ActionMode = 0;
    w.cursor.StudyState = 0;
    w.Frame(20);
    ASSERT_TRUE(w.Send(184, std::string{7}));
    EXPECT_EQ(w.cursor.ActionMode, kind == 11 ? 0 : 1) << kind;
    EXPECT_EQ(w.cursor.StudyState, kind == 65 ? 2 : 0) << kind;
    EXPECT_EQ(w.cursor.StartTick, vr_NowTime) << kind;
  }
  w.scene.FActionOn = 1;
  ASSERT_TRUE(w.Send(184, std::string{8}));
  EXPECT_EQ(w.scene.FActionOn, 0);
  EXPECT_EQ(w.cursor.Kind, 0);
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("修练武学秘笈时，被PK走火入魔")});
}

// The box names the pill whose quick point-removal state the points were
// spent in, also after another item was remembered on the panel.
TEST_F(LeisureTraining, PillPointsNameThePillOfTheQuickPointState) {
  constexpr uint16_t kRemembered = 37180;  // an activity item the panel remembers
  vdtest::ScopedItemRecords items({vdtest::MakeKindItem(28165, 18), vdtest::MakeKindItem(28201, 18),
                                   vdtest::MakeKindItem(63555, 18), vdtest::MakeKindItem(kRemembered, 30)});
  struct Row {
    uint16_t pill;  // 0: none used
    bool otherUseBetween;
    std::string text;
  };
  const std::vector<Row> rows = {
      {0, false, ""},
      {28165, false, GBK("你的生生造化丹消了12学点")},
      {28201, false, GBK("你的神佑丹消了12学点")},
      {63555, false, GBK("你的特级神佑丹消了12学点")},
      {28201, true, GBK("你的神佑丹消了12学点")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pill);
    w.role.FStudyPoints = 5000;
    if (row.pill != 0) vdtest::UseQuickPointPill(row.pill);
    if (row.otherUseBetween) {
      vdtest::UseItemFromBag(kRemembered);
      ASSERT_EQ(w.commandPanel.FItemId, kRemembered);
    }
    ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(172).Int(12)));
    ASSERT_FALSE(w.host->Messages().empty());
    EXPECT_EQ(w.host->Messages().back().text, row.text);
    // The server ends the state (184/170) before the next pill.
    ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(170)));
  }
}

TEST_F(LeisureTraining, GainTextOverAFighter) {
  w.Frame(60);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(173).Int(77).Word(350)));
  EXPECT_EQ(w.battleView.FGainTypeId, 77);
  EXPECT_EQ(w.battleView.FGainText, "350");
  EXPECT_EQ(w.battleView.FGainActive, 1);
  EXPECT_EQ(w.battleView.FGainTick, vr_NowTime);
}

}  // namespace leisure_training_test
