// The fight and team commands (actions 2000..2016): one row per action and
// state with the refusal, the armed pick, the prompt or the request; the
// protection items, the help call's interval and the team rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/sea/boat_manager.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "platform/code_page.h"
#include "support/cmd_family_world.h"
#include "support/cmd_target_world.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "support/ship_writers.h"
#include "ui/now_time.h"
#include "world/people/horse.h"

using vdtest::CmdTargetWorld;
using vdtest::P;

namespace {

// One action with the state it starts from and the whole of what it may leave behind. The lists
// are compared in full, so an empty one asserts that nothing was shown or sent. A null shape keeps
// the world as it is built.
struct FightRow {
  const char* name;
  int32_t action;
  std::function<void(CmdTargetWorld&)> shape;
  std::vector<std::string> notices;
  int32_t cursorKind;  // the armed pick's kind, 0 none
  std::vector<std::string> want;
};

// Builds a new world for each row, so a team, map or cursor set by one row cannot reach the next.
// The shape has to run before the action, because it puts the state in place that the action
// tests. The checks are EXPECTs, so a failing row does not hide those after it.
void RunFightRows(const std::vector<FightRow>& rows) {
  for (const FightRow& row : rows) {
    SCOPED_TRACE(row.name);
    CmdTargetWorld w;
    if (row.shape) row.shape(w);
    w.panel->DoFightTeamAction(row.action);
    EXPECT_EQ(w.Notices(), row.notices);
    EXPECT_EQ(w.ui.cursor().Kind, row.cursorKind);
    // Derived from the kind, so a row cannot describe a cursor that changed its kind without a
    // pick waiting: kind 10 demands PickPending 1, kind 0 demands 0.
    EXPECT_EQ(w.ui.cursor().PickPending, row.cursorKind != 0 ? 1 : 0);
    EXPECT_EQ(w.Sent(), row.want);
  }
}

// Returns a shape that changes the map id alone. The id is captured by value because the lambda
// runs long after this call has returned.
auto OnMap(uint16_t map) {
  return [map](CmdTargetWorld& w) { w.scene.FMapId = map; };
}

// Builds an expected request byte by byte. Numbers and characters may be mixed, since a character
// converts to int: {38, 'B'} gives the two bytes 38 and 66.
std::string TeamBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

// A refusal leaves the cursor at kind 0, and the staff rows are refused without any notice. PK is
// refused by the role's id (200) and join by the own man's id (300), so the two rows set different
// objects. Map 2885 bars PK but not the challenge, so the two map lists must not be merged.
TEST(CmdTargetFight, PkAndChallengeChecksInOrder) {
  RunFightRows({
      {"PK arms the attack pick", 2000, nullptr, {}, 10, {}},
      {"PK by a staff role", 2000, [](auto& w) { w.role.FMyId = 200; }, {}, 0, {}},
      {"PK on the arena", 2000, OnMap(2700), {GBK("比武场内只能切磋")}, 0, {}},
      {"PK in the prison", 2000, OnMap(1802), {GBK("监狱内无法战斗")}, 0, {}},
      {"PK at the tournament", 2000, OnMap(1744), {GBK("武林大会中无法PK")}, 0, {}},
      {"PK on a closed map", 2000, OnMap(6461), {GBK("此场景不能使用此指令")}, 0, {}},
      {"PK in headquarters 2885", 2000, OnMap(2885), {GBK("总坛内无法战斗")}, 0, {}},
      {"PK at home", 2000, OnMap(23001), {GBK("玩家的家内无法战斗")}, 0, {}},
      {"PK where private fights are barred", 2000, OnMap(1706), {GBK("此处不能私自战斗")}, 0, {}},
      {"PK while engaged", 2000, [](auto& w) { w.ownMan.FAction = 2; }, {GBK("目前无法攻击别人")}, 0, {}},
      {"challenge arms its pick", 2003, nullptr, {}, 1, {}},
      {"challenge at the tournament", 2003, OnMap(64), {GBK("武林大会中无法叫战")}, 0, {}},
      {"challenge in headquarters 2885 (not counted for it)", 2003, OnMap(2885), {}, 1, {}},
      {"challenge on a closed map before the tournament test", 2003, OnMap(1206), {GBK("此场景不能使用此指令")}, 0, {}},
      {"evaluate", 2001, nullptr, {}, 6, {}},
      {"catch the public enemy", 2014, nullptr, {}, 10, {}},
      {"catch on a special map", 2014, OnMap(1710), {GBK("特殊场景不能使用此指令")}, 0, {}},
      {"catch in the prison", 2014, OnMap(1802), {GBK("监狱内无法战斗")}, 0, {}},
      {"join many-sided", 2005, nullptr, {}, 31, {}},
      {"join many-sided at the tournament", 2005, OnMap(1755), {GBK("武林大会中无法交战")}, 0, {}},
      {"join", 2006, nullptr, {}, 6, {}},
      {"join at the tournament", 2006, OnMap(1755), {GBK("武林大会中无法参战")}, 0, {}},
      {"join by a staff man", 2006, [](auto& w) { w.SetOwn(300); }, {}, 0, {}},
      {"intimidate without the skill", 2013, nullptr, {GBK("你不具备此项技能")}, 0, {}},
      {"intimidate",
       2013,
       [](auto& w) {
         // School 32 is what lets this row past the skill test; the row before it leaves the
         // school alone and is refused there.
         w.ownPlayer.FSchoolId = 32;
         w.role.FMaxEssence = 100;
         // 20 of 100 still passes, while 19 of 100 is refused in the next row, so the pair pins
         // the limit from both sides.
         w.role.FEssence = 20;
         w.role.FMaxSpirit = 100;
         w.role.FSpirit = 20;
       },
       {},
       6,
       {}},
      {"intimidate with too little 精",
       2013,
       [](auto& w) {
         w.ownPlayer.FSchoolId = 32;
         w.role.FMaxEssence = 100;
         w.role.FEssence = 19;
       },
       {GBK("精不足")},
       0,
       {}},
      {"intimidate in a team",
       2013,
       [](auto& w) {
         // The school is set here too, otherwise the skill refusal would come up in place of the
         // team one.
         w.ownPlayer.FSchoolId = 32;
         w.JoinTeam(6005);
       },
       {GBK("组队不能威吓")},
       0,
       {}},
  });
}

// Ids 400 and 401 are tried on the same headquarters map: 400 gets the watch pick of kind 12, 401
// the refusal. The exemption therefore ends at 400 inclusive.
TEST(CmdTargetFight, WatchByCharacterIdAroundFourHundred) {
  RunFightRows({
      {"watch by id 400 in headquarters",
       2007,
       [](auto& w) {
         w.role.FMyId = 400;
         w.scene.FMapId = 9601;
       },
       {},
       12,
       {}},
      {"watch by id 401 in headquarters",
       2007,
       [](auto& w) {
         w.role.FMyId = 401;
         w.scene.FMapId = 9601;
       },
       {GBK("总坛内无法战斗")},
       0,
       {}},
      {"watch by id 401 at home",
       2007,
       [](auto& w) {
         // Repeats the refusal for 401 on a home map, which has a notice of its own.
         w.role.FMyId = 401;
         w.scene.FMapId = 21005;
       },
       {GBK("玩家的家内无法战斗")},
       0,
       {}},
      {"watch by id 400 on a closed map",
       2007,
       [](auto& w) {
         // Id 400 is exempt in headquarters but not here: a closed map refuses the very id that
         // passed on map 9601.
         w.role.FMyId = 400;
         w.scene.FMapId = 2505;
       },
       {GBK("此场景不能使用此指令")},
       0,
       {}},
  });
}

// Leaving and dissolving share byte 39 for a leader. A member leaves with 41 and cannot dissolve,
// which is refused without a notice. The rows of a disbanded team expect the same as no team at
// all, so a kept team id alone must not count as membership.
TEST(CmdTargetFight, TeamRows) {
  // The argument is the number of members besides the leader. With 0 the own man leads but has
  // nobody to play with, which is why the same shape serves the refused dice row.
  auto leader = [](CmdTargetWorld& w) { w.LeadTeam(0); };
  auto member = [](CmdTargetWorld& w) { w.JoinTeam(77); };
  // The group of 77 was disbanded: the own man keeps its id, in no team.
  auto former = [](CmdTargetWorld& w) {
    w.JoinTeam(77);
    w.DisbandTeam(77);
  };
  RunFightRows({
      {"form a team", 2008, nullptr, {}, 0, {}},
      {"form a team in a team", 2008, member, {GBK("无法组队")}, 0, {}},
      {"form a team after the team was disbanded", 2008, former, {}, 0, {}},
      {"form a team at home with the own group",
       2008,
       [](auto& w) {
         w.scene.FMapId = 21000;
         w.SetOwnGroup(1);
       },
       {GBK("玩家的家无法组队")},
       0,
       {}},
      {"form a team on horseback",
       2008,
       [](auto& w) { w.ownMan.FHorse = std::make_unique<Tvr_Horse>(&w.ownMan); },
       {GBK("骑马不可组队")},
       0,
       {}},
      {"recruit as a member", 2009, member, {GBK("你不是队长")}, 0, {}},
      {"recruit as the leader", 2009, leader, {}, 6, {}},
      {"expel as the leader", 2010, leader, {}, 6, {}},
      {"expel outside a team", 2010, nullptr, {GBK("你不是队长")}, 0, {}},
      {"leave as the leader ends the party", 2011, leader, {}, 0, {TeamBytes({39})}},
      {"leave as a member", 2011, member, {}, 0, {TeamBytes({41})}},
      {"leave outside a team", 2011, nullptr, {}, 0, {}},
      {"leave after the team was disbanded", 2011, former, {}, 0, {}},
      {"dissolve as the leader", 2012, leader, {}, 0, {TeamBytes({39})}},
      {"dissolve as a member", 2012, member, {}, 0, {}},
      {"dissolve in scene kind 4",
       2012,
       [leader](auto& w) {
         // Leading a team would send byte 39, as the row for the leader shows, so the empty result
         // here comes from the scene kind alone.
         leader(w);
         w.scene.FSceneKind = 4;
       },
       {},
       0,
       {}},
      {"dice as the leader with members", 2016, [](auto& w) { w.LeadTeam(2); }, {}, 0, {TeamBytes({125, 2})}},
      {"dice without members", 2016, leader, {GBK("非队长或无队员")}, 0, {}},
      {"dice while a status bit is on",
       2016,
       [](auto& w) {
         // A leader with two members would otherwise be allowed to roll, so the refusal can only
         // come from the status received next.
         w.LeadTeam(2);
         w.ReceiveOwnActionState(4);
       },
       {GBK("目前无法进行康乐活动")},
       0,
       {}},
      {"dice while only a figure state is on",
       2016,
       [](auto& w) {
         w.LeadTeam(2);
         // Only the first argument blocks the dice. Here it is 0 and the figure state is set, and
         // the request goes out as usual.
         w.ReceiveOwnActionState(0, 0x3F);
       },
       {},
       0,
       {TeamBytes({125, 2})}},
  });
  // While a party dice game runs, 2011 and 2012 do nothing.
  CmdTargetWorld w;
  // As a leader both actions would send byte 39, so an empty result proves that the running game
  // holds them back.
  leader(w);
  TVQ_MultiDiceHandle dice;
  // The global points at a local object. It must be null again before the test ends, since dice is
  // destroyed before w and the pointer would outlive it.
  vr_MultiDiceHandle = &dice;
  w.panel->DoFightTeamAction(2011);
  w.panel->DoFightTeamAction(2012);
  vr_MultiDiceHandle = nullptr;
  EXPECT_TRUE(w.Sent().empty());
}

// Action 2008 sends nothing by itself; the request leaves on the prompt's confirmation. The name
// follows byte 38 without a length or an end mark, so "Band" makes five bytes.
TEST(CmdTargetFight, TeamNamePromptAnswersWithRequest38) {
  CmdTargetWorld w;
  w.panel->DoFightTeamAction(2008);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入队伍名称"));
  w.prompt.Confirm("Band");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{TeamBytes({38, 'B', 'a', 'n', 'd'})});
}

TEST(CmdTargetFight, ProtectionItemsRefuseBelowTheirLimitNamingTheItem) {
  Item3Record guard;
  guard.ItemId = 37714;
  // A name with a format sign is shown as it stands.
  guard.Name.assign(GBK("护身符") + "%s%d");
  Item3Record other;
  other.ItemId = 37715;
  other.Name.assign(GBK("金钟罩"));
  vdtest::ScopedItemRecords items({guard, other});
  {
    CmdTargetWorld w;
    w.role.AddBagItem(37714, 0, 1, 0);
    // One below the limit of 37714: 299999999 is refused and 300000000 in the next block passes.
    w.role.FCombatExp = 299999999;
    w.panel->DoFightTeamAction(2000);
    // The format signs must come out unchanged, which fails if the item's name is ever used as
    // part of a format string.
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你身上有") + GBK("护身符") + "%s%d" + GBK(" 无法攻击别人")});
    EXPECT_EQ(w.ui.cursor().Kind, 0);
  }
  {
    CmdTargetWorld w;
    w.role.AddBagItem(37714, 0, 1, 0);
    w.role.FCombatExp = 300000000;
    w.panel->DoFightTeamAction(2000);
    EXPECT_TRUE(w.Notices().empty());
    EXPECT_EQ(w.ui.cursor().Kind, 10) << "the next pair does not apply";
  }
  {
    CmdTargetWorld w;
    w.role.AddBagItem(37714, 0, 1, 0);
    // The same experience that satisfies 37714 is still too little for 37715, so the limits are
    // tested per item and the notice names the one that refuses.
    w.role.AddBagItem(37715, 0, 1, 0);
    w.role.FCombatExp = 300000000;
    w.panel->DoFightTeamAction(2000);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你身上有") + GBK("金钟罩") + GBK(" 无法攻击别人")});
  }
  {
    CmdTargetWorld w;
    TMarn_BoatManager boats;
    vdtest::GiveOwnShip(boats, 900, 7);
    // Points the global at a local manager, so it is cleared right after the action and no later
    // code meets a destroyed object.
    vr_BoatManager = &boats;
    w.panel->DoFightTeamAction(2000);
    vr_BoatManager = nullptr;
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("幽灵船不能肉搏")});
  }
}

TEST(CmdTargetFight, HelpCallsAreMoreThan2000MsApartAndMayCarryNobody) {
  CmdTargetWorld w;
  w.scene.FSceneKind = 2;
  // Puts the last call 5000 ms back so that the first one is surely outside the interval.
  w.panel->FHelpTick = vr_NowTime - 5000;
  w.panel->DoFightTeamAction(2002);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{TeamBytes({109, 0})}) << "count 0";
  EXPECT_EQ(w.panel->FHelpTick, vr_NowTime);

  w.AddMan(6000, 360, 240, "a");
  // This man stands 300 pixels below the own man's row and must be missing from the request: the
  // expected count is 1, with id 6000 alone.
  w.AddMan(6001, 330, 540, "below the box");
  // Exactly 2000 ms after the accepted call is still refused, without a notice. One more
  // millisecond is enough, which also shows that the refused call did not restart the interval.
  w.ui.Advance(2000);
  w.panel->DoFightTeamAction(2002);
  EXPECT_TRUE(w.Sent().empty()) << "2000 ms is not enough";
  EXPECT_TRUE(w.Notices().empty());
  w.ui.Advance(1);
  w.panel->DoFightTeamAction(2002);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(109).Byte(1).DWord(6000).Build()});

  CmdTargetWorld peace;
  peace.panel->DoFightTeamAction(2002);
  EXPECT_EQ(peace.Notices(), std::vector<std::string>{GBK("非战斗中，不得执行本指令")});
  CmdTargetWorld team;
  // The battle scene is set so that the refusal comes from the team and not from the peace test
  // above.
  team.scene.FSceneKind = 2;
  team.JoinTeam(4);
  team.panel->DoFightTeamAction(2002);
  EXPECT_EQ(team.Notices(), std::vector<std::string>{GBK("组队无法求救")});
}

TEST(CmdTargetFight, SparringMenuOffersTwoWays) {
  CmdTargetWorld w;
  w.panel->DoFightTeamAction(2004);
  EXPECT_EQ(w.choice.FTitle, GBK("请选择要切磋的方式"));
  EXPECT_EQ(w.choice.FLines, (std::vector<std::string>{GBK("1.近距离切磋"), GBK("2.远距离切磋")}));
  EXPECT_EQ(w.choice.FPicName, "add009");
  EXPECT_EQ(w.choice.Left, 300);
  EXPECT_EQ(w.choice.Top, 200);
  // Rows 30 pixels apart, the first 56 pixels down, as the porter menu.
  EXPECT_EQ(w.choice.RowRect(0).Top, 200 + 56);
  EXPECT_EQ(w.choice.RowRect(1).Top - w.choice.RowRect(0).Top, 30);
  // Asserted because calling an empty std::function throws and would end the test with an
  // exception.
  ASSERT_TRUE(w.choice.OnChoose);
  // Choosing 1 arms cursor kind 1, the same pick that a click on the first row arms in the next
  // test.
  w.choice.OnChoose(1);
  EXPECT_EQ(w.ui.cursor().Kind, 1);
  EXPECT_EQ(w.ui.cursor().PickPending, 1);

  CmdTargetWorld barred;
  barred.scene.FMapId = 64;
  barred.panel->DoFightTeamAction(2004);
  EXPECT_EQ(barred.Notices(), std::vector<std::string>{GBK("武林大会中无法切磋")});
}

// The ways stand 25 pixels in from the window's left edge: a click on the
// start of the first way, left of where a centred line would begin, takes it.
TEST(CmdTargetFight, SparringWaysStartTwentyFivePixelsInAndTakeAClickThere) {
  vdtest::CmdFamilyWorld w;
  w.Run(2004);
  ASSERT_TRUE(w.choice.FShown);
  w.ui.Frame();
  EXPECT_EQ(w.choice.RowRect(0).Left, 300 + 25);
  // The point is (328, 261), 3 pixels inside the row's left edge at 325 and 5 below its top at
  // 256.
  w.ui.Click(300 + 28, 200 + 56 + 5);
  EXPECT_FALSE(w.choice.FShown);
  EXPECT_EQ(w.ui.cursor().Kind, 1);
  EXPECT_EQ(w.ui.cursor().PickPending, 1);
}
