// The shared growth checks over a real own character, battle state and
// stage controller: the shuffled prize numbers, the weapon attribute texts,
// the clay figures, the item shortcut pages, the restricted items and the
// third transformation's arts.
#include "features/growth/growth_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/client/battle_receiver.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "features/economy/stall/stall_trade_form.h"
#include "features/growth/weapon_attribute_text.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "support/battle_roster_world.h"
#include "support/battle_state_builder.h"
#include "support/event_world.h"
#include "support/request_pattern.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/shortcut_pages.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace growth_checks_test {

// Mode 1 pads each number to two characters, so the text can be cut at fixed positions. The order
// is random, which is why the cells are sorted before comparing. A count of 0 or a mode of 2 gives
// an empty text.
TEST(GrowthChecksShuffle, NumbersInTwoCharacterCells) {
  vd::Rng().Seed(7);
  const std::string text = ShuffledNumberText(3, 1);
  ASSERT_EQ(text.size(), 6u);
  std::string cells[3] = {text.substr(0, 2), text.substr(2, 2), text.substr(4, 2)};
  std::sort(std::begin(cells), std::end(cells));
  EXPECT_EQ(cells[0], " 1");
  EXPECT_EQ(cells[1], " 2");
  EXPECT_EQ(cells[2], " 3");
  EXPECT_EQ(ShuffledNumberText(0, 1), "");
  EXPECT_EQ(ShuffledNumberText(3, 2), "");
  std::string plain = ShuffledNumberText(12, 0);
  EXPECT_EQ(plain.size(), 15u);  // 1..9 one character, 10..12 two
}

// The weapon number counts from 1: number 3 reads table entry 2, where the call uses byte 11 as
// kind and byte 12 as value. Kinds 0 and 5 have no attribute and give the "not set" text whatever
// the value is.
TEST(GrowthChecksWeaponText, KindsAndRange) {
  vdtest::EventWorld w;
  auto& rec = vr_StageCtrl->AncientWeaponTable[2];
  struct Case {
    uint8_t kind;
    uint8_t value;
    std::string want;
  } cases[] = {
      {0, 0, GBK("尚未设定武器属性")},           {5, 9, GBK("尚未设定武器属性")},
      {2, 4, GBK("属性:") + GBK("隐") + " +4"},  {12, 7, GBK("属性:") + GBK("回") + " +7"},
      {17, 1, GBK("属性:") + GBK("反") + " +1"},
  };
  for (const Case& c : cases) {
    rec[11] = c.kind;
    rec[12] = c.value;
    EXPECT_EQ(WeaponAttributeText(3, 2), c.want) << int(c.kind);
  }
  vr_StageCtrl->AttributeWeaponTable[0][8] = 15;
  vr_StageCtrl->AttributeWeaponTable[0][9] = 3;
  EXPECT_EQ(SmallWeaponAttributeText(1, 1), GBK("属性:") + GBK("攻") + " +3");
  EXPECT_THROW(WeaponAttributeText(41, 1), vd::RangeError);
  EXPECT_THROW(SmallWeaponAttributeText(5, 1), vd::RangeError);
}

// An empty text means the figure may be used. Figure 58605 needs 350 inner force and 20000 killing
// aura, and each check sits one below a limit to show where it lies.
TEST(GrowthChecksClayFigure, RefusalsInOrder) {
  vdtest::EventWorld w;
  std::string text;
  ClayFigureUseRefusal(58605, text);
  EXPECT_EQ(text, "");  // no battle
  TQM_Fight& f = w.StartBattle();
  f.PlayerTable[0].InnerForce = 349;
  // The aura is high enough here, so the refusal can only come from the inner force.
  vr_Role1->FKillingAura = 20000;
  ClayFigureUseRefusal(58605, text);
  EXPECT_EQ(text, GBK("内力不足"));
  // With this flag set the need falls to a tenth: 35 is enough and 34 is not.
  vr_StageCtrl->SkillCostFlagB = 1;
  f.PlayerTable[0].InnerForce = 35;
  ClayFigureUseRefusal(58605, text);
  EXPECT_EQ(text, "");
  f.PlayerTable[0].InnerForce = 34;
  ClayFigureUseRefusal(58605, text);
  EXPECT_EQ(text, GBK("内力不足"));
  f.PlayerTable[0].InnerForce = 400;
  vr_Role1->FKillingAura = 19999;
  ClayFigureUseRefusal(58605, text);
  EXPECT_EQ(text, GBK("煞气不足"));
  // Figures 58612..58620 ask for a sword (weapon kind 12) in the hand.
  vr_Role1->FKillingAura = 20000;
  ClayFigureUseRefusal(58612, text);
  EXPECT_EQ(text, GBK("手上武器不符")) << "bare hands";
  // The text still holds the last refusal, so this also shows that an allowed use clears it.
  ClayFigureUseRefusal(58605, text);
  EXPECT_EQ(text, "") << "a bare-hand figure";
  // The same figure passed a moment ago, so the kind of battle alone now refuses it.
  vdtest::SetUpBattleFromEntry(f, 10);
  ClayFigureUseRefusal(58605, text);
  EXPECT_EQ(text, GBK("门派比武,无法使用"));
}

// Pages count from 1 and slots from 0, giving 50 pages of 8, or 400 slots. When all are taken, a
// further item is dropped without replacing anything.
TEST(GrowthChecksShortcuts, AddFillsFirstEmptyAndFullPagesStay) {
  vdtest::EventWorld w;
  Tvr_GameSet settings;
  Tvr_GameSet* const before = vr_GameSet;
  // The settings are exchanged for a local object, so filling every page leaves the shared ones
  // alone; the pointer is put back at the end.
  vr_GameSet = &settings;
  AddItemShortcut(5, 2, 9);
  EXPECT_EQ(shortcut_pages::Read(1, 0).ItemId, 5);
  EXPECT_EQ(shortcut_pages::Read(1, 0).Durability, 9);
  RemoveItemShortcut(5);
  EXPECT_EQ(shortcut_pages::Read(1, 0).ItemId, 0);
  BeltSlot full;
  full.ItemId = 7;
  for (int32_t p = 1; p <= 50; ++p)
    for (int32_t s = 0; s < 8; ++s) shortcut_pages::Write(p, s, full);
  AddItemShortcut(5, 2, 9);
  for (int32_t p = 1; p <= 50; ++p)
    for (int32_t s = 0; s < 8; ++s) EXPECT_EQ(shortcut_pages::Read(p, s).ItemId, 7);
  vr_GameSet = before;
}

TEST(GrowthChecksItems, RestrictedUniformAndPracticeHall) {
  vdtest::EventWorld w;
  EXPECT_TRUE(IsRestrictedItem(11180));
  // The alternative server mode frees 11180 but not its neighbour 11179.
  vr_Commute->FAltServerMode = true;
  EXPECT_FALSE(IsRestrictedItem(11180));
  EXPECT_TRUE(IsRestrictedItem(11179));
  vr_Commute->FAltServerMode = false;
  EXPECT_FALSE(IsRestrictedItem(11185));
  EXPECT_TRUE(IsUniformEquipment(27174));
  EXPECT_FALSE(IsUniformEquipment(0));
  // With item id 0 the answer depends on what is worn, so the same call turns true once equipment
  // slot 3 holds 14092.
  vr_Role1->FEquip[3].ItemId = 14092;
  EXPECT_TRUE(IsUniformEquipment(0));
  EXPECT_TRUE(IsPracticeHallMap(10718));
  EXPECT_TRUE(IsPracticeHallArt(3704));
  EXPECT_FALSE(IsPracticeHallArt(1026));
}

// One art each is needed from A and B, plus one from C or D. No C art is learned here, so D has to
// carry that part: level 350 is enough and 349 is not. The A art must be above 137, so 138 is the
// first level that counts.
TEST(GrowthChecksThirdTurn, GroupsAAndBAndCOrD) {
  vdtest::EventWorld w;
  auto learn = [](size_t i, uint16_t id, uint16_t level) {
    vr_Role1->FSkills[i].SkillId = id;
    vr_Role1->FSkills[i].Level = level;
  };
  learn(0, 5503, 350);  // group D
  learn(1, 4247, 270);  // group B
  EXPECT_FALSE(MeetsThirdTurnArts());
  learn(2, 2202, 137);  // group A, not above 137
  EXPECT_FALSE(MeetsThirdTurnArts());
  learn(2, 2202, 138);
  EXPECT_TRUE(MeetsThirdTurnArts());
  // Writing to index 0 again replaces the D art and leaves A and B fulfilled, so only this one
  // level decides.
  learn(0, 5503, 349);
  EXPECT_FALSE(MeetsThirdTurnArts());
}

// The safe rows depend on the map: 9606 is safe at 149 but not at 148, and row 151 is safe on 9612
// but not on 9613. On 9614 even row 200 is outside.
TEST(GrowthChecksBattle, SafeZoneAndSpecialBattles) {
  vdtest::EventWorld w;
  EXPECT_FALSE(InBattleSafeZone());  // no battle
  TQM_Fight& f = w.StartBattle();
  const uint16_t oldMap = vr_SceneCtrl->FMapId;
  struct Zone {
    uint16_t map;
    uint8_t position;
    bool safe;
  } zones[] = {{9606, 149, true},  {9606, 148, false}, {9607, 153, true}, {9612, 151, true},
               {9613, 151, false}, {9611, 147, true},  {9614, 200, false}};
  for (const Zone& z : zones) {
    vr_SceneCtrl->FMapId = z.map;
    // The roster places the own fighter on his row.
    HandleBattleMessage(
        220, vdtest::RosterPayload({{.id = BattleOwnManId(), .camp = 1, .row = z.position, .col = 5, .life = 100}}));
    // If the roster had not placed the own fighter on this row, the zone check after it would
    // prove nothing.
    ASSERT_EQ(f.PlayerTable[0].Row, z.position);
    EXPECT_EQ(InBattleSafeZone(), z.safe) << z.map << " " << int(z.position);
  }
  vdtest::SetUpBattleFromEntry(f, 14);
  vr_SceneCtrl->FMapId = 4302;
  EXPECT_TRUE(IsSpecialBattle());
  vr_SceneCtrl->FMapId = 1000;
  // The scene map is now an ordinary one, so the battle's own map must be enough to make the
  // battle special.
  f.MapId = 645600;
  EXPECT_TRUE(IsSpecialBattle());
  // Entry 14 is still in force, so the entry by itself does not make a battle special.
  f.MapId = 127511;
  EXPECT_FALSE(IsSpecialBattle());
  vr_SceneCtrl->FMapId = oldMap;
}

// Several actions are left open at once, a practice item, a study, the furnace, a stall purchase
// and a list window, and a single call has to end them all. The requests are compared as one
// ordered list, so their sequence matters as well as their content.
TEST(GrowthChecksCancel, EveryPendingActionEndsInOrder) {
  vdtest::EventWorld w;
  Tvr_Man& own = *vr_Mans->MyRole;
  own.FAction = 5;
  const auto seatedY = own.FY;
  // A practice item in use.
  vr_Role1->FEssence = 100;
  vr_Role1->FWorkSkillsA[3].Level = 50;
  vr_HighLevelSkill->FPracticeTick = vr_NowTime;
  vr_HighLevelSkill->UsePracticeItem(58904);
  // Without the item truly in use, the zeroes checked after the cancel would hold from the start.
  ASSERT_EQ(vr_HighLevelSkill->FPracticeMode, 2);
  vr_Cursor->StudyState = 1;
  vr_Cursor->PickPending = 1;
  Ttolv_GoldStoveForm::Open();
  TStallTradeForm* trade = &EnsureStallBuyerWindow(kFirstStall);
  Tqe_PureListForm jail;
  jail.SetVisible(true);
  vr_PureListForm = &jail;
  // Requests made while setting up are thrown away, so only those of the cancel are compared.
  w.Sent();

  CancelPendingActions();
  using P = vdtest::RequestPattern;
  // The study ends, then the own action (request 163/11), then the stall.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{P().Byte(0x98).Byte(0x06).Build(), P().Byte(0xA3).Byte(11).Build(),
                                                P().Byte(0xA0).Byte(0x19).Build()}));
  // No message sets the seated mark, so a man in action 5 is not stood up here.
  EXPECT_EQ(own.FAction, 5);
  EXPECT_EQ(own.FY, seatedY);
  EXPECT_EQ(vr_HighLevelSkill->FPracticeTick, 0u);
  EXPECT_EQ(vr_HighLevelSkill->FPracticeMode, 0);
  EXPECT_EQ(vr_Cursor->StudyState, 0);
  EXPECT_EQ(vr_GoldStoveForm, nullptr) << "the furnace closed";
  EXPECT_EQ(vr_StallTradeForm, nullptr) << "the buyer's window of the first stall closed";
  // Windows are not hidden or freed at once but queued on the menu handler, so the test looks for
  // them in its queues.
  const auto& hide = MenuHandler->FHideQueue;
  EXPECT_NE(std::find(hide.begin(), hide.end(), &jail), hide.end());
  auto& freed = MenuHandler->FFreeQueue;
  const auto queued = std::find(freed.begin(), freed.end(), trade);
  ASSERT_NE(queued, freed.end());
  // The trade window is still alive, because the queue has not run. It is taken out before being
  // deleted by hand, or the handler would free it a second time.
  freed.erase(queued);
  delete trade;
  vr_PureListForm = nullptr;
  // The list window is a local object, so its pointer must leave the queue before the test ends.
  // What else was queued is then worked off.
  MenuHandler->FHideQueue.clear();
  MenuHandler->ProcessQueues();
}

}  // namespace growth_checks_test
