// The practice window: the list (and the practice hall's), each link of the
// click chain with its notice or request, the 5-second guard, the exercise
// item's window freed after the click, and the practice taken up again after
// a reconnection.
#include "features/activities/skills/drill_wugon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "app/stage_ctrl.h"
#include "features/activities/marn_casino.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/ui_recording_canvas.h"
#include "support/wugon_train_fixtures.h"
#include "ui/input_world.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace drill_wugon_test {

using vdtest::OwnSkills;
using vdtest::P;
using vdtest::TrainWorld;

constexpr uint16_t kSword = vdtest::kTrainSword;  // row 0
constexpr uint16_t kPalm = vdtest::kTrainPalm;    // row 1
constexpr uint16_t kSect = vdtest::kTrainSect;    // row 2
constexpr uint16_t kHidden = vdtest::kTrainHidden;  // row 3
constexpr uint16_t kPair = vdtest::kTrainPair;    // row 4

class PracticeWindow : public ::testing::Test {
 protected:
  PracticeWindow() { Ready(); }
  ~PracticeWindow() override { delete vr_DrillWugon; }

  // An own character every rule lets practise.
  void Ready() {
    w.role.FSkills = {};
    OwnSkills(w.role)
        .Art(kSword, 90)
        .Art(kPalm, 90)
        .Art(kSect, 200)
        .Art(kHidden, 10)
        .Art(kPair, 10)
        .Basic(2, 100)
        .Basic(5, 100)
        .Basic(7, 100)
        .Basic(11, 100)
        .Basic(12, 100)
        .Basic(13, 100)
        .Equip(2, kSword)
        .Equip(11, kPalm)
        .Essence(100, 900)
        .Qi(100, 9000)
        .Spirit(100, 900)
        .Points(500)
        .Experience(30000000);
    w.role.FSectSkillLevel = 100;
    w.role.FComposure = 30;
    w.role.FAgility = 30;
    w.role.FWorldExp = 30000;
    w.ownPlayer->FSchoolId = 10;
  }
  TMarn_DrillWugon& Open() {
    auto* d = new TMarn_DrillWugon();
    vr_DrillWugon = d;
    d->FillSkillList(0);
    return *d;
  }
  static void ClickRow(TMarn_DrillWugon& D, int32_t Row) {
    D.PracticeClick(D.Left + 50, D.Top + 85 + 21 * Row);
  }
  std::vector<std::string> Practices() {
    std::vector<std::string> out;
    for (const std::string& r : w.Requests())
      if (r[0] == 99) out.push_back(r);
    return out;
  }
  std::string Practice(int32_t Art, int32_t Index, int32_t Item = 0) {
    return P().Byte(99).Word(Art).Byte(Index).Serial().Check().Word(Item).Build(w.sender.GetSerial());
  }

  TrainWorld w;
};

TEST_F(PracticeWindow, ThePracticeHallListsOnlyItsHighArts) {
  TMarn_DrillWugon& d = Open();
  EXPECT_EQ(d.FSkillIds, (std::vector<int32_t>{kSword, kPalm, kSect, kHidden, kPair}));
  EXPECT_EQ(d.FSkillLevelList[0], 90);
  EXPECT_TRUE(w.menus.IsRegistered(&d));
  d.Close();
  w.Queues();
  // Map 10718: an art at level 199 is not listed, and with none the window goes.
  w.role.FSkills[2].Level = 199;
  w.Stand(100, 100).SetMapId(10718);
  TMarn_DrillWugon& hall = Open();
  EXPECT_EQ(vr_DrillWugon, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("『修练等级不符』！")});
  w.Queues();
  EXPECT_FALSE(w.menus.IsRegistered(&hall));
}

TEST_F(PracticeWindow, TheAutomaticPracticeArtsStandOutInRed) {
  // The panel's three automatic-practice arts come with message 169/116.
  ASSERT_TRUE(w.Send(169, vdtest::PayloadBuilder().Byte(116).Word(kPalm).Word(kPair).Word(0)));
  vdtest::RecordingCanvas canvas;
  TMarn_DrillWugon& d = Open();
  d.SetVisible(true);
  w.menus.FMouseX = w.menus.FMouseY = 0;
  d.Paint(w.menus);
  std::vector<std::string> red;
  for (const auto& op : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.back == 0xF800 && op.fore == 0) red.push_back(op.text);
  EXPECT_EQ(red, (std::vector<std::string>{d.FSkillNames[1], d.FSkillNames[4]}));
}

TEST_F(PracticeWindow, EachLinkOfTheClickChain) {
  struct Row {
    const char* name;
    std::function<void(TrainWorld&)> setup;
    int32_t row;
    const char* notice;  // nullptr: none
    int32_t art;         // 0: nothing sent
    int32_t index;
  };
  const std::vector<Row> rows = {
      {"in battle", [](auto& w) { w.scene.FSceneKind = 2; }, 0, "战斗中不得执行本指令", 0, 0},
      {"unconscious", [](auto& w) { w.role.FStatusCounters[9] = 31; }, 0, "昏迷中......", 0, 0},
      {"castrated, a barred art", [](auto& w) { w.role.FCastrated = 1; }, 0, "自宫者不能再自修此武功", 0, 0},
      {"精 at 9", [](auto& w) { w.role.FEssence = 9; }, 1, "精不足", 0, 0},
      {"no points and no points item", [](auto& w) { w.role.FStudyPoints = 0; }, 1, "学习点数不足", 0, 0},
      {"the pair art outside the gardens", [](auto&) {}, 4, "在菜园场景内才可以练习", 0, 0},
      // Weapon practice.
      {"a sword art bare-handed", [](auto&) {}, 0, "练习武功必须搭配相对应的武器", 0, 0},
      {"a sword art with a sword", [](auto& w) { w.Wield(TrainWorld::kSword); }, 0, nullptr, kSword, 2},
      {"a palm art with a sword", [](auto& w) { w.Wield(TrainWorld::kSword); }, 1, "练习武功必须搭配相对应的武器", 0,
       0},
      {"a palm art with a fist weapon", [](auto& w) { w.Wield(TrainWorld::kFist); }, 1, nullptr, kPalm, 11},
      {"a palm art bare-handed", [](auto&) {}, 1, nullptr, kPalm, 11},
      {"no basic palm skill", [](auto& w) { w.role.FBasicSkills[11] = {}; }, 1, "无符合的基本武功", 0, 0},
      {"no palm art set", [](auto& w) { w.role.FArtSlots[11] = 0; }, 1, "必须先装备该武功才可以练习", 0, 0},
      {"level 90 / 3 above basic 58 / 2", [](auto& w) { w.role.FBasicSkills[11].Level = 58; }, 1, "基本武功等级不足",
       0, 0},
      {"level 90 / 3 at basic 60 / 2", [](auto& w) { w.role.FBasicSkills[11].Level = 60; }, 1, nullptr, kPalm, 11},
      {"the exemption item skips the basic level",
       [](auto& w) {
         w.role.FBasicSkills[11].Level = 1;
         OwnSkills(w.role).BagItem(40787);
       },
       1, nullptr, kPalm, 11},
      {"experience below 5 x 90^2", [](auto& w) { w.role.FCombatExp = 40499; }, 1, "实战经验不足", 0, 0},
      // Teaching class 1: transcript, needs, level cap.
      {"a sect art without its transcript", [](auto&) {}, 2, "需要持有少林抄本才能自修", 0, 0},
      {"a sect kind without transcripts", [](auto& w) { w.ownPlayer->FSchoolId = 16; }, 2, nullptr, 0, 0},
      // Sect 13 has its transcript (item 33781) here as in the offline practice.
      {"sect 13 names its transcript", [](auto& w) { w.ownPlayer->FSchoolId = 13; }, 2, "需要持有33781才能自修", 0,
       0},
      {"class 1 needs 精 above 887",
       [](auto& w) {
         OwnSkills(w.role).BagItem(58184).Essence(100, 887);
       },
       2, "精最大值不够喔", 0, 0},
      {"class 1 needs basic 13 above 99",
       [](auto& w) {
         OwnSkills(w.role).BagItem(58184).Basic(13, 99);
       },
       2, "拆招卸力等级不足", 0, 0},
      {"a sect art at level 200", [](auto& w) { OwnSkills(w.role).BagItem(58184); }, 2, nullptr, kSect, 5},
      {"a sect art above its cap",
       [](auto& w) {
         OwnSkills(w.role).BagItem(58184);
         w.role.FSkills[2].Level = 201;
       },
       2, "武功等级过高，无法再练", 0, 0},
      // The whole 16-bit level: 257 does not pass as 1.
      {"a sect art at level 257",
       [](auto& w) {
         OwnSkills(w.role).BagItem(58184);
         w.role.FSkills[2].Level = 257;
       },
       2, "武功等级过高，无法再练", 0, 0},
      // Teaching class 2.
      {"class 2 art 2203 needs basic 5 at 100", [](auto& w) { w.role.FBasicSkills[5].Level = 99; }, 3,
       "基本内功等级不足", 0, 0},
      {"class 2 art 2203", [](auto&) {}, 3, nullptr, kHidden, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ready();
    w.Wield(0);
    w.scene.FSceneKind = 0;
    w.role.FStatusCounters[9] = 0;
    w.role.FCastrated = 0;
    w.role.FBags[2] = {};
    r.setup(w);
    TMarn_DrillWugon& d = Open();
    w.Requests();
    w.ClearNotices();
    ClickRow(d, r.row);
    const auto notices = r.notice ? std::vector<std::string>{platform::Utf8ToGbk(r.notice)} : std::vector<std::string>{};
    EXPECT_EQ(w.Notices(), notices);
    const auto sent = r.art ? std::vector<std::string>{Practice(r.art, r.index)} : std::vector<std::string>{};
    EXPECT_EQ(Practices(), sent);
    d.Close();
    w.Queues();
  }
}

TEST_F(PracticeWindow, APointsItemIsUsedWhenThePointsAreGone) {
  OwnSkills(w.role).Points(0).BagItem(48027);
  TMarn_DrillWugon& d = Open();
  w.Requests();
  ClickRow(d, 1);
  const std::vector<std::string> sent = w.Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 11) << "the item is used first";
  EXPECT_EQ(sent[1], Practice(kPalm, 11));
}

TEST_F(PracticeWindow, ASecondClickWithinFiveSecondsIsIgnored) {
  TMarn_DrillWugon& d = Open();
  ClickRow(d, 1);
  EXPECT_EQ(Practices().size(), 1u);
  w.Frame(4980);
  ClickRow(d, 1);
  EXPECT_TRUE(Practices().empty());
  w.Frame(20);
  ClickRow(d, 1);
  EXPECT_EQ(Practices().size(), 1u);
  // Classes 1 and 2 repeat the same art without their checks.
  w.Frame(5000);
  ClickRow(d, 3);
  w.Requests();
  w.role.FBasicSkills[5].Level = 1;
  w.Frame(5000);
  w.ClearNotices();
  ClickRow(d, 3);
  EXPECT_EQ(Practices(), std::vector<std::string>{Practice(kHidden, 5)});
  EXPECT_TRUE(w.Notices().empty());
}

// The window's idle flag through the real inputs: the row click, the
// cancelling click on the practising cursor and the progress message 112.
// After each series, 112 re-arms the practising cursor, the game hall gives
// it back and a reconnection's record keeps the practice only while a
// practice runs.
TEST_F(PracticeWindow, TheProgressMessageTheHallAndTheResumeFollowTheIdleFlag) {
  enum Step { kClick, kProgress, kCancel, kWait, kComa };
  struct Row {
    const char* name;
    std::vector<Step> steps;
    bool runs;
  };
  const std::vector<Row> rows = {
      {"never practised", {}, false},
      {"practising", {kClick}, true},
      {"cancelled", {kClick, kProgress, kCancel}, false},
      {"cancelled, then clicked again", {kClick, kProgress, kCancel, kWait, kClick}, true},
      {"a click refused by a check", {kClick, kProgress, kWait, kComa, kClick}, false},
  };
  Tvr_InputWorld input;
  w.menus.World = &input;
  const auto progress = [&] {
    ASSERT_TRUE(w.Send(112, vdtest::PayloadBuilder().Word(500).Word(100).Word(kPalm).Word(91).DWord(7)));
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.Frame(5000);
    vdtest::ReceiveStatusCounter(9, 0);
    w.cursor.SetKind(0);
    w.cursor.SetActionMode(false);
    TMarn_DrillWugon& d = Open();
    for (const Step s : r.steps) {
      switch (s) {
        case kClick: ClickRow(d, 1); break;
        case kProgress: progress(); break;
        case kCancel: w.menus.MouseDown(platform::MouseButton::Left, 0, 400, 500); break;
        case kWait: w.Frame(5000); break;
        case kComa: vdtest::ReceiveStatusCounter(9, 31); break;
      }
    }
    // The progress message re-arms the practising cursor.
    w.cursor.SetKind(0);
    w.cursor.SetActionMode(false);
    progress();
    EXPECT_EQ(w.cursor.Kind, r.runs ? 45 : 0);
    EXPECT_EQ(w.cursor.ActionMode, r.runs ? 1 : 0);
    // The game hall gives it back.
    w.cursor.SetKind(0);
    w.cursor.SuspendMode = 1;
    RestoreGameHallCursor();
    w.cursor.SuspendMode = 0;
    EXPECT_EQ(w.cursor.Kind, r.runs ? 45 : 0);
    // A reconnection takes it up.
    w.stage.ResumeRecord = Tvr_StageCtrl::TResumeRecord{};
    EXPECT_EQ(w.stage.SaveResumeAction(), r.runs);
    EXPECT_EQ(w.stage.ResumeRecord.FResumeKind, r.runs ? 1 : 0);
    d.Close();
    w.Queues();
    w.Requests();
    w.ClearNotices();
  }
  w.menus.World = nullptr;
}

TEST_F(PracticeWindow, TheExerciseItemsWindowIsFreedAfterItsClick) {
  TMarn_DrillWugon& d = Open();
  d.FItemId = 48027;
  w.Requests();
  ClickRow(d, 1);
  EXPECT_EQ(Practices(), std::vector<std::string>{Practice(kPalm, 11, 48027)});
  EXPECT_EQ(vr_DrillWugon, nullptr);
  EXPECT_TRUE(w.menus.IsRegistered(&d)) << "still alive while its click runs";
  w.Queues();
  EXPECT_FALSE(w.menus.IsRegistered(&d));
}

TEST_F(PracticeWindow, TheRefillSwitchAndAReconnectionRepeatTheStoredClick) {
  TMarn_DrillWugon& d = Open();
  d.PracticeClick(d.Left + 20, d.Top + 30);
  EXPECT_EQ(d.FAutoJing, 1);
  EXPECT_EQ(w.stage.FResumeAutoJing, 1);
  EXPECT_EQ(w.role.FEssenceRefillMode, 1);
  EXPECT_EQ(w.messageBox.FShown.size(), 1u);
  ClickRow(d, 1);
  EXPECT_EQ(w.stage.FResumeX, d.Left + 50);
  EXPECT_EQ(w.stage.FResumeY, d.Top + 85 + 21);
  w.Requests();
  // The session ends and keeps the practice; the new session's own
  // character starts without a refill. After the reconnection's world entry
  // the first page of the self-made list opens the window again and repeats
  // the click.
  ASSERT_TRUE(w.stage.SaveResumeAction());
  delete vr_DrillWugon;
  w.role.FEssenceRefillMode = 0;
  w.scene.FWaitWorld = 1;
  ASSERT_TRUE(w.Send(49, ""));
  w.Frame(6000);
  ASSERT_TRUE(w.Send(182, std::string{3}));
  ASSERT_NE(vr_DrillWugon, nullptr);
  EXPECT_EQ(vr_DrillWugon->FAutoJing, 1);
  EXPECT_EQ(Practices(), std::vector<std::string>{Practice(kPalm, 11)});
  // The switch shows the refill on, and it runs: a low 精 takes the belt's
  // item as after the player's own switch-on.
  w.PutBelt(0, TrainWorld::kEssenceItem, 11, 1);
  vdtest::ReceiveAttribute(22, 800);
  w.Requests();
  vdtest::ReceiveAttribute(22, 100);
  size_t uses = 0;
  for (const std::string& q : w.Requests()) uses += q[0] == 11;
  EXPECT_EQ(uses, 1u);
  // Closing forgets the practice to take up.
  vr_DrillWugon->Close();
  EXPECT_EQ(w.stage.FPracticeKind, 0);
  EXPECT_EQ(w.role.FEssenceRefillMode, 0);
}

// The switch's refill runs only while the switch shows it on: switching off
// and closing end it, and the refill of automatic work outlives the window.
TEST_F(PracticeWindow, TheRefillSwitchOffStopsTheRefill) {
  struct Row {
    const char* what;
    bool clickedOff, closed;
    size_t uses;
  };
  const Row rows[] = {{"on", false, false, 1},
                      {"clicked off", true, false, 0},
                      {"clicked off, closed", true, true, 0},
                      {"on, closed", false, true, 0}};
  for (const Row& r : rows) {
    TMarn_DrillWugon& d = Open();
    w.PutBelt(0, TrainWorld::kEssenceItem, 11, 1);
    vdtest::ReceiveAttribute(22, 800);
    d.PracticeClick(d.Left + 20, d.Top + 30);
    w.messageBox.CloseClick();
    ASSERT_EQ(d.FAutoText, GBK("取消补精")) << r.what;
    if (r.clickedOff) {
      d.PracticeClick(d.Left + 20, d.Top + 30);
      EXPECT_EQ(d.FAutoText, GBK("自动补精")) << r.what;
    }
    if (r.closed) {
      d.Close();
      w.Queues();
    }
    w.Requests();
    vdtest::ReceiveAttribute(22, 100);
    size_t uses = 0;
    for (const std::string& q : w.Requests()) uses += q[0] == 11;
    EXPECT_EQ(uses, r.uses) << r.what;
    if (!r.closed) {
      d.Close();
      w.Queues();
    }
    w.ClearNotices();
  }
}

// The game's own routing while the practice window is open: its rows still
// take the click (the practice starts), anything else is held back.
TEST_F(PracticeWindow, ItsRowsTakeClicksThroughTheGamesRouting) {
  struct Row {
    const char* what;
    bool onRow;
    size_t practices;
  };
  const Row rows[] = {
      {"a row of the window", true, 1},
      {"the empty map beside it", false, 0},
  };
  Tvr_GameInputWorld input;
  w.menus.World = &input;
  w.stage.Stage = 3;
  vdtest::RecordingCanvas canvas;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.Frame(5000);
    TMarn_DrillWugon& d = Open();
    d.SetVisible(true);
    w.Requests();
    const int32_t x = r.onRow ? d.Left + 50 : 100, y = r.onRow ? d.Top + 85 + 21 : 500;
    w.menus.SetMousePos(x, y);
    w.menus.BeginFrame();
    w.menus.PaintAll();
    w.menus.MouseDown(platform::MouseButton::Left, 0, x, y);
    w.menus.MouseUp(platform::MouseButton::Left, 0, x, y);
    EXPECT_EQ(Practices().size(), r.practices);
    d.Close();
    w.Queues();
  }
  w.menus.World = nullptr;
}

}  // namespace drill_wugon_test
