// The resume record over the real handlers: what SaveResumeAction records
// from the own character's state, what ClearResumeAction keeps, how code 5
// ends a session silently for a resumption, and what the world-ready message
// (49) takes up again, request by request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/professions/gold_stove_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/handler_world.h"
#include "support/payload_builder.h"
#include "support/recipe_book_writer.h"
#include "support/temp_dir.h"
#include "support/work_requests.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/shortcut_pages.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"

namespace {

using vdtest::PayloadBuilder;
using Record = Tvr_StageCtrl::TResumeRecord;

class ResumeRecord : public ::testing::Test {
 public:
  ResumeRecord() {
    own = &w.PlaceOwn(500, 100, 120);
    w.UseItems({{45010, 34}});
    vr_Cursor = &cursor;
    vr_CommandForm = &commands;
    w.stage.ShowEndMessage = [this](const std::string& text, const std::function<void()>&) { ended.push_back(text); };
  }
  ~ResumeRecord() override {
    vr_Cursor = nullptr;
    vr_CommandForm = nullptr;
    vr_DrillWugon = nullptr;
    delete vr_GoldStoveForm;
    FreeRecipeBook();
  }
  Record& record() { return w.stage.ResumeRecord; }
  // Code 130: the own man's action state (flags 0).
  bool SetActionState(uint8_t State) { return w.Send(130, PayloadBuilder().Int(500).Byte(State).Byte(0)); }
  // The world-ready message of a new map entry.
  bool WorldReady() {
    w.scene.FWaitWorld = 1;
    return w.Send(49, "");
  }
  // The requests after the world-ready steps' own two ([36][5][1] and [114]).
  std::vector<std::string> ResumeRequests() {
    std::vector<std::string> sent = w.Requests();
    EXPECT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::string{36, 5, 1}));
    EXPECT_EQ(sent[1], (std::string{114}));
    return std::vector<std::string>(sent.begin() + 2, sent.end());
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : w.noteForm.FNotices) out.push_back(n.Text);
    return out;
  }

  vdtest::HandlerWorld w;
  Tvr_Cursor cursor;
  Tvr_CommandForm commands;
  TMarn_DrillWugon drill;
  Tvr_Man* own = nullptr;
  std::vector<std::string> ended;
};

const std::string k158 = std::string(1, char(158));

TEST_F(ResumeRecord, TheOwnMansWorkStateGivesTheKind) {
  struct Row {
    uint8_t actionState;
    bool withCursor;
    uint8_t kind;  // 0: nothing recorded
  };
  const std::vector<Row> rows = {
      {3, false, 3}, {4, false, 4}, {5, false, 2}, {6, false, 5}, {7, false, 0},
      {0, false, 0}, {3, true, 3},  {5, true, 2},  {6, true, 5},  {2, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "state " << int(row.actionState) << " cursor " << row.withCursor);
    record() = Record{};
    ASSERT_TRUE(SetActionState(row.actionState));
    w.role.FWorkState = row.withCursor ? 0 : 5;
    cursor.WorkStep = row.withCursor ? 2 : 0;
    cursor.WorkAreaNo = 9;
    cursor.WorkAreaKind = 4;
    EXPECT_EQ(w.stage.SaveResumeAction(), row.kind != 0);
    EXPECT_EQ(record().FResumeKind, row.kind);
    if (row.kind == 0) continue;
    EXPECT_EQ(record().Mode, row.withCursor ? 2 : 0);
    EXPECT_EQ(record().CursorValue, row.withCursor ? 9 : 0);
    EXPECT_EQ(record().Param, row.withCursor ? 4 : 0);
  }
  // Without his player record nothing is recorded.
  record() = Record{};
  ASSERT_TRUE(SetActionState(3));
  w.role.FWorkState = 5;
  own->FPlayer = nullptr;
  EXPECT_FALSE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeKind, 0);
}

// Nothing names the target of the own work, so kind-4 work is never marked
// as work on the own man.
TEST_F(ResumeRecord, WorkIsNotMarkedAsOnTheOwnMan) {
  ASSERT_TRUE(SetActionState(4));
  w.role.FWorkState = 5;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeKind, 4);
  EXPECT_EQ(record().OwnTarget, 0);
}

TEST_F(ResumeRecord, PracticeAdvancedWorkTrainingAndTheFurnace) {
  // The practice window runs.
  vr_DrillWugon = &drill;
  drill.FIdle = 0;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeKind, 1);
  EXPECT_EQ(record().PracticeFlag, 0);
  // Idle (stopped): nothing, with or without a study boy.
  record() = Record{};
  drill.FIdle = 1;
  EXPECT_FALSE(w.stage.SaveResumeAction());
  w.role.FBookBoy = 1;
  EXPECT_FALSE(w.stage.SaveResumeAction());
  // Running with a study boy: the practice flag and the study boy's extra.
  drill.FIdle = 0;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeKind, 1);
  EXPECT_EQ(record().PracticeFlag, 1);
  EXPECT_EQ(drill.FIdle, 0) << "the window's practice is marked";
  EXPECT_EQ(record().FResumeExtras, 16);
  vr_DrillWugon = nullptr;
  w.role.FBookBoy = 0;

  // A practice with a practice book or item (mode 2): kind 8 with the book,
  // or the life skill and the item's half.
  record() = Record{};
  w.role.FEssence = 100;
  w.role.FWorkSkillsC[5].Level = 5;
  w.professions.FPracticeTick = vr_NowTime;
  w.professions.UsePracticeItem(63182);
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeKind, 8);
  EXPECT_EQ(record().Param, 2);
  EXPECT_EQ(record().Item, 63182);
  EXPECT_EQ(record().Mode, 0);
  w.role.FWorkSkillsA[3].Level = 80;
  w.professions.FPracticeTick = vr_NowTime;
  w.professions.UsePracticeItem(58915);
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().Item, 3) << "the life skill of the practice item";
  EXPECT_EQ(record().Mode, 1) << "the upper half of the practice items";
  // A practice that ended records nothing of its own.
  w.professions.EndPractice(true);
  record() = Record{};
  EXPECT_FALSE(w.stage.SaveResumeAction());
  // Other modes (a skill book's practice runs in mode 0, as its step leaves
  // it): kind 6 with the panel's value as the tool; a study boy adds extra
  // 16 unless 2, 4 or 16 is there.
  w.professions.FPracticeTick = vr_NowTime;
  w.professions.FPracticeMode = 0;
  commands.FWorkValue = 45201;
  w.role.FBookBoy = 1;
  record().FResumeExtras = 4;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeKind, 6);
  EXPECT_EQ(record().Param, 0);
  EXPECT_EQ(record().Tool, 45201);
  EXPECT_EQ(record().FResumeExtras, 4);
  record().FResumeExtras = 1;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeExtras, 1 | 16);
  w.professions.EndPractice(true);
  w.role.FBookBoy = 0;

  // The furnace.
  record() = Record{};
  w.professions.FStoveCount = 12;
  w.professions.FStoveProduct = 61540;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeKind, 7);
  EXPECT_EQ(record().Item, 61540);
  EXPECT_EQ(record().Mode, 12);
}

TEST_F(ResumeRecord, PorterServantAndOwl) {
  w.professions.FPorterViaBank = 2;
  w.professions.FPorterTick = 1500;
  w.professions.FPorterItems[0] = {30001, 5, 6};
  w.professions.FPorterItems[2] = {30002, 7, 8};
  w.professions.FPorterHired = 1;
  // Nothing else to resume: the porter is not recorded, the servant is.
  EXPECT_FALSE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeExtras, 4);
  EXPECT_EQ(record().Porter[0].ItemId, 0);
  // The owl alone is something to resume.
  w.role.FOwlOut = 1;
  w.professions.FOwlState = 3;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeExtras, 4 | 8);
  EXPECT_EQ(record().OwlState, 3);
  // With an activity the porter comes along with his entries.
  ASSERT_TRUE(SetActionState(3));
  w.role.FWorkState = 5;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeExtras, 2 | 4 | 8);
  EXPECT_EQ(record().Porter[0].ItemId, 30001);
  EXPECT_EQ(record().Porter[0].Byte, 6);
  EXPECT_EQ(record().Porter[1].ItemId, 0);
  EXPECT_EQ(record().Porter[2].Value, 7);
  // A porter without his tick is not hired.
  record() = Record{};
  w.professions.FPorterTick = 0;
  ASSERT_TRUE(w.stage.SaveResumeAction());
  EXPECT_EQ(record().FResumeExtras & 3, 0);
}

TEST_F(ResumeRecord, ClearingKeepsTheModeTargetAndPorter) {
  Record& r = record();
  r = Record{7, 31, 2, 1, 9, 45010, 61540, 12, 1, {}, 3};
  r.Porter[0] = {30001, 5, 6};
  w.stage.ResumeWork.Type = 2;
  w.stage.ClearResumeAction();
  EXPECT_EQ(r.FResumeKind, 0);
  EXPECT_EQ(r.FResumeExtras, 0);
  EXPECT_EQ(r.Param, 0);
  EXPECT_EQ(r.PracticeFlag, 0);
  EXPECT_EQ(r.CursorValue, 0);
  EXPECT_EQ(r.Tool, 0);
  EXPECT_EQ(r.Item, 0);
  EXPECT_EQ(r.OwlState, 0);
  EXPECT_EQ(w.stage.ResumeWork.Type, 0);
  EXPECT_EQ(r.Mode, 12);
  EXPECT_EQ(r.OwnTarget, 1);
  EXPECT_EQ(r.Porter[0].ItemId, 30001);
}

TEST_F(ResumeRecord, AnUnlistedKickWithSomethingToResumeQuitsSilently) {
  w.gameSet.SetSpecial(TSpecialOption::AutoReconnect, 1);
  w.role.FOwlOut = 1;
  w.professions.FOwlState = 2;
  w.stage.Commute().FGameConnected = true;
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(500).Byte(77)));
  EXPECT_TRUE(ended.empty()) << "no message";
  EXPECT_TRUE(w.stage.ResumeQuitStarted);
  EXPECT_EQ(record().FResumeExtras, 8);
  EXPECT_EQ(record().OwlState, 2);
  // Under way already: the reason's number is shown.
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(500).Byte(78)));
  EXPECT_EQ(ended, (std::vector<std::string>{"server connected broken. type: 78"}));
}

// A wound (status counter 2) or a hold (counter 10) sets a high bit of the
// mode byte while the man works on: the kick still records his work and
// ends the session without a box.
void KickAWorkerWith(ResumeRecord& t, uint8_t Counter) {
  vdtest::HandlerWorld& w = t.w;
  w.gameSet.SetSpecial(TSpecialOption::AutoReconnect, 1);
  w.stage.Commute().FGameConnected = true;
  // 130 stores the whole byte: the counter's bit comes after it.
  ASSERT_TRUE(t.SetActionState(3));
  ASSERT_TRUE(w.Send(114, PayloadBuilder().Byte('>').Byte(Counter).Flagged(1)));
  ASSERT_EQ(t.own->FMode, Counter == 2 ? 0x43 : 0x83);
  w.role.FWorkState = 5;
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(500).Byte(99)));
  EXPECT_TRUE(t.ended.empty()) << "no box";
  EXPECT_TRUE(w.stage.ResumeQuitStarted);
  EXPECT_EQ(t.record().FResumeKind, 3);
}

TEST_F(ResumeRecord, AWoundedWorkerKeepsHisResume) {
  KickAWorkerWith(*this, 2);
}

TEST_F(ResumeRecord, AHeldWorkerKeepsHisResume) {
  KickAWorkerWith(*this, 10);
}

TEST_F(ResumeRecord, AutomaticWorkComesBackWithItsValues) {
  Record& r = record();
  r.FResumeKind = 3;
  w.stage.ResumeWork = {4, 7600, 5200, 3, 12, 2, 45010, 0};
  w.role.AddBagItem(45010, 1, 50, 0);
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(w.role.FAutoWorkState, 4);
  EXPECT_EQ(w.role.FWorkPointX, 7600);
  EXPECT_EQ(w.role.FWorkPointY, 5200);
  EXPECT_EQ(w.role.FWorkTarget, 3);
  EXPECT_EQ(w.role.FAutoWorkSlot, 12);
  EXPECT_EQ(w.role.FEssenceRefillMode, 2);
  EXPECT_EQ(w.role.FToolId, 45010);
  // The automatic work took its tool from the bag again.
  EXPECT_EQ(w.role.FAutoToolId, 45010);
  EXPECT_EQ(w.role.FWorkKind, 1);
  EXPECT_EQ(cursor.Kind, 22);
  EXPECT_TRUE(ResumeRequests().empty());
  EXPECT_EQ(r.FResumeKind, 0) << "taken up once";
  EXPECT_EQ(w.stage.ResumeWork.X, 7600) << "the work values stay for a later reconnection";
  // The next map entry resumes nothing.
  w.role.FAutoToolId = 0;
  w.role.FWorkKind = 0;
  w.Requests();
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(w.role.FAutoToolId, 0);
  EXPECT_EQ(w.role.FWorkKind, 0);
  EXPECT_TRUE(ResumeRequests().empty());
}

TEST_F(ResumeRecord, CursorWorkTakesBackTheCursorsValues) {
  Record& r = record();
  r.FResumeKind = 2;
  r.Mode = 2;
  r.CursorValue = 9;
  r.Param = 4;
  w.role.FEssence = 30;  // enough 精 to work
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(cursor.WorkAreaNo, 9);
  EXPECT_EQ(cursor.WorkAreaKind, 4);
  EXPECT_EQ(cursor.WorkStep, 1) << "the cursor work started";
  EXPECT_EQ(cursor.Kind, 22);
  EXPECT_EQ(w.role.FEssenceRefillMode, 2);
  // The first work step of work that needs no tool goes out.
  EXPECT_EQ(ResumeRequests(),
            std::vector<std::string>{vdtest::ToolWorkRequest160(w.sender.GetSerial(), 1, 4, 0, 0, 0, 9)});
  EXPECT_EQ(w.scene.FActionTime, vr_NowTime);
}

TEST_F(ResumeRecord, ValuesTheCursorCannotHoldEndTheStep) {
  struct Row {
    uint16_t cursorValue;
    int32_t mode;
  };
  for (const Row& row : {Row{256, 2}, Row{9, 256}, Row{9, -1}}) {
    SCOPED_TRACE(testing::Message() << row.cursorValue << " " << row.mode);
    record() = Record{};
    record().FResumeKind = 3;
    record().FResumeExtras = 1;
    record().CursorValue = row.cursorValue;
    record().Mode = row.mode;
    w.Requests();
    EXPECT_FALSE(WorldReady());
    const std::vector<std::string> sent = w.Requests();
    EXPECT_EQ(sent.size(), 2u) << "no porter request after the error";
    EXPECT_EQ(record().FResumeKind, 0) << "not tried again";
  }
}

TEST_F(ResumeRecord, WorkAimedAtTheOwnManRestoresNeitherCursorNorAutomaticWork) {
  record().FResumeKind = 4;
  record().OwnTarget = 1;
  record().Mode = 2;
  w.stage.ResumeWork.Type = 2;
  w.stage.ResumeWork.ToolId = 45010;
  w.role.AddBagItem(45010, 1, 50, 0);
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(w.role.FAutoWorkState, 2);
  EXPECT_EQ(w.role.FEssenceRefillMode, 2);
  EXPECT_EQ(cursor.Kind, 0);
  EXPECT_EQ(cursor.WorkStep, 0);
  EXPECT_EQ(w.role.FAutoToolId, 0) << "the automatic work is not taken up";
  EXPECT_EQ(w.role.FWorkKind, 0);
}

TEST_F(ResumeRecord, AdvancedWorkHiresTheStudyBoyAgainWhenMoneyAllows) {
  record().FResumeKind = 6;
  record().FResumeExtras = 16;
  record().Param = 1;
  record().Tool = 45201;
  w.role.FMoney = 1000;
  ASSERT_EQ(w.role.FEssenceRefillMode, 0);
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(ResumeRequests(), (std::vector<std::string>{k158 + std::string{55, 1}}));
  EXPECT_EQ(w.role.FEssenceRefillMode, 2) << "the automatic 精 refill is on again";
  EXPECT_EQ(w.role.FBookBoy, 1);
  EXPECT_EQ(commands.FWorkValue, 45201);
  EXPECT_EQ(w.professions.FPracticeMode, 1) << "the practice runs again in its mode";
  EXPECT_EQ(w.professions.FPracticeTick, vr_NowTime);
  // Too little money: the notice instead.
  record().FResumeKind = 6;
  record().FResumeExtras = 4;
  w.role.FMoney = 999;
  w.role.FBookBoy = 0;
  ASSERT_TRUE(WorldReady());
  EXPECT_TRUE(ResumeRequests().empty());
  EXPECT_EQ(w.role.FBookBoy, 0);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{GBK("金钱不足 无法雇用书僮")}));
}

TEST_F(ResumeRecord, TheFurnaceOpensAgainAndRefines) {
  // The product is the book's third recipe.
  vdtest::TempDir data;
  data.WriteFile("dat/cmpnent.dat", vdtest::RecipeBookFile({{61538}, {61539}, {61540}}));
  record().FResumeKind = 7;
  record().FResumeExtras = 4;
  record().Item = 61540;
  record().Mode = 12;
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(ResumeRequests(), (std::vector<std::string>{k158 + std::string{52}, std::string{char(160), 29} +
                                                                                    PayloadBuilder().Word(3).Bytes()}));
  ASSERT_NE(vr_GoldStoveForm, nullptr);
  EXPECT_TRUE(vr_GoldStoveForm->Visible);
  EXPECT_EQ(vr_GoldStoveForm->FProduct, 61540);
  EXPECT_EQ(w.professions.FStoveCount, 12);
  EXPECT_EQ(w.professions.FStoveProduct, 61540);
  EXPECT_EQ(w.professions.FPorterHired, 0) << "the servant flag waits for the server";
  EXPECT_EQ(cursor.Kind, 89);
  EXPECT_EQ(cursor.ActionMode, 1);
}

TEST_F(ResumeRecord, TrainingWithABookSkipsTheExtras) {
  struct Row {
    int32_t item;
    std::string request;
    size_t porterRequests;
  };
  const std::vector<Row> rows = {
      {63200, k158 + std::string{89} + PayloadBuilder().Word(63200).Bytes(), 0},
      {7, k158 + std::string{49, 7, 3}, 1},
  };
  ASSERT_EQ(w.role.FEssenceRefillMode, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    record() = Record{};
    record().FResumeKind = 8;
    record().FResumeExtras = 1;
    record().Param = 2;
    record().Item = row.item;
    record().Mode = 3;
    ASSERT_TRUE(WorldReady());
    EXPECT_EQ(w.role.FEssenceRefillMode, 2) << "the automatic 精 refill is on again";
    std::vector<std::string> expected{row.request};
    if (row.porterRequests) expected.push_back(k158 + std::string{37});
    EXPECT_EQ(ResumeRequests(), expected);
    EXPECT_EQ(w.professions.FPracticeUpper, 3);
    EXPECT_EQ(w.professions.FPracticeMode, 2);
    EXPECT_EQ(w.professions.FPracticeTick, vr_NowTime);
    EXPECT_EQ(cursor.Kind, 88);
  }
  EXPECT_EQ(w.professions.FPracticeItem, 0) << "a practice item clears the book";
  EXPECT_EQ(w.professions.FPracticeIndex, 7);
}

TEST_F(ResumeRecord, ThePorterAndTheOwlGoOutAgain) {
  record().FResumeKind = 1;
  record().FResumeExtras = 1 | 8;
  record().Porter[1] = {30001, 5, 6};
  record().OwlState = 2;
  w.professions.FPorterItems[0] = {40000, 1, 1};
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(ResumeRequests(), (std::vector<std::string>{k158 + std::string{37}, k158 + std::string{51, 2}}));
  EXPECT_EQ(w.professions.FPorterViaBank, 1);
  EXPECT_EQ(w.professions.FPorterItems[0].ItemId, 40000) << "an empty kept entry is skipped";
  EXPECT_EQ(w.professions.FPorterItems[1].ItemId, 30001);
  EXPECT_EQ(w.professions.FPorterTick, 0u) << "the tick is not given back";
  EXPECT_EQ(w.professions.FOwlState, 2);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{GBK("枭出去罗")}));
  // An owl at home (states 0 and 4) stays there.
  record().FResumeExtras = 8;
  record().OwlState = 4;
  ASSERT_TRUE(WorldReady());
  EXPECT_TRUE(ResumeRequests().empty());
}

// The belt layout to restore is the control bar's: its shortcut pages.
TEST_F(ResumeRecord, TheBeltTakesItsItemsBack) {
  w.UseItems({{30001, 3}, {20001, 12}});
  w.role.AddBagItem(30001, 5, 6, 19);
  w.role.AddBagItem(30001, 5, 6, 0);
  record().FResumeKind = 1;
  shortcut_pages::Write(4, 2, BeltSlot{30001, 5, 6, 0, 0, 0, 4});
  ASSERT_TRUE(WorldReady());
  EXPECT_EQ(w.role.FBelt[0].ItemId, 30001);
  EXPECT_EQ(w.role.FBelt[0].EntryIndex, 1) << "the first entry in state 0";
  // An item the table does not know ends the step.
  record().FResumeKind = 1;
  shortcut_pages::Write(4, 2, BeltSlot{55555, 1, 1, 0, 0, 0, 4});
  EXPECT_FALSE(WorldReady());
}

}  // namespace
