// The map-click picks of the command panel: one row per pick and target
// with the request bytes it sends (or its refusal), the battle request of
// every kind of fight, and the edge cases of the objects placed on the map,
// the emote and the fireworks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/k_time.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "features/professions/item_npc.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/battle_start_writers.h"
#include "support/cmd_target_world.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "ui/spar_invitation.h"
#include "world/people/car.h"
#include "world/people/man.h"

using vdtest::CmdTargetWorld;
using vdtest::P;

namespace {

using PickMethod = void (Tvr_CommandForm::*)(int32_t, uint32_t);

// Arms Method as the cursor's pick (kind Kind) and clicks on Hover.
void Pick(CmdTargetWorld& w, PickMethod Method, const void* Hover, int32_t Kind = 6) {
  // Sets the kind first and then arms the callback, because methods such as PickByCursorKind
  // choose their request by the cursor's kind. The lambda holds w by reference, which is fine as
  // the click below runs it while w is alive. Pass Kind whenever the method depends on it; the
  // default is 6.
  w.ui.cursor().SetKind(Kind);
  w.ui.cursor().StartTargetPick([&w, Method](int32_t B, uint32_t S) { (w.panel->*Method)(B, S); });
  w.Click(Hover);
}

// Expected request of one code byte and a four-byte id, five bytes in all.
std::string PickId4(uint8_t Code, int32_t Id) {
  return P().Byte(Code).DWord(static_cast<uint32_t>(Id)).Build();
}

// The same with a sub code between the code and the id, six bytes in all.
std::string PickSubId4(uint8_t Code, uint8_t Sub, int32_t Id) {
  return P().Byte(Code).Byte(Sub).DWord(static_cast<uint32_t>(Id)).Build();
}

// The battle request with the table's A..E, as the start record holds them
// after the call (origin kind, origin code and random value by the scene).
std::string Battle(CmdTargetWorld& w, int32_t Target, int A, int B, int C, int D, int E, int Second) {
  // The wire order differs from the parameter order: A, E, D, the origin kind, then C and B.
  // Watching, with A..E = 1, 6, 2, 1, 0, is sent as 1, 0, 1, kind, 2, 6. The origin kind, map,
  // random value and serial are read from the world's present state, so call this after the
  // request was sent and before another battle is started. Those fields prove that the request
  // agrees with the record, not that their values are right.
  return P()
      .Byte(48)
      .DWord(static_cast<uint32_t>(Target))
      .Byte(A)
      .Byte(E)
      .Byte(D)
      .Byte(w.qm.FReqKind)
      .Byte(C)
      .Byte(B)
      .DWord(static_cast<uint32_t>(w.qm.FBattleMap))
      .DWord(static_cast<uint32_t>(w.qm.FReqSeed))
      .Word(0)
      .Word(Second)
      .Serial()
      .Check()
      .Build(w.sender.GetSerial());
}

// The requests without the own man's stand request, which stopping him sends.
std::vector<std::string> WithoutStand(const std::vector<std::string>& Sent) {
  // Drops each request whose first byte is 7, wherever it stands. The test for an empty string
  // comes first so that r[0] is not read from one.
  std::vector<std::string> out;
  for (const std::string& r : Sent)
    if (r.empty() || r[0] != 7) out.push_back(r);
  return out;
}

// The run does the whole job of its row, including the pick and any checks of the panel's fields.
// It is called without a null test, so each row must supply one.
struct SimplePickRow {
  const char* name;
  std::function<void(CmdTargetWorld&)> run;
  std::vector<std::string> want;
  std::vector<std::string> notices;
};

}  // namespace

// Each row gets its own world, and requests and notices are compared whole. A refusal without a
// notice therefore shows as two empty lists, as when a man is intimidated, which only works on a
// creature.
TEST(CmdTargetPicks, SimplePicksSendTheirRequests) {
  const std::vector<SimplePickRow> rows = {
      {"evaluate a man",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, GBK("甲"));
         Pick(w, &Tvr_CommandForm::EvaluateTarget, &m);
         EXPECT_EQ(w.panel->FPlayerName, GBK("甲"));
       },
       {PickId4(0x66, 6000)},
       {}},
      {"evaluate the own man", [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::EvaluateTarget, &w.ownMan); }, {}, {}},
      {"evaluate an NPC",
       [](CmdTargetWorld& w) {
         // The arguments are the NPC's code, its map code and its school. Evaluation sends the
         // object's id, which is the code plus 100000000: 30001 becomes 100030001. Intimidating,
         // begging and asking for alms send the bare code.
         Tvr_NPC& n = w.AddMapNpc(30001, 7, 0, GBK("掌柜"));
         Pick(w, &Tvr_CommandForm::EvaluateTarget, &n);
         EXPECT_EQ(w.panel->FPlayerName, GBK("掌柜"));
       },
       {PickId4(0x66, 100030001)},
       {}},
      {"intimidate a creature",
       [](CmdTargetWorld& w) {
         Pick(w, &Tvr_CommandForm::IntimidateTarget, &w.AddMapNpc(30001, 7, 0));
         // The code and map code are kept in the panel because the server's answer comes later; a
         // failed intimidation starts its battle with them.
         EXPECT_EQ(w.panel->FNpcCode, 30001);
         EXPECT_EQ(w.panel->FMapCode, 7);
       },
       {PickId4(0x68, 30001)},
       {}},
      {"intimidate code 40001: remembered, not sent",
       [](CmdTargetWorld& w) {
         // The code is stored before the range is tested, so the fields change although nothing is
         // sent. Begging has its limit in the same place: 40000 is sent, 40001 is not.
         Pick(w, &Tvr_CommandForm::IntimidateTarget, &w.AddMapNpc(40001, 8, 0));
         EXPECT_EQ(w.panel->FNpcCode, 40001);
       },
       {},
       {}},
      {"intimidate a man",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::IntimidateTarget, &w.AddMan(6000, 360, 240, "a")); },
       {},
       {}},
      {"beg",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::BegTarget, &w.AddMapNpc(40000, 7, 0)); },
       {PickId4(0x8F, 40000)},
       {}},
      {"beg from 40001",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::BegTarget, &w.AddMapNpc(40001, 7, 0)); },
       {},
       {}},
      {"alms from school 12",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::AlmsTarget, &w.AddMapNpc(300, 7, 12)); },
       {},
       {GBK("你找错对象了")}},
      {"alms from school 38",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::AlmsTarget, &w.AddMapNpc(300, 7, 38)); },
       {PickId4(0x9A, 300)},
       {}},
      {"recruit",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::RecruitTarget, &w.AddMan(6000, 360, 240, "a")); },
       {PickId4(0x2C, 6000)},
       {}},
      {"recruit a staff id",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::RecruitTarget, &w.AddMan(400, 360, 240, "a")); },
       {},
       {GBK("所选对象无法加入队伍")}},
      {"recruit a man in a team",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         // Makes 6000 a member of the team led by 6009. Disbanding is done by the leader's id, as
         // the next row does.
         w.FormTeam(6009, 6000);
         Pick(w, &Tvr_CommandForm::RecruitTarget, &m);
       },
       {},
       {GBK("所选对象无法加入队伍")}},
      {"recruit a man whose team was disbanded",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         w.FormTeam(6009, 6000);
         // After this the man may be recruited again, so the test must ask for a living team and
         // not for a remembered team id.
         w.DisbandTeam(6009);
         Pick(w, &Tvr_CommandForm::RecruitTarget, &m);
       },
       {PickId4(0x2C, 6000)},
       {}},
      {"recruit a man behind a wall",
       [](CmdTargetWorld& w) {
         // Cells are 16 pixels wide, so column 25 covers x 400 to 415, between the own man at 320
         // and the target at 480. All 80 rows are blocked to leave no way round.
         for (int32_t y = 0; y < 80; ++y) w.Block(25, y);
         Pick(w, &Tvr_CommandForm::RecruitTarget, &w.AddMan(6000, 480, 240, "a"));
       },
       {},
       {GBK("所选对象无法加入队伍")}},
      {"expel a member",
       [](CmdTargetWorld& w) {
         // The first member LeadTeam makes has the id 6101, which is looked up in the man table to
         // get the object to click on.
         w.LeadTeam(1);
         Pick(w, &Tvr_CommandForm::ExpelTarget, w.men.ManAt(w.men.IndexOfId(6101)));
       },
       {PickId4(0x28, 6101)},
       {}},
      {"expel an outsider",
       [](CmdTargetWorld& w) {
         w.LeadTeam(0);
         Pick(w, &Tvr_CommandForm::ExpelTarget, &w.AddMan(6000, 360, 240, "a"));
       },
       {},
       {GBK("所选对象无法加入队伍")}},
      {"expel a member of the own disbanded team from the new one",
       [](CmdTargetWorld& w) {
         w.LeadTeam(1);
         // The own man leads both teams, so the leader's id is the same for the old and the new
         // one. The former member must be refused all the same, since the new team was formed
         // without him.
         w.DisbandTeam(w.Own().FId);
         w.LeadTeam(0);
         Pick(w, &Tvr_CommandForm::ExpelTarget, w.men.ManAt(w.men.IndexOfId(6101)));
       },
       {},
       {GBK("所选对象无法加入队伍")}},
      {"safe trade",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::SafeTradeTarget, &w.AddMan(6000, 360, 240, "a")); },
       {P().Byte(0x1C).Byte(1).Byte(1).DWord(6000).Build()},
       {}},
      {"fuse",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::FuseTarget, &w.AddMan(6000, 360, 240, "a")); },
       {PickSubId4(0x90, 1, 6000)},
       {}},
      {"fuse with a man in a team",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         // Being in a team refuses the fusion without a notice; the next row disbands that team
         // and the request goes out.
         w.FormTeam(6003, 6000);
         Pick(w, &Tvr_CommandForm::FuseTarget, &m);
       },
       {},
       {}},
      {"fuse with a man whose team was disbanded",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         w.FormTeam(6003, 6000);
         w.DisbandTeam(6003);
         Pick(w, &Tvr_CommandForm::FuseTarget, &m);
       },
       {PickSubId4(0x90, 1, 6000)},
       {}},
      {"remove a talisman",
       [](CmdTargetWorld& w) {
         Pick(w, &Tvr_CommandForm::RemoveTalismanTarget, &w.AddMan(6000, 360, 240, GBK("乙")));
         EXPECT_EQ(w.panel->FPlayerName, GBK("乙"));
       },
       {PickSubId4(0x94, 12, 6000)},
       {}},
      {"remove a deep talisman",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::RemoveDeepTalismanTarget, &w.AddMan(6000, 360, 240, "a")); },
       {PickSubId4(0x94, 23, 6000)},
       {}},
      {"marriage partner",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::PickMarriagePartner, &w.AddMan(6000, 360, 240, "a")); },
       {PickSubId4(0x8A, 6, 6000)},
       {GBK("讯息已送出等待回应")}},
      {"marriage partner of a merchant figure",
       [](CmdTargetWorld& w) {
         // The figure is changed after the man is added and before the click, as the pick reads it
         // at that moment.
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         m.FPlayer->FFigureCode = 140;
         Pick(w, &Tvr_CommandForm::PickMarriagePartner, &m);
       },
       {},
       {GBK("选择的对象无法联姻")}},
      {"player for the scene",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::PickPlayerForScene, &w.AddMan(6000, 360, 240, "a")); },
       {PickSubId4(0x8A, 14, 6000)},
       {}},
      {"player for the scene: the own man",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::PickPlayerForScene, &w.ownMan); },
       {},
       {}},
      {"stop the own action",
       [](CmdTargetWorld& w) {
         // Called directly and not through a pick. It sends A3/11, the request that a refused love
         // message sends as well.
         w.ownMan.FAction = 1;
         w.panel->StopOwnAction();
         EXPECT_EQ(w.ui.cursor().Kind, 0);
       },
       {P().Byte(0xA3).Byte(11).Build()},
       {}},
      {"offer item 23045",
       [](CmdTargetWorld& w) {
         // The item has to be put into the cursor before the pick is armed: Pick sets the kind and
         // the callback but no parameters, and the item's number 23045 is part of the request.
         w.ui.cursor().SetActionParams(23045, 0, 200);
         Pick(w, &Tvr_CommandForm::OfferItemTarget, &w.AddMan(6000, 360, 240, "a"), 101);
       },
       {P().Byte(0x9B).Byte(0x33).DWord(6000).Word(23045).Build()},
       {GBK("询问讯息已送出，请耐心等候")}},
      {"offer item 23045 while wearing a pair ring",
       [](CmdTargetWorld& w) {
         // Message 169/94 puts item 23046 on the own man the way the server does. The offer is
         // then dropped without a word, yet the cursor must still be reset.
         w.stage.DispatchMessage(169, P().Byte(94).Word(23046).Word(0).Byte(200).Build());
         w.ui.cursor().SetActionParams(23045, 0, 200);
         Pick(w, &Tvr_CommandForm::OfferItemTarget, &w.AddMan(6000, 360, 240, "a"), 101);
         EXPECT_EQ(w.ui.cursor().Kind, 0);
       },
       {},
       {}},
      {"offer an item to a man 110 pixels away",
       [](CmdTargetWorld& w) {
         // The own man stands at x 320, so 430 is exactly 110 pixels away and already too far. The
         // rows that succeed use 360, which is 40 away.
         w.ui.cursor().SetActionParams(23045, 0, 200);
         Pick(w, &Tvr_CommandForm::OfferItemTarget, &w.AddMan(6000, 430, 240, "a"), 101);
       },
       {},
       {GBK("距离太远")}},
  };
  for (const SimplePickRow& row : rows) {
    SCOPED_TRACE(row.name);
    CmdTargetWorld w;
    row.run(w);
    EXPECT_EQ(w.Sent(), row.want);
    EXPECT_EQ(w.Notices(), row.notices);
  }
}

// Covers the ways into a battle: a pick, an answered question, a server's consent and a failed
// intimidation. Whatever the way, the battle request must be the last one sent and the cursor must
// end at kind 0.
TEST(CmdTargetPicks, EveryFightSendsItsBattleRequest) {
  struct Row {
    const char* name;
    std::function<void(CmdTargetWorld&)> run;
    int32_t target;
    // The values passed to Battle, in its parameter order. The last one is the map code of an NPC
    // and 0 for a man.
    int a, b, c, d, e, second;
  };
  // B tells the kind of fight apart. D is 1 against a man and 0 against an NPC, except after a
  // failed intimidation, which sends D 1, B 0 and the bare code as its target.
  const std::vector<Row> rows = {
      {"attack a player (answered OK)",
       [](CmdTargetWorld& w) { w.panel->ConfirmAttackPlayer(true, w.AddMan(6000, 360, 240, "a").FId); }, 6000, 1, 1, 0,
       1, 1, 0},
      {"attack an NPC",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::AttackTarget, &w.AddMapNpc(30001, 9, 20), 2); }, 100030001, 1,
       1, 0, 0, 1, 9},
      {"challenge",
       [](CmdTargetWorld& w) { Pick(w, &Tvr_CommandForm::ChallengeTarget, &w.AddMan(6000, 360, 240, "a"), 1); }, 6000,
       1, 2, 0, 1, 1, 0},
      {"join",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         // The target is put in mode 2 for joining and watching. The same method then serves three
         // rows and takes B from the cursor's kind: 6 gives 5, 31 gives 8 and 12 gives 6.
         m.FMode = 2;
         Pick(w, &Tvr_CommandForm::PickByCursorKind, &m, 6);
       },
       6000, 1, 5, 0, 1, 1, 0},
      {"many-sided join",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         m.FMode = 2;
         Pick(w, &Tvr_CommandForm::PickByCursorKind, &m, 31);
       },
       6000, 1, 8, 0, 1, 1, 0},
      {"watch",
       [](CmdTargetWorld& w) {
         Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
         m.FMode = 2;
         Pick(w, &Tvr_CommandForm::PickByCursorKind, &m, 12);
       },
       6000, 1, 6, 2, 1, 0, 0},
      {"catch the public enemy (server agreed)",
       [](CmdTargetWorld& w) {
         w.SetOwnSchool(5);
         Pick(w, &Tvr_CommandForm::CatchPublicEnemy, &w.AddMan(6000, 360, 240, "a"), 10);
         // Catching takes two steps: the pick sends only the question 8B/3, and the battle follows
         // once the server agrees. Reading Sent here also empties it, so the check after the
         // loop's run sees the second step alone.
         EXPECT_EQ(w.Sent(), std::vector<std::string>{PickSubId4(0x8B, 3, 6000)});
         w.panel->CatchPublicEnemyBattle();
       },
       6000, 1, 7, 0, 1, 1, 0},
      {"break out of the jail",
       [](CmdTargetWorld& w) {
         Tvr_NPC& n = w.AddMapNpc(30002, 11, 0);
         // This battle takes its target from the object under the mouse, so there is no pick to
         // arm.
         w.ui.menus().FHoverObject = &n;
         w.panel->BreakOutBattle();
       },
       100030002, 1, 1, 0, 0, 1, 11},
      {"attack a school NPC (answered OK)",
       [](CmdTargetWorld& w) {
         w.AddMapNpc(30003, 12, 7);
         // The confirmation carries the map code 12, not the code 30003; the NPC is found on the
         // map by it.
         w.panel->ConfirmAttackSchoolNpc(true, 12);
       },
       100030003, 1, 1, 0, 0, 1, 12},
      {"a failed intimidation of code 10000",
       [](CmdTargetWorld& w) {
         Pick(w, &Tvr_CommandForm::IntimidateTarget, &w.AddMapNpc(10000, 13, 0));
         // Throws away the intimidation request itself, which would otherwise break the rule that
         // just stand requests precede the battle.
         w.Sent();
         w.stage.DispatchMessage(127, std::string(1, '\2'));
       },
       10000, 1, 0, 0, 1, 1, 13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CmdTargetWorld w;
    // Starts from a kind other than 0, so that the final check proves a reset even in rows that
    // arm no pick.
    w.ui.cursor().SetKind(5);
    row.run(w);
    // The own man stops first (his stand request), then the battle request.
    const std::vector<std::string> sent = w.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), Battle(w, row.target, row.a, row.b, row.c, row.d, row.e, row.second));
    // Looks at all requests but the last. The assertion above makes sure there is a last one.
    for (size_t i = 0; i + 1 < sent.size(); ++i) EXPECT_EQ(sent[i][0], 7) << "only the stand request before it";
    EXPECT_EQ(w.ui.cursor().Kind, 0) << "the cursor is reset";
  }
}

// The other side of the limit: code 10000 starts a battle after a failure, while 9999 shows the
// notice and resets the cursor without sending anything.
TEST(CmdTargetPicks, AFailedIntimidationOfCode9999OnlySaysSo) {
  CmdTargetWorld w;
  Pick(w, &Tvr_CommandForm::IntimidateTarget, &w.AddMapNpc(9999, 13, 0));
  w.Sent();
  w.stage.DispatchMessage(127, std::string(1, '\2'));
  EXPECT_EQ(w.Notices().back(), GBK("威吓失败"));
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.ui.cursor().Kind, 0);
}

TEST(CmdTargetPicks, AttackOnAPlayerAsksFirstExceptOnMap1801) {
  CmdTargetWorld w;
  Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
  Pick(w, &Tvr_CommandForm::AttackTarget, &m, 2);
  // The own man may already have been stopped by now, so the stand request is left out of the
  // comparison.
  EXPECT_TRUE(WithoutStand(w.Sent()).empty()) << "the question comes first";
  // The question carries the target's id in its tag, and the battle sent after OK goes to that id.
  EXPECT_EQ(w.confirm.IntTag, 6000);
  w.confirm.OkClick();
  std::vector<std::string> sent = w.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Battle(w, 6000, 1, 1, 0, 1, 1, 0));

  w.scene.FMapId = 1801;
  const int32_t asked = w.confirm.IntTag;
  // A mark that is no man's id. A new question would overwrite it with 6000, so finding it
  // unchanged shows that none was asked.
  w.confirm.IntTag = -5;
  Pick(w, &Tvr_CommandForm::AttackTarget, &m, 2);
  EXPECT_EQ(w.confirm.IntTag, -5) << "no question on map 1801";
  sent = w.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Battle(w, 6000, 1, 1, 0, 1, 1, 0)) << "the battle at once";
  EXPECT_EQ(asked, 6000);
}

TEST(CmdTargetPicks, AttackRefusals) {
  struct Row {
    const char* name;
    std::function<void(CmdTargetWorld&, Tvr_Man&)> shape;
    int kind;
    std::vector<std::string> notices;
  };
  // Rows other than the harbour one must ask no question. Wrong cursor kinds are refused silently,
  // whereas the harbour shows its notice and still goes on to ask.
  const std::vector<Row> rows = {
      {"harbour map 66 (the pick goes on)",
       [](CmdTargetWorld& w, Tvr_Man&) { w.scene.FMapId = 66; },
       2,
       {GBK("港口禁止战斗")}},
      {"cursor kind 6 on a man", [](CmdTargetWorld&, Tvr_Man&) {}, 6, {}},
      {"the PK cursor without Ctrl (kind 10) on a man", [](CmdTargetWorld&, Tvr_Man&) {}, 10, {}},
      {"an inn", [](CmdTargetWorld& w, Tvr_Man&) { w.scene.FMapId = 2823; }, 2, {GBK("客栈内无法攻击")}},
      {"a map without attacks",
       [](CmdTargetWorld& w, Tvr_Man&) { w.scene.FMapId = 10712; },
       2,
       {GBK("该场景无法攻击")}},
      {"a contest", [](CmdTargetWorld& w, Tvr_Man&) { w.stage.FContestRunning = 1; }, 2, {GBK("比赛中无法PK其他玩家")}},
      {"an escort with too little experience",
       [](CmdTargetWorld& w, Tvr_Man& m) {
         m.FCart = std::make_unique<Tvr_Car>(&m);
         m.FCart->FKind = 6;
         // One below the 100000 that the notice demands.
         w.role.FCombatExp = 99999;
       },
       2,
       {GBK("实战经验不足100000,无法劫镖")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CmdTargetWorld w;
    Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
    row.shape(w, m);
    w.confirm.IntTag = -1;
    Pick(w, &Tvr_CommandForm::AttackTarget, &m, row.kind);
    EXPECT_TRUE(WithoutStand(w.Sent()).empty());
    EXPECT_EQ(w.Notices(), row.notices);
    // The harbour row is recognised by the first letter of its name. Renaming it, or adding
    // another row whose name starts with h, changes which result is expected.
    if (row.name[0] == 'h')
      EXPECT_EQ(w.confirm.IntTag, 6000);
    else
      EXPECT_EQ(w.confirm.IntTag, -1);
  }
}

// Five calls are refused one after another in one world. Each special state is undone before the
// next call, so that a single reason applies at a time, and just two of the refusals show a
// notice. Sent is compared without leaving out the stand request: a refused attack must not even
// stop the own man.
TEST(CmdTargetPicks, ConfirmedAttackRefusals) {
  CmdTargetWorld w;
  Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
  w.panel->ConfirmAttackPlayer(false, 6000);
  w.panel->ConfirmAttackPlayer(true, 6001);  // not on the map
  m.FPublicCart = 3;
  w.panel->ConfirmAttackPlayer(true, 6000);
  m.FPublicCart = 0;
  m.FPlayer->FFaceCode = 12;
  w.panel->ConfirmAttackPlayer(true, 6000);
  m.FPlayer->FFaceCode = 1;
  w.role.FTrainingPillTimer = std::make_unique<KTime>(60);
  w.role.FTrainingPillTimer->FRunning = 1;
  w.panel->ConfirmAttackPlayer(true, 6000);
  w.role.FTrainingPillTimer.reset();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("无法攻击商人"), GBK("药效期间内，不得PK其他玩家")}));
}

TEST(CmdTargetPicks, EmoteAtTheOwnManIsNotShownBeforeTheServerAnswers) {
  CmdTargetWorld w;
  w.scene.FSceneKind = 2;  // the men around are those near the own man
  Tvr_Man& other = w.AddMan(6000, 360, 240, "a");
  // 680 pixels from the own man, so his id must not appear among the receivers at the end of the
  // requests.
  w.AddMan(6001, 1000, 240, "far");
  w.Click(&w.ownMan);  // nothing armed: nothing happens
  w.ui.menus().FHoverObject = &w.ownMan;
  w.panel->PerformEmote(3);
  EXPECT_EQ(w.ownMan.FEmoting, 0) << "not shown locally";
  // The layout is the code, the target's id, the emote and then the men around. The own man's id
  // 5000 is the target here, and 6000 is the one receiver.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(17).DWord(5000).Byte(3).DWord(6000).Build()});

  w.ui.menus().FHoverObject = &other;
  w.panel->PerformEmote(4);
  EXPECT_NE(w.ownMan.FEmoting, 0) << "shown at once";
  // The target is named a second time as a receiver because he also stands near.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(17).DWord(6000).Byte(4).DWord(6000).Build()});

  // Cleared so that the next check shows what the third emote does and not what the second one
  // left behind.
  w.ownMan.FEmoting = 0;
  w.ui.menus().FHoverObject = nullptr;
  w.panel->PerformEmote(5);
  EXPECT_NE(w.ownMan.FEmoting, 0) << "an emote at nobody is shown too";
  // With nobody under the mouse the target is sent as 0, and the men around still get the emote.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(17).DWord(0).Byte(5).DWord(6000).Build()});
}

TEST(CmdTargetPicks, CampfireReachesAlongOneAxisWhereAPumpkinDoesNot) {
  CmdTargetWorld w;
  // 150 pixels to the right on the own man's row.
  w.ui.menus().FMouseX = 470;
  w.ui.menus().FMouseY = 240;
  // The point is 150 pixels off in x and 0 in y. The campfire accepts this because one axis is
  // near, while the pumpkin below is refused at the same point.
  w.panel->LightFire(1, 0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x98).Byte(16).Word(470).Word(240).Build()});
  w.panel->PlantPumpkin(1, 0);
  EXPECT_TRUE(w.Sent().empty());
  // Far along both axes, the campfire is refused too.
  w.ui.menus().FMouseY = 390;
  // Now both distances are 150, from (320, 240) to (470, 390). The two notices at the end belong
  // to the pumpkin and to this second campfire.
  w.panel->LightFire(1, 0);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("距离太远"), GBK("距离太远")}));
}

TEST(CmdTargetPicks, PlacedObjectsNeedFreeGroundAndRoom) {
  CmdTargetWorld w;
  w.ui.menus().FMouseX = 340;
  w.ui.menus().FMouseY = 250;
  // The cells two above to three below the point must be free: block the
  // one three below (row 15 + 3).
  w.Block(340 / 16, 250 / 16 + 3);
  w.ui.cursor().BeltSlot = 2;
  // Gives the slot something to lose: a refusal must keep the item and the accepted planting must
  // empty the slot.
  w.role.FBelt[2].ItemId = 44232;
  w.ui.cursor().SetKind(54);
  w.panel->PlantPumpkin(1, 0);
  EXPECT_EQ(w.ui.cursor().Kind, 0) << "a refusal resets the cursor";
  EXPECT_EQ(w.role.FBelt[2].ItemId, 44232);
  // Frees the same cell again, but in pixels where Block takes cells: (340, 298) lies in column
  // 21, row 18.
  w.map->SetBlocked(340, 250 + 48, false);
  // A sand castle whose footprint centres on (340, 250).
  TMarn_ItemNpcManager placed;
  placed.AddObject(8, TMarn_ItemNpc::kSandCastle, 315, 331, 1, 0);
  // The global points at a local manager. It is reset before the next planting, both to take the
  // castle out of the way and to leave no pointer to a destroyed object.
  vr_ItemNpcManager = &placed;
  w.panel->PlantPumpkin(1, 0);
  vr_ItemNpcManager = nullptr;
  // The third try at the same point is the one that succeeds, so the single request below also
  // proves that the two refusals sent nothing.
  w.panel->PlantPumpkin(1, 0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x98).Byte(90).Word(340).Word(250).Build()});
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("此地不能种南瓜"), GBK("南瓜之间不能太靠近")}));
  EXPECT_EQ(w.role.FBelt[2].ItemId, 0) << "the belt slot is emptied";

  // A snowman placed from the cursor's click (a screen point) without a belt
  // slot keeps the cursor armed.
  w.ui.cursor().BeltSlot = 255;
  w.ui.cursor().SetKind(59);
  // BuildSnowman takes a screen point and adds the view's origin, so 240 + 100 gives the map point
  // 340. PlantPumpkin above read its point from the mouse fields.
  w.camera->FViewX = 100;
  w.panel->BuildSnowman(240, 250);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x98).Byte(90).Word(340).Word(250).Build()});
  EXPECT_EQ(w.ui.cursor().Kind, 59);
}

TEST(CmdTargetPicks, LoveMessageGoesToTheSpouseInsideTheCircle) {
  struct Row {
    const char* name;
    int32_t x, y;
    uint8_t figure;
    int32_t spouse;
    std::string notice;
    bool sent;
  };
  // The own man has figure 1 and stands at (320, 240). At (400, 260) the target is accepted,
  // though it is farther off than (350, 290), which is refused: the circle has a limit in height
  // of its own, and 50 pixels down is beyond it. Each refused row differs from the first in one
  // respect.
  const std::vector<Row> rows = {
      {"inside", 400, 260, 130, 6000, GBK("爱的讯息已送出，请耐心等候"), true},
      {"not the spouse", 400, 260, 130, 7000, GBK("对方必须是自己的配偶"), false},
      {"same sex", 400, 260, 2, 6000, GBK("请选择适当人选"), false},
      {"beyond 110 pixels", 430, 260, 130, 6000, GBK("距离太远"), false},
      {"outside the circle's height", 350, 290, 130, 6000, GBK("对方要站在圈圈内"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CmdTargetWorld w;
    w.ownPlayer.FFigureCode = 1;
    w.role.FSpouseId = row.spouse;
    Tvr_Man& m = w.AddMan(6000, row.x, row.y, "a");
    m.FPlayer->FFigureCode = row.figure;
    Pick(w, &Tvr_CommandForm::SendLoveMessage, &m, 61);
    const std::vector<std::string> sent = w.Sent();
    if (row.sent)
      EXPECT_EQ(sent, std::vector<std::string>{PickSubId4(0xA3, 9, 6000)});
    else
      EXPECT_EQ(sent, std::vector<std::string>{P().Byte(0xA3).Byte(11).Build()}) << "the refusal stops the action";
    EXPECT_EQ(w.Notices(), std::vector<std::string>{row.notice});
  }
}

// A waiting challenge ends through its dialog's Cancel, which sends 9B/22 once. The same must
// happen whether the challenge came from a pick or from a direct call, and whether a battle or an
// answer ends it.
TEST(CmdTargetPicks, TheAnswerOrASparringBattleEndsTheChallengesWait) {
  enum class From { Pick, Log };
  enum class End { SparringBattle, Answer34 };
  struct Row {
    const char* name;
    From from;
    End end;
  };
  const std::vector<Row> rows = {
      {"from the pick, then the battle", From::Pick, End::SparringBattle},
      {"from the log, then the battle", From::Log, End::SparringBattle},
      {"from the pick, then the answer", From::Pick, End::Answer34},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CmdTargetWorld w;
    Tvr_Man& rival = w.AddMan(6000, 360, 240, "a");
    if (r.from == From::Pick)
      Pick(w, &Tvr_CommandForm::SparTarget, &rival, 1);
    else
      EXPECT_EQ(InviteToSpar(6000), TSparResult::Solo);
    ASSERT_TRUE(w.timed.FOpen);
    ASSERT_EQ(w.stage.FChallengePending, 1);
    // Drops the challenge request, so that what is read below was sent by the ending.
    w.Sent();
    if (r.end == End::SparringBattle)
      w.stage.DispatchMessage(209, vdtest::BattleStartPayload(12, 0));
    else
      w.stage.DispatchMessage(169, P().Byte(34).DWord(6000).Byte(1).Build());
    EXPECT_FALSE(w.timed.FOpen) << "the waiting dialog is gone";
    EXPECT_EQ(w.stage.FChallengePending, 0);
    const std::vector<std::string> sent = w.Sent();
    // Counts the withdrawal instead of comparing the whole list, as the ending may send other
    // requests too.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), P().Byte(0x9B).Byte(22).Build()), 1) << "withdrawn by its Cancel";
    w.qm.LeaveBattle();
  }
  // A plain confirmation opened over the waiting dialog ends it with its
  // Cancel (a new modal question cancels the one open): the challenge is
  // withdrawn then, and the answer or the battle later presses nothing, so
  // the plain confirmation is not answered for the waiting dialog.
  for (End end : {End::SparringBattle, End::Answer34}) {
    CmdTargetWorld w;
    Pick(w, &Tvr_CommandForm::SparTarget, &w.AddMan(6000, 360, 240, "a"), 1);
    ASSERT_EQ(w.stage.FChallengePending, 1);
    w.Sent();
    bool plainAnswered = false;
    // Opening this question already cancels the waiting dialog, so the withdrawal must be on the
    // wire before any message arrives.
    w.confirm.Confirm(3, "?", [&plainAnswered](bool, int32_t) { plainAnswered = true; });
    EXPECT_EQ(w.stage.FChallengePending, 0);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x9B).Byte(22).Build()}) << "withdrawn";
    if (end == End::SparringBattle)
      w.stage.DispatchMessage(209, vdtest::BattleStartPayload(12, 0));
    else
      w.stage.DispatchMessage(169, P().Byte(34).DWord(6000).Byte(1).Build());
    const std::vector<std::string> sent = w.Sent();
    // The pending flag was cleared with the first withdrawal, so the late message must find
    // nothing left to cancel.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), P().Byte(0x9B).Byte(22).Build()), 0) << "not withdrawn twice";
    EXPECT_FALSE(plainAnswered) << "the plain confirmation is not the waiting dialog";
    w.qm.LeaveBattle();
  }
}

// A challenge withdrawn by the waiting dialog's Cancel or by its countdown
// is no longer waited for: its late answer leaves the invitation another
// player sent since open, and sends no refusal for it.
TEST(CmdTargetPicks, AWithdrawnChallengeLeavesTheNextInvitationAlone) {
  // Both ways of withdrawing have to leave the same state: dialog closed, pending flag 0 and one
  // 9B/22 sent.
  struct Row {
    const char* name;
    std::function<void(CmdTargetWorld&)> withdraw;
  };
  const Row rows[] = {
      {"the Cancel button", [](CmdTargetWorld& w) { w.timed.FButton2.OnClick(); }},
      {"the countdown of 60 seconds", [](CmdTargetWorld& w) { w.ui.Frames(3001); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CmdTargetWorld w;
    Tvr_Man& rival = w.AddMan(6000, 360, 240, "a");
    // The second player must be on the map too, because his invitation arrives while the first
    // challenge's answer is still on its way.
    w.AddMan(6001, 380, 240, "b");
    Pick(w, &Tvr_CommandForm::SparTarget, &rival, 1);
    ASSERT_TRUE(w.timed.FOpen);
    w.Sent();
    r.withdraw(w);
    ASSERT_FALSE(w.timed.FOpen) << "the wait ended";
    EXPECT_EQ(w.stage.FChallengePending, 0);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x9B).Byte(22).Build()}) << "withdrawn";

    // Opens the same dialog object for another purpose, now tagged with 6001.
    w.stage.DispatchMessage(169, P().Byte(33).DWord(6001).Build());
    ASSERT_TRUE(w.timed.FOpen);
    ASSERT_EQ(w.timed.FTag, 6001);
    // The late answer names 6000. If it were still taken for the pending challenge, it would press
    // the dialog's button and refuse 6001 by mistake.
    w.stage.DispatchMessage(169, P().Byte(34).DWord(6000).Byte(1).Build());
    EXPECT_TRUE(w.timed.FOpen) << "the invitation from b is still open";
    EXPECT_TRUE(w.Sent().empty()) << "no refusal on the wire";
  }
}

TEST(CmdTargetPicks, SparringRequestsAndTheirWaitingDialog) {
  {
    CmdTargetWorld w;
    Pick(w, &Tvr_CommandForm::SparTarget, &w.AddMan(6000, 360, 240, "a"), 1);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{PickSubId4(0x9B, 20, 6000)});
    EXPECT_EQ(w.timed.FPrompt, GBK("等待对方回应中"));
    EXPECT_EQ(w.timed.FSeconds, 60);
    EXPECT_EQ(w.timed.FButton2.Left, 70);
    EXPECT_EQ(w.stage.FChallengePending, 1);
    // Answering false is the Cancel of the waiting dialog and sends the withdrawal 9B/22.
    w.timed.Answer(false);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x9B).Byte(22).Build()}) << "withdrawn";
  }
  {
    CmdTargetWorld w;
    // On this map the sparring needs a card that the own man lacks. The reason is shown in the
    // timed dialog, and no request leaves.
    w.scene.FMapId = 2807;
    Pick(w, &Tvr_CommandForm::SparTarget, &w.AddMan(6000, 360, 240, "a"), 1);
    EXPECT_TRUE(w.Sent().empty()) << "no death-duel card";
    EXPECT_EQ(w.timed.FPrompt, GBK("没有生死帖，无法进行生死擂台赛"));
  }
  {
    CmdTargetWorld w;
    // Leading without members is refused for the wrong number. That team is disbanded before a new
    // one with two members is led, since the own man can lead one at a time; the request then has
    // sub code 23 where a lone player sends 20.
    w.LeadTeam(0);
    Tvr_Man& m = w.AddMan(6000, 360, 240, "a");
    Pick(w, &Tvr_CommandForm::SparTarget, &m, 1);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("人数不对")});
    w.DisbandTeam(w.Own().FId);
    w.LeadTeam(2);
    Pick(w, &Tvr_CommandForm::SparTarget, &m, 1);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{PickSubId4(0x9B, 23, 6000)});
    EXPECT_EQ(w.timed.FButton2.Left, 100);
    // Kind 105 asks for a duel with a card, which the last block shows to work for a lone player
    // with request 193/7/1. Within a team it sends nothing.
    Pick(w, &Tvr_CommandForm::SparTarget, &m, 105);
    EXPECT_TRUE(w.Sent().empty()) << "no duel card inside a team";
  }
  {
    // A former member keeps the disbanded team's id and spars alone.
    CmdTargetWorld w;
    // The challenge goes out with the lone player's sub code 20 and button place 70, not the
    // team's 23 and 100.
    w.JoinTeam(77);
    w.DisbandTeam(77);
    Pick(w, &Tvr_CommandForm::SparTarget, &w.AddMan(6000, 360, 240, "a"), 1);
    EXPECT_TRUE(w.Notices().empty());
    EXPECT_EQ(w.Sent(), std::vector<std::string>{PickSubId4(0x9B, 20, 6000)});
    EXPECT_EQ(w.timed.FButton2.Left, 70);
  }
  {
    CmdTargetWorld w;
    Pick(w, &Tvr_CommandForm::SparTarget, &w.AddMan(6000, 360, 240, "a"), 105);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(193).Byte(7).Byte(1).DWord(6000).Build()});
    EXPECT_EQ(w.timed.FPrompt, GBK("等待对方回应中，需扣除一张比武帖"));
  }
}

namespace {

// The expected firework request. R stands at offset 15: code and sub code take 2 bytes, item and
// value 4, Arg 1 and the two coordinates 8. K, the check byte and the number of ids follow, then
// four bytes for each id and the bare text without a length.
std::string Firework(uint8_t Sub, uint16_t Item, uint16_t Value, uint8_t Arg, int32_t X, int32_t Y, int R, int K,
                     const std::vector<int32_t>& Ids, const std::string& Text) {
  vdtest::RequestPattern p;
  p.Byte(142)
      .Byte(Sub)
      .Word(Item)
      .Word(Value)
      .Byte(Arg)
      .DWord(static_cast<uint32_t>(X))
      .DWord(static_cast<uint32_t>(Y));
  p.Byte(R).Byte(K).Check().Byte(static_cast<int>(Ids.size()));
  for (int32_t id : Ids) p.DWord(static_cast<uint32_t>(id));
  return p.Raw(Text).Build();
}

}  // namespace

TEST(CmdTargetPicks, FireworksAtTheMouseOverTheOwnManAndInTheSky) {
  CmdTargetWorld w;
  w.scene.FSceneKind = 2;
  w.AddMan(6000, 360, 240, "a");
  w.ui.menus().FMouseX = 200;
  w.ui.menus().FMouseY = 150;
  w.camera->FViewX = 10;
  w.camera->FViewY = 20;
  // Draws the first number after the seed to learn R, then sets the seed again so that FireworkAt
  // draws the same one. This holds as long as R is the first number it takes from the generator.
  vd::Rng().Seed(77);
  int r = static_cast<int>(vd::Rng().Next(5)) + 1;
  vd::Rng().Seed(77);
  w.panel->FireworkAt(37009, 4, 9);
  // The mouse is a screen point and the request holds a map point: 200 + 10 gives 210 and 150 + 20
  // gives 170.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Firework(1, 37009, 4, 9, 210, 170, r, 3, {6000}, "")});
  EXPECT_TRUE(w.camera->FShowActive);
  EXPECT_EQ(w.camera->FShowCounter, 1000);

  // The screen firework over the own man.
  vd::Rng().Seed(78);
  r = static_cast<int>(vd::Rng().Next(5)) + 1;
  vd::Rng().Seed(78);
  w.panel->FireworkAt(37014, 0, 1);
  // Item 37014 ignores the mouse and uses the own man's place (320, 240). Sub code and K change
  // with the item.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Firework(5, 37014, 0, 1, 320, 240, r, 2, {6000}, "")});
  EXPECT_EQ(w.camera->FShowStyle, 2);
  EXPECT_EQ(w.camera->FShowCounter, 0);

  // Letters in the sky.
  TextFireworks.Clear();
  w.panel->FFireworkText = GBK("恭喜");
  w.panel->FireworkAt(37012, 0, 200);
  const std::vector<std::string> sky = w.Sent();
  ASSERT_EQ(sky.size(), 1u);
  // Guards the read at offset 15 below; a shorter request ends the test here.
  ASSERT_GT(sky[0].size(), 15u);
  // The letters' style S (1..6) stands in R's place.
  const int s = static_cast<uint8_t>(sky[0][15]);
  EXPECT_GE(s, 1);
  EXPECT_LE(s, 6);
  EXPECT_EQ(sky[0], Firework(2, 37012, 0, 200, 320, 240, s, 6, {6000}, GBK("恭喜")));
  // Yields 0 for an empty slot, which cannot equal a style of 1 to 6. The pointer is tested here
  // because the assertion on it comes one line later.
  EXPECT_EQ(TextFireworks.Slots[0].Fire ? TextFireworks.Slots[0].Fire->FColour : 0, s);
  ASSERT_TRUE(TextFireworks.Slots[0].Fire);
  // Counted in bytes, not characters: the two characters take two bytes each in GBK.
  EXPECT_EQ(TextFireworks.Slots[0].TextLength, 4);
  EXPECT_EQ(TextFireworks.TextFireworksActive, 1);
  TextFireworks.Clear();
}

TEST(CmdTargetPicks, TheEleventhLetterFireworkDoesNothing) {
  CmdTargetWorld w;
  TextFireworks.Clear();
  w.panel->FFireworkText = "hi";
  // Ten calls fill the table and each sends one request; the eleventh finds no slot and must send
  // nothing either.
  for (int i = 0; i < 10; ++i) w.panel->FireworkAt(37012, 0, 200);
  EXPECT_EQ(w.Sent().size(), 10u);
  w.panel->FireworkAt(37012, 0, 200);
  EXPECT_TRUE(w.Sent().empty());
  // 0 means that no slot is free, although Slots itself is indexed from 0.
  EXPECT_EQ(TextFireworks.FirstFreeSlot(), 0);
  TextFireworks.Clear();
}

TEST(CmdTargetPicks, AMousePointBelowOneShowsTheFireworkButSendsNothing) {
  // Tries a zero in x and in y separately, so a test of just one coordinate would not pass.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 50}, {50, 0}}) {
    CmdTargetWorld w;
    w.ui.menus().FMouseX = x;
    w.ui.menus().FMouseY = y;
    w.panel->FireworkAt(37007, 0, 0);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_TRUE(w.camera->FShowActive) << "the show starts anyway";
  }
  CmdTargetWorld w;
  // (1, 1) is the smallest point that is sent, which puts the limit between 0 and 1 on both axes.
  w.ui.menus().FMouseX = 1;
  w.ui.menus().FMouseY = 1;
  w.panel->FireworkAt(37007, 0, 0);
  EXPECT_EQ(w.Sent().size(), 1u);
}
