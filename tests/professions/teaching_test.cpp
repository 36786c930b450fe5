// The teaching of martial arts: the master's teaching window (its default
// list and corrections, the refusals of arts, the level rules, confirm,
// cancel and close), the learning-condition window and the apprentice's view
// of a master, over the real message dispatcher and window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/professions/learn_restriction.h"
#include "features/professions/teach_rules.h"
#include "features/professions/wu_gon_train.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/ui_recording_canvas.h"
#include "support/teach_world.h"
#include "ui/editor.h"
#include "ui/marn_memo.h"
#include "ui/marn_scroll_bar.h"
#include "windows/items/choice_master.h"
#include "windows/items/marn_form.h"

namespace teaching_test {

using vdtest::PayloadBuilder;
using vdtest::RequestPattern;
using Texts = std::vector<std::string>;

std::string Pairs(std::initializer_list<std::pair<uint16_t, uint16_t>> pairs) {
  RequestPattern p;
  p.Byte(0x99).Byte(12);
  for (const auto& [id, level] : pairs) p.Word(id).Word(level);
  return p.Build();
}

class Teaching : public ::testing::Test {
 protected:
  Texts Notices() {
    Texts out = w.NoticeTexts();
    w.noteForm.FNotices.clear();
    return out;
  }
  Ttolv_WuGonTrain& Window() {
    if (!vr_WuGonTrain) {
      vr_WuGonTrain = new Ttolv_WuGonTrain();
      w.menus.RegisterForm(vr_WuGonTrain);
    }
    return *vr_WuGonTrain;
  }
  // A click on row k of the left list (scrolled so that k is on top).
  void ClickLeft(int32_t k) {
    Ttolv_WuGonTrain& t = Window();
    t.FLeftBar->TopRow = k;
    t.LeftButtonDown(0, t.Left + 70, t.Top + 205);
  }
  // The level typed for teaching entry i.
  void TypeLevel(int32_t i, int32_t level) {
    Ttolv_WuGonTrain& t = Window();
    t.SetTeachRows(std::max<int32_t>(t.FRightBar->ItemCount, i + 1));
    t.FRightBar->TopRow = i;
    t.LeftButtonDown(0, t.Left + 400, t.Top + 205);
    ASSERT_EQ(w.textInput.FPrompt, GBK("输入欲传授等级"));
    w.textInput.Confirm(std::to_string(level));
  }
  vdtest::TeachWorld w;
};

TEST(TeachRules, NearestOf85HalvesGoToTheEvenNeighbour) {
  const std::vector<std::pair<int32_t, int32_t>> rows = {{10, 8}, {30, 26}, {7, 6}, {3, 3}, {50, 42}, {0, 0}, {140, 119}};
  for (const auto& [level, nearest] : rows) EXPECT_EQ(teach_rules::NearestOf85(level), nearest) << level;
}

TEST_F(Teaching, LevelRules) {
  w.Basic(0, 7);     // 8001
  w.Basic(1, 150);   // 8002
  w.Basic(8, 150);   // 8009
  w.Basic(13, 40);   // 8015
  w.Learned(1201, 30);
  w.Learned(1202, 10);
  const std::string cap = GBK("设定此武功等级不能超过");
  const std::string capEnd = GBK("级") + GBK("  无门派只能要传授武功等级的80% 请重新输入");
  struct Row {
    const char* name;
    uint16_t id;
    bool sect;
    int32_t level;
    std::string notice;  // empty: accepted
  };
  const std::vector<Row> rows = {
      {"half of 7 accepted", 8001, true, 3, ""},
      {"below half", 8001, true, 2,
       GBK("设定此武功等级至少要超过") + "3" + GBK("级") + GBK("  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入")},
      {"above the own level in a sect", 8001, true, 8, GBK("要传授的武功等级大于此武功的等级 请重新输入")},
      {"no sect: nearest(5.95) = 6", 8001, false, 7, cap + "6" + capEnd},
      {"no sect at the cap", 8001, false, 6, ""},
      {"poison art above 120", 8009, true, 130, GBK("此基本武功传授不能超过120级")},
      {"any basic art above 140", 8002, true, 141, GBK("此基本武功传授不能超过140级")},
      {"130 passes both limits", 8002, true, 130, ""},
      {"8015 reads row 13", 8015, false, 35, cap + "34" + capEnd},
      {"learned 30 without sect: 26", 1201, false, 27, cap + "26" + capEnd},
      {"learned 30 at 26", 1201, false, 26, ""},
      {"learned 10 without sect: 8", 1202, false, 9, cap + "8" + capEnd},
      {"learned 10 in a sect", 1202, true, 11, GBK("要传授的武功等级大于此武功的等级 请重新输入")},
      {"an art not learned", 3000, false, 999, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.Sect(r.sect ? 7 : 0);
    Rtolv_TeachEntry& e = w.table().Entries[0];
    e = Rtolv_TeachEntry{};
    e.Id = r.id;
    e.Name = "x";
    TypeLevel(0, r.level);
    EXPECT_EQ(Notices(), r.notice.empty() ? Texts{} : Texts{r.notice});
    EXPECT_EQ(e.Level, r.notice.empty() ? r.level : 0);
    EXPECT_EQ(e.Changed, r.notice.empty() ? 1 : 0);
    EXPECT_EQ(e.Selected, 1);
  }
}

TEST_F(Teaching, AddingArtsAndTheirRefusals) {
  w.Basic(13, 20);
  w.Basic(14, 0);
  w.Art(1401, "mighty", 51.0f);
  w.Art(1402, "closed", 10.0f, 2);
  w.Art(1002, "listed", 10.0f);
  w.Art(4128, "ranged", 10.0f);
  w.Art(1403, "plain", 10.0f);
  w.SelfMade(10005, "strongself", 32);
  w.SelfMade(10006, "selfmade", 20);
  for (uint16_t id : {1401, 1402, 1002, 4128, 1403}) w.Learned(id, 40);
  w.Learned(10005, 40);
  w.Learned(10006, 30);
  struct Row {
    const char* name;
    int32_t tab;
    int32_t row;
    bool sect;
    std::string notice;
    uint16_t id;  // added entry
    uint16_t level;
  };
  const std::string cannot = GBK("此武功无法传授");
  const std::vector<Row> rows = {
      {"basic art of level 0", 1, 14, true, GBK("此基本武功0级 无法传授"), 0, 0},
      {"row 13 adds 8015", 1, 13, true, "", 8015, 0},
      {"the same art again", 1, 13, true, GBK("此武功已经列入传授栏"), 0, 0},
      {"power above 50", 2, 0, true, GBK("武功威力过大 无法传授"), 0, 0},
      {"teach class 2", 2, 1, true, cannot, 0, 0},
      {"a listed art", 2, 2, true, cannot, 0, 0},
      {"4127..4130", 2, 3, true, cannot, 0, 0},
      {"no sect: listed art", 2, 4, false, GBK("你尚无门派 只能传授基本武功和自创武功"), 0, 0},
      {"sect: listed art at 0", 2, 4, true, "", 1403, 0},
      {"no sect: self-made above 31", 2, 5, false, GBK("自创武功威力过大 无法传授"), 0, 0},
      {"self-made starts at nearest(25.5)", 2, 6, false, "", 10006, 26},
  };
  int32_t filled = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.Sect(r.sect ? 7 : 0);
    Ttolv_WuGonTrain& t = Window();
    t.FTab = static_cast<uint8_t>(r.tab);
    t.SwitchTab();
    ClickLeft(r.row);
    EXPECT_EQ(Notices(), r.notice.empty() ? Texts{} : Texts{r.notice});
    if (!r.notice.empty()) {
      EXPECT_EQ(w.table().Count, filled);
      continue;
    }
    const Rtolv_TeachEntry& e = w.table().Entries[static_cast<size_t>(filled++)];
    EXPECT_EQ(e.Id, r.id);
    EXPECT_EQ(e.Level, r.level);
    EXPECT_EQ(e.Changed, 1);
    EXPECT_EQ(w.table().Count, filled);
    EXPECT_EQ(t.FRightBar->ItemCount, filled);
    EXPECT_EQ(t.FClean, 0);
  }
  EXPECT_TRUE(w.RequestsOf(0x99).empty());
}

TEST_F(Teaching, TheDefaultListAndTheCorrectionsOnShowing) {
  w.Basic(0, 10);
  w.Basic(1, 2);
  w.Basic(13, 7);
  Window().ShowTeachList();
  const Rtolv_TeachTable& t = w.table();
  EXPECT_EQ(t.Loaded, 1);
  ASSERT_EQ(t.Count, 2);
  EXPECT_EQ(t.Entries[0].SavedId, 8001);
  EXPECT_EQ(t.Entries[0].Level, 5);
  EXPECT_EQ(t.Entries[1].Id, 8015);
  EXPECT_EQ(t.Entries[1].SavedLevel, 3);
  EXPECT_EQ(w.menus.FModalForm, vr_WuGonTrain);
  EXPECT_TRUE(w.RequestsOf(0x99).empty()) << "the default list needs no correction";

  // A known list: each entry out of bounds is corrected with its own request.
  w.Learned(1201, 30);
  Rtolv_TeachTable& k = w.table();
  k.Entries[0].Level = 20;  // own 10, no sect: at most 8
  k.Entries[1] = Rtolv_TeachEntry{};
  k.Entries[1].Id = 8002;
  k.Entries[1].Name = "b";
  w.Basic(1, 10);  // level 0: raised to the half, 5
  k.Entries[2].Id = 1201;
  k.Entries[2].Level = 30;  // nearest(25.5) = 26
  k.Entries[2].Name = "c";
  k.Count = 3;
  k.Introduction = GBK("我是师父");
  Window().ShowTeachList();
  EXPECT_EQ(w.RequestsOf(0x99), (std::vector<std::string>{Pairs({{8001, 8}}), Pairs({{8002, 5}}), Pairs({{1201, 26}})}));
  EXPECT_EQ(k.Entries[0].SavedLevel, 5) << "corrections leave the saved half";
  EXPECT_EQ(k.Entries[2].Changed, 0);
  EXPECT_EQ(Window().FMemo->Lines.front(), GBK("我是师父"));
}

TEST_F(Teaching, ConfirmCancelAndClose) {
  w.Sect(7);
  w.Basic(0, 40);
  w.Basic(2, 40);
  w.NameSkill(8001, teach_rules::BasicArtName(0));
  w.Send(185, PayloadBuilder().Byte(12).Word(8001).Word(20));
  ASSERT_NE(vr_WuGonTrain, nullptr) << "made, not shown, by the list";
  EXPECT_FALSE(vr_WuGonTrain->Visible);
  EXPECT_EQ(w.table().Entries[0].SavedLevel, 20);
  Ttolv_WuGonTrain& t = Window();
  // Nothing changed: nothing sent, no notice, clean.
  t.Confirm();
  EXPECT_TRUE(w.RequestsOf(0x99).empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(t.FClean, 1);
  // Two edits in one request, the introduction in another.
  TypeLevel(0, 30);
  ClickLeft(2);
  TypeLevel(1, 25);
  t.FMemo->Lines = {"hello", "master"};
  t.Confirm();
  EXPECT_EQ(w.RequestsOf(0x99),
            (std::vector<std::string>{Pairs({{8001, 30}, {8003, 25}}),
                                      RequestPattern().Byte(0x99).Byte(13).Raw("hello\r\nmaster").Build()}));
  EXPECT_EQ(Notices(), Texts{GBK("你要传授的武功等级已经设定成功")});
  EXPECT_EQ(w.table().Introduction, "hello\r\nmaster\r\n");
  EXPECT_EQ(w.table().Entries[1].SavedId, 8003);
  // Cancel puts an edit back; a new art added and then closed goes too.
  TypeLevel(0, 22);
  t.Cancel();
  EXPECT_EQ(w.table().Entries[0].Level, 30);
  t.FTab = 1;
  t.SwitchTab();
  ClickLeft(0);
  EXPECT_EQ(Notices(), Texts{GBK("此武功已经列入传授栏")});
  w.Basic(5, 12);
  ClickLeft(5);
  EXPECT_EQ(w.table().Count, 3);
  t.Close();
  EXPECT_EQ(vr_WuGonTrain, nullptr);
  EXPECT_EQ(w.table().Count, 2);
  EXPECT_TRUE(w.table().Entries[2].Free());
  EXPECT_TRUE(w.RequestsOf(0x99).empty());
}

// The master command opens the window before the server's answer to its
// query arrives: the introduction that answer brings shows in the memo, and
// a later confirmation does not send it away as an empty text.
TEST_F(Teaching, TheIntroductionAnsweringTheCommandShowsInTheOpenWindow) {
  w.Sect(7);
  w.Basic(0, 40);
  w.NameSkill(8001, teach_rules::BasicArtName(0));
  TMarn_Form menu;
  MasterMenuChoose(menu, 1);
  ASSERT_NE(vr_WuGonTrain, nullptr);
  EXPECT_TRUE(vr_WuGonTrain->Visible);
  w.RequestsOf(0x99);
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(12).Word(8001).Word(20)));
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("my words")));
  ASSERT_FALSE(Window().FMemo->Lines.empty());
  EXPECT_EQ(Window().FMemo->Lines.front(), "my words");
  TypeLevel(0, 30);
  Window().Confirm();
  EXPECT_EQ(w.RequestsOf(0x99), std::vector<std::string>{Pairs({{8001, 30}})});
  EXPECT_EQ(w.table().Introduction, "my words");

  // Text the master typed before the answer is his: the answer leaves it.
  Window().Close();
  w.menus.ProcessQueues();
  w.table().Loaded = 0;
  MasterMenuChoose(menu, 1);
  ASSERT_NE(vr_WuGonTrain, nullptr);
  Window().FMemo->Lines = {"typed"};
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("stored")));
  EXPECT_EQ(Window().FMemo->Lines, std::vector<std::string>{"typed"});
  EXPECT_EQ(w.table().Introduction, "stored");
}

// The default list the command shows before the server's answer is no list
// the server holds: the answer's list replaces it, and a close does not
// count the default arts behind the answer's last art back in.
TEST_F(Teaching, TheServersListReplacesTheDefaultListOfTheCommand) {
  w.Sect(7);
  w.Basic(0, 40);
  w.Basic(2, 30);
  w.Basic(5, 20);
  w.NameSkill(8003, teach_rules::BasicArtName(2));
  TMarn_Form menu;
  MasterMenuChoose(menu, 1);
  ASSERT_NE(vr_WuGonTrain, nullptr);
  ASSERT_EQ(w.table().Count, 3) << "the default list of the three basic arts";
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(12).Word(8003).Word(20)));
  EXPECT_EQ(w.table().Count, 1);
  EXPECT_EQ(Window().FRightBar->ItemCount, 1);
  Window().Close();
  w.menus.ProcessQueues();
  EXPECT_EQ(w.table().Count, 1);
  EXPECT_TRUE(w.table().Entries[1].Free());
  EXPECT_TRUE(w.table().Entries[2].Free());
  MasterMenuChoose(menu, 1);
  ASSERT_NE(vr_WuGonTrain, nullptr);
  EXPECT_EQ(Window().FRightBar->ItemCount, 1);
  Window().Close();
  w.menus.ProcessQueues();
}

TEST_F(Teaching, ConditionChecksAsRows) {
  w.Basic(12, 30);
  w.role.FStrength = 50;
  w.role.FFame = 100;
  w.role.FCombatExp = 5000000;
  struct Row {
    int32_t c;
    int32_t value;
    std::string refusal;
  };
  const std::vector<Row> rows = {
      {12, 30, ""},
      {12, 31, GBK("你设定闪躲跳跃的级数不能大于自己的级数")},
      {16, 51, GBK("你设定臂力的级数不能大于自己的级数")},
      {23, -5, ""},
      {23, 101, GBK("你设定名声的级数不能大于自己的级数")},
      {25, 5000000, ""},
      {25, 5000001, GBK("你设定实战经验不能大于自己的实战经验")},
  };
  for (const Row& r : rows) EXPECT_EQ(Ttolv_LearnRestriction::CheckCondition(r.c, r.value), r.refusal) << r.c;
}

TEST_F(Teaching, ConditionDefaultsAndConfirmation) {
  for (int32_t row = 0; row < 15; ++row) w.Basic(row, 100);
  w.role.FCombatExp = 9000000;
  w.Art(1404, "strong", 31.0f, 0, 3);   // related basic row 2
  w.Art(1005, "special", 20.0f, 0, 1);  // a special art, row 0
  w.Art(1405, "middle", 26.0f);
  struct Row {
    const char* name;
    uint16_t id;
    std::vector<std::pair<int32_t, std::string>> typed;  // editor, text
    std::string notice;
  };
  const std::string passed = GBK("你要传授的武功学习条件已经设定成功");
  const std::vector<Row> rows = {
      {"power 31 at the defaults", 1404, {}, passed},
      {"power 31, X one short", 1404, {{25, "7999999"}},
       GBK("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级")},
      {"power 31, R one short", 1404, {{2, "79"}},
       GBK("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级")},
      {"power 26 at 4000000", 1405, {}, passed},
      {"power 26 short", 1405, {{25, "3999999"}}, GBK("依据此武功的强度系数 实战经验条件设定需大于4000000")},
      {"special art, R 79", 1005, {{0, "79"}}, GBK("必杀技 相对应基本武功条件设定需大于80级")},
      {"special art, X short", 1005, {{25, "7000000"}}, GBK("必杀技 实战经验条件设定需大于8000000")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.table().Conditions.fill(Rtolv_LearnCondition{});
    vr_LearnRestriction = new Ttolv_LearnRestriction();
    w.menus.RegisterForm(vr_LearnRestriction);
    Ttolv_LearnRestriction& f = *vr_LearnRestriction;
    f.ShowForSkill(r.id, "art");
    for (const auto& [c, text] : r.typed) f.FEditors[static_cast<size_t>(c)]->SetText(text);
    f.Confirm();
    EXPECT_EQ(Notices(), Texts{r.notice});
    EXPECT_EQ(w.RequestsOf(0x99).size(), r.notice == passed ? 1u : 0u);
    f.Close();
  }
  // The request: the art, then each non-empty editor; an empty one is left out.
  w.table().Conditions.fill(Rtolv_LearnCondition{});
  vr_LearnRestriction = new Ttolv_LearnRestriction();
  w.menus.RegisterForm(vr_LearnRestriction);
  Ttolv_LearnRestriction& f = *vr_LearnRestriction;
  f.ShowForSkill(1405, "middle");
  for (int32_t c = 1; c < 25; ++c) f.FEditors[static_cast<size_t>(c)]->SetText("");
  f.FEditors[0]->SetText("0");
  f.Confirm();
  EXPECT_EQ(w.RequestsOf(0x99), std::vector<std::string>{RequestPattern()
                                                              .Byte(0x99)
                                                              .Byte(14)
                                                              .DWord(1405)
                                                              .Byte(0)
                                                              .DWord(0)
                                                              .Byte(25)
                                                              .DWord(4000000)
                                                              .Build()});
  EXPECT_EQ(w.table().Conditions[0].SkillId, 1405);
  EXPECT_EQ(w.table().Conditions[0].Values[25], 4000000);
  // Reset frees the record; the next showing takes it as free again.
  f.Reset();
  EXPECT_EQ(w.table().Conditions[0].SkillId, 0);
  EXPECT_EQ(f.FEditors[25]->Text, "4000000");
}

// The condition window labels its basic-art rows with the names of the
// basic-art table, as the teaching window's list names the same arts.
TEST_F(Teaching, ConditionLabelsNameTheBasicArtsAsTheTeachingList) {
  vdtest::RecordingCanvas canvas;
  vr_LearnRestriction = new Ttolv_LearnRestriction();
  w.menus.RegisterForm(vr_LearnRestriction);
  vr_LearnRestriction->ShowForSkill(1405, "middle");
  canvas.Clear();
  vr_LearnRestriction->Draw();
  const Texts drawn = canvas.Texts();
  auto shown = [&drawn](const std::string& t) { return std::find(drawn.begin(), drawn.end(), t) != drawn.end(); };
  EXPECT_TRUE(shown(GBK("基本身法")));
  EXPECT_TRUE(shown(GBK("闪躲纵跃")));
  EXPECT_FALSE(shown(GBK("闪躲踪跃")));
  EXPECT_TRUE(shown(GBK("读书识字")));
  EXPECT_TRUE(shown(GBK("实战经验")));
}

TEST_F(Teaching, TheApprenticesViewAndItsAnswer) {
  w.role.FCombatExp = 5000000;
  w.Basic(4, 33);
  w.Art(1406, "p31", 31.0f);
  w.Art(1407, "p26", 26.0f);
  w.Art(1408, "p10", 10.0f);
  w.Learned(1408, 12);
  w.AddPlayer(77, "master");
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(17).Int(77)));
  EXPECT_EQ(w.command.FMasterView2, 1);
  EXPECT_EQ(w.stage.FPendingMasterId, 77);
  // The master's list, then his introduction.
  ASSERT_TRUE(w.Send(185, PayloadBuilder()
                              .Byte(12)
                              .Word(1406)
                              .Word(50)
                              .Word(1407)
                              .Word(40)
                              .Word(1408)
                              .Word(30)
                              .Word(8005)
                              .Word(20)));
  ASSERT_NE(vr_WuGonTrainInfo, nullptr);
  EXPECT_EQ(w.table().MasterList[1].Name, "p26");
  EXPECT_EQ(vr_WuGonTrainInfo->FMasterBar->ItemCount, 4);
  w.NameSkill(8005, GBK("基本棍法"));
  w.table().MasterList[3].Name = GBK("基本棍法");
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("teaching")));
  Ttolv_WuGonTrainInfo& v = *vr_WuGonTrainInfo;
  EXPECT_EQ(v.FIntroduction, "teaching");
  ASSERT_EQ(v.FLearnable.size(), 3u) << "power 31 needs above 8,000,000";
  EXPECT_EQ(v.FLearnable[0].Name, "p26");
  EXPECT_EQ(v.FLearnable[0].Level, 0);
  EXPECT_EQ(v.FLearnable[1].Name, "p10");
  EXPECT_EQ(v.FLearnable[1].Level, 12);
  EXPECT_EQ(v.FLearnable[2].Level, 33);
  // Exactly 4,000,000 is not above 4,000,000.
  w.role.FCombatExp = 4000000;
  v.FLearnable.clear();
  v.ShowMasterInfo("x");
  EXPECT_EQ(v.FLearnable.size(), 2u);
  w.Requests();
  // Closed unanswered: the refusal goes to the inviting master.
  v.Close();
  EXPECT_EQ(w.RequestsOf(0x99), std::vector<std::string>{RequestPattern().Byte(0x99).Byte(17).DWord(77).Byte(2).Build()});
  EXPECT_EQ(w.command.FMasterView2, 0);
  // Accepting answers 1, once.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(17).Int(77)));
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("again")));
  ASSERT_NE(vr_WuGonTrainInfo, nullptr);
  vr_WuGonTrainInfo->Accept();
  EXPECT_EQ(w.RequestsOf(0x99), std::vector<std::string>{RequestPattern().Byte(0x99).Byte(17).DWord(77).Byte(1).Build()});
  EXPECT_EQ(vr_WuGonTrainInfo, nullptr);
}

// A command that gets through the place checks ends both master views: the
// next teaching list or introduction is the own character's again. A command
// refused in the prison leaves the view its list.
TEST_F(Teaching, ACommandSendsTheTeachingRepliesBackToTheOwnTeaching) {
  w.AddPlayer(77, "master");
  Tvr_Man& own = w.PlaceOwn(5000, 100, 100);
  const std::string list = PayloadBuilder().Byte(12).Word(1201).Word(40).Bytes();

  // Looked up, then a command refused in the prison: the view takes the list.
  QueryNameAnswer(true, "master");
  own.NowMap = 1802;
  w.command.DoCommand(1000);
  EXPECT_EQ(Notices(), Texts{GBK("狱中不能使用任何指令")});
  ASSERT_TRUE(w.Send(185, list));
  ASSERT_NE(vr_WuGonTrainInfo, nullptr);
  EXPECT_EQ(w.table().MasterList[0].Id, 1201);
  EXPECT_EQ(vr_WuGonTrain, nullptr);
  vr_WuGonTrainInfo->Close();
  w.Requests();

  // Looked up, then a command: the list is the own teaching.
  own.NowMap = 1000;
  w.table().MasterList = {};
  QueryNameAnswer(true, "master");
  w.command.DoCommand(1000);
  ASSERT_TRUE(w.Send(185, list));
  EXPECT_EQ(vr_WuGonTrainInfo, nullptr);
  ASSERT_NE(vr_WuGonTrain, nullptr);
  EXPECT_EQ(w.table().Entries[0].Id, 1201);
  EXPECT_EQ(w.table().MasterList[0].Id, 0);

  // Invited by the master, then a command: the introduction is the own one.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(17).Int(77)));
  w.command.DoCommand(1000);
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("own words")));
  EXPECT_EQ(vr_WuGonTrainInfo, nullptr);
  EXPECT_EQ(w.table().Introduction, "own words");
}

// Looking a master up by name sends his teaching to the apprentice's view
// until that view closes; before, his introduction is not the player's to see.
TEST_F(Teaching, AMasterLookedUpShowsHisTeachingInTheApprenticesView) {
  w.AddPlayer(77, "master");
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("before")));
  EXPECT_EQ(vr_WuGonTrainInfo, nullptr);
  QueryNameAnswer(true, "master");
  EXPECT_EQ(w.command.FQueriedPlayerId, 77);
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("teaching")));
  ASSERT_NE(vr_WuGonTrainInfo, nullptr);
  EXPECT_EQ(vr_WuGonTrainInfo->FIntroduction, "teaching");
  vr_WuGonTrainInfo->Close();
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(15).Raw("after")));
  EXPECT_EQ(vr_WuGonTrainInfo, nullptr);
}

}  // namespace teaching_test
