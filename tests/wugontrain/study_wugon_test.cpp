// The learning window: the own list with the exchanged basic-skill ids, the
// checks of a one-step learn in order, the request of each mode, the points
// learn with its step count and the quick point state, the server's results
// and the guarded close.
#include "features/activities/skills/study_wugon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/login_replies.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/wugon_train_fixtures.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace study_wugon_test {

using vdtest::kTrainSword;
using vdtest::OwnSkills;
using vdtest::P;

// The id has to fit the 16-bit teacher field of request 94. The id 777777 in the mode 1 case needs
// the 32-bit field of request 0x99.
constexpr int32_t kTeacher = 39010;
// Requests and results carry the same skill as 8014, so tests offer 8015 and expect 8014 on the
// wire.
constexpr int32_t kBasic13 = 8015;  // basic skill 13 as the table lists it

class StudyWugon : public ::testing::Test {
 protected:
  // The sword art lands in slot 0, which later tests address as FSkills[0]. The last arguments, 7
  // and 3, are the experience values that the own list shows.
  StudyWugon() {
    OwnSkills(w.role)
        .Art(kTrainSword, 40, 7)
        .Basic(13, 20, 3)
        .Essence(100, 900)
        .Insight(10)
        .Points(500)
        .Experience(1000000);
  }
  // The body runs before the members are destroyed, so a window that a test leaves open is deleted
  // while w still exists. After a completed close the pointer is null and the delete does nothing.
  ~StudyWugon() override { delete vr_StudyWugon; }

  // A window of Mode offering (id, highest level) pairs, filled and shown.
  TMarn_StudyWugon& Open(int32_t Mode, const std::vector<std::pair<int32_t, int32_t>>& Offers) {
    auto* s = new TMarn_StudyWugon();
    vr_StudyWugon = s;
    // The window is registered by hand because the test builds it directly instead of letting a
    // server message open it.
    w.menus.RegisterForm(s);
    for (const auto& [id, max] : Offers) {
      s->FTeachNames.push_back(w.kf.GetSkillName(id));
      s->FTeachIds.push_back(id);
      s->FTeachMax.push_back(max);
    }
    s->FTeacher = kTeacher;
    // Mode 2 is set as a field, while mode 1 goes in as the argument of FillSkillLists. The field
    // has to be set before the lists are filled and the window is shown.
    if (Mode == 2) s->FStudyMode = 2;
    s->FillSkillLists(Mode == 1 ? 1 : 0);
    // Reading the requests also empties the record, so whatever the opening sent does not count in
    // the test's own expectations.
    w.Requests();
    return *s;
  }
  // A press on offered row Row, then the double click.
  static void DoubleClick(TMarn_StudyWugon& S, int32_t Row) {
    // Rows are 21 pixels high and the first is hit at 185, so row 3 is pressed at Top + 248.
    // DblClick takes no position and acts on the row this press selected.
    S.LeftButtonDown(0, S.Left + 150, S.Top + 185 + 21 * Row);
    S.DblClick();
  }
  // The expected bytes take the sender's serial at the moment of the call, so build them after the
  // click that sends the request.
  std::string Study94(int32_t Skill, int32_t Steps) {
    return P().Byte(94).Word(kTeacher).Word(Skill).Word(Steps).Serial().Check().Build(w.sender.GetSerial());
  }

  vdtest::TrainWorld w;
};

// The own character stores basic skill 13 by its index, but the list shows it under its table id.
// Basic skills come before the arts, so the four lists read 8015 first and the sword second.
TEST_F(StudyWugon, TheOwnListHoldsTheTableIdsOfTheBasicSkills) {
  TMarn_StudyWugon& s = Open(0, {{kTrainSword, 100}});
  EXPECT_EQ(s.FOwnIds, (std::vector<int32_t>{kBasic13, kTrainSword}));
  EXPECT_EQ(s.FOwnNames[0], GBK("拆招卸力"));
  EXPECT_EQ(s.FOwnLevels, (std::vector<int32_t>{20, 40}));
  EXPECT_EQ(s.FOwnExp, (std::vector<int32_t>{3, 7}));
  EXPECT_TRUE(s.Visible);
  EXPECT_EQ(w.menus.FModalForm, &s);
}

// Each row changes one thing in a state that otherwise learns, so the notice names the check that
// refused. Limits are tested on both sides: with insight 10 a step needs 20 - 10/2 = 15 精, so 14
// is refused and 15 passes. With insight 60 the formula would go negative and the floor of 2
// applies, so 1 is refused.
TEST_F(StudyWugon, EachCheckOfOneStepRefusesWithItsNotice) {
  struct Row {
    const char* name;
    std::function<void(vdtest::TrainWorld&)> setup;  // before the window opens
    int32_t offer;                                    // row of the offered list
    const char* notice;
    bool sent;
    // Applied after the window has opened, unlike setup, because the learn has to find the
    // character away from where the window was opened.
    bool moveAway = false;
  };
  const std::vector<Row> rows = {
      {"learns", [](auto&) {}, 0, nullptr, true},
      {"quick point state",
       [](auto& w) {
         // The pill taken with 1000 points; 500 are left.
         OwnSkills(w.role).Points(1000);
         vdtest::UseQuickPointPill();
         OwnSkills(w.role).Points(500);
       },
       0, "在快速消点状态下 至少要1000点才能消", false},
      {"moved away: the window closes", [](auto&) {}, 0, nullptr, false, true},
      {"no points", [](auto& w) { w.role.FStudyPoints = 0; }, 0, "没有学习点数不能学", false},
      {"all slots used, a new art", [](auto& w) { OwnSkills(w.role).AllSlotsUsed(); }, 1, "学习项目已满", false},
      {"all slots used, a basic skill", [](auto& w) { OwnSkills(w.role).AllSlotsUsed(); }, 2, nullptr, true},
      {"精 below 20 - insight/2", [](auto& w) { w.role.FEssence = 14; }, 0, "精不足无法学习", false},
      {"精 at 20 - insight/2", [](auto& w) { w.role.FEssence = 15; }, 0, nullptr, true},
      {"精 below 2 with high insight", [](auto& w) { OwnSkills(w.role).Essence(1, 900).Insight(60); }, 0,
       "精不足无法学习", false},
      {"at the offer's highest level", [](auto& w) { w.role.FSkills[0].Level = 100; }, 0, "学习的技能等级已达极限",
       false},
      {"level 60 needs 43200 experience",
       [](auto& w) {
         // The need fits level^4 / 300: 60^4 is 12,960,000, which gives 43,200. This is one short
         // of it.
         OwnSkills(w.role).Experience(43199);
         w.role.FSkills[0].Level = 60;
       },
       0, "实战经验不足", false},
      // 250^4 overflows 32 bits: 13,020,833 is the need.
      {"a high level counts in 64 bits",
       [](auto& w) {
         // 250^4 is 3,906,250,000, above the signed 32-bit maximum of 2,147,483,647. Divided by
         // 300 it gives 13,020,833, and this value is one short.
         OwnSkills(w.role).Experience(13020832);
         w.role.FSkills[0].Level = 250;
       },
       3, "实战经验不足", false},
      {"a high level passing",
       [](auto& w) {
         // Exactly the needed experience is enough, since only a smaller value is refused.
         OwnSkills(w.role).Experience(13020833);
         w.role.FSkills[0].Level = 250;
       },
       3, nullptr, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Clearing the arts first puts the sword back into slot 0, where the setups change its level
    // through FSkills[0].
    w.role.FSkills = {};
    OwnSkills(w.role).Art(kTrainSword, 40, 7).Essence(100, 900).Insight(10).Points(500).Experience(1000000);
    // A quick state of an earlier row ends as the server ends it (184/170).
    if (w.command.FQuickPointState != 0) {
      ASSERT_TRUE(w.Send(184, std::string{static_cast<char>(170)}));
    }
    // Brings the character back after the row that moved it to 140.
    w.Stand(100, 100);
    r.setup(w);
    // The sword is offered twice. Row 0 stops at level 100, while row 3 allows 300, so an own
    // level of 250 passes the highest-level check and reaches the experience check.
    TMarn_StudyWugon& s = Open(0, {{kTrainSword, 100}, {vdtest::kTrainPalm, 100}, {8003, 100}, {kTrainSword, 300}});
    if (r.moveAway) w.Stand(140, 100);
    // Drops what the setup itself reported, such as the notice for taking the pill.
    w.ClearNotices();
    // A double click within half a second of the opening is ignored, so 600 ms puts the click past
    // that guard.
    w.Frame(600);
    DoubleClick(s, r.offer);
    const auto notices =
        r.notice ? std::vector<std::string>{platform::Utf8ToGbk(r.notice)} : std::vector<std::string>{};
    EXPECT_EQ(w.Notices(), notices);
    size_t learns = 0;
    // Only code 94 counts, because closing the window sends a request of its own.
    for (const std::string& q : w.Requests()) learns += q[0] == 94 ? 1 : 0;
    EXPECT_EQ(learns, r.sent ? 1u : 0u);
    EXPECT_EQ(vr_StudyWugon == nullptr, r.moveAway);
    // When moving away has closed the window, s must not be touched any more; the global pointer
    // tells whether it is still open.
    if (vr_StudyWugon) {
      EXPECT_EQ(s.FIdle, r.sent ? 0 : 1);
      // Stands in for the server's answer. With a learn still pending, Close would refuse for five
      // seconds and the window would stay open into the next row.
      s.FIdle = 1;
      s.Close();
    }
    // A closed window stays registered until the queues run, which is when it is freed.
    w.Queues();
  }
}

TEST_F(StudyWugon, TheRequestOfEachModeExchangesTheBasicIds) {
  {
    TMarn_StudyWugon& s = Open(0, {{kBasic13, 100}});
    w.Frame(600);
    DoubleClick(s, 0);
    EXPECT_EQ(w.Requests(), std::vector<std::string>{Study94(8014, 1)});
    s.FIdle = 1;
    s.Close();
    w.Queues();
  }
  {
    // Mode 1 takes the teacher from the command state and not from the window's FTeacher, which
    // Open still sets to 39010.
    w.command.FTeacherId = 777777;
    TMarn_StudyWugon& s = Open(1, {{kBasic13, 100}});
    w.Frame(600);
    DoubleClick(s, 0);
    EXPECT_EQ(
        w.Requests(),
        std::vector<std::string>{
            P().Byte(0x99).Byte(0x12).DWord(777777).Word(8014).Word(1).Serial().Check().Build(w.sender.GetSerial())});
    s.FIdle = 1;
    s.Close();
    w.Queues();
  }
  {
    TMarn_StudyWugon& s = Open(2, {{vdtest::kTrainPalm, 100}, {kTrainSword, 100}});
    w.Frame(600);
    DoubleClick(s, 0);
    // A copy book request carries only the skill id: no teacher, steps, serial or check.
    EXPECT_EQ(w.Requests(), std::vector<std::string>{P().Byte(0xA3).Byte(2).Word(vdtest::kTrainPalm).Build()});
    w.ClearNotices();
    w.Frame(600);
    // The sword is already in the own list. The click gets its notice although the first learn has
    // had no answer.
    DoubleClick(s, 1);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("已学到该武功")});
  }
}

// The guard goes by time, not by the idle flag: the first learn is never answered, yet a click 500
// ms after it sends again. The ignored click at 480 ms does not restart the wait.
TEST_F(StudyWugon, TwoDoubleClicksWithinHalfASecondSendOneRequest) {
  TMarn_StudyWugon& s = Open(0, {{kTrainSword, 100}});
  w.Frame(600);
  DoubleClick(s, 0);
  w.Frame(480);
  DoubleClick(s, 0);
  EXPECT_EQ(w.Requests().size(), 1u);
  w.Frame(20);
  DoubleClick(s, 0);
  EXPECT_EQ(w.Requests().size(), 1u);
}

// The step count is the smaller of the typed points and 精 divided by the cost of a step. Insight
// 10 costs 15, so 100 精 gives 6 steps and 15 gives 1. Insight 40 costs the floor of 2, so 100 精
// gives 50 steps, or 20 when only 20 points are typed.
TEST_F(StudyWugon, PointsLearnCountsTheStepsOnACopyOfEssence) {
  struct Row {
    uint8_t insight;
    uint16_t essence;
    // The number typed into the prompt; the character's own 500 study points stay the same in each
    // row.
    int32_t points;
    int32_t steps;
  };
  // Insight 10: 15 a step; insight 38 and more: 2 a step.
  for (const Row& r : {Row{10, 100, 500, 6}, Row{10, 15, 500, 1}, Row{40, 100, 500, 50}, Row{40, 100, 20, 20}}) {
    SCOPED_TRACE(std::to_string(r.insight) + " " + std::to_string(r.essence) + " " + std::to_string(r.points));
    OwnSkills(w.role).Insight(r.insight).Essence(r.essence, 900);
    TMarn_StudyWugon& s = Open(0, {{kTrainSword, 100}});
    s.AskPoints(0);
    ASSERT_TRUE(w.prompt.Visible);
    w.prompt.Confirm(std::to_string(r.points));
    EXPECT_EQ(w.Requests(), std::vector<std::string>{Study94(kTrainSword, r.steps)});
    EXPECT_EQ(w.role.FEssence, r.essence) << "the own 精 waits for the server";
    // The prompt has to hand the modal state back to the learning window once it is confirmed.
    EXPECT_EQ(w.menus.FModalForm, &s);
    s.FIdle = 1;
    s.Close();
    w.Queues();
  }
}

// The order is pill, amount, request 0x98/0xAA, the server's go, the delay and only then the learn
// request. An amount below 1000 stops at its notice with nothing sent.
TEST_F(StudyWugon, QuickPointsWaitForTheServersGoAndTheirDelay) {
  OwnSkills(w.role).Points(5000).Force(300, 300);
  vdtest::UseQuickPointPill(28165);  // 250 points a second
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你现在是快速消点状态 快去消点吧!")});
  w.ClearNotices();
  TMarn_StudyWugon& s = Open(0, {{kTrainSword, 100}});
  s.AskPoints(0);
  w.prompt.Confirm("999");
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("在快速消点状态下 至少要1000点才能消")});
  EXPECT_TRUE(w.Requests().empty());
  s.AskPoints(0);
  w.prompt.Confirm("1000");
  EXPECT_EQ(w.Requests(), std::vector<std::string>{P().Byte(0x98).Byte(0xAA).Build()});
  // Unlike an ordinary learn by points, this one empties the three values locally, before the
  // server has answered.
  EXPECT_EQ(w.role.FEssence, 0);
  EXPECT_EQ(w.role.FSpirit, 0);
  EXPECT_EQ(w.role.FInnerForce, 0);
  // The server's go (184/171), then 1000 points at 250 a second: 4 seconds.
  ASSERT_TRUE(w.Send(184, std::string{static_cast<char>(171)}));
  // 1000 points / 250 a second = 4000 ms. A tick at exactly that time still sends nothing, and the
  // next 20 ms carry it over.
  w.Frame(4000);
  s.TimedLearnTick();
  EXPECT_TRUE(w.Requests().empty());
  w.Frame(20);
  s.TimedLearnTick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Study94(kTrainSword, 1000)});
  EXPECT_EQ(w.command.FStudyStart, 0u);
  // The state itself ends 480 seconds after the pill.
  w.Frame(476000);
  // 4000 + 20 + 476,000 = 480,020 ms have passed since the pill, just over the 480 seconds.
  s.TimedLearnTick();
  EXPECT_EQ(w.command.FQuickPointState, 0);
}

// The main form comes before the world: the world's globals go first. The
// server-kind flags come from the login reply and from message 50/11.
class ServerKindStudy : public ::testing::Test {
 public:
  ServerKindStudy() { Form1 = &form; }
  // The window goes first, while the world still exists, and the global form pointer is cleared
  // before the form itself is destroyed.
  ~ServerKindStudy() override {
    delete vr_StudyWugon;
    Form1 = nullptr;
  }
  // The accepted login reply after the create marker with the kind byte.
  void LoginWithKind(uint8_t Kind) {
    ASSERT_TRUE(w.Send(1, vdtest::AcceptedLogin(std::string{5, 6, 7, 8},
                                                vdtest::LoginForCreation(protocol::kLoginMarkerPasswordThenCreate,
                                                                         {10, 10, 10, 10, 10, 10, 10}, 500, Kind))));
  }
  TMarn_StudyWugon& Open() {
    auto* s = new TMarn_StudyWugon();
    vr_StudyWugon = s;
    w.menus.RegisterForm(s);
    s->FTeachNames = {GBK("清风剑法")};
    s->FTeachIds = {kTrainSword};
    s->FTeachMax = {100};
    s->FTeacher = kTeacher;
    s->FillSkillLists(0);
    w.Requests();
    return *s;
  }
  std::string Study94(int32_t Steps) {
    return P().Byte(94).Word(kTeacher).Word(kTrainSword).Word(Steps).Serial().Check().Build(w.sender.GetSerial());
  }
  TForm1 form{""};
  vdtest::TrainWorld w;
};

// The first server-kind flag holds the learn back: a double click learns
// nothing and a learn by points waits a minute with 精 of 200 or more.
TEST_F(ServerKindStudy, TheFirstFlagHoldsTheLearnBack) {
  // The cases share one fixture, so each starts by clearing the flags and the window that the case
  // before it left behind.
  struct Case {
    const char* name;
    std::function<void(ServerKindStudy&)> flag;
    bool held;
  };
  const Case cases[] = {
      {"login kind byte 0", [](ServerKindStudy& t) { t.LoginWithKind(0); }, true},
      {"login kind byte 2", [](ServerKindStudy& t) { t.LoginWithKind(2); }, false},
      {"message 50/11", [](ServerKindStudy& t) { ASSERT_TRUE(t.w.Send(50, std::string{11})); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.FServerKind = {};
    // Deleted directly, because Close would hold back while the earlier case's learn is
    // unanswered.
    delete vr_StudyWugon;
    vr_StudyWugon = nullptr;
    c.flag(*this);
    w.Requests();
    // 250 精 is above the 200 that the waiting learn requires.
    OwnSkills(w.role).Art(kTrainSword, 40).Essence(250, 900).Insight(10).Points(500).Experience(1000000);
    TMarn_StudyWugon& s = Open();
    w.Frame(600);
    s.LeftButtonDown(0, s.Left + 150, s.Top + 185);
    s.DblClick();
    const std::vector<std::string> doubleClick = w.Requests();
    if (c.held) {
      EXPECT_TRUE(doubleClick.empty()) << "the double click learns nothing";
    } else {
      EXPECT_EQ(doubleClick, std::vector<std::string>{Study94(1)});
    }
    w.Frame(600);
    s.AskPoints(0);
    w.prompt.Confirm("30");
    if (c.held) {
      EXPECT_TRUE(w.Requests().empty());
      // A nonzero start time marks a learn that is waiting; it returns to 0 when the request goes
      // out.
      EXPECT_NE(s.FTimedStart, 0u);
      // The minute has to be exceeded: a tick at exactly 60,000 ms sends nothing, one at 60,020 ms
      // does.
      w.Frame(60000);
      s.TimedLearnTick();
      EXPECT_TRUE(w.Requests().empty());
      w.Frame(20);
      s.TimedLearnTick();
      EXPECT_EQ(s.FTimedStart, 0u);
      // The waiting learn sends the typed 30 points as its steps. The ordinary count would stop at
      // 16, since 250 精 at 15 a step allows no more.
      EXPECT_EQ(w.Requests(), std::vector<std::string>{Study94(30)});
    } else {
      EXPECT_EQ(s.FTimedStart, 0u);
      const std::vector<std::string> sent = w.Requests();
      ASSERT_EQ(sent.size(), 1u) << "the learn by points goes at once";
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 94);
    }
  }
}

// The result's numbers are the skill, its level, its experience, the study points left and the 精
// left. One message updates both the window's lists and the own character, and sets the window
// idle again.
TEST_F(StudyWugon, ResultsUpdateTheListsAndTheOwnCharacter) {
  TMarn_StudyWugon& s = Open(0, {{kTrainSword, 100}, {vdtest::kTrainPalm, 100}, {kBasic13, 100}});
  // A result for 8014 is the own list's 8015 (basic skill 13).
  ASSERT_TRUE(w.Send(104, vdtest::LearnResult104(8014, 21, 9, 480, 85)));
  EXPECT_EQ(s.FOwnLevels[0], 21);
  EXPECT_EQ(s.FRightSel, 0);
  EXPECT_EQ(w.role.FBasicSkills[13].Level, 21);
  EXPECT_EQ(w.role.FStudyPoints, 480);
  EXPECT_EQ(w.role.FEssence, 85);
  EXPECT_EQ(s.FIdle, 1);
  // A new art takes the first empty slot and the offer's name.
  ASSERT_TRUE(w.Send(104, vdtest::LearnResult104(vdtest::kTrainPalm, 1, 2, 479, 70)));
  // The window appends the new art at the end of its list, while the character stores it in slot
  // 1, behind the sword in slot 0.
  EXPECT_EQ(s.FOwnIds.back(), vdtest::kTrainPalm);
  EXPECT_EQ(s.FOwnNames.back(), GBK("开山掌"));
  EXPECT_EQ(w.role.FSkills[1].SkillId, vdtest::kTrainPalm);
  EXPECT_EQ(w.role.FSkills[1].Level, 1);
  // A text that does not read changes nothing.
  s.ApplyLearnResult("1201@x@");
  // Still three entries: basic skill 13, the sword and the palm art learned above.
  EXPECT_EQ(s.FOwnIds.size(), 3u);
}

// Outside the learning window a study result is told once in the log.
TEST_F(StudyWugon, AResultOutsideTheWindowIsToldOnce) {
  w.ClearNotices();
  ASSERT_TRUE(w.Send(104, vdtest::LearnResult104(kTrainSword, 41, 9, 480, 85)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("研读") + w.kf.GetSkillName(kTrainSword) + GBK("后，") +
                                                  GBK("目前的精：") + "85"});
  // The character is updated even though no window is open to show the result.
  EXPECT_EQ(w.role.FSkills[0].Level, 41);
}

TEST_F(StudyWugon, ClosingWaitsFiveSecondsForAPendingLearn) {
  TMarn_StudyWugon& s = Open(0, {{kTrainSword, 100}});
  w.Frame(600);
  DoubleClick(s, 0);
  w.Requests();
  // 20 ms short of five seconds after the double click, so the close is refused and the window
  // stays.
  w.Frame(4980);
  s.Close();
  EXPECT_EQ(vr_StudyWugon, &s);
  w.Frame(20);
  s.Close();
  // The global pointer is cleared at once, but the object lives until the queues run.
  EXPECT_EQ(vr_StudyWugon, nullptr);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{P().Byte(36).Byte(5).Byte(1).Build()});
  EXPECT_EQ(w.role.FSkillCount, 1);
  w.Queues();
  // Only the address is compared here; the window behind s is already gone.
  EXPECT_FALSE(w.menus.IsRegistered(&s));
}

// The server's go (184/171) waits for the learning window's frame. A new
// teacher's window that replaces the window first takes that study along:
// the study cursor ends, and the new window's frame sends no learn request
// for it.
TEST_F(StudyWugon, ANewTeachersWindowTakesTheWaitingStudyAlong) {
  const std::string teaching = vdtest::PayloadBuilder().Byte(12).Word(kTrainSword).Word(3).Bytes();
  w.command.FMasterStudy = true;
  ASSERT_TRUE(w.Send(185, teaching));
  TMarn_StudyWugon* first = vr_StudyWugon;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(w.Send(184, std::string{static_cast<char>(171)}));
  ASSERT_EQ(w.cursor.ActionMode, 1);
  // The flag is set again before the second teaching message, as it was before the first.
  w.command.FMasterStudy = true;
  ASSERT_TRUE(w.Send(185, teaching));
  ASSERT_NE(vr_StudyWugon, nullptr);
  ASSERT_NE(vr_StudyWugon, first);
  EXPECT_EQ(w.cursor.ActionMode, 0) << "the study cursor went with the old window";
  EXPECT_EQ(w.command.FStudyStart, 0u);
  w.Requests();
  // Painting runs the new window's frame, the point where a study still waiting would send its
  // request.
  w.menus.PaintAll();
  w.Queues();
  for (const std::string& r : w.Requests()) {
    const uint8_t code = r.empty() ? 0 : static_cast<uint8_t>(r[0]);
    // 94 is the learn request of mode 0 and 153 (0x99) that of mode 1, so both teacher forms are
    // ruled out. Other requests may appear.
    EXPECT_TRUE(code != 94 && code != 153) << "no learn request for the study given up";
  }
}

// The message helper is given only skill ids, and the window shows 100 as the highest level of
// each. Opening reports 36/5/2, where closing a window reports 36/5/1.
TEST_F(StudyWugon, TheCopyBookOpensWithItsSkills) {
  ASSERT_TRUE(w.Send(190, vdtest::CopyBook190({vdtest::kTrainPalm, kTrainSword, vdtest::kTrainHidden})));
  ASSERT_NE(vr_StudyWugon, nullptr);
  EXPECT_EQ(vr_StudyWugon->FStudyMode, 2);
  EXPECT_EQ(vr_StudyWugon->FTeachMax, (std::vector<int32_t>{100, 100, 100}));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{P().Byte(36).Byte(5).Byte(2).Build()});
  EXPECT_EQ(w.menus.FModalForm, vr_StudyWugon);
}

}  // namespace study_wugon_test
