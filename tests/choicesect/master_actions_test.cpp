// The master's menu, its lists and the picks and answers of masters and
// apprentices; the greeting of the master.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/activities/skills/study_wugon.h"
#include "features/professions/learn_restriction.h"
#include "features/professions/wu_gon_train.h"
#include "platform/code_page.h"
#include "support/choice_sect_world.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "windows/items/choice_master.h"
#include "world/own/role.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// Exercises the master and apprentice commands by calling their menu, list and pick handlers
// directly, then comparing notices, list contents and the bytes of request family 153. Most tests
// set up the own man's sect, apprentices or teaching table, choose a line or hover a man, and read
// the outcome. The list form, the prompt, the cursor and the command state are shared by the
// handlers, so a table-driven test has to restore whatever a row may have changed. Sent and
// Notices are expected to yield only what is new since their last call, which makes the order of
// the checks matter. One test goes through the command panel instead, to tie its commands to the
// same handlers.
std::string Req153(uint8_t sub, int32_t id) {
  return RequestPattern().Byte(153).Byte(sub).DWord(id).Build();
}

class MasterActions : public ::testing::Test, public ChoiceSectWorld {
 protected:
  // Every test starts with the master and apprentice option on; the one about taking an apprentice
  // turns it off for a single check and on again.
  MasterActions() { gameSet.SetSpecial(TSpecialOption::MasterApprentice, 1); }
  void Menu(int32_t line) { MasterMenuChoose(*form, line); }
  // The requests of family 153 (the own man's stop report goes out beside them).
  Requests Sent153() {
    // Reading through Sent uses up the requests of other families too, so a later Sent call will
    // not show them. The cast matters because 153 does not fit a signed char: it would read as
    // -103 and never match.
    Requests out;
    for (const std::string& r : Sent())
      if (!r.empty() && static_cast<uint8_t>(r[0]) == 153) out.push_back(r);
    return out;
  }
};

TEST_F(MasterActions, TeachingAndTheConditionListAskWithTheOwnId) {
  FillTeachTable(31, {8001, 1201});
  Menu(1);
  ASSERT_NE(vr_WuGonTrain, nullptr);
  EXPECT_TRUE(vr_WuGonTrain->Visible);
  Ttolv_WuGonTrain* first = vr_WuGonTrain;
  Menu(1);
  EXPECT_EQ(vr_WuGonTrain, first);
  // Besides the corrections of the listed levels to the own (level 0) arts.
  Requests queries;
  for (const std::string& r : Sent())
    if (r.size() > 1 && static_cast<uint8_t>(r[1]) == 20) queries.push_back(r);
  EXPECT_EQ(queries, (Requests{Req153(20, 5000), Req153(20, 5000)}));

  Menu(2);
  EXPECT_EQ(Sent(), Requests{Req153(20, 5000)});
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("传 授 武 功 学 习 条 件 设 定"));
  EXPECT_EQ(form->FPicName, "cwugon2");
  EXPECT_EQ(form->Left, 280);
  EXPECT_EQ(form->FTitleColor, 2113);
  EXPECT_EQ(form->FTitleY, 42);
  EXPECT_EQ(form->FLines.size(), 31u);
  EXPECT_EQ(form->FLines[30], "art31");

  // A basic art keeps the system's conditions; any other opens its window.
  Pick(1);
  EXPECT_EQ(Notices(), Lines{GBK("基本武功学习条件比照系统设定")});
  EXPECT_EQ(vr_LearnRestriction, nullptr);
  Menu(2);
  // Throws away the query sent by reopening the list.
  Sent();
  Pick(2);
  ASSERT_NE(vr_LearnRestriction, nullptr);
  EXPECT_EQ(vr_LearnRestriction->FSkillId, 1201);
  EXPECT_EQ(vr_LearnRestriction->FSkillName, "art2");
}

TEST_F(MasterActions, TheConditionListEndsAtTheFirstEmptyName) {
  FillTeachTable(31, {1201});
  // Entry 4 is the fifth line. The list stops before it with four names, although the entries
  // behind it are still filled.
  kf.FTeachTable.Entries[4].Name.clear();
  Menu(2);
  EXPECT_EQ(form->FLines, (Lines{"art1", "art2", "art3", "art4"}));
  for (uint16_t id : {uint16_t{8001}, uint16_t{8015}, uint16_t{8016}, uint16_t{8000}}) {
    SCOPED_TRACE(id);
    kf.FTeachTable.Entries[0].Id = id;
    TeachConditionChoose(1);
    const bool basic = id >= 8001 && id <= 8015;
    EXPECT_EQ(Notices().size(), basic ? 1u : 0u);
  }
}

TEST_F(MasterActions, TakingAnApprenticeNeedsTeachingAndTheSwitch) {
  // The option is on and the teaching table empty, so the notice is about teaching. Next the table
  // is filled and the option switched off, which isolates the second refusal.
  Menu(3);
  EXPECT_EQ(Notices(), Lines{GBK("你已经达到师父的条件 但你还没有设定武功传授")});
  FillTeachTable(1, {1201});
  gameSet.SetSpecial(TSpecialOption::MasterApprentice, 0);
  Menu(3);
  EXPECT_EQ(Notices(), Lines{GBK("请先打开师徒关系开关")});
  gameSet.SetSpecial(TSpecialOption::MasterApprentice, 1);
  Menu(3);
  EXPECT_EQ(ui.cursor().Kind, 6);
  ASSERT_TRUE(ui.cursor().OnPick);

  // The single apprentice filled in has the id 9001, the same as the man added next; that match
  // makes him a known apprentice.
  FillApprentices(1);
  Tvr_Man& apprentice = AddOtherMan(9001);
  Tvr_Man& merchant = AddOtherMan(600, 3, 140);
  Tvr_Man& stranger = AddOtherMan(601, 9, 10);
  struct Case {
    const Tvr_Man* man;
    Requests sent;
    Lines notices;
  };
  // The stranger belongs to sect 9 and is still asked, so taking an apprentice does not depend on
  // a shared sect. Empty ground and the own man are passed over without a notice.
  const Case cases[] = {
      {nullptr, {}, {}},        // empty ground
      {&world.ownMan, {}, {}},  // the own man
      {&apprentice, {}, {GBK("他已经是你的徒弟了")}},
      {&merchant, {}, {GBK("商人无法拜师")}},
      {&stranger, {Req153(8, 601)}, {}},
  };
  for (const Case& c : cases) {
    HoverOn(c.man);
    ApprenticePick(1, 0);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(MasterActions, WarningsAndExpulsionOfApprentices) {
  struct Case {
    const char* name;
    int32_t line;
    uint16_t sect;
    int apprentices;
    uint32_t fame;
    Lines notices;
    Requests sent;  // of a pick on the second apprentice
  };
  const std::string appr2 = "appr2";
  // Each refusal differs from an accepted row in one respect. Fame counts only inside a sect: 1999
  // is refused and 2000 accepted there, while a man without a sect expels at fame 0. Warnings
  // carry the apprentice's name, expulsion his id.
  const std::vector<Case> cases = {
      {"warn", 4, 3, 2, 0, {}, {RequestPattern().Byte(153).Byte(10).Raw(appr2).Build()}},
      {"warn without a sect", 4, 0, 2, 0, {GBK("你没有门派 无法使用此指令")}, {}},
      {"warn without apprentices", 4, 3, 0, 0, {GBK("你没有徒弟 无法使用此指令")}, {}},
      {"withdraw", 5, 3, 2, 0, {}, {RequestPattern().Byte(153).Byte(11).Raw(appr2).Build()}},
      {"withdraw without a sect", 5, 0, 2, 0, {GBK("你没有门派 无法使用此指令")}, {}},
      {"expel without a sect skips the fame", 6, 0, 2, 0, {}, {Req153(9, 9002)}},
      {"expel in a sect at fame 1999", 6, 3, 2, 1999, {GBK("名声低于2000不能开除徒弟")}, {}},
      {"expel in a sect at fame 2000", 6, 3, 2, 2000, {}, {Req153(9, 9002)}},
      {"expel without apprentices", 6, 0, 0, 5000, {GBK("你没有徒弟 无法使用此指令")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared first, so that a row with no apprentices does not inherit the two of the row before.
    world.role.FApprentices.fill(0);
    FillApprentices(c.apprentices);
    SetOwnSect(c.sect);
    world.role.FFame = c.fame;
    Menu(c.line);
    EXPECT_EQ(Notices(), c.notices);
    // The list opens exactly when there is no notice. An accepted row ends with a pick that must
    // close the list again, or the next refused row would find it still shown.
    EXPECT_EQ(form->FShown, c.notices.empty());
    if (!form->FShown) continue;
    EXPECT_EQ(form->FTitle, GBK("徒弟名单"));
    EXPECT_EQ(form->FLines, (Lines{"appr1", "appr2"}));
    Pick(2);
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(MasterActions, TheApprenticeListHoldsAHundredAndTheViewPicksNothing) {
  FillApprentices(100);
  Menu(7);
  EXPECT_EQ(form->FLines.size(), 100u);
  EXPECT_FALSE(form->FHighlight);
  EXPECT_FALSE(form->OnChoose);
  EXPECT_EQ(form->FLines[99], "appr100");
  if (vr_CommandForm) vr_CommandForm->FApprenticeAction = 1;
  ApprenticeListChoose(100);
  ApprenticeListChoose(101);
  ApprenticeListChoose(0);
  EXPECT_EQ(Sent(), Requests{Req153(9, 9100)});
}

TEST_F(MasterActions, AskingForAMasterOfTheSameSect) {
  // The own sect is still the fixture's default here, the same 3 as the first man's; the man of
  // sect 4 is refused until the own sect is cleared.
  MasterPickStart();
  EXPECT_EQ(ui.cursor().Kind, 6);
  Tvr_Man& same = AddOtherMan(700, 3);
  Tvr_Man& other = AddOtherMan(701, 4);
  HoverOn(&other);
  MasterPick(1, 0);
  EXPECT_EQ(Notices(), Lines{GBK("只能拜同门派的人为师")});
  HoverOn(&same);
  MasterPick(1, 0);
  // Without a sect of his own anyone may be asked.
  SetOwnSect(0);
  HoverOn(&other);
  MasterPick(1, 0);
  // Pointing at himself adds no request, even without a sect.
  HoverOn(&world.ownMan);
  MasterPick(1, 0);
  EXPECT_EQ(Sent(), (Requests{Req153(7, 700), Req153(7, 701)}));
}

TEST_F(MasterActions, QueriesByPickAndByName) {
  AddOtherMan(800);
  // The own id 5000 gets a player name, so that the query by name finds him and is refused as a
  // query about himself.
  AddPlayer(5000, "me");
  QueryWayChoose(1);
  EXPECT_EQ(ui.cursor().Kind, 6);
  HoverOn(nullptr);
  QueryPick(1, 0);
  EXPECT_TRUE(Sent().empty());
  HoverOn(world.men.ManAt(world.men.IndexOfId(800)));
  QueryPick(1, 0);
  // One pick sends two requests, 153/20 before 153/6, both with the same id.
  EXPECT_EQ(Sent(), (Requests{Req153(20, 800), Req153(6, 800)}));
  EXPECT_EQ(commands.FQueriedPlayerId, 800);
  EXPECT_EQ(commands.FMasterView1, 1) << "his teaching goes to the apprentice's view";

  QueryWayChoose(2);
  EXPECT_EQ(prompt->FPrompt, GBK("请输入师父玩家的名字"));
  prompt->Confirm("nobody");
  QueryWayChoose(2);
  prompt->Confirm("me");
  QueryWayChoose(2);
  prompt->Cancel();
  // The notices of three prompts are read together: an unknown name and the own name give one
  // each, cancelling gives none.
  EXPECT_EQ(Notices(), (Lines{GBK("此人目前不在线上"), GBK("不能查询自己")}));
  EXPECT_TRUE(Sent().empty());
  QueryWayChoose(2);
  prompt->Confirm("p800");
  EXPECT_EQ(Notices(), Lines{});
  EXPECT_EQ(Sent(), (Requests{Req153(20, 800), Req153(6, 800)}));
}

TEST_F(MasterActions, LearningFromAMasterChecksInOrder) {
  Tvr_Man& teacher = AddOtherMan(900, 3);
  TMarn_StudyWugon study;
  struct Case {
    const char* name;
    int32_t map;
    std::function<void(MasterActions&)> change;
    Lines notices;
    bool sent;
  };
  // The map rows sit on both sides of two limits: 3321 and 24999 pass, 3322 and 25000 do not. The
  // later rows start from map 3321, which is accepted, so only their own change can cause the
  // refusal.
  const std::vector<Case> cases = {
      {"map 3321", 3321, [](MasterActions&) {}, {}, true},
      {"map 24999", 24999, [](MasterActions&) {}, {}, true},
      {"map 1309", 1309, [](MasterActions&) {}, {}, true},
      {"map 3322", 3322, [](MasterActions&) {}, {GBK("必须在家里面或各城镇内景才能向师父学武消点")}, false},
      {"map 25000", 25000, [](MasterActions&) {}, {GBK("必须在家里面或各城镇内景才能向师父学武消点")}, false},
      {"another sect", 3321, [](MasterActions& t) { t.SetOwnSect(4); }, {GBK("只能跟同门派的人学武消点")}, false},
      {"a trainee and not his master",
       3321,
       [](MasterActions& t) { t.factions.FOwnTrainee = true; },
       {GBK("你是见习生只能跟师父学武消点")},
       false},
      {"a trainee and his master",
       3321,
       [](MasterActions& t) {
         t.factions.FOwnTrainee = true;
         // Makes the hovered teacher, id 900, the own master, which lifts the trainee's refusal of
         // the row before.
         vdtest::ReceiveAttribute(66, 900);  // the master
       },
       {},
       true},
      {"unconscious",
       3321,
       [](MasterActions& t) { t.world.role.FStatusCounters[9] = 31; },
       {GBK("昏迷中......")},
       false},
      {"studying already", 3321, [&study](MasterActions&) { vr_StudyWugon = &study; }, {}, false},
      {"in a group", 3321, [](MasterActions& t) { t.OwnGroup({}); }, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back every value a row may have changed, since the rows share one fixture and would
    // otherwise pass on their sect, master or group.
    SetOwnSect(3);
    factions.FOwnTrainee = false;
    vdtest::ReceiveAttribute(66, 0);  // no master
    world.role.FStatusCounters[9] = 0;
    commands.FMasterStudy = false;
    world.ownMan.FGroup = nullptr;
    world.scene.FMapId = static_cast<uint16_t>(c.map);
    c.change(*this);
    HoverOn(&teacher);
    LearnFromMasterPick(1, 0);
    vr_StudyWugon = nullptr;
    EXPECT_EQ(Notices(), c.notices);
    // The teacher is remembered even when the lesson is refused; only FMasterStudy and the
    // requests tell the two outcomes apart.
    EXPECT_EQ(commands.FTeacherId, 900);
    EXPECT_EQ(commands.FMasterStudy, c.sent);
    const Requests asked = c.sent ? Requests{Req153(20, 900), Req153(6, 900)} : Requests{};
    // Filtered by family, because the own man's stop report may be among the requests.
    EXPECT_EQ(Sent153(), asked);
  }
  // A click on nobody forgets the teacher.
  HoverOn(nullptr);
  LearnFromMasterPick(1, 0);
  EXPECT_EQ(commands.FTeacherId, 0);
}

// The command panel's master commands open the menus and the pick whose
// actions the tests above drive.
TEST_F(MasterActions, ThePanelCommandsOpenTheMenusAndThePick) {
  FillApprentices(2);
  commands.DoCommand(3013);
  ASSERT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("为人师表"));
  EXPECT_EQ(form->FPicName, "cwugon2");
  EXPECT_EQ(form->FLines, (Lines{GBK("武功传授"), GBK("武功条件"), GBK("收徒"), GBK("寄警告函"), GBK("取消警告"),
                                 GBK("开除徒弟"), GBK("徒弟查询")}));
  // The apprentice view reuses the form of the menu it was picked from, so the form must be shown
  // again after the pick, now with another title.
  Pick(7);
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("徒弟名单"));
  EXPECT_EQ(form->FLines, (Lines{"appr1", "appr2"}));
  form->CloseChoice();

  AddOtherMan(800);
  commands.DoCommand(3016);
  ASSERT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("请选择"));
  EXPECT_EQ(form->FLines, (Lines{GBK("直接点选玩家"), GBK("输入玩家名字")}));
  Pick(2);
  EXPECT_EQ(prompt->FPrompt, GBK("请输入师父玩家的名字"));
  prompt->Confirm("p800");
  EXPECT_EQ(Sent153(), (Requests{Req153(20, 800), Req153(6, 800)}));

  // The learning command arms the teacher pick.
  Tvr_Man& teacher = AddOtherMan(900, 3);
  SetOwnSect(3);
  world.scene.FMapId = 3321;
  commands.DoCommand(3015);
  EXPECT_EQ(ui.cursor().Kind, 6);
  ASSERT_TRUE(ui.cursor().OnPick);
  HoverOn(&teacher);
  // Goes through the callback the panel command armed, not through LearnFromMasterPick by name,
  // which proves that the command is wired to it. Sect 3 and map 3321 satisfy the checks of the
  // learning test.
  ui.cursor().OnPick(1, 0);
  EXPECT_EQ(commands.FTeacherId, 900);
  EXPECT_TRUE(commands.FMasterStudy);
  EXPECT_EQ(Sent153(), (Requests{Req153(20, 900), Req153(6, 900)}));
}

TEST_F(MasterActions, TheApplicantIsAnswered) {
  world.stage.FApplicantId = 4242;
  // Acceptance goes out as 1 and refusal as 2, not 0. The applicant's id survives the first
  // answer, so the second still carries it.
  ApplicantAnswer(true);
  ApplicantAnswer(false);
  EXPECT_EQ(Sent(), (Requests{RequestPattern().Byte(153).Byte(16).DWord(4242).Byte(1).Build(),
                              RequestPattern().Byte(153).Byte(16).DWord(4242).Byte(2).Build()}));
}

TEST_F(MasterActions, TheMasterIsGreetedOnceInsideHisBox) {
  world.ownMan.SetX(400);
  world.ownMan.SetY(400);
  struct Case {
    uint8_t sceneKind;
    int32_t dx, dy;
    bool greeted;
  };
  // The box is centred on the own man at 400, 400 and includes its edges. Scene kind 0 allows 130
  // across and 115 down, kind 1 only 100 and 75; one pixel more on either axis prevents the
  // greeting.
  const Case cases[] = {
      {0, 130, 115, true}, {0, -130, -115, true}, {0, 131, 0, false}, {0, 0, 116, false},
      {1, 100, 75, true},  {1, 101, 0, false},    {1, 0, -76, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sceneKind) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy));
    // Without this reset the first greeting would silence all later rows.
    commands.FNearEmoteDone = 0;
    world.scene.FSceneKind = c.sceneKind;
    world.ownMan.FEmoting = 0;
    Tvr_Man& master = AddOtherMan(950, 0, 0, 400 + c.dx, 400 + c.dy);
    GreetMaster(master);
    EXPECT_EQ(commands.FNearEmoteDone, c.greeted ? 1 : 0);
    EXPECT_EQ(world.ownMan.FEmoting, c.greeted ? 1 : 0);
    const Requests greeting = c.greeted ? Requests{RequestPattern().Byte(17).DWord(950).Byte(27).Build()} : Requests{};
    EXPECT_EQ(Sent(), greeting);
  }
  // Once greeted, never again.
  Tvr_Man& master = AddOtherMan(950, 0, 0, 400, 400);
  // The last row of the table was refused, so the flag is still 0 and this first call greets; the
  // second finds it set and sends nothing.
  GreetMaster(master);
  EXPECT_EQ(Sent().size(), 1u);
  GreetMaster(master);
  EXPECT_EQ(commands.FNearEmoteDone, 1);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vdtest
