// A practice started from the bags (a practice item and a practice book) and
// what ends it: the start of a battle, the quiz flag that cancels the pending
// actions and a map click while the practice cursor is armed (the change of
// map is in the map change tests). Also the resume record: a practice cut by a lost connection is taken
// up again after the next world-ready message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "app/stage_ctrl.h"
#include "features/professions/high_level_skill.h"
#include "support/bag_item_use.h"
#include "support/cursor_world.h"
#include "support/cursor_writer.h"
#include "support/data_writers.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/ui_driver.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace practice_stop_test {

using vdtest::RequestPattern;
using Texts = std::vector<std::string>;

constexpr uint16_t kPracticeItem = 58904;  // hunting, levels 30..70
constexpr uint16_t kPracticeBook = 63182;  // mining, practice level 0..9
constexpr uint16_t kCraftSkillBook = 58811;  // mining sun, craft levels 1..10

class PracticeStop : public ::testing::Test {
 public:
  void SetUp() override {
    ui_.Frames(10);
    // The game stage, whose map takes the clicks.
    w_.stage.Stage = 3;
    ui_.menus().World = &game_;
    w_.role.FEssence = 100;
    w_.role.FWorkSkillsA[3].Level = 50;
    w_.role.FWorkSkillsC[5].Level = 5;
    vdtest::AniLayout cursorFile;
    cursorFile.frames = {vdtest::CursorPicture{{"kk", "kk"}}};
    w_.outdoorData.Dir().WriteFile("cursor\\Cur29_02.ani", vdtest::WriteAniFile(cursorFile));
    w_.Take();
  }
  void TearDown() override { ui_.menus().World = nullptr; }
  Ttolv_HighLevelSkill& s() { return w_.professions; }
  // Starts the practice from the bags; the request it sent.
  std::string Start(uint16_t Item) {
    vdtest::UseItemFromBag(Item);
    const Texts sent = w_.Take();
    return sent.size() == 1 ? sent[0] : std::string("(" + std::to_string(sent.size()) + " requests)");
  }
  // The practice's own requests queued over the next 8,001 ms (a practice
  // book of the first run steps only after 20 s: it is given 20,001 ms).
  Texts StepsAfter(uint32_t Ms) {
    ui_.Advance(Ms);
    s().Update();
    Texts steps;
    for (const std::string& r : w_.Take())
      if (r.size() >= 2 && static_cast<uint8_t>(r[0]) == 0x9E && (r[1] == 48 || r[1] == 88)) steps.push_back(r);
    return steps;
  }

  vdtest::UiDriver ui_;
  vdtest::CursorWorld w_;
  vdtest::ScopedItemRecords items_{{vdtest::MakeKindItem(kPracticeItem, 18), vdtest::MakeKindItem(kPracticeBook, 18),
                                    vdtest::MakeKindItem(kCraftSkillBook, 18)}};
  Tvr_GameInputWorld game_;
};

TEST_F(PracticeStop, WhatStopsTheOwnActivityEndsThePractice) {
  struct Stop {
    const char* name;
    std::function<void(PracticeStop&)> run;
  };
  const std::vector<Stop> stops = {
      {"battle start", [](PracticeStop& t) { t.w_.stage.DispatchMessage(209, vdtest::BattleEntryPayload(1, 100)); }},
      {"quiz flag cancels the pending actions",
       [](PracticeStop& t) {
         t.w_.PlaceOwnMan(300, 200, 1300);
         t.w_.scene.FMapId = 1300;
         t.w_.stage.DispatchMessage(50, vdtest::PayloadBuilder().Byte(45).Byte(1).Bytes());
       }},
      {"map click with the practice cursor", [](PracticeStop& t) { t.ui_.Click(400, 300); }},
  };
  const struct {
    uint16_t item;
    std::string request;
    uint32_t stepMs;
  } starts[] = {
      {kPracticeItem, RequestPattern().Byte(0x9E).Byte(49).Byte(3).Byte(0).Build(), 8001},
      {kPracticeBook, RequestPattern().Byte(0x9E).Byte(89).Word(kPracticeBook).Build(), 20001},
  };
  for (const auto& start : starts) {
    for (const Stop& stop : stops) {
      SCOPED_TRACE(std::to_string(start.item) + ", " + stop.name);
      ASSERT_EQ(Start(start.item), start.request);
      ASSERT_NE(s().FPracticeTick, 0u);
      ASSERT_EQ(s().FPracticeMode, 2);
      ASSERT_EQ(ui_.cursor().Kind, 88);
      ASSERT_EQ(ui_.cursor().ActionMode, 1);
      stop.run(*this);
      EXPECT_EQ(s().FPracticeTick, 0u);
      EXPECT_EQ(s().FPracticeMode, 0);
      EXPECT_EQ(StepsAfter(start.stepMs), Texts{}) << "no practice step after the stop";
      EXPECT_EQ(ui_.cursor().Kind, 0) << "the practice cursor is given back";
      w_.Take();
      w_.PlaceOwnMan(300, 200, 1000);
      w_.scene.FMapId = 1000;
    }
  }
  // Without a stop the practice goes on.
  ASSERT_EQ(Start(kPracticeItem), starts[0].request);
  EXPECT_EQ(StepsAfter(8001), Texts{RequestPattern().Byte(0x9E).Byte(48).Byte(3).Build()});
}

TEST_F(PracticeStop, APracticeCutByTheConnectionGoesOnAfterTheNextWorldReady) {
  const struct {
    uint16_t item;
    int32_t recorded;
    std::string resent, step;
    uint32_t stepMs;
  } rows[] = {
      {kPracticeItem, 3, RequestPattern().Byte(0x9E).Byte(49).Byte(3).Byte(0).Build(),
       RequestPattern().Byte(0x9E).Byte(48).Byte(3).Build(), 8001},
      {kPracticeBook, kPracticeBook, RequestPattern().Byte(0x9E).Byte(89).Word(kPracticeBook).Build(),
       RequestPattern().Byte(0x9E).Byte(88).Byte(kPracticeBook & 0xFF).Build(), 20001},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    w_.stage.ResumeRecord = Tvr_StageCtrl::TResumeRecord{};
    ASSERT_FALSE(Start(row.item).empty());
    ASSERT_TRUE(w_.stage.SaveResumeAction());
    EXPECT_EQ(w_.stage.ResumeRecord.FResumeKind, 8);
    EXPECT_EQ(w_.stage.ResumeRecord.Param, 2);
    EXPECT_EQ(w_.stage.ResumeRecord.Item, row.recorded);
    EXPECT_EQ(w_.stage.ResumeRecord.Mode, 0);
    // The connection drops: the world goes, the advanced professions start
    // anew with the next world.
    w_.professions = Ttolv_HighLevelSkill{};
    ui_.cursor().SetKind(0);
    ui_.cursor().SetActionMode(false);
    w_.scene.FWaitWorld = 1;
    w_.stage.DispatchMessage(49, "");
    Texts practice;
    for (const std::string& r : w_.Take())
      if (static_cast<uint8_t>(r[0]) == 0x9E) practice.push_back(r);
    EXPECT_EQ(practice, Texts{row.resent});
    EXPECT_EQ(ui_.cursor().Kind, 88);
    EXPECT_EQ(s().FPracticeMode, 2);
    EXPECT_EQ(StepsAfter(row.stepMs), Texts{row.step}) << "the practice goes on";
    // A battle start ends it again.
    w_.stage.DispatchMessage(209, vdtest::BattleEntryPayload(1, 100));
    EXPECT_EQ(s().FPracticeTick, 0u);
    w_.Take();
  }
}

TEST_F(PracticeStop, ACraftSkillBookAfterABookThatStoppedItselfStepsAsASkillBook) {
  // The practice book stops by its own check once the practice level leaves
  // its grade.
  ASSERT_EQ(Start(kPracticeBook), RequestPattern().Byte(0x9E).Byte(89).Word(kPracticeBook).Build());
  w_.role.FWorkSkillsC[5].Level = 10;
  EXPECT_EQ(StepsAfter(20001), Texts{});
  ASSERT_EQ(s().FPracticeTick, 0u);
  s().Update();  // the practice cursor is given back
  EXPECT_EQ(ui_.cursor().Kind, 0);

  // A craft skill book from the bags: its step every 8 s is its own check
  // and request again, never a life-skill practice step.
  w_.role.FWorkSkillsB.fill({});
  w_.role.FWorkSkillsB[0] = {1, 6, 5, 0};
  const std::string book = RequestPattern().Byte(0xA0).Byte(6).Byte(1).Byte(6).Build();
  ASSERT_EQ(Start(kCraftSkillBook), book);
  EXPECT_EQ(ui_.cursor().Kind, 88);
  ui_.Advance(8001);
  s().Update();
  EXPECT_EQ(w_.Take(), Texts{book});
}

}  // namespace practice_stop_test
