// Server message 252 as the arena battleground's players meet it: the player
// records and roster, the fighters the records become, their life, moves,
// skills and removal, the buildings, ground effects and items, and the
// payloads the receiver refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_tables.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "support/archive_writer.h"
#include "support/arena_payloads.h"
#include "support/arena_world.h"
#include "support/battle_state_builder.h"
#include "support/log_capture.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/npc.h"
#include "world/scene/weather_manager.h"

namespace arena_receiver_test {

// One of the arena's extra pictures ("pic\twelve.mrg"): 2 x 1 pixels.
std::string TwelvePicture() {
  return vdtest::Pic8Entry(2, 1, 0, 0, {0, 0x07E0}, vdtest::PackRows8(2, 1, {1, 1}));
}

using vdtest::ArenaBlocks;
using vdtest::ArenaNpcId;
using vdtest::ArenaWorld;
using vdtest::PayloadBuilder;

constexpr uint32_t kOwn = 5000;
constexpr uint32_t kOther = 6000;

class ArenaReceiverTest : public ::testing::Test {
 protected:
  ArenaReceiverTest() {
    w.UseHero(3, {{3, 1, 1, {4081, GBK("毒刃"), 2, 5, 3, 10, 1, 3, 2}}});
    w.men.MyRole->NowMap = 17001;
    if (QM) QM->ClearMarkers();
  }
  ~ArenaReceiverTest() override {
    if (vr_ArenaStore) {
      if (w.ui.menus().FModalForm == vr_ArenaStore) w.ui.menus().SetModal(false, nullptr);
      w.ui.menus().UnregisterForm(vr_ArenaStore);
      delete vr_ArenaStore;
    }
    vdtest::ReceiveGameMasterFlag(0);
  }
  bool Send(const std::string& payload) { return w.Send(252, payload); }
  // Frames of 20 ms with the battle's effect timing, while a battle runs.
  void EffectFrames(int n) {
    for (int i = 0; i < n; ++i) {
      w.ui.Advance(20);
      if (QM) QM->RunFighterEffects();
    }
  }
  // Players in slots with heroes, the own one in slot 2.
  void Players() {
    ArenaPlayerAt(1) = {};
    ArenaPlayerAt(1).FPlayerId = kOther;
    ArenaPlayerAt(1).FHero = 3;
    w.OwnPlayer(2, 3);
  }
  // A battle of kind 19 with the own fighter and another player's present.
  TQM_Fight& Battle() {
    TQM_Fight& f = w.ArenaBattle(10, 10);
    Human& other = f.PlayerTable[1];
    other.Present = 1;
    other.ManId = kOther;
    other.Life = other.MaxLife = 100;
    other.Camp = 2;
    other.ArenaSlot = 1;
    f.PlayerTable[0].ArenaSlot = 2;
    f.PlayerTable[0].Life = 100;
    f.RecountFighters();
    return f;
  }
  // The players in their slots and a battle of kind 19 whose own fighter
  // the full records have still to set up.
  TQM_Fight& BattleAwaitingHeroes() {
    Players();
    TQM_Fight& f = w.ArenaBattle(0, 0);
    f.PlayerTable[0].Present = 0;
    f.PlayerTable[0].ManId = 0;
    f.RecountFighters();
    return f;
  }
  // The own hero's record blocks: hero kind 3, camp 1, cell (20, 21).
  static ArenaBlocks OwnHeroBlocks() {
    ArenaBlocks own;
    own.hero = 3;
    own.camp = 1;
    own.row = 20;
    own.col = 21;
    return own;
  }
  Human& Npc(TQM_Fight& f, int32_t index, int32_t type, int32_t life) {
    Human& n = f.NpcTable[static_cast<size_t>(index)];
    n.Present = 1;
    n.ManId = static_cast<int32_t>(ArenaNpcId(index, type));
    n.TypeId = type;
    n.Life = n.MaxLife = life;
    f.RecountFighters();
    return n;
  }

  ArenaWorld w;
};

// -- Player records -----------------------------------------------------------------

TEST_F(ArenaReceiverTest, HeroChoiceNamesThePlayerWithTwoBlanksAndHidesTheStatue) {
  w.AddPlayer(kOther, GBK("甲"));
  w.men.MyRole->NowMap = 17004;
  Tvr_NPC& statue = w.AddNpcAt(60255, 100, 100, 1);  // hero kind 2's statue
  ASSERT_TRUE(Send(vdtest::ArenaHeroChosen(kOther, 0, 2)));
  EXPECT_EQ(w.LastNotice(), GBK("甲 选择了  随机英雄"));
  EXPECT_EQ(statue.FVisible, 0);
  EXPECT_EQ(vr_Role1->FHeroChosen, 0) << "another player's choice";
  // A player the manager does not know changes nothing.
  ASSERT_TRUE(Send(vdtest::ArenaHeroChosen(kOwn, 0, 2)));
  EXPECT_EQ(vr_Role1->FHeroChosen, 1);
  EXPECT_FALSE(Send(vdtest::ArenaHeroChosen(kOwn, 52, 2))) << "hero name index above 51";
}

TEST_F(ArenaReceiverTest, RosterModesFillTheirSlots) {
  struct Row {
    const char* name;
    std::string payload;
    bool ok;
    std::vector<std::pair<int32_t, int32_t>> slots;  // (slot, player id) expected
  };
  const std::vector<Row> rows = {
      {"mode 3 with 2 and 1 writes slots 1, 2 and 8",
       vdtest::ArenaRosterBySide({{11, 1}, {12, 2}}, {{18, 3}}),
       true,
       {{1, 11}, {2, 12}, {3, 99}, {8, 18}, {9, 0}}},
      {"mode 3 with a second side of 8 fails after seven",
       vdtest::ArenaRosterBySide({}, {{21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1}}),
       false,
       {{8, 21}, {14, 27}, {3, 99}}},
      {"mode 1 takes the free slots in order",
       vdtest::ArenaRoster(1, {{31, 4}, {32, 5}}),
       true,
       {{1, 31}, {2, 32}, {3, 99}, {4, 0}}},
      {"mode 2 does nothing", vdtest::ArenaRoster(2, {{41, 4}}), true, {{1, 0}, {3, 99}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearArenaPlayers();
    ArenaPlayerAt(3).FPlayerId = 99;
    EXPECT_EQ(Send(r.payload), r.ok);
    for (auto [slot, id] : r.slots) EXPECT_EQ(ArenaPlayerAt(slot).FPlayerId, id) << "slot " << slot;
  }
  // Full slots: the entries with no room are read and dropped.
  ClearArenaPlayers();
  for (int32_t s = 1; s <= 14; ++s) ArenaPlayerAt(s).FPlayerId = 100 + s;
  EXPECT_TRUE(Send(vdtest::ArenaRoster(4, {{51, 1}, {52, 1}})));
  EXPECT_EQ(ArenaPlayerAt(14).FPlayerId, 114);
}

TEST_F(ArenaReceiverTest, AttributeSubCodesStoreTheirFields) {
  struct Row {
    uint8_t sub;
    std::string value;
    std::function<int32_t(const TArenaPlayer&)> field;
    int32_t expected;
  };
  const std::vector<Row> rows = {
      {10, PayloadBuilder().DWord(1234), [](const TArenaPlayer& p) { return p.FGold; }, 1234},
      {12, PayloadBuilder().Word(0xFFFE).Word(0), [](const TArenaPlayer& p) { return p.FDamageBonus; }, -2},
      {17, PayloadBuilder().DWord(77), [](const TArenaPlayer& p) { return p.FExp; }, 77},
      // The server's u16 + 60,000, kept modulo 65,536 in the signed field.
      {50, PayloadBuilder().Word(10).Word(0), [](const TArenaPlayer& p) { return p.FStrengthBonus; }, 60010 - 65536},
      {54, PayloadBuilder().Word(6000).Word(0), [](const TArenaPlayer& p) { return p.FArmourBonus; }, 464},
  };
  Players();
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.sub));
    // An unknown player consumes only its id: the next entry is read behind it.
    ASSERT_TRUE(Send(PayloadBuilder().Byte(r.sub).DWord(777).DWord(kOther).Raw(r.value)));
    EXPECT_EQ(r.field(ArenaPlayerAt(1)), r.expected);
  }
  EXPECT_FALSE(Send(PayloadBuilder().Byte(10).DWord(kOther).DWord(0x80000000u))) << "2^31 is out of range";
  EXPECT_EQ(ArenaPlayerAt(1).FGold, 1234);
}

TEST_F(ArenaReceiverTest, ForceRangeSkillsAndLevelsReachRecordsThroughFighters) {
  Players();
  TQM_Fight& f = Battle();
  ArenaPlayerAt(1).FForce = 5;
  // 9 for a player without a fighter leaves the record alone.
  f.PlayerTable[1].Present = 0;
  ASSERT_TRUE(Send(vdtest::ArenaEntries(9, {{kOther, PayloadBuilder().DWord(40)}})));
  EXPECT_EQ(ArenaPlayerAt(1).FForce, 5);
  f.PlayerTable[1].Present = 1;
  ASSERT_TRUE(Send(vdtest::ArenaEntries(9, {{kOther, PayloadBuilder().DWord(40)}})));
  EXPECT_EQ(ArenaPlayerAt(1).FForce, 40);
  EXPECT_EQ(f.PlayerTable[1].InnerForce, 40);
  // 19 looks past the player count, through all 250 entries.
  Human& far = f.PlayerTable[200];
  far.Present = 1;
  far.ManId = 7000;
  far.ArenaSlot = 3;
  ASSERT_TRUE(Send(vdtest::ArenaEntries(19, {{7000, std::string(1, '\x06')}})));
  EXPECT_EQ(far.MoveRange, 6);
  EXPECT_EQ(ArenaPlayerAt(3).FMoveRange, 6);
  // 21: skill levels, the attribute entry and the HUD's own slot.
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(21).DWord(kOwn).Byte(1).Byte(2).Byte(3).DWord(kOwn).Byte(5).Byte(4).Byte(2)));
  EXPECT_EQ(ArenaPlayerAt(2).FSkillLevels[0], 2);
  EXPECT_EQ(ArenaPlayerAt(2).FAttrPoints, 4);
  EXPECT_EQ(ArenaPlayerAt(2).FSkillPoints, 2);
  EXPECT_EQ(hud.FSkillSlots[0].FLevel, 2);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(21).DWord(kOwn).Byte(6).Byte(1).Byte(0)));
  // 41: a higher own level raises the level-up counter.
  const int32_t ups = QM->FArenaEffectB;
  ArenaPlayerAt(2).FLevel = 3;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(41).DWord(kOwn).Byte(4).Byte(1).DWord(kOther).Byte(9).Byte(0)));
  EXPECT_EQ(QM->FArenaEffectB, ups + 1);
  EXPECT_EQ(ArenaPlayerAt(2).FLevel, 4);
  EXPECT_EQ(ArenaPlayerAt(1).FLevel, 9);
}

TEST_F(ArenaReceiverTest, SkillUsedStartsOnlyPassiveSlotsOneToFour) {
  w.UseHero(3, {{3, 1, 1, {4081, GBK("毒刃"), 1, 5, 3, 10, 1, 3, 2}}});
  Players();
  Battle();
  Tsivo_Warkind_19_Form& hud = w.Hud(17011, 2);
  vr_NowTime = 4242;
  for (uint8_t slot : {0, 5}) {
    ASSERT_TRUE(Send(PayloadBuilder().Byte(49).Byte(slot)));
    EXPECT_EQ(hud.FSkillSlots[0].FLastUse, 0u);
  }
  ASSERT_TRUE(Send(PayloadBuilder().Byte(49).Byte(1)));
  EXPECT_EQ(hud.FSkillSlots[0].FLastUse, 4242u);
}

TEST_F(ArenaReceiverTest, NothingAndRangeErrorsAtTheEdges) {
  Players();
  const std::vector<std::string> nothing = {PayloadBuilder().Byte(0).DWord(1), PayloadBuilder().Byte(1),
                                            PayloadBuilder().Byte(55).Byte(9), PayloadBuilder().Byte(255),
                                            PayloadBuilder().Byte(25).DWord(1).Word(2).DWord(3)};
  for (const std::string& p : nothing) EXPECT_TRUE(Send(p));
  EXPECT_FALSE(Send(PayloadBuilder().Byte(25).DWord(1).Word(2).DWord(0x80000000u)));
  EXPECT_FALSE(Send(PayloadBuilder().Byte(5).DWord(kOther).Raw(std::string(10, '\0')))) << "a cut block";
  ASSERT_TRUE(Send(PayloadBuilder().Byte(47).Byte(1)));
  EXPECT_EQ(ArenaPlayerAt(2).FPlayerId, 0);
}

// -- Fighters ------------------------------------------------------------------------

// A hero kind is named by its loaded record (hero 3 "英雄" here) in the
// choice notice and in the fighter list, as the HUD names it.
TEST_F(ArenaReceiverTest, HeroChoiceAndFighterTakeTheLoadedHerosName) {
  w.AddPlayer(kOther, GBK("甲"));
  ASSERT_TRUE(Send(vdtest::ArenaHeroChosen(kOther, 3, 3)));
  EXPECT_EQ(w.LastNotice(), GBK("甲 选择了  英雄"));
  TQM_Fight& f = BattleAwaitingHeroes();
  ASSERT_TRUE(Send(vdtest::ArenaFullRecords(9, {{kOwn, OwnHeroBlocks()}})));
  EXPECT_EQ(f.PlayerTable[0].Name, GBK("英雄"));
}

TEST_F(ArenaReceiverTest, FullRecordsMakeHeroFightersButNpcIdsOnlyRecords) {
  Players();
  ArenaPlayerAt(4).FPlayerId = static_cast<int32_t>(ArenaNpcId(3, 60001));
  TQM_Fight& f = w.ArenaBattle(0, 0);
  f.PlayerTable[0].Present = 0;
  f.PlayerTable[0].ManId = 0;
  f.RecountFighters();
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  hud.FWatchedPlayer = hud.FOwnPlayer = 0;
  ArenaBlocks own;
  own.hero = 3;
  own.camp = 1;
  own.row = 20;
  own.col = 21;
  own.life = 80;
  ArenaBlocks other = own;
  other.camp = 2;
  other.row = 30;
  other.col = 31;
  ArenaBlocks npc = own;
  npc.level = 7;
  w.data.WriteFile("pic\\twelve.mrg", vdtest::ArchiveWriter().Add("twelve31", TwelvePicture()).Build());
  ASSERT_TRUE(
      Send(vdtest::ArenaFullRecords(9, {{kOwn, own}, {kOther, other}, {ArenaNpcId(3, 60001), npc}, {kOther, other}})));
  const Human& me = f.PlayerTable[0];
  EXPECT_EQ(me.ManId, static_cast<int32_t>(kOwn));
  EXPECT_EQ(me.ArenaSlot, 2);
  EXPECT_EQ(me.Row, 20);
  EXPECT_EQ(me.Figure, 10690);  // hero kind 3's figure
  EXPECT_EQ(me.Life, 80);
  EXPECT_EQ(f.CellRecord(20, 21).CampPresence[1], 0) << "the own hero leaves no footprint";
  // The other player twice: two entries, the first free each time.
  EXPECT_EQ(f.PlayerTable[1].ManId, static_cast<int32_t>(kOther));
  EXPECT_EQ(f.PlayerTable[2].ManId, static_cast<int32_t>(kOther));
  EXPECT_GT(f.CellRecord(30, 31).CampPresence[2], 0);
  // The NPC id: its record stored, no fighter.
  EXPECT_EQ(ArenaPlayerAt(4).FLevel, 7);
  EXPECT_EQ(f.PlayerTable[3].ManId, 0);
  EXPECT_EQ(f.PlayerCount, 3);
  EXPECT_EQ(f.PlayersCamp2, 2);
  EXPECT_EQ(QM->FArenaLoaded, 1);
  EXPECT_EQ(hud.FOwnPlayer, 2);
  EXPECT_EQ(hud.FWatchedPlayer, 2);
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderMove);
  EXPECT_NE(QM->FPicTwelveN[0], nullptr) << "the arena's pictures loaded";
  // A player with no record and no slot: the setup stops with a range error.
  EXPECT_FALSE(Send(vdtest::ArenaFullRecords(9, {{4444, own}})));
}

// The hero fighter setup draws the fighter's list order (0..249), as the
// roster draws the own fighter's; its animation starts from the first frame.
TEST_F(ArenaReceiverTest, AHerosDrawnPhaseIsItsListOrder) {
  TQM_Fight& f = BattleAwaitingHeroes();
  ArenaBlocks own = OwnHeroBlocks();
  own.life = 80;
  const std::string records = vdtest::ArenaFullRecords(0, {{kOwn, own}});
  uint32_t seed = 1;
  vd::Rng().Seed(seed);
  while (vd::Rng().Next(250) == 0) vd::Rng().Seed(++seed);
  vd::Rng().Seed(seed);
  const uint32_t drawn = vd::Rng().Next(250);
  vd::Rng().Seed(seed);
  ASSERT_TRUE(Send(records));
  EXPECT_EQ(f.PlayerTable[0].ListOrder, drawn);
  EXPECT_EQ(f.PlayerTable[0].FrameCounter, 0);
}

TEST_F(ArenaReceiverTest, RecordsWithItemsAndTheOwnHeroReentering) {
  Players();
  TQM_Fight& f = Battle();
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  hud.FWatchedPlayer = hud.FOwnPlayer = 0;
  ArenaBlocks own;
  own.hero = 3;
  own.skillLevels = {0, 2, 0, 0};
  own.row = 40;
  own.col = 41;
  ASSERT_TRUE(Send(vdtest::ArenaRecordsWithItems(36, {{kOwn, own}})));
  EXPECT_EQ(hud.FOwnPlayer, 2);
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderMove);
  EXPECT_EQ(hud.FSkillSlots[1].FLevel, 2) << "a skill at level 0 loads its first level";
  EXPECT_EQ(f.PlayerTable[0].Row, 40);
  // 37 keeps the HUD as it is.
  hud.FOrderMode = Tsivo_Warkind_19_Form::OrderNone;
  ASSERT_TRUE(Send(vdtest::ArenaRecordsWithItems(37, {{kOwn, own}})));
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);
  // 42: the own hero comes back on a cell, NPCs drop their targets.
  Human& n = Npc(f, 1, 60100, 50);
  n.TargetIndex = 3;
  w.data.WriteFile("pic\\twelve.mrg", vdtest::ArchiveWriter().Add("twelve31", TwelvePicture()).Build());
  QM->FPicTwelveN[0].reset();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(42).Word(55).Word(56).Byte(1)));
  EXPECT_EQ(ArenaPlayerAt(2).FRow, 55);
  EXPECT_EQ(f.PlayerTable[0].Row, 55);
  EXPECT_EQ(f.PlayerTable[0].Col, 56);
  EXPECT_EQ(f.DrivesNpcs, 1);
  EXPECT_EQ(n.TargetIndex, -1);
  EXPECT_NE(QM->FPicTwelveN[0], nullptr) << "the arena's pictures loaded";
}

// The arena's weather is timed once: the frames end it 3 s after it starts,
// and a weather the map turns on afterwards stays on in the frames that
// follow.
TEST_F(ArenaReceiverTest, AnArenaWeatherEndsAfterThreeSecondsOnce) {
  Players();
  Battle();
  ASSERT_TRUE(Send(vdtest::ArenaSkillUse(kOther, 4083, 1, 1, 2, 2)));
  EXPECT_EQ(w.scene.FWeatherOn, 1);
  EffectFrames(140);  // 2.8 s
  EXPECT_EQ(w.scene.FWeatherOn, 1);
  EffectFrames(20);  // 3.2 s
  EXPECT_EQ(w.scene.FWeatherOn, 0);
  ASSERT_TRUE(w.Send(184, std::string{char(164)}));
  ASSERT_EQ(w.scene.FWeatherOn, 1);
  EffectFrames(300);
  EXPECT_EQ(w.scene.FWeatherOn, 1) << "the arena's start was forgotten once it had ended its weather";
  FreeMapWeather();
}

TEST_F(ArenaReceiverTest, AnArenaWeatherEndsWithABattleThatEndsSooner) {
  Players();
  Battle();
  ASSERT_TRUE(Send(vdtest::ArenaSkillUse(kOther, 4083, 1, 1, 2, 2)));
  EffectFrames(50);  // 1 s
  ASSERT_EQ(w.scene.FWeatherOn, 1);
  // The own man teleported: the battle ends before its weather did.
  ASSERT_TRUE(w.Send(113, PayloadBuilder().Int(w.men.MyRole->FId).Word(17001).Word(50).Word(60).Byte(3)));
  EXPECT_EQ(w.scene.FWeatherOn, 0) << "the arena's weather ends with its battle";
  ASSERT_TRUE(w.Send(184, std::string{char(164)}));
  ASSERT_EQ(w.scene.FWeatherOn, 1);
  Players();
  Battle();
  EffectFrames(300);
  EXPECT_EQ(w.scene.FWeatherOn, 1) << "the ended arena's weather does not turn off a later battle's";
  FreeMapWeather();
}

TEST_F(ArenaReceiverTest, WeatherSkillsAndTheSetBRoster) {
  Players();
  Battle();
  struct Row {
    uint16_t skill;
    uint8_t kind;
  };
  for (const Row& r : {Row{4083, 8}, Row{4109, 7}, Row{4118, 9}}) {
    SCOPED_TRACE(r.skill);
    vr_NowTime = 1000u + r.skill;
    ASSERT_TRUE(Send(vdtest::ArenaSkillUse(kOther, r.skill, 1, 1, 2, 2)));
    ASSERT_NE(MapWeather, nullptr);
    EXPECT_EQ(MapWeather->Kind, r.kind);
    EXPECT_EQ(QM->FWeatherTime, vr_NowTime);
  }
  EXPECT_EQ(w.scene.FThunder, 1);
  FreeMapWeather();
  // 46 only on map set B with the HUD: the n-th entry fills slot n.
  PayloadBuilder roster;
  roster.Byte(46).DWord(7001).Byte(4).DWord(30).Fill(18, 0).DWord(kOwn).Byte(3).DWord(60).Fill(18, 0);
  ASSERT_TRUE(Send(roster));
  EXPECT_EQ(ArenaPlayerAt(1).FPlayerId, static_cast<int32_t>(kOther)) << "no HUD: nothing";
  Tsivo_Warkind_19_Form& hud = w.Hud(17011, 2);
  hud.FWatchedPlayer = hud.FOwnPlayer = 0;
  ASSERT_TRUE(Send(roster));
  EXPECT_EQ(ArenaPlayerAt(1).FPlayerId, 7001);
  EXPECT_EQ(ArenaPlayerAt(1).FGold, 30);
  EXPECT_EQ(ArenaPlayerAt(2).FGold, 60);
  EXPECT_EQ(hud.FOwnPlayer, 2);
}

// The status entries of sub-code 6 are what the battle's labels read: a
// player whose record holds item 4167 or 4222 (held byte 1) is hidden.
TEST_F(ArenaReceiverTest, StatusEntriesTellTheBattleWhichItemsAPlayerHolds) {
  Players();
  TQM_Fight& f = Battle();
  f.RebuildFighterList();
  int32_t other = -1;
  for (int32_t i = 0; i < f.MergedCount; ++i)
    if (f.MergedTable[static_cast<size_t>(i)].ManId == static_cast<int32_t>(kOther)) other = i;
  ASSERT_GE(other, 0);
  const auto entries = [](uint8_t held, uint16_t item) {
    PayloadBuilder p;
    p.Byte(6).DWord(kOther).Fill(6, 0).Byte(held).Word(item).Fill(3, 0).Fill(60, 0);
    return p;
  };
  EXPECT_FALSE(QM->ArenaSlotHasItem(other, 4222));
  ASSERT_TRUE(Send(entries(1, 4222)));
  EXPECT_TRUE(QM->ArenaSlotHasItem(other, 4222));
  EXPECT_FALSE(QM->ArenaSlotHasItem(other, 4167));
  ASSERT_TRUE(Send(entries(2, 4222)));
  EXPECT_FALSE(QM->ArenaSlotHasItem(other, 4222)) << "an entry not held";
}

TEST_F(ArenaReceiverTest, LifeOfPlayersAndTheGovernorsOffice) {
  Players();
  TQM_Fight& f = Battle();
  Human& other = f.PlayerTable[1];
  ASSERT_TRUE(Send(vdtest::ArenaLife({{kOther, 60}})));
  EXPECT_EQ(other.Life, 60);
  EXPECT_EQ(other.ReactionCounter, 1) << "the hurt reaction";
  EXPECT_EQ(other.ReactionCounter2, 0);
  EXPECT_EQ(other.TrailInput, 40);
  EXPECT_EQ(other.TrailTicks, 1) << "the hit history runs";
  EXPECT_EQ(ArenaPlayerAt(1).FLife, 60);
  // A fighter already at 0 keeps everything.
  other.Life = 0;
  ASSERT_TRUE(Send(vdtest::ArenaLife({{kOther, 50}})));
  EXPECT_EQ(other.Life, 0);
  EXPECT_EQ(other.TrailInput, 40) << "no change taken in";
  // The governor's office: one notice per 10 s, counted from the last one.
  Human& office = Npc(f, 4, 60328, 1000);
  vr_ControlForm->FArenaValue = 0;
  const uint32_t office_id = ArenaNpcId(4, 60328);
  struct Hit {
    uint32_t now;
    uint32_t life;
    bool notice;
  };
  for (const Hit& h : {Hit{20000, 900, true}, Hit{25000, 800, false}, Hit{30000, 700, false}, Hit{30001, 600, true}}) {
    vr_NowTime = h.now;
    w.noteForm.FNotices.clear();
    ASSERT_TRUE(Send(vdtest::ArenaLife({{office_id, h.life}})));
    EXPECT_EQ(w.LastNotice() == GBK("「总督府」遭受攻击！"), h.notice) << h.now;
  }
  QM->ArenaBuildingFighters[0] = 4;
  ASSERT_TRUE(Send(vdtest::ArenaLife({{office_id, 0}})));
  EXPECT_EQ(QM->ArenaBuildingFighters[0], -1);
  EXPECT_EQ(office.Dead, 1);
}

// The arena hero's life from the server leaves the map character's states
// where they are: confusion on the map does not reach the hero nor turn his
// camp at the next battle step.
TEST_F(ArenaReceiverTest, TheOwnHerosLifeTakesNoStatesOfTheMapCharacter) {
  vdtest::ReceiveStatusCounter(10, 5);
  ASSERT_EQ(w.role.StatusCounter(10), 5);
  Players();
  TQM_Fight& f = Battle();
  Human& own = f.PlayerTable[0];
  own.ManId = static_cast<int32_t>(kOwn);
  f.RunStep();
  const int32_t camp = own.Camp;
  ASSERT_EQ(own.StatusCounters[10], 0);
  ASSERT_TRUE(Send(vdtest::ArenaLife({{kOwn, 70}})));
  EXPECT_EQ(own.Life, 70);
  f.RunStep();
  EXPECT_EQ(own.StatusCounters[10], 0);
  EXPECT_EQ(own.Camp, camp);
  EXPECT_EQ(f.CompanionAuto, 0);
}

TEST_F(ArenaReceiverTest, MovesNeverTakeTheOwnHeroButKeepMarkersAndShopCells) {
  Players();
  TQM_Fight& f = Battle();
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  hud.FOrderMode = Tsivo_Warkind_19_Form::OrderAttack;
  f.PlayerTable[0].Row = 70;
  f.PlayerTable[0].Col = 44;
  Human& other = f.PlayerTable[1];
  other.Row = 10;
  other.Col = 10;
  other.MoveRange = 4;
  ASSERT_TRUE(Send(vdtest::ArenaMoves({{kOwn, 70, 44, 73, 44}, {kOther, 10, 10, 11, 10}})));
  EXPECT_EQ(f.PlayerTable[0].Row, 70) << "the own hero walks on its own commands";
  EXPECT_EQ(other.Row, 11);
  EXPECT_EQ(other.PendingAction, 1);
  EXPECT_EQ(f.CellRecord(11, 10).CampPresence[2], 99) << "under the body";
  EXPECT_EQ(f.CellRecord(10, 10).CampPresence[2], 1) << "beside it";
  // Both players on the minimap; the own one stepped onto the shop cell.
  EXPECT_EQ(hud.FTeamMarkers[0].FPlayerId, static_cast<int32_t>(kOwn));
  EXPECT_EQ(hud.FTeamMarkers[0].FRow, 73);
  EXPECT_EQ(hud.FTeamMarkers[1].FPlayerId, static_cast<int32_t>(kOther));
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);
  ASSERT_NE(vr_ArenaStore, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_ArenaStore);
  // Walking on a shop cell again only gives the open shop the focus.
  TSivo_ArenaStore* store = vr_ArenaStore;
  ASSERT_TRUE(Send(vdtest::ArenaMoves({{kOwn, 73, 44, 74, 45}})));
  EXPECT_EQ(vr_ArenaStore, store);
  EXPECT_FALSE(Send(vdtest::ArenaMoves({{kOther, 10, 10, 256, 10}}))) << "a row beyond a byte";
}

TEST_F(ArenaReceiverTest, SkillsAndAttacksKeepTheOwnActionFrame) {
  Players();
  TQM_Fight& f = Battle();
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  f.PlayerTable[0].CommandCode = 7;
  f.PlayerTable[1].CommandCode = 7;
  const int32_t ammo = QM->FArenaEffectA;
  ASSERT_TRUE(Send(vdtest::ArenaSkillUse(kOwn, 4090, 1, 2, 3, 4)));
  EXPECT_EQ(f.PlayerTable[0].CommandCode, 7);
  EXPECT_EQ(f.PlayerTable[0].ActionId, 409001);
  EXPECT_EQ(f.PlayerTable[0].PendingAction, 3);
  EXPECT_EQ(f.PlayerTable[0].EffectKind, 4);
  EXPECT_EQ(f.PlayerTable[0].AimCol, 4);
  EXPECT_EQ(QM->FArenaEffectA, ammo + 1);
  ASSERT_TRUE(Send(vdtest::ArenaAttack(kOther, 5, 6, 3)));
  EXPECT_EQ(f.PlayerTable[1].CommandCode, 0);
  EXPECT_EQ(f.PlayerTable[1].ActionId, 801201);
  EXPECT_EQ(f.PlayerTable[1].EffectKind, 8);
  EXPECT_EQ(f.PlayerTable[1].Facing, 3);
  // A skill that cancels the own selection sends the HUD back to moving.
  hud.FOrderMode = Tsivo_Warkind_19_Form::OrderSkill;
  ASSERT_TRUE(Send(vdtest::ArenaSkillUse(kOwn, 4089, 1, 2, 3, 4)));
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderMove);
  Human& n = Npc(f, 7, 60100, 50);
  ASSERT_TRUE(Send(vdtest::ArenaAttack(ArenaNpcId(7, 60100), 5, 6, 2)));
  EXPECT_EQ(n.PendingAction, 2);
  EXPECT_EQ(n.EffectKind, 5);
}

TEST_F(ArenaReceiverTest, NpcsArriveAndLeave) {
  Players();
  TQM_Fight& f = Battle();
  w.Hud(17001, 2);
  const uint32_t id = ArenaNpcId(5, 60328);
  ASSERT_TRUE(Send(vdtest::ArenaNpcAdded(id, 2, 40, 41, 3, 2, kOther, 900, 1000)));
  const Human& n = f.NpcTable[5];
  EXPECT_EQ(n.Present, 1);
  EXPECT_EQ(n.TypeId, 60328);
  EXPECT_EQ(n.Life, 900);
  EXPECT_EQ(n.MaxLife, 1000);
  EXPECT_EQ(n.OwnerIndex, 1);
  EXPECT_EQ(QM->ArenaBuildingFighters[0], 5);
  EXPECT_EQ(f.NpcCount, 6);
  EXPECT_EQ(n.Profile.Bytes[NpcProfile::kSightRange], 1) << "the profile of its type";
  EXPECT_EQ(n.Profile.Bytes[NpcProfile::kTakesTargets], 0);
  // 45 floats a miss over it; 30 takes it away and the building with it.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(45).DWord(id)));
  EXPECT_EQ(n.MissText, GBK("未命中"));
  EXPECT_EQ(n.BounceTicks, 1) << "the miss caption's age starts";
  ASSERT_TRUE(Send(PayloadBuilder().Byte(30).DWord(id)));
  EXPECT_EQ(n.Present, 0);
  EXPECT_EQ(n.Dead, 1);
  EXPECT_EQ(QM->ArenaBuildingFighters[0], -1);
  EXPECT_EQ(f.NpcCount, 0);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(30).DWord(ArenaNpcId(250, 1)))) << "index beyond the table";
  // The own hero removed, then back to watching.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(30).DWord(kOwn)));
  EXPECT_EQ(f.PlayerTable[0].Present, 0);
  EXPECT_EQ(f.OwnLeft, 1);
  f.PlayerTable[0].Present = 1;
  f.PlayerTable[0].ManId = kOwn;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(48)));
  EXPECT_EQ(f.OwnLeft, 0);
  EXPECT_EQ(f.PlayerTable[0].Untargetable, 1);
  EXPECT_EQ(f.ViewMode, 6);
}

// An NPC the server adds again on an entry that still holds a living one
// starts without the old one's states (paralysis here, battle message 225).
TEST_F(ArenaReceiverTest, NpcAddedAgainLosesTheOldStates) {
  TQM_Fight& f = w.ArenaBattle();
  const uint32_t id = ArenaNpcId(5, 60100);
  ASSERT_TRUE(Send(vdtest::ArenaNpcAdded(id, 2, 40, 41, 3, 2, 0, 900, 1000)));
  f.RunStep();
  ASSERT_TRUE(w.Send(225, PayloadBuilder().Int(static_cast<int32_t>(id)).Byte(3).Word(30005)));
  ASSERT_EQ(f.NpcTable[5].StatusCounters[3], 5) << "the state arrived";
  ASSERT_TRUE(Send(vdtest::ArenaNpcAdded(id, 2, 42, 43, 3, 2, 0, 900, 1000)));
  const Human& n = f.NpcTable[5];
  EXPECT_EQ(n.Row, 42);
  for (size_t k = 0; k < n.StatusCounters.size(); ++k) EXPECT_EQ(n.StatusCounters[k], 0) << "state " << k;
}

TEST_F(ArenaReceiverTest, TurnGrantAndNpcTargets) {
  Players();
  TQM_Fight& f = Battle();
  f.PlayerTable[0].TurnGranted = 0;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(40)));
  EXPECT_EQ(f.PlayerTable[0].TurnGranted, 1);
  EXPECT_EQ(f.PlayerTable[0].TurnValue, 1);
  Human& n = Npc(f, 2, 60100, 50);
  n.TargetIndex = 4;
  n.PendingAction = 3;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(29).Byte(1)));
  EXPECT_EQ(f.DrivesNpcs, 1);
  EXPECT_EQ(n.TargetIndex, -1);
  EXPECT_EQ(n.PendingAction, 0);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(43).DWord(ArenaNpcId(2, 60100)).Byte(3).Byte(74).Fill(10, 0)));
  EXPECT_EQ(n.ItemEffects[2], 1);
  EXPECT_EQ(n.ItemEffects[73], 1);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(43).DWord(ArenaNpcId(2, 60100)).Byte(75).Fill(11, 0)));
}

// -- Buildings, ground effects, items ---------------------------------------------

TEST_F(ArenaReceiverTest, GroundEffectsAndBuildingLife) {
  Players();
  TQM_Fight& f = Battle();
  ASSERT_TRUE(Send(vdtest::ArenaGroundEffects(31, {{12, 13, 4106, 2}})));
  EXPECT_EQ(QM->FMarkers[2].Kind, 60270);
  EXPECT_EQ(QM->FMarkers[2].Row, 12);
  EXPECT_EQ(QM->FMarkers[2].Radius, 2);
  ASSERT_TRUE(Send(vdtest::ArenaGroundEffects(39, {{1, 2, 4158, 1}, {3, 4, 9999, 1}})));
  EXPECT_EQ(QM->FMarkers[2].Kind, 0) << "39 replaces them all";
  EXPECT_EQ(QM->FMarkers[4].Kind, 60269);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(32).DWord(0).Word(4158)));
  EXPECT_EQ(QM->FMarkers[4].Kind, 0);
  // 38 clears the ground effects even when it lists no building.
  ASSERT_TRUE(Send(vdtest::ArenaGroundEffects(31, {{12, 13, 4086, 2}})));
  ASSERT_TRUE(Send(vdtest::ArenaBuildingLife({})));
  EXPECT_EQ(QM->FMarkers[0].Kind, 0);
  Npc(f, 9, 60328, 100);
  ASSERT_TRUE(Send(vdtest::ArenaBuildingLife({{ArenaNpcId(9, 60328), 70, 300}})));
  EXPECT_EQ(f.NpcTable[9].Life, 70);
  EXPECT_EQ(f.NpcTable[9].MaxLife, 300);
}

TEST_F(ArenaReceiverTest, GroundItemsAndPickUps) {
  Players();
  TQM_Fight& f = Battle();
  w.UseItems({{32001, GBK("药丸")}});
  ASSERT_TRUE(Send(PayloadBuilder().Byte(27).Word(32001).Word(5).Word(6).Byte(2)));
  EXPECT_EQ(f.CellRecord(5, 6).CellItem, 32001);
  EXPECT_EQ(f.GroundItemsChanged, 1);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(28).DWord(kOther).Word(32001).Word(5).Word(6)));
  EXPECT_EQ(f.CellRecord(5, 6).CellItem, 0);
  EXPECT_TRUE(w.LastNotice().empty()) << "another player's pick-up";
  ASSERT_TRUE(Send(PayloadBuilder().Byte(27).Word(32001).Word(5).Word(6).Byte(2)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(28).DWord(kOwn).Word(32001).Word(5).Word(6)));
  EXPECT_EQ(w.LastNotice(), GBK("捡到药丸"));
  EXPECT_FALSE(Send(PayloadBuilder().Byte(27).Word(1).Word(251).Word(0).Byte(1)));
}

TEST_F(ArenaReceiverTest, OwnItemSlotsFollowTheShopList) {
  Players();
  vdtest::ReceiveGameMasterFlag(1);
  ArenaPlayerAt(2).Item(1) = {32001, 200};
  ASSERT_TRUE(Send(vdtest::ArenaSlotCheck(kOwn, 1, 32002)));
  EXPECT_EQ(w.LastNotice(), GBK("物品号码不对"));
  w.Hud(17001, 2);
  w.data.WriteFile("dat\\dthing.tbl", vdtest::ArenaShopTableFile({{0, 32005, 1, 10}}));
  vr_ArenaStore = new TSivo_ArenaStore(0);
  w.ui.menus().RegisterForm(vr_ArenaStore);
  const TGridEntry* listed = vr_ArenaStore->FOwnItemsGrid->Entry(0, 0);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->ItemId, 32001);
  EXPECT_EQ(listed->Durability, 199) << "a stack of 200 is listed as 199";
  // Item 0 empties the slot and its listed entry whatever the count.
  ASSERT_TRUE(Send(vdtest::ArenaOwnItem(kOwn, 1, 0, 9)));
  EXPECT_EQ(ArenaPlayerAt(2).Item(1).FItemId, 0);
  EXPECT_EQ(ArenaPlayerAt(2).Item(1).FCount, 0);
  EXPECT_EQ(vr_ArenaStore->FOwnItemsGrid->Entry(0, 0)->ItemId, 0);
  ASSERT_TRUE(Send(vdtest::ArenaOwnItem(kOwn, 3, 32007, 200)));
  EXPECT_EQ(ArenaPlayerAt(2).Item(3).FCount, 200);
  EXPECT_EQ(vr_ArenaStore->FOwnItemsGrid->Entry(0, 0)->ItemId, 32007);
  EXPECT_EQ(vr_ArenaStore->FOwnItemsGrid->Entry(0, 0)->Durability, 199);
  EXPECT_FALSE(Send(vdtest::ArenaOwnItem(kOwn, 7, 1, 1)));
}

TEST_F(ArenaReceiverTest, TeamPositionsTakeMarkersUntilSevenAreHeld) {
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  PayloadBuilder p;
  p.Byte(44);
  for (uint32_t id = 1; id <= 8; ++id) p.DWord(id).Word(static_cast<uint16_t>(20 + id)).Word(50).Byte(2);
  ASSERT_TRUE(Send(p));
  EXPECT_EQ(hud.FTeamMarkers[6].FPlayerId, 7);
  EXPECT_EQ(hud.FTeamMarkers[0].FMapId, 17002);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(44).DWord(3).Word(99).Word(98).Byte(1)));
  EXPECT_EQ(hud.FTeamMarkers[2].FRow, 99);
  EXPECT_EQ(hud.FTeamMarkers[2].FMapId, 17001);
}

// A skill or an attack aimed at a cell beyond the grid (row 251, or row 41
// of a grid laid with rows 0..40) is refused with one log line: nothing
// acts, 600 frames of the battle step log nothing more, and the next act is
// taken.
TEST_F(ArenaReceiverTest, ActsAimedBeyondTheGridAreRefusedOnce) {
  struct Row {
    const char* what;
    int32_t laidRows;  // 0: the arena's full grid
    std::string beyond, onGrid;
  };
  const Row rows[] = {
      {"skill", 0, vdtest::ArenaSkillUse(kOther, 4081, 251, 10, 251, 10),
       vdtest::ArenaSkillUse(kOther, 4081, 12, 10, 12, 10)},
      {"attack", 0, vdtest::ArenaAttack(kOther, 251, 10, 2), vdtest::ArenaAttack(kOther, 12, 10, 2)},
      {"skill past a laid grid", 40, vdtest::ArenaSkillUse(kOther, 4081, 12, 10, 41, 41),
       vdtest::ArenaSkillUse(kOther, 4081, 12, 10, 12, 10)},
      {"attack past a laid grid", 40, vdtest::ArenaAttack(kOther, 41, 41, 2), vdtest::ArenaAttack(kOther, 12, 10, 2)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Players();
    TQM_Fight& f = Battle();
    if (r.laidRows != 0) {
      f.AreaExtentY = 16 * r.laidRows;
      f.LayoutCells();
      ASSERT_EQ(f.GridMax, r.laidRows);
    }
    Human& other = f.PlayerTable[1];
    vdtest::LogCapture log;
    EXPECT_FALSE(Send(r.beyond));
    vdtest::RunActionFrames(w.ui, 600);
    EXPECT_LE(log.ErrorLineCount(), 1u) << log.ErrorText();
    EXPECT_EQ(other.ActionArmed, 0) << "nothing acts";
    EXPECT_EQ(other.PendingAction, 0);
    ASSERT_TRUE(Send(r.onGrid));
    EXPECT_EQ(other.ActionArmed, 1);
    EXPECT_EQ(other.TargetRow, 12);
    EXPECT_EQ(other.TargetCol, 10);
  }
}

}  // namespace arena_receiver_test
