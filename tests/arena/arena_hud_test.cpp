// The arena HUD as the player sees it: nothing but the background while no
// one is watched, the gauges, the watched player's mark, the order row of
// each map set, the cooldown frames, the status icons, the building
// pictures and the minimap markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "support/arena_payloads.h"
#include "support/arena_world.h"
#include "ui/now_time.h"
#include "world/scene/elm_handle.h"

namespace arena_hud_test {

using vdtest::ArenaWorld;
using Op = vdtest::RecordingCanvas::Op;

class ArenaHudTest : public ::testing::Test {
 protected:
  ArenaHudTest() {
    w.UseHero(
        3, {{3, 1, 1, {4081, GBK("毒刃"), 2, 5, 3, 10, 1, 3, 1}}, {3, 2, 1, {4082, GBK("护体"), 1, 0, 0, 0, 1, 0, 0}}});
    own = &w.OwnPlayer(2, 3);
    own->FSkillLevels = {1, 1, 0, 0};
  }
  // The pictures drawn this frame by name.
  size_t Drawn(const std::string& name) { return w.ui.canvas().PicturesDrawn(w.ui.canvas().PictureId(name)).size(); }
  bool TextShown(const std::string& text) { return w.ui.canvas().FirstIndexOfText(text) >= 0; }

  ArenaWorld w;
  TArenaPlayer* own = nullptr;
};

TEST_F(ArenaHudTest, NobodyWatchedDrawsTheBackgroundOnly) {
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  hud.FWatchedPlayer = 0;
  own->FGold = 500;
  w.ui.Hover(100, 490);  // over the gold
  w.ui.Frame();
  EXPECT_EQ(Drawn("war19_01"), 1u);
  for (const char* name : {"war19_02", "war19_04", "Arena57", "Arena58", "Arena114"})
    EXPECT_EQ(Drawn(name), 0u) << name;
  EXPECT_FALSE(TextShown(GBK("金") + "500"));
  EXPECT_FALSE(TextShown(GBK("伤害:")));
}

TEST_F(ArenaHudTest, GaugesAndGoldTip) {
  w.Hud(17001, 2);
  struct Row {
    int32_t value, maximum, width;
  };
  const std::vector<Row> rows = {{5, 0, 0}, {300, 100, 185}, {50, 100, 92}, {-5, 100, 0}};
  for (const Row& row : rows) {
    own->FLife = row.value;
    own->FMaxLife = row.maximum;
    w.ui.Frame();
    const std::vector<Op> life = w.ui.canvas().PicturesDrawn(w.ui.canvas().PictureId("war19_04"));
    ASSERT_EQ(life.size(), 1u);
    EXPECT_EQ(life[0].src.Right - life[0].src.Left, row.width) << row.value << "/" << row.maximum;
    EXPECT_EQ(life[0].src.Right, 185);
    EXPECT_EQ(life[0].x, 18);
    EXPECT_EQ(life[0].y, 540);
  }
  own->FGold = 500;
  w.ui.Hover(100, 490);
  EXPECT_TRUE(TextShown(GBK("金") + "500"));
}

TEST_F(ArenaHudTest, WatchingAnotherPlayerHidesTheOwnPart) {
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  w.ui.Frame();
  EXPECT_FALSE(TextShown(GBK("(锁定观看)")));
  EXPECT_EQ(Drawn("Arena50"), 1u);
  ArenaPlayerAt(5).FPlayerId = 6000;
  ArenaPlayerAt(5).FHero = 3;
  hud.FWatchedPlayer = 5;
  w.ui.Frame();
  EXPECT_TRUE(TextShown(GBK("(锁定观看)")));
  EXPECT_EQ(Drawn("Arena50"), 0u);
  EXPECT_EQ(Drawn("Arena114"), 0u);
  EXPECT_EQ(Drawn("Arena116"), 0u);
}

TEST_F(ArenaHudTest, MapSetBHasNoAttackOrder) {
  w.Hud(17050, 2);
  w.ui.Hover(643 + 10, 490);  // order button 1
  EXPECT_EQ(Drawn("Arena50"), 0u);
  EXPECT_EQ(Drawn("Arena114"), 1u);
  EXPECT_FALSE(TextShown(GBK("攻击( )")));
  w.ui.Hover(681 + 10, 490);  // order button 2
  EXPECT_TRUE(TextShown(GBK("移动( )")));
}

TEST_F(ArenaHudTest, CooldownFrames) {
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  // Skill 1: 10 s cooldown, used 5 s ago; skill 2 passive without one.
  vr_NowTime = 100000;
  hud.FSkillSlots[0].FLastUse = 95000;
  hud.FSkillSlots[1].FLastUse = 99000;
  w.ui.canvas().Clear();
  hud.Draw();
  const std::vector<Op> frames = w.ui.canvas().PicturesDrawn(w.ui.canvas().PictureId("Arena49"));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].src.Left, 32 * 8);
  EXPECT_EQ(frames[0].src.Right, 32 * 8 + 36);
  EXPECT_EQ(frames[0].x, 607 + 38);
  EXPECT_EQ(Drawn("Arena116"), 1u) << "the passive skill without a cooldown is ready";
  // Past the cooldown the ready frame shows instead.
  vr_NowTime = 105001;
  w.ui.canvas().Clear();
  hud.Draw();
  EXPECT_EQ(Drawn("Arena49"), 0u);
  EXPECT_EQ(Drawn("Arena116"), 2u);
}

// The skill button's tip names the skill by its first level whatever level
// the slot holds; the cost and the level line are the slot's own.
TEST_F(ArenaHudTest, SkillTipNamesTheSkillByItsFirstLevel) {
  w.UseHero(3, {{3, 1, 1, {4081, GBK("毒刃"), 2, 5, 3, 10, 1, 3, 1}},
                {3, 1, 2, {4081, GBK("毒刃贰"), 2, 8, 3, 10, 2, 3, 1}},
                {3, 2, 1, {4082, GBK("护体"), 1, 0, 0, 0, 1, 0, 0}}});
  w.Hud(17001, 2);
  struct Row {
    const char* what;
    uint8_t level;
    const char* cost;
  };
  for (const Row& r : std::vector<Row>{{"level 1", 1, "5"}, {"level 2 learned", 2, "8"}}) {
    // What the server says of the own hero's first skill.
    ASSERT_TRUE(w.Send(252, vdtest::ArenaEntries(21, {{5000, std::string{1, static_cast<char>(r.level), 0}}})));
    w.ui.Hover(643 + 10, 540);  // skill button 1
    EXPECT_TRUE(TextShown(GBK("毒刃( )"))) << r.what;
    EXPECT_FALSE(TextShown(GBK("毒刃贰( )"))) << r.what;
    EXPECT_TRUE(TextShown(GBK("内力:") + r.cost + "  " + GBK("等级") + ":" + std::to_string(r.level))) << r.what;
  }
}

TEST_F(ArenaHudTest, StatusIconsBySet) {
  TQM_Fight& fight = w.ArenaBattle();
  Tsivo_Warkind_19_Form& hud = w.Hud(17129, 2);
  const std::array<uint8_t, 74>& flags = fight.PlayerTable[0].ItemEffects;
  ASSERT_TRUE(w.Send(252, vdtest::ArenaStatus(5000, {{2, 32211, 41}})));
  ASSERT_EQ(flags[40], 1);
  // Set C: icon 100; an item effect: flag 9; an entry that is no effect.
  ASSERT_TRUE(w.Send(252, vdtest::ArenaStatus(5000, {{}, {}, {1, 4246, 0}, {}, {2, 32210, 9}, {2, 32300, 10}})));
  EXPECT_EQ(hud.FStatusIcons[2], 100);
  EXPECT_EQ(hud.FStatusIconCount, 1);
  EXPECT_EQ(hud.FEffectIcons[4], 10);
  EXPECT_EQ(flags[8], 1);
  EXPECT_EQ(flags[9], 0);
  EXPECT_EQ(flags[40], 0) << "the flags are rebuilt";
  w.ui.Frame();
  const std::vector<Op> icons = w.ui.canvas().PicturesDrawn(w.ui.canvas().PictureId("Arena4_00"));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].x, 293 + 14 * 3);
  EXPECT_EQ(icons[0].y, 574);
  EXPECT_EQ(ArenaSkillPicture(TArenaMapSet::C, 4246), w.ui.canvas().PictureId("Arena3_00"));
  EXPECT_EQ(ArenaStatusPicture(TArenaMapSet::A, 49), -1);
}

// A status entry of an item's effect shows the item's icon in the status
// row and its name on hover; an entry that is no effect shows nothing.
TEST_F(ArenaHudTest, ItemEffectsShowInTheStatusRowWithTheItemName) {
  w.ArenaBattle();
  w.Hud(17129, 2);
  w.UseItems({{32210, GBK("疾风丹")}});
  // The item effects' icons, 14 pixels square.
  for (const char* icon : {"Dthing10", "Dthing100"}) w.ui.canvas().AddPicture(icon, 14, 14);
  ASSERT_TRUE(w.Send(252, vdtest::ArenaStatus(5000, {{1, 4246, 0}, {}, {}, {}, {2, 32210, 9}, {2, 32300, 10}})));
  w.ui.Frame();
  const std::vector<Op> icons = w.ui.canvas().PicturesDrawn(w.ui.canvas().PictureId("Dthing10"));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].x, 293 + 14 * 5);
  EXPECT_EQ(icons[0].y, 574);
  EXPECT_EQ(Drawn("Dthing100"), 0u) << "item 32300 is no effect";
  EXPECT_EQ(Drawn("Arena4_00"), 1u) << "the skill's state beside it";
  EXPECT_FALSE(TextShown(GBK("疾风丹")));
  w.ui.Hover(293 + 14 * 5 + 4, 580);
  const std::vector<Op> texts = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  const auto tip = std::find_if(texts.begin(), texts.end(), [](const Op& op) { return op.text == GBK("疾风丹"); });
  ASSERT_NE(tip, texts.end());
  EXPECT_EQ(tip->x, 293 + 14 * 5);
  EXPECT_EQ(tip->y, 552);
  // Entries without the effect take the icon away.
  ASSERT_TRUE(w.Send(252, vdtest::ArenaStatus(5000, {})));
  w.ui.Frame();
  EXPECT_EQ(Drawn("Dthing10"), 0u);
}

// The item effects of the watched own player are the own fighter's: the
// battle colours it by them, map set B also by its other entry of index 8.
TEST_F(ArenaHudTest, TheOwnPlayersItemEffectsColourTheOwnFighter) {
  TQM_Fight& fight = w.ArenaBattle();
  ASSERT_NE(QM, nullptr);
  const auto colour = [&]() {
    fight.RebuildFighterList();
    return QM->FighterColorCode(0, 0);
  };
  struct Row {
    const char* what;
    uint16_t map;
    std::vector<vdtest::ArenaStatusEntry> entries;
    int32_t colour;
  };
  const std::vector<Row> rows = {
      {"no effect", 17129, {}, 0},
      {"effect 8", 17129, {{2, 32210, 8}}, 2},
      {"effect 15 before 8", 17129, {{2, 32210, 8}, {2, 32211, 15}}, 7},
      {"effect 47", 17129, {{2, 32212, 47}}, 3},
      {"an item that is no effect", 17129, {{2, 32300, 8}}, 0},
      {"another entry of index 8 on set B", 17050, {{3, 4131, 8}}, 2},
      {"another entry of index 8 elsewhere", 17129, {{3, 4131, 8}}, 0},
  };
  for (const Row& r : rows) {
    w.Hud(r.map, 2);
    ASSERT_TRUE(w.Send(252, vdtest::ArenaStatus(5000, r.entries))) << r.what;
    EXPECT_EQ(colour(), r.colour) << r.what;
  }
}

TEST_F(ArenaHudTest, BuildingDamagePictures) {
  TQM_Fight& fight = w.ArenaBattle();
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  Human& office = fight.NpcTable[5];
  office.MaxLife = 90;
  office.TypeId = 60328;
  struct Row {
    int32_t life;
    const char* picture;
  };
  for (const Row& row : std::vector<Row>{{60, "1700101"}, {59, "1700102"}, {29, "1700103"}, {0, "1700103"}}) {
    hud.ShowBuildingDamage(5, row.life, 0);
    EXPECT_EQ(w.sceneData.Element(3, 0).Name.str(), row.picture) << row.life;
  }
  // A tower of list 1 at life 0: its ten elements are destroyed, no picture changes.
  Human& tower = fight.NpcTable[6];
  tower.MaxLife = 90;
  tower.TypeId = 60329;
  hud.ShowBuildingDamage(6, 45, 0);
  EXPECT_EQ(w.sceneData.Element(2, 2).Name.str(), "1700216");
  EXPECT_EQ(w.sceneData.Element(3, 9).Name.str(), "1700225");
  hud.ShowBuildingDamage(6, 0, 0);
  EXPECT_EQ(w.sceneData.Element(2, 2).Name.str(), "1700216");
  EXPECT_EQ(w.sceneData.Element(2, 2).Visibility, 5);
  EXPECT_EQ(w.sceneData.Element(3, 9).Visibility, 5);
}

TEST_F(ArenaHudTest, TeamMarkersOnTheMinimap) {
  Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
  hud.FTeamMarkers[2] = {7000, 87, 83, 17001, 0, 0};
  hud.UpdateTeamMarker(3);
  EXPECT_EQ(hud.FTeamMarkers[2].FMiniX, (83 - 43) * 60 / 40 + 719);
  EXPECT_EQ(hud.FTeamMarkers[2].FMiniY, (87 - 19) * 40 / 68 + 119);
  hud.FTeamMarkers[3] = {7001, 10, 10, 17500, 5, 6};
  hud.UpdateTeamMarker(4);
  EXPECT_EQ(hud.FTeamMarkers[3].FMiniY, 5);
  EXPECT_EQ(hud.FTeamMarkers[3].FMiniX, 6);
  w.ui.Frame();
  const std::vector<Op> marks = w.ui.canvas().PicturesDrawn(w.ui.canvas().PictureId("ArenaGroup"));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].src.Left, 24);
  EXPECT_EQ(marks[0].x, 779);
}

}  // namespace arena_hud_test
