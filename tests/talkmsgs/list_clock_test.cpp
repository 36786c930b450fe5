// Message 169's list menus, event flags and entries, card bit tables, the
// slot-machine prize and the server clock: what each kind keeps, which list
// menu follows with which data, and the kinds that end without one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/form1.h"
#include "features/activities/events/marn_laba.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/talk_msgs_world.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace talkmsgs_lists {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using Lines = std::vector<std::string>;

// Sends message 169's list sub-codes and checks the stage's flag and card tables, the role's
// martial values, the slot machine and the server clock, along with the list menu that follows.
// Most tests go through Kind, which wraps a kind byte and its fields in sub-code 151. The return
// value tells refused data (false) from data that is accepted but ignored (true), so many tests
// check it together with the absence of a menu.
class ListsAndClock : public ::testing::Test {
 protected:
  bool Kind(uint8_t kind, const std::string& fields = {}) {
    return w.Send169(151, std::string(1, static_cast<char>(kind)) + fields);
  }
  vdtest::TalkMsgsWorld w;
};

TEST_F(ListsAndClock, PlainListSubCodesHandTheirDataToTheirMenuKind) {
  const struct {
    uint8_t sub;
    std::string title;
  } rows[] = {{97, GBK("宝藏      剩余次数/总数")},
              {114, GBK("宝藏      使用次数/总数")},
              {153, GBK("特殊物品使用纪录")},
              {154, GBK("特殊物品领取纪录")}};
  for (const auto& row : rows) {
    SCOPED_TRACE(int{row.sub});
    // Five pairs of counts (kinds 1 and 15), two records and a half (19, 46).
    EXPECT_TRUE(w.Send169(row.sub, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
    // The list holds this row's title alone, which also shows that one message opens one menu.
    EXPECT_EQ(w.ListMenus(), Lines{row.title});
  }
  // Data too short for its kind shows no menu.
  EXPECT_TRUE(w.Send169(97, "ab"));
  EXPECT_TRUE(w.ListMenus().empty());
  // Other kinds go to their own list menu; nothing after the sub-code is
  // kind 0, which shows none.
  EXPECT_TRUE(Kind(5, "xy"));
  EXPECT_EQ(w.ListMenus(), Lines{GBK("请选择武器类别")});
  EXPECT_TRUE(w.Send169(151));
  EXPECT_TRUE(w.ListMenus().empty());
}

// The checks fit one rule: number n is bit n mod 8 of byte (n - 1) / 8. Flag 8 is therefore bit 0
// of the first byte (value 1), and flag 10 is bit 2 of the second (value 4).
TEST_F(ListsAndClock, FlagBytesAreCopiedRawInTheWireBitOrder) {
  // Five bytes fill the flags, and what follows, here "m", is left for the menu. The next case
  // shows that the menu also comes with nothing left over.
  EXPECT_TRUE(Kind(46, Bytes({1, 0, 0, 0, 0}) + "m"));
  EXPECT_TRUE(w.stage.TestEventFlag(8));
  for (uint16_t n = 1; n <= 7; ++n) EXPECT_FALSE(w.stage.TestEventFlag(n)) << n;
  EXPECT_EQ(w.ListMenus(), Lines{GBK("特殊物品领取纪录")});

  EXPECT_TRUE(Kind(46, Bytes({0, 4, 0, 0, 0})));
  EXPECT_TRUE(w.stage.TestEventFlag(10));
  // The copy replaces the old bytes instead of merging, so flag 8 from the first message is gone.
  EXPECT_FALSE(w.stage.TestEventFlag(8));
  EXPECT_EQ(w.ListMenus(), Lines{GBK("特殊物品领取纪录")});

  // Too few bytes for the copy: nothing copied, no menu.
  EXPECT_FALSE(Kind(46, Bytes({0xFF, 0xFF, 0xFF, 0xFF})));
  EXPECT_FALSE(w.stage.TestEventFlag(1));
  EXPECT_TRUE(w.ListMenus().empty());
  EXPECT_FALSE(Kind(52, std::string(799, '\xFF')));
  EXPECT_FALSE(w.stage.HasCollectionCard(1));
  // 800 bytes hold 6400 cards. With only bit 0 set in each byte, card 6400 is present (6400 mod 8
  // is 0) and 6399, which is bit 7, is not.
  EXPECT_TRUE(Kind(52, std::string(800, '\x01')));
  EXPECT_TRUE(w.stage.HasCollectionCard(6400));
  EXPECT_FALSE(w.stage.HasCollectionCard(6399));
  // 50 bytes cover 400 card sets; value 2 is bit 1, which belongs to set 1 in the first byte.
  EXPECT_TRUE(Kind(54, std::string(50, '\x02')));
  EXPECT_TRUE(w.stage.IsCardSetRewarded(1));
}

TEST_F(ListsAndClock, TrueMartialValuesAndEventEntriesEndEarlyWhereTheirIndexSaysSo) {
  // Indexes 1 to 7 are stored, and the menu shows from 7 up. So 3 stores silently, 7 does both, 9
  // only shows the menu and 0 does nothing, yet all four are accepted.
  const struct {
    uint8_t g;
    bool stored, menu;
  } values[] = {{3, true, false}, {7, true, true}, {9, false, true}, {0, false, false}};
  for (const auto& row : values) {
    SCOPED_TRACE(int{row.g});
    w.role.TrueMartialValues.fill(0);
    // 900 exceeds the maximum of 650 that the effect menu shows for the third value; it is stored
    // without being cut down.
    EXPECT_TRUE(Kind(45, PayloadBuilder().Byte(row.g).Word(900).Bytes()));
    // Indexes 0 and 9 have no slot: 0 - 1u would wrap to a huge index and 9 would read past the
    // seven values.
    if (row.g >= 1 && row.g <= 7) {
      EXPECT_EQ(w.role.TrueMartialValues[row.g - 1u], row.stored ? 900 : 0);
    }
    const bool untouched = w.role.TrueMartialValues == std::array<uint16_t, 7>{};
    // Comparing the whole array also catches a value written to the wrong slot.
    EXPECT_EQ(untouched, !row.stored);
    EXPECT_EQ(w.ListMenus(), row.menu ? Lines{GBK("武学效果点数")} : Lines{});
  }

  EXPECT_TRUE(Kind(49, PayloadBuilder().Byte(6).Byte(1).Word(2).Bytes()));
  EXPECT_TRUE(w.ListMenus().empty());
  // Index, key and value: index 2 is slot 1, and the entry is then found by its key 11.
  EXPECT_TRUE(Kind(49, PayloadBuilder().Byte(2).Byte(11).Word(300).Bytes()));
  EXPECT_EQ(w.stage.StageEventEntries[1].Key, 11);
  EXPECT_EQ(w.stage.StageEventEntries[1].Value, 300);
  EXPECT_EQ(w.stage.GetEventEntry(11).Value, 300);
  EXPECT_TRUE(w.ListMenus().empty()) << "kinds above 46 show no menu";

  // Kind 48 carries all five entries at once as key and value, without an index.
  EXPECT_TRUE(Kind(
      48,
      PayloadBuilder().Byte(1).Word(10).Byte(2).Word(20).Byte(3).Word(30).Byte(4).Word(40).Byte(5).Word(50).Bytes()));
  EXPECT_EQ(w.stage.GetEventEntry(4).Value, 40);
}

TEST_F(ListsAndClock, TheEffectMenuNamesEachEffectBesideItsValueAndMaximum) {
  EXPECT_TRUE(Kind(45, PayloadBuilder().Byte(1).Word(120).Bytes()));
  EXPECT_TRUE(Kind(45, PayloadBuilder().Byte(6).Word(75).Bytes()));
  // Index 7 has to come last, because it opens the menu with the values stored so far. The message
  // carries only index and value, so the maxima are the client's own.
  EXPECT_TRUE(Kind(45, PayloadBuilder().Byte(7).Word(30).Bytes()));
  ASSERT_TRUE(w.choice.FShown);
  EXPECT_EQ(w.choice.FHead, GBK("效果项目            现有值/最大值"));
  const Lines shown = {GBK("    物理攻击            120/800"), GBK("    物理防御            0/800"),
                       GBK("    爆击率              0/650"),   GBK("    闪避率              0/650"),
                       GBK("    反击率              0/450"),   GBK("    自修熟练度          75/500"),
                       GBK("    任选属性            30/250")};
  EXPECT_EQ(w.choice.FLines, shown);
  EXPECT_EQ(w.ListMenus(), Lines{GBK("武学效果点数")});
}

TEST_F(ListsAndClock, NumberedBitsRefuseNumberZeroAndIgnoreNumbersPastTheTable) {
  // A number and an on/off byte: 1 sets flag 12 and 0 clears it again.
  EXPECT_TRUE(Kind(47, PayloadBuilder().Word(12).Byte(1).Bytes()));
  EXPECT_TRUE(w.stage.TestEventFlag(12));
  EXPECT_TRUE(w.ListMenus().empty());
  EXPECT_TRUE(Kind(47, PayloadBuilder().Word(12).Byte(0).Bytes()));
  EXPECT_FALSE(w.stage.TestEventFlag(12));
  // 6401 is one past the 6400 cards and is passed over with true, while number 0 below is refused
  // with false.
  EXPECT_TRUE(Kind(53, PayloadBuilder().Word(6401).Bytes()));
  EXPECT_TRUE(w.ListMenus().empty());
  for (uint8_t kind : {47, 53, 55}) {
    SCOPED_TRACE(int{kind});
    EXPECT_FALSE(Kind(kind, PayloadBuilder().Word(0).Byte(1).Bytes()));
    EXPECT_TRUE(w.ListMenus().empty());
  }
  // 400 is the last card set (50 bytes of 8 bits); kind 55 sets it without an on/off byte.
  EXPECT_TRUE(Kind(55, PayloadBuilder().Word(400).Bytes()));
  EXPECT_TRUE(w.stage.IsCardSetRewarded(400));
}

TEST_F(ListsAndClock, TheResetClearsFlagsOneToThirtyTwoOnly) {
  // Every bit starts set, so the fifth byte, flags 33 to 40, shows where the reset stops.
  w.stage.StageEventFlagSet.fill(0xFF);
  EXPECT_TRUE(Kind(51));
  for (uint16_t n = 1; n <= 32; ++n) EXPECT_FALSE(w.stage.TestEventFlag(n)) << n;
  for (uint16_t n = 33; n <= 40; ++n) EXPECT_TRUE(w.stage.TestEventFlag(n)) << n;
  EXPECT_TRUE(w.ListMenus().empty());
}

TEST_F(ListsAndClock, ResultNoticesAndTheSlotMachinePrize) {
  EXPECT_TRUE(Kind(50, Bytes({1})));
  EXPECT_TRUE(Kind(50, Bytes({0})));
  EXPECT_TRUE(Kind(56, Bytes({0})));
  EXPECT_TRUE(Kind(59, Bytes({0})));
  EXPECT_TRUE(Kind(59, Bytes({1})));
  // Five accepted results leave three notices, so some of them are silent.
  EXPECT_EQ(w.Notices(), (Lines{GBK("你已经拿过了!!"), GBK("领取成功"), GBK("使用成功")}));
  EXPECT_FALSE(Kind(57, Bytes({1, 2, 3})));

  // Without the slot machine the prize goes nowhere.
  EXPECT_TRUE(w.Send169(184, PayloadBuilder().Word(31000).Bytes()));
  vr_MarnLaba = new TMarn_Laba();
  EXPECT_TRUE(w.Send169(184, PayloadBuilder().Word(31000).Bytes()));
  EXPECT_EQ(vr_MarnLaba->FSpinning, 1);
  // Cleared so that kind 58 is seen to start the spin itself, as sub-code 184 did.
  vr_MarnLaba->FSpinning = 0;
  EXPECT_TRUE(Kind(58, PayloadBuilder().Word(31001).Bytes()));
  EXPECT_EQ(vr_MarnLaba->FSpinning, 1);
}

TEST_F(ListsAndClock, TheServerClockIsSetWithItsTickForTheShellsSecondStep) {
  w.Step(3);
  const uint32_t tick = vr_NowTime;
  // Four bytes are too few for the 8-byte double, so the clock stays at 0.
  EXPECT_FALSE(Kind(60, PayloadBuilder().Int(0).Bytes()));
  EXPECT_EQ(ServerDateTime, 0);
  EXPECT_TRUE(Kind(60, PayloadBuilder().Double(46000.25).Bytes()));
  EXPECT_EQ(ServerDateTime, 46000.25);
  EXPECT_EQ(ServerDateTimeTick, tick);
  // Copies are advanced, so the global clock and its tick keep the values just set.
  double clock = ServerDateTime;
  uint32_t stamp = ServerDateTimeTick;
  AdvanceServerDateTime(clock, stamp, tick + 2500);
  // 2500 ms make two whole seconds; the stamp moves by 2000 and the other 500 ms count towards the
  // next step. The tolerance is for rounding, since the clock counts days and a second is only
  // 1/86400 of one.
  EXPECT_NEAR((clock - 46000.25) * 86400.0, 2.0, 1e-4);
  EXPECT_EQ(stamp - tick, 2000u);
}

}  // namespace talkmsgs_lists
