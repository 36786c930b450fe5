// Server message 184 over the dispatcher: placed campfires and plots, the
// grill, the waist-bag storage, and the game-hall lobby with the end of a
// table game whose opponent leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/marn_super_pili.h"
#include "features/professions/item_npc.h"
#include "features/professions/marn_barbecue.h"
#include "features/tablegames/b_go_bang.h"
#include "features/tablegames/pell_poker.h"
#include "platform/code_page.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "world/scene/weather_manager.h"

namespace leisure_objects_hall_test {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 500;

// The own player stands on the map with no table game running. Tests that need a stage game or an
// open window set it up themselves.
class LeisureObjects : public ::testing::Test {
 protected:
  LeisureObjects() { w.PlaceOwn(kOwnId, 100, 100); }
  vdtest::LeisureWorld w;
};

TEST_F(LeisureObjects, CampfiresAndPlots) {
  // Message 20 carries records of ten bytes until it ends: id, X, Y, level and state. Two are sent
  // here: campfire 11 with level 0 and state 1, and campfire 12 with level 4 and state 2.
  ASSERT_TRUE(w.Send(
      184,
      PayloadBuilder().Byte(20).Int(11).Word(300).Word(400).Byte(0).Byte(1).Int(12).Word(5).Word(6).Byte(4).Byte(2)));
  ASSERT_NE(vr_ItemNpcManager, nullptr);
  // The index is the object kind, the same 1 that is passed to ObjectOfId.
  EXPECT_EQ(vr_ItemNpcManager->FLoaded[1], 1);
  // The pointer is kept for the whole test, since the later messages change this object in place.
  // It must not be used after message 25 has removed the campfire.
  TMarn_ItemNpc* fire = vr_ItemNpcManager->ObjectOfId(11, 1);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->FVariant, 255) << "level 0 is kept as 255";
  EXPECT_EQ(fire->FPhase, 3);
  // The sort points run parallel to the objects, so an object's index also finds its point.
  const auto& sort = vr_ItemNpcManager->FSortPoints[static_cast<size_t>(vr_ItemNpcManager->IndexOfObject(11, 1))];
  EXPECT_EQ(sort.X, 300);
  EXPECT_EQ(sort.Y, 400);
  // State 2 gives stage 1, while state 1 gave campfire 11 stage 3.
  EXPECT_EQ(vr_ItemNpcManager->ObjectOfId(12, 1)->FPhase, 1);
  // A repeated id keeps its level and state.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(20).Int(11).Word(1).Word(1).Byte(9).Byte(0)));
  EXPECT_EQ(fire->FVariant, 255);
  EXPECT_EQ(fire->FState, 1);
  // The count is still 2, so the repeated id made no second object.
  EXPECT_EQ(vr_ItemNpcManager->FCount, 2);

  struct Row {
    std::string payload;
    uint8_t level, state, stage;
  };
  // The rows build on each other, as all change campfire 11. Message 24 sets the level, with 0
  // again kept as 255; 22 puts the level to 1; 23 sets the state, and the stage follows it: state
  // 0 gives stage 1, state 1 gives stage 3.
  const std::vector<Row> rows = {
      {PayloadBuilder().Byte(24).Int(11).Byte(0), 255, 1, 3}, {PayloadBuilder().Byte(24).Int(11).Byte(6), 6, 1, 3},
      {PayloadBuilder().Byte(22).Int(11), 1, 1, 3},           {PayloadBuilder().Byte(23).Int(11).Byte(0), 1, 0, 1},
      {PayloadBuilder().Byte(23).Int(11).Byte(1), 1, 1, 3},
  };
  for (const Row& row : rows) {
    // The first payload byte is printed as a number, so that a failure names the message instead
    // of showing a raw character.
    ASSERT_TRUE(w.Send(184, row.payload)) << int(uint8_t(row.payload[0]));
    EXPECT_EQ(fire->FVariant, row.level) << int(uint8_t(row.payload[0]));
    EXPECT_EQ(fire->FState, row.state) << int(uint8_t(row.payload[0]));
    EXPECT_EQ(fire->FPhase, row.stage) << int(uint8_t(row.payload[0]));
  }
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(24).Int(-11).Byte(3))) << "a negative id";
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(25).Int(11)));
  EXPECT_EQ(vr_ItemNpcManager->ObjectOfId(11, 1), nullptr);
}

TEST_F(LeisureObjects, GrillNoticesOncePerRun) {
  w.NameItems({{45101, GBK("烤鸡腿")}, {45028, GBK("营火")}, {std::uint16_t(45102), std::string(70, 'a')}});
  // Cleared first, so that the 45101 found below can only have come from message 30.
  w.commandPanel.FItemId = 0;
  // The same message is sent twice: both add an entry to the bag, but only one notice appears.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(30).Word(45101).Word(0).Byte(5)));
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("香喷喷，热腾腾的烤鸡腿，好烫哦！趁热吃吧！")});
  EXPECT_EQ(w.role.CountItemEntries(45101), 2);
  EXPECT_EQ(w.commandPanel.FItemId, 45101);
  // A long name is cut so that the notice stays within its lengths.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(29).Word(45102).Word(0).Byte(5)));
  const std::vector<std::string> put = w.TakeNotices();
  ASSERT_EQ(put.size(), 1u);
  // The name has 70 letters and 64 of them are kept. The fixed text after it stays whole.
  EXPECT_EQ(put[0], std::string(64, 'a') + GBK("已经置入烤肉架"));

  // A campfire placed: the free entry goes first, else the one on the belt.
  w.role.AddBagItem(45028, 0, 200, 20);
  // With the last byte 1 the campfire entry is used up and no notice comes. With 0, below, the
  // only answer is the notice that no more campfires fit.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(31).Byte(1).Byte(1)));
  EXPECT_EQ(w.role.CountItemEntries(45028), 0);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(31).Byte(1).Byte(0)));
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("造营火数量客满，请稍待...")});

  // Message 26 does not name the campfire; the grill window takes it from the panel's chosen
  // object and resets that to 0.
  w.commandPanel.FChosenObject = 11;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(26).Word(45101).Word(45102)));
  ASSERT_NE(vr_Barbecue, nullptr);
  EXPECT_EQ(vr_Barbecue->FCampfireId, 11);
  EXPECT_EQ(w.commandPanel.FChosenObject, 0) << "the window took the chosen campfire";
  // Message 28 takes one item off the grill, so of the two sent by message 26 only 45102 remains.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(28).Word(45101)));
  EXPECT_EQ(vr_Barbecue->FGrillItems, std::vector<uint16_t>{45102});
}

TEST_F(LeisureObjects, WaistBagOpensByTheChosenOption) {
  w.UseItems({{58276, 3}, {30001, 3}});
  // Without the waist bag nothing opens.
  w.choice.FChosen = 1;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(177).Word(30001).Word(2)));
  EXPECT_EQ(vr_SuperPiLi, nullptr);
  // Item 58276 is the waist bag itself; having it among the carried items is what allows the
  // window to open.
  w.role.AddBagItem(58276, 0, 1, 0);
  // Taking out while 300 items are carried: no room.
  for (int i = 0; i < 299; ++i) w.role.AddBagItem(30001, static_cast<uint16_t>(i), 1, 0);
  w.choice.FChosen = 2;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(177).Word(30001).Word(2)));
  EXPECT_EQ(vr_SuperPiLi, nullptr);
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("空间不足")});
  // Option 1 puts items in and needs no free room, so the window opens under the same full load
  // that stopped option 2.
  w.choice.FChosen = 1;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(177).Word(30001).Word(2)));
  ASSERT_NE(vr_SuperPiLi, nullptr);
  EXPECT_EQ(vr_SuperPiLi->FBagMode, 1);
  // Stores the entry of item 30001 with value 3: one of the 299 entries leaves the bag and the
  // used count becomes 1.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(178).Word(30001).Word(3).Byte(1)));
  EXPECT_EQ(w.role.FWaistBagUsed, 1);
  EXPECT_EQ(w.role.CountItemEntries(30001), 298);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(180).Byte(0)));
  EXPECT_EQ(w.role.FWaistBagUsed, 0);
}

TEST_F(LeisureObjects, SeasonalAndEventMessages) {
  struct Row {
    uint16_t itemInUse;
    std::string payload;
    std::vector<std::string> notices;
  };
  // The answer to message 99 also depends on the item in use: value 1 gives a notice with item
  // 58106 but none with 45000. Message 98 puts its number, 12, into the text.
  const std::vector<Row> rows = {
      {0, PayloadBuilder().Byte(98).Int(12), {GBK("目前组织沙堡总数量：12个")}},
      {58106, PayloadBuilder().Byte(99).Byte(1), {GBK("只能同时堆一雪人")}},
      {45000, PayloadBuilder().Byte(99).Byte(1), {}},
      {58106, PayloadBuilder().Byte(99).Byte(2), {GBK("比赛未开始")}},
  };
  for (const Row& row : rows) {
    // Set before sending, because the handler reads the item in use while it works on the message.
    w.commandPanel.FItemId = row.itemInUse;
    ASSERT_TRUE(w.Send(184, row.payload));
    EXPECT_EQ(w.TakeNotices(), row.notices) << row.itemInUse;
  }
  // The wish needs the object manager; the tree and event objects make it.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(163).Int(7).Raw("hi")));
  // The wish is accepted without an object manager, but it must not create one.
  EXPECT_EQ(vr_ItemNpcManager, nullptr);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(162).Word(1).Word(200).Word(300).Word(1)));
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(92).Int(4).Word(10).Word(20).Byte(1)));
  ASSERT_NE(vr_ItemNpcManager, nullptr);
  // The two messages fill different kinds: 162 loads kind 3 and 92 loads kind 6. The ids 1 and 4
  // are then looked up under their own kind.
  EXPECT_EQ(vr_ItemNpcManager->FLoaded[3], 1);
  EXPECT_EQ(vr_ItemNpcManager->FLoaded[6], 1);
  EXPECT_NE(vr_ItemNpcManager->ObjectOfId(1, 3), nullptr);
  EXPECT_NE(vr_ItemNpcManager->ObjectOfId(4, 6), nullptr);
  // The weather switch: on, with the map's own weather flag.
  w.scene.FMapId = 1000;
  // The value is above 127, so the cast is needed to build a one-byte string from it where char is
  // signed.
  ASSERT_TRUE(w.Send(184, std::string{char(164)}));
  EXPECT_EQ(w.scene.FWeatherOn, 1);
  ASSERT_NE(MapWeather, nullptr);
  EXPECT_EQ(MapWeather->MapHasWeather, HasMapWeather(1000));
}

// Adds nothing to the fixture; it only gives the hall tests a suite name of their own.
class LeisureHall : public LeisureObjects {};

TEST_F(LeisureHall, LobbyAnswers) {
  // The game chosen before the lobby opens is kept in the panel. The lobby must copy it and then
  // clear it.
  w.commandPanel.FHallGame = 3;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(32)));
  ASSERT_NE(vr_Casino, nullptr);
  EXPECT_EQ(vr_Casino->FGameKind, 3);
  EXPECT_EQ(w.commandPanel.FHallGame, 0) << "the lobby takes the kept game";
  // Another player's table opened: no menu.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(33).Byte(2).Byte(4).Int(601).Byte(1)));
  EXPECT_EQ(vr_CasinoMenu, nullptr);
  // The same message as before except for the id: the menu opens only when the own player is the
  // one who opened the table.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(33).Byte(2).Byte(4).Int(kOwnId).Byte(1)));
  ASSERT_NE(vr_CasinoMenu, nullptr);
  EXPECT_EQ(vr_CasinoMenu->FKind, 2);
  // A failed join lets the player click again and forgets the joined table.
  vr_Casino->FIdle = 0;
  vr_Casino->FJoinedTable = 4;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(36).Byte(0)));
  EXPECT_EQ(vr_Casino->FIdle, 1);
  EXPECT_EQ(vr_Casino->FJoinedTable, 0);
  vr_Casino->FJoinAllowed = 1;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(36).Byte(3)));
  EXPECT_EQ(vr_Casino->FJoinAllowed, 0);
  // Both notices are read together, so the order failed, then joined, is checked as well.
  EXPECT_EQ(w.TakeNotices(), (std::vector<std::string>{GBK("加入失败"), GBK("加入成功")}));
  // The hall value: 60000 less; past the 32-bit range stores nothing.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(43).Int(60500)));
  // 60500 less 60000 leaves 500. The next value would fall below the smallest 32-bit number once
  // 60000 is taken off, so it is refused and 500 stays.
  EXPECT_EQ(w.role.FHallValue, 500);
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(43).Int(INT32_MIN + 5)));
  EXPECT_EQ(w.role.FHallValue, 500);
}

TEST_F(LeisureHall, OpponentLeavingEndsBoardGamesNotCards) {
  struct Row {
    int32_t game;
    int32_t leaving;
    bool ends;
  };
  // The board game ends only if the leaving id is another player seated at this table. Cards go on
  // without him.
  const std::vector<Row> rows = {
      {39, 601, true},      // five-in-a-row
      {56, 601, false},     // cards: only the seat is freed
      {39, kOwnId, false},  // the own player leaving
      {39, 777, false},     // not at this table
  };
  for (const Row& row : rows) {
    w.RunTableGame(row.game, {kOwnId, 601});
    // Only the board of the row's game is created, so the check below must look at that pointer
    // and not at the other, which is null anyway.
    if (row.game == 39) vr_GoBang = new TB_GoBang();
    if (row.game == 56) vr_Poker = new TPell_Poker();
    w.TakeNotices();
    ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(38).Byte(4).Byte(2).Int(row.leaving)));
    // Ending the stage game frees its board.
    const bool ended = row.game == 39 ? vr_GoBang == nullptr : vr_Poker == nullptr;
    EXPECT_EQ(ended, row.ends) << row.game << " " << row.leaving;
    // A notice is due exactly when the game ends; the other rows must stay silent.
    EXPECT_EQ(w.TakeNotices().size(), row.ends ? 1u : 0u) << row.game << " " << row.leaving;
    // Rows that did not end leave their game and board behind. Both are cleared here so that the
    // next row starts fresh; deleting a null pointer does nothing.
    w.scene.FStageGame = 0;
    delete vr_GoBang;
    vr_GoBang = nullptr;
    delete vr_Poker;
    vr_Poker = nullptr;
  }
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(38).Byte(4).Byte(2).Int(-1)));
}

}  // namespace leisure_objects_hall_test
