// The alchemy furnace (its instructions, grade gates, count prompt, refining
// and automatic repeat over the test clock) and the crystal furnace (slot
// rules and the five-second fire).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/game_input_world.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/stone_maker.h"
#include "features/professions/tolv_explain_form.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/synthesis_world.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "windows/control/sys_button.h"
#include "windows/items/item_use_context.h"
#include "windows/items/item_use_dispatch.h"

namespace furnace_test {

using vdtest::RequestPattern;
using Lines = std::vector<std::string>;

constexpr uint16_t kHerb = 44001, kOre = 44002;
// Pills of grades 1 and 2, and tools of grade 1.
constexpr uint16_t kPill1 = 61532, kPill2 = 61533, kTool1 = 61538;
// The merchant's item that makes the furnace refine without asking.
constexpr uint16_t kEndlessTool = 58641;
// A merchant tool refused while the one above is in use.
constexpr uint16_t kOtherTool = 58593;

class AlchemyFurnace : public ::testing::Test {
 public:
  AlchemyFurnace() {
    vr_TextInputForm = &prompt_;
    s_.ui.menus().RegisterForm(&prompt_);
    s_.WriteBook(
        {{kPill1, 1, 0, 0, {{kHerb, 2}, {kOre, 1}}}, {kPill2, 1, 0, 0, {{kHerb, 1}}}, {kTool1, 1, 0, 0, {{kOre, 3}}}});
    s_.Items({vdtest::SynthesisItem(kHerb, "草", 20), vdtest::SynthesisItem(kOre, "矿", 20),
              vdtest::SynthesisItem(kPill1, "丹一", 20), vdtest::SynthesisItem(kEndlessTool, "炼符", 20),
              vdtest::SynthesisItem(kOtherTool, "商具", 20)});
    w().role.FStrength = 100;          // room to carry
    vdtest::ReceiveAlchemy(2, 10, 0);  // pills, level 10
    w().role.FMoney = 1000;
    Form1 = &form1_;
  }
  ~AlchemyFurnace() override {
    if (vr_GoldStoveForm) vr_GoldStoveForm->Close();
    if (vr_ExplainForm) vr_ExplainForm->Close();
    s_.ui.menus().ProcessQueues();
    Form1 = nullptr;
    s_.ui.menus().UnregisterForm(&prompt_);
    vr_TextInputForm = nullptr;
  }
  vdtest::CursorWorld& w() { return s_.w; }
  Ttolv_HighLevelSkill& skill() { return w().professions; }
  void Carry(uint16_t Id, int N) {
    for (int i = 0; i < N; ++i) w().role.AddBagItem(Id, 0, 0, 0);
  }
  Ttolv_GoldStoveForm& Furnace() { return Ttolv_GoldStoveForm::Open(); }
  static std::string Refine(uint16_t Recipe) { return RequestPattern().Byte(0xA0).Byte(29).Word(Recipe).Build(); }
  static std::string Repeat() { return RequestPattern().Byte(0xA0).Byte(30).Build(); }

  // Made first and gone last: the main form frees what its globals still name.
  TForm1 form1_{""};
  vdtest::SynthesisWorld s_;
  Tvr_TextInputForm prompt_;
};

TEST_F(AlchemyFurnace, TheInstructionsOpenTheFurnaceOnlyWithAlchemy) {
  vdtest::ReceiveAlchemy(0, 10, 0);
  Ttolv_ExplainForm::Open().ShowModal();
  vr_ExplainForm->Confirm();
  EXPECT_EQ(s_.Notices(), Lines{GBK("无炼金术技能 无法使用此工具")});
  EXPECT_EQ(vr_ExplainForm, nullptr);
  EXPECT_EQ(vr_GoldStoveForm, nullptr);
  vdtest::ReceiveAlchemy(1, 10, 0);
  Ttolv_ExplainForm::Open().ShowModal();
  vr_ExplainForm->Confirm();
  ASSERT_NE(vr_GoldStoveForm, nullptr);
  EXPECT_EQ(vr_GoldStoveForm->FModeLabel, GBK("<<炼工具>> "));
  EXPECT_EQ(s_.ui.menus().FModalForm, vr_GoldStoveForm);
}

// The recipe button lists the six grades on the list's own ground, "add005"
// at the list's place; "add004" is only the side picture of a hovered grade.
TEST_F(AlchemyFurnace, TheRecipeButtonListsTheGradesOnTheirOwnGround) {
  vdtest::RecordingCanvas& canvas = s_.ui.canvas();
  const int32_t ground = canvas.AddPicture("add005", 238, 210);
  const int32_t side = canvas.AddPicture("add004", 196, 144);
  canvas.AddPicture("lote04", 317, 449);
  // The buttons' pictures in both displays.
  for (const char* name : {"flw002", "flw002s"}) canvas.AddPicture(name, 48, 20);
  canvas.AddPicture("lote02", 262, 312);
  for (const char* name : {"gstove4", "gstove4s"}) canvas.AddPicture(name, 90, 40);
  // Each button is pressed where the window manager shows it.
  auto press = [this](const Tvr_GrBasic& Button) {
    const TRect r = Button.ScreenRect();
    s_.ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    s_.ui.Frame();
  };
  Ttolv_ExplainForm::Open().ShowModal();
  s_.ui.Frame();
  press(*vr_ExplainForm->FConfirmButton);
  ASSERT_NE(vr_GoldStoveForm, nullptr);
  press(*vr_GoldStoveForm->FRecipeButton);
  ASSERT_NE(vr_MarnForm, nullptr);
  EXPECT_EQ(vr_MarnForm->FTitle, GBK("炼金术") + GBK("<<炼丹>> "));
  EXPECT_EQ(vr_MarnForm->FLines.size(), 6u);
  EXPECT_EQ(vr_MarnForm->Picture, ground);
  const auto grounds = canvas.PicturesDrawn(ground);
  EXPECT_TRUE(std::any_of(grounds.begin(), grounds.end(),
                          [](const vdtest::RecordingCanvas::Op& op) { return op.x == 280 && op.y == 120; }));
  const auto sides = canvas.PicturesDrawn(side);
  EXPECT_TRUE(std::none_of(sides.begin(), sides.end(),
                           [](const vdtest::RecordingCanvas::Op& op) { return op.x == 280 && op.y == 120; }));
}

TEST_F(AlchemyFurnace, GradeGatesAndTheCountQuestion) {
  struct Row {
    const char* what;
    std::function<void(AlchemyFurnace&)> setup;
    int32_t grade;
    const char* notice;    // empty: none
    const char* question;  // empty: none asked
  };
  const Row rows[] = {
      {"level 99 misses grade 6", [](AlchemyFurnace&) { vdtest::ReceiveAlchemy(2, 99, 0); }, 6, "等级不足", ""},
      {"level 5 misses grade 2", [](AlchemyFurnace&) { vdtest::ReceiveAlchemy(2, 5, 0); }, 2, "等级不足", ""},
      {"a servant refuses grade 5 before money",
       [](AlchemyFurnace& t) {
         vdtest::ReceiveAlchemy(2, 100, 0);
         t.w().role.FMoney = 0;
         t.skill().FPorterHired = 1;
       },
       5, "请先取消雇用仆人才能练制5级以上虚拟宝物", ""},
      {"a servant needs 340 for pills of grade 1",
       [](AlchemyFurnace& t) {
         t.skill().FPorterHired = 1;
         t.w().role.FMoney = 339;
       },
       1, "雇用仆人状态下 金钱不足", ""},
      {"a servant with money is asked without counting",
       [](AlchemyFurnace& t) {
         t.skill().FPorterHired = 1;
         t.w().role.FMoney = 340;
       },
       1, "", "你要系统自动帮你合成吗？"},
      {"a missing material", [](AlchemyFurnace& t) { t.Carry(kHerb, 4); }, 1, "原料不够", ""},
      {"the smallest share of the materials",
       [](AlchemyFurnace& t) {
         t.Carry(kHerb, 7);
         t.Carry(kOre, 5);
       },
       1, "", "目前身上有3份原料可以合成「丹一」，你要系统自动帮你合成吗？"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w().role.ClearBags();
    vdtest::ReceiveAlchemy(2, 10, 0);
    w().role.FMoney = 1000;
    skill().FPorterHired = 0;
    prompt_.FPrompt.clear();
    r.setup(*this);
    Furnace().ChooseRecipe(r.grade);
    const Lines notices = s_.Notices();
    EXPECT_EQ(notices, *r.notice ? Lines{platform::Utf8ToGbk(r.notice)} : Lines{})
        << (notices.empty() ? "" : notices.back());
    EXPECT_EQ(prompt_.FPrompt, platform::Utf8ToGbk(r.question));
  }
  EXPECT_TRUE(w().Take().empty());
}

// The server dismisses the servant hired by the command panel when the
// money runs short: from then on the furnace, the resume record and the hire
// command treat the character as one without a servant.
TEST_F(AlchemyFurnace, ADismissedServantIsNoLongerHired) {
  const std::string hire = RequestPattern().Byte(0x9E).Byte(52).Build();
  w().ownMan.SetFigureCode(11);  // a merchant hires a servant
  w().role.FActionCount = 0;
  w().commandPanel.DoCommand(2024);  // 雇用仆人 (action 2033)
  EXPECT_EQ(w().Take(), Lines{hire});
  EXPECT_EQ(s_.Notices(), Lines{GBK("已经成功雇用仆人了")});

  // With the servant, an empty count refines without end.
  Carry(kHerb, 2);
  Carry(kOre, 1);
  Furnace().ChooseRecipe(1);
  prompt_.Confirm("");
  EXPECT_EQ(skill().FStoveCount, 144);
  EXPECT_EQ(w().Take(), Lines{Refine(1)});
  EXPECT_EQ(s_.ui.cursor().Kind, 89);

  w().stage.DispatchMessage(188, std::string(1, char(57)));
  EXPECT_EQ(s_.Notices(), Lines{GBK("钱不够 仆人已解雇, 需重设炼炉状态")});
  EXPECT_EQ(skill().FStoveCount, 0) << "the refining stopped";
  EXPECT_EQ(s_.ui.cursor().Kind, 0);
  EXPECT_EQ(Furnace().FLastRequestTime, 0u);
  w().role.ClearBags();

  // Grade 5 is no longer refused for the servant (the materials are missing).
  vdtest::ReceiveAlchemy(2, 100, 0);
  Furnace().ChooseRecipe(5);
  for (const std::string& n : s_.Notices()) EXPECT_NE(n, GBK("请先取消雇用仆人才能练制5级以上虚拟宝物"));

  // Grade 1 asks the materials' count, and the count typed is refined.
  vdtest::ReceiveAlchemy(2, 10, 0);
  w().role.FMoney = 100;  // below the servant's 340
  Carry(kHerb, 7);
  Carry(kOre, 5);
  Furnace().ChooseRecipe(1);
  EXPECT_EQ(s_.Notices(), Lines{});
  EXPECT_EQ(prompt_.FPrompt, GBK("目前身上有3份原料可以合成「丹一」，你要系统自动帮你合成吗？"));
  prompt_.Confirm("2");
  EXPECT_EQ(w().Take(), Lines{Refine(1)});

  // A reconnection takes the refining up without hiring a servant again.
  ASSERT_TRUE(w().stage.SaveResumeAction());
  EXPECT_EQ(w().stage.ResumeRecord.FResumeKind, 7);
  EXPECT_EQ(w().stage.ResumeRecord.FResumeExtras & 4, 0);
  w().scene.FWaitWorld = 1;
  w().stage.DispatchMessage(49, std::string());
  const Lines resumed = w().Take();
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), hire), 0);
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), Refine(1)), 1);
  EXPECT_EQ(skill().FStoveCount, 2);
  s_.Notices();

  // The furnace closed, the hire command hires him again.
  vr_GoldStoveForm->Close();
  s_.ui.Frame();
  w().role.FActionCount = 0;
  w().commandPanel.DoCommand(2024);  // 雇用仆人 (action 2033)
  EXPECT_EQ(w().Take(), Lines{hire});
  EXPECT_EQ(s_.Notices(), Lines{GBK("已经成功雇用仆人了")});
}

TEST_F(AlchemyFurnace, TheEndlessItemRefines144TimesWithoutAsking) {
  Carry(kHerb, 2);
  Carry(kOre, 1);
  // A merchant uses the item from the bag.
  w().ownMan.SetFigureCode(11);
  Carry(kEndlessTool, 1);
  const int32_t bag = w().role.FLastBag;
  int32_t index = 0;
  const auto& entries = w().role.FBags[static_cast<size_t>(bag - 1)].Entries;
  while (index + 1 < Tvr_Role::kBagEntries && entries[static_cast<size_t>(index)].ItemId != kEndlessTool) ++index;
  TItemUseCtx use;
  ASSERT_TRUE(use.ReadEntry(bag, index));
  RunItemUse(use);
  EXPECT_EQ(w().Take().size(), 1u) << "the use request";
  Furnace().ChooseRecipe(1);
  EXPECT_EQ(prompt_.FPrompt, "");
  EXPECT_EQ(skill().FStoveCount, 144);
  EXPECT_EQ(skill().FStoveProduct, kPill1);
  EXPECT_EQ(w().Take(), Lines{Refine(1)});
  EXPECT_EQ(s_.ui.cursor().Kind, 89);
}

// The merchant tool stays in use through the run of 144 it gives the
// furnace; the run's last result ends the use, and the tool items (58641,
// and 58593 beside it) are taken from the bag again.
TEST_F(AlchemyFurnace, TheEndlessRunsLastResultEndsTheMerchantToolsUse) {
  w().ownMan.SetFigureCode(11);
  Carry(kHerb, 2);
  Carry(kOre, 1);
  const auto use = [this](uint16_t Id) {
    Carry(Id, 1);
    const int32_t bag = w().role.FLastBag;
    const auto& entries = w().role.FBags[static_cast<size_t>(bag - 1)].Entries;
    int32_t index = 0;
    while (index + 1 < Tvr_Role::kBagEntries && entries[static_cast<size_t>(index)].ItemId != Id) ++index;
    TItemUseCtx ctx;
    EXPECT_TRUE(ctx.ReadEntry(bag, index));
    RunItemUse(ctx);
    return w().Take().size();
  };
  const std::string inUse = GBK("已经在使用中...");
  EXPECT_EQ(use(kEndlessTool), 1u) << "the first use is sent";
  EXPECT_EQ(use(kEndlessTool), 0u);
  EXPECT_EQ(use(kOtherTool), 0u);
  EXPECT_EQ(s_.Notices(), (Lines{inUse, inUse}));
  Furnace().ChooseRecipe(1);
  ASSERT_EQ(skill().FStoveCount, 144);
  ASSERT_EQ(w().Take(), Lines{Refine(1)});
  const std::string result = std::string{36} + vdtest::PayloadBuilder().Word(kPill1).Word(0).Byte(0).Byte(1).Bytes();
  for (int k = 1; k < 144; ++k) w().stage.DispatchMessage(189, result);
  EXPECT_EQ(w().Take().size(), 143u) << "each result refines again";
  s_.Notices();
  EXPECT_EQ(use(kOtherTool), 0u) << "still in use during the run";
  EXPECT_EQ(s_.Notices(), Lines{inUse});
  w().stage.DispatchMessage(189, result);
  EXPECT_EQ(skill().FStoveCount, 0);
  EXPECT_EQ(w().Take(), Lines{}) << "the run is over";
  s_.Notices();
  EXPECT_EQ(use(kOtherTool), 1u);
  EXPECT_EQ(use(kEndlessTool), 1u);
  EXPECT_EQ(s_.Notices(), Lines{});
}

TEST_F(AlchemyFurnace, TheServerModeOfEvent50RefinesWithoutMaterialsUpToLevel20) {
  w().stage.DispatchMessage(50, std::string(1, '\x0b'));
  // No materials at level 10: the server refines, the count is asked plainly.
  Furnace().ChooseRecipe(1);
  EXPECT_EQ(s_.Notices(), Lines{});
  EXPECT_EQ(prompt_.FPrompt, GBK("你要系统自动帮你合成吗？"));
  prompt_.FPrompt.clear();
  vdtest::ReceiveAlchemy(2, 21, 0);
  Furnace().ChooseRecipe(1);
  EXPECT_EQ(s_.Notices(), Lines{GBK("原料不够")});
  EXPECT_EQ(prompt_.FPrompt, "");
}

TEST_F(AlchemyFurnace, CountAnswers) {
  struct Row {
    const char* what;
    bool ok;
    const char* text;
    uint8_t porter;
    const char* notice;
    int32_t count;
    bool sends;
  };
  const Row rows[] = {
      {"cancel", false, "", 0, "", 0, false},
      {"letters", true, "2x", 0, "请输入正确数字", 0, false},
      {"letters cancelled still checked", false, "ab", 0, "请输入正确数字", 0, false},
      {"empty without a servant", true, "", 0, "", 0, false},
      {"zero", true, "0", 0, "", 0, false},
      {"more than the materials", true, "4", 0, "超过可合成数量数量", 0, false},
      {"what the materials allow", true, "3", 0, "", 3, true},
      {"empty with a servant", true, "", 1, "", 144, true},
  };
  Carry(kHerb, 7);
  Carry(kOre, 5);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    skill().FPorterHired = 0;
    skill().FStoveCount = 0;
    Furnace().ChooseRecipe(1);
    s_.Notices();
    skill().FPorterHired = r.porter;
    if (r.ok)
      prompt_.Confirm(r.text);
    else
      Furnace().AnswerCount(false, r.text);
    EXPECT_EQ(s_.Notices(), *r.notice ? Lines{platform::Utf8ToGbk(r.notice)} : Lines{});
    EXPECT_EQ(skill().FStoveCount, r.count);
    EXPECT_EQ(w().Take(), r.sends ? Lines{Refine(1)} : Lines{});
  }
}

// A click while the furnace refines ends the refining: the server is told,
// the notice says so, nothing more is refined and the cursor is free again.
// A system button beside the control bar still takes its click instead, and
// the refining goes on.
TEST_F(AlchemyFurnace, AClickWhileRefiningInterruptsItUnlessABarButtonTakesIt) {
  struct Row {
    const char* what;
    int32_t x, y;
    bool interrupted;
  };
  const Row rows[] = {
      {"the empty map", 100, 500, true},
      {"the command button", 770, 200, false},
  };
  Tvr_GameInputWorld input;
  s_.ui.menus().World = &input;
  w().stage.Stage = 3;
  s_.ui.canvas().AddPicture("yu034", 44 * 9, 61);
  s_.ui.canvas().AddPicture("yu039", 44 * 9, 61);
  Tvr_SysButton commandButton(3);
  commandButton.SetVisible(true);
  vr_SysButtons[3] = &commandButton;
  s_.ui.menus().RegisterForm(&commandButton);
  s_.ui.menus().RegisterForm(&w().commandPanel);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w().commandPanel.SetVisible(false);
    Carry(kHerb, 7);
    Carry(kOre, 5);
    Furnace().ChooseRecipe(1);
    prompt_.Confirm("3");
    ASSERT_EQ(w().Take(), Lines{Refine(1)});
    ASSERT_EQ(s_.ui.cursor().Kind, Ttolv_GoldStoveForm::kBusyCursor);
    ASSERT_EQ(s_.ui.cursor().ActionMode, 1);
    s_.Notices();
    s_.ui.Click(r.x, r.y);
    s_.ui.Frame();
    EXPECT_EQ(w().Take(), r.interrupted ? Lines{RequestPattern().Byte(0xA0).Byte(31).Build()} : Lines{});
    EXPECT_EQ(s_.Notices(), r.interrupted ? Lines{GBK("合成中断")} : Lines{});
    EXPECT_EQ(skill().FStoveCount, r.interrupted ? 0 : 3);
    EXPECT_EQ(s_.ui.cursor().Kind, r.interrupted ? 0 : Ttolv_GoldStoveForm::kBusyCursor);
    EXPECT_EQ(s_.ui.cursor().ActionMode, r.interrupted ? 0 : 1);
    EXPECT_EQ(w().commandPanel.Visible != 0, !r.interrupted);
    Ttolv_GoldStoveForm::StopCursor();
    skill().FStoveCount = 0;
  }
  s_.ui.menus().UnregisterForm(&w().commandPanel);
  s_.ui.menus().UnregisterForm(&commandButton);
  vr_SysButtons[3] = nullptr;
  s_.ui.menus().World = nullptr;
}

TEST_F(AlchemyFurnace, AnOverloadStopsTheRepetition) {
  w().role.FStrength = 0;
  skill().FStoveCount = 5;
  Furnace().FLastRequestTime = 40;
  Furnace().StartRefining();
  EXPECT_EQ(s_.Notices(), Lines{GBK("负重超载,无法合成")});
  EXPECT_EQ(skill().FStoveCount, 0);
  EXPECT_EQ(Furnace().FLastRequestTime, 0u);
  EXPECT_TRUE(w().Take().empty());
}

TEST_F(AlchemyFurnace, RepeatOncePerResultOverTheClock) {
  Furnace().FProduct = kPill1;
  skill().FStoveCount = 2;
  constexpr uint32_t kPeriod = Ttolv_GoldStoveForm::kRepeatMs;  // five minutes
  Furnace().FLastRequestTime = vr_NowTime;                      // the server's "started"
  s_.ui.Advance(kPeriod - 20);
  Furnace().AutoRepeat();
  EXPECT_TRUE(w().Take().empty()) << "one frame short of the period";
  s_.ui.Frame();
  Furnace().AutoRepeat();
  EXPECT_EQ(w().Take(), Lines{Repeat()});
  // A second period before any result only moves the start.
  const uint32_t moved = Furnace().FLastRequestTime;
  s_.ui.Advance(kPeriod);
  Furnace().AutoRepeat();
  EXPECT_TRUE(w().Take().empty());
  EXPECT_GT(Furnace().FLastRequestTime, moved);
  // A result counts down, refines again and allows the next repeat.
  Ttolv_GoldStoveForm::RefiningResult(kPill1);
  EXPECT_EQ(skill().FStoveCount, 1);
  EXPECT_EQ(w().Take(), Lines{Refine(1)});
  EXPECT_EQ(s_.Notices(), Lines{GBK("得到丹一")});
  s_.ui.Advance(kPeriod);
  Furnace().AutoRepeat();
  EXPECT_EQ(w().Take(), Lines{Repeat()});
  // The last result stops: no refining, cursor back.
  Ttolv_GoldStoveForm::RefiningResult(0);
  EXPECT_EQ(skill().FStoveCount, 0);
  EXPECT_EQ(Furnace().FLastRequestTime, 0u);
  EXPECT_EQ(s_.Notices(), Lines{GBK("合成失败")});
  EXPECT_TRUE(w().Take().empty());
}

// A refining interrupted after its repeat request, whose result never comes,
// leaves the next refining free to ask again once its period has passed.
TEST_F(AlchemyFurnace, ARefiningStartedAfterAnInterruptRepeatsAgain) {
  Tvr_GameInputWorld input;
  s_.ui.menus().World = &input;
  w().stage.Stage = 3;
  const auto periodPassed = [this] {
    s_.ui.Advance(Ttolv_GoldStoveForm::kRepeatMs);
    s_.ui.Frame();
    w().scene.Update();
  };
  Carry(kHerb, 7);
  Carry(kOre, 5);
  Furnace().ChooseRecipe(1);
  prompt_.Confirm("3");
  ASSERT_EQ(w().Take(), Lines{Refine(1)});
  w().stage.DispatchMessage(189, std::string{35});  // the server's "started"
  periodPassed();
  ASSERT_EQ(w().Take(), Lines{Repeat()});
  s_.ui.Click(100, 500);  // the empty map: the refining is interrupted
  s_.ui.Frame();
  ASSERT_EQ(w().Take(), Lines{RequestPattern().Byte(0xA0).Byte(31).Build()});
  // No result answers the interrupted refining; the recipe is chosen again.
  Furnace().ChooseRecipe(1);
  prompt_.Confirm("3");
  ASSERT_EQ(w().Take(), Lines{Refine(1)});
  w().stage.DispatchMessage(189, std::string{35});
  periodPassed();
  EXPECT_EQ(w().Take(), Lines{Repeat()});
  Ttolv_GoldStoveForm::StopCursor();
  skill().FStoveCount = 0;
  s_.ui.menus().World = nullptr;
}

// The fast-timer byte of the full state shortens the period to a second.
TEST_F(AlchemyFurnace, TheFastTimerOfTheFullStateRepeatsEverySecond) {
  vdtest::FullStateTail tail;
  tail.keptByte = 1;
  vdtest::ReceiveFullStateTail(tail);
  Furnace().FProduct = kPill1;
  skill().FStoveCount = 2;
  Furnace().FLastRequestTime = vr_NowTime;
  s_.ui.Advance(Ttolv_GoldStoveForm::kFastRepeatMs - 20);
  Furnace().AutoRepeat();
  EXPECT_TRUE(w().Take().empty()) << "one frame short of a second";
  s_.ui.Frame();
  Furnace().AutoRepeat();
  EXPECT_EQ(w().Take(), Lines{Repeat()});
}

class CrystalFurnace : public ::testing::Test {
 protected:
  ~CrystalFurnace() override {
    if (vr_StoneMaker) vr_StoneMaker->Close();
    s_.ui.menus().ProcessQueues();
  }
  Ttolv_StoneMaker& Maker() { return Ttolv_StoneMaker::Open(); }
  vdtest::SynthesisWorld s_;
};

TEST_F(CrystalFurnace, SlotRules) {
  struct Row {
    uint16_t item;
    bool slot1, slot2, slot3;
  } rows[] = {{36031, true, false, true},   {36040, true, false, true},  {36051, false, true, true},
              {36041, false, false, false}, {44068, false, false, true}, {44069, false, false, false},
              {59231, false, false, false}, {59496, false, false, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(Ttolv_StoneMaker::SlotAccepts(1, r.item), r.slot1) << r.item;
    EXPECT_EQ(Ttolv_StoneMaker::SlotAccepts(2, r.item), r.slot2) << r.item;
    EXPECT_EQ(Ttolv_StoneMaker::SlotAccepts(3, r.item), r.slot3) << r.item;
  }
  EXPECT_FALSE(Maker().PutSlot2(36031, 0, 3));
  EXPECT_EQ(s_.Notices(), Lines{GBK("该栏位无法放置此物品")});
  Maker().Start();
  EXPECT_EQ(s_.Notices(), Lines{GBK("晶炼资料不足喔")});
  EXPECT_TRUE(s_.w.Take().empty());
}

TEST_F(CrystalFurnace, FiveSecondsOfFireThenTheDoneRequest) {
  Maker().ShowModal();
  ASSERT_TRUE(Maker().PutSlot1(36031, 0, 1));
  ASSERT_TRUE(Maker().PutSlot2(36052, 0, 1));
  Maker().Start();
  EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0x9E).Byte(77).Build()});
  EXPECT_EQ(s_.ui.cursor().Kind, 15);
  EXPECT_FALSE(Maker().FStartButton->Visible);
  s_.ui.Frames(4);  // 80 ms: the frames step at most once per frame past 60 ms
  EXPECT_GE(Maker().FFireFrame, 1);
  EXPECT_EQ(Maker().FFireRect.Top, 92 * Maker().FFireFrame);
  s_.ui.Frames(245);  // 4,980 ms after the start
  EXPECT_TRUE(s_.w.Take().empty());
  s_.ui.Frames(2);
  EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0x9E).Byte(78).Word(36031).Word(36052).Word(0).Build()});
  EXPECT_EQ(Maker().FBurnStart[1], 0u);
  EXPECT_TRUE(Maker().FStartButton->Visible);
  EXPECT_EQ(Maker().FSlotIds, (std::array<uint16_t, 3>{}));
}

}  // namespace furnace_test
