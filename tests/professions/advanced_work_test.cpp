// The advanced-professions state: the work cycle's requests, work results,
// the tool checks, exploration and the per-frame upkeep over the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/cursor_world.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/ui_driver.h"
#include "ui/now_time.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace advanced_work_test {

using vdtest::RequestPattern;

// Tests drive the professions object directly and move the clock by hand, then compare the
// requests and notices that came out. Take and Notices both empty what they return, so a check
// sees only what happened since the last one. SetUp runs ten frames and drops whatever they sent.
class AdvancedWork : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.ownMan.FId = 5;
    ui_.Frames(10);
    w_.Take();
  }
  Ttolv_HighLevelSkill& s() { return w_.professions; }
  // The texts are copied out before the form is cleared.
  std::vector<std::string> Notices() {
    std::vector<std::string> out = vdtest::NoticeTexts(w_);
    w_.noteForm.FNotices.clear();
    return out;
  }
  // Builds the request a work step should send. Step is 1 for StartWork, 2 for ContinueWork and 3
  // for StopWork, and the other values follow in the order those methods take them. Build puts the
  // serial in its place, so it has to be the serial the sender used.
  static std::string WorkRequest(int32_t Serial, uint8_t Step, uint8_t Kind, uint16_t Area, uint16_t Tool,
                                 uint16_t Value, uint8_t Byte) {
    return RequestPattern()
        .Byte(0xA0)
        .Byte(4)
        .Serial()
        .Byte(Step)
        .Byte(Kind)
        .Word(Area)
        .Word(Tool)
        .Word(Value)
        .Byte(Byte)
        .Check()
        .Build(Serial);
  }

  // Members are built in this order and destroyed in reverse, so ui_ exists before w_ and outlives
  // it.
  vdtest::UiDriver ui_;
  vdtest::CursorWorld w_;
};

TEST_F(AdvancedWork, TheThreeWorkStepsSendTheirRequests) {
  w_.sender.SetSerial(700);
  s().StartWork(1, 12, 45251, 0x0102, 3);
  // The serial is read after the call, since the request is expected to carry the sender's number
  // as it stands then.
  const int32_t start = w_.sender.GetSerial();
  EXPECT_EQ(w_.Take(), std::vector<std::string>{WorkRequest(start, 1, 1, 12, 45251, 0x0102, 3)});
  EXPECT_EQ(w_.role.FWorkState, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("工作中... 自动做进阶技能启动")});

  // Farming starts silently and leaves the own character's state alone.
  w_.role.FWorkState = 0;
  // Kind 4 is farming. The request has the same shape as for the other kinds, with zeros for the
  // tool and its values.
  s().StartWork(4, 13, 0, 0, 0);
  EXPECT_EQ(w_.Take(), std::vector<std::string>{WorkRequest(w_.sender.GetSerial(), 1, 4, 13, 0, 0, 0)});
  EXPECT_EQ(w_.role.FWorkState, 0);
  EXPECT_TRUE(Notices().empty());

  s().ContinueWork(1, 12, 45251, 0x0102, 3);
  EXPECT_EQ(w_.Take(), std::vector<std::string>{WorkRequest(w_.sender.GetSerial(), 2, 1, 12, 45251, 0x0102, 3)});
  EXPECT_TRUE(Notices().empty());

  // Values that StopWork must change: its own state goes from 0 to 1, and both entries go back to
  // 0. This FWorkState is not the role's field of the same name, which goes from 2 to 0.
  s().FWorkState = 0, s().FResultEntry = 3, s().FBookEntry = 4;
  w_.role.FWorkState = 2;
  // The cursor and the scene are put into a working state too, so that the resets below are real
  // changes.
  ui_.cursor().SetKind(63);
  w_.scene.FActionOn = 1;
  s().StopWork(1, 12, 45251, 0x0102, 3);
  EXPECT_EQ(w_.Take(), std::vector<std::string>{WorkRequest(w_.sender.GetSerial(), 3, 1, 12, 45251, 0x0102, 3)});
  EXPECT_EQ(s().FWorkState, 1);
  EXPECT_EQ(s().FResultEntry, 0);
  EXPECT_EQ(s().FBookEntry, 0);
  EXPECT_EQ(w_.role.FWorkState, 0);
  EXPECT_EQ(ui_.cursor().Kind, 0);
  EXPECT_EQ(w_.scene.FActionOn, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("工作结束")});
}

TEST_F(AdvancedWork, AWorkResultUpdatesTheFirstMatchingEntryAndTheBag) {
  // The notice for found ore takes the item's name from this record.
  vdtest::ScopedItemRecords items({vdtest::MakeItem(59001, GBK("日矿石"))});
  // An entry is tier, profession, level and experience. Results are matched on the first two
  // together.
  w_.role.FWorkSkillsB[0] = {2, 1, 40, 100};  // woodcutting, moon tier
  w_.role.FWorkSkillsB[1] = {1, 6, 10, 50};   // mining, sun tier
  w_.role.FWorkSkillsB[2] = {1, 6, 99, 99};   // a second entry of the same pair is never reached
  struct Row {
    const char* what;
    uint8_t workKind;
    uint8_t count, tier, profession;
    std::vector<std::string> notices;
    uint8_t resultEntry;
  } rows[] = {
      {"nothing found, wood", 1, 0, 2, 1, {GBK("好硬的木头,手都长水泡了...")}, 1},
      {"nothing found, fishing", 2, 0, 2, 1, {GBK("鱼都不吃饵,等到快睡着...")}, 1},
      {"nothing found, mining", 3, 0, 1, 6, {GBK("好难挖,手都长水泡了...")}, 2},
      {"nothing found, farming: no text", 4, 0, 1, 6, {}, 2},
      {"two ores", 3, 2, 1, 6, {GBK("得到 日矿石")}, 2},
      {"a pair the character lacks: nothing stored", 3, 0, 3, 6, {GBK("好难挖,手都长水泡了...")}, 0},
  };
  // The text for an empty result follows FWorkKind, not the payload: the wood and fishing rows
  // send the same tier and profession. FResultEntry counts from 1, and 0 means that no entry
  // matched.
  for (const Row& r : rows) {
    s().FWorkKind = r.workKind;
    s().FResultEntry = 0;
    // Moves the clock between rows, so a FResultTick left from the row before cannot pass the
    // check.
    ui_.Advance(20);
    s().OnWorkResult(
        vdtest::PayloadBuilder().Word(59001).Byte(r.count).Byte(r.tier).Byte(r.profession).Byte(77).Int(1234).Bytes());
    EXPECT_EQ(Notices(), r.notices) << r.what;
    EXPECT_EQ(s().FResultEntry, r.resultEntry) << r.what;
    if (r.resultEntry != 0) {
      // The entry number is one more than the array index.
      const Tvr_Role::TCraftSkill& e = w_.role.FWorkSkillsB[r.resultEntry - 1u];
      EXPECT_EQ(e.Level, 77) << r.what;
      EXPECT_EQ(e.Experience, 1234) << r.what;
      EXPECT_EQ(s().FResultTick, vr_NowTime) << r.what;
    }
  }
  EXPECT_EQ(w_.role.FWorkSkillsB[2].Level, 99);
  // Just one row reports a count above 0, and its two ores are two entries in the bag.
  EXPECT_EQ(w_.role.CountItemEntries(59001), 2);
  // A short payload is a range error for the message guard.
  EXPECT_THROW(s().OnWorkResult(vdtest::PayloadBuilder().Word(59001).Byte(1).Bytes()), vd::RangeError);
}

TEST_F(AdvancedWork, ToolsFitTheirResourceAndReachTheirDistance) {
  // Kinds 1, 2 and 3 have three fitting tools each. The last four rows are a tool of another kind,
  // the kinds 4 and 0, which these tools do not fit, and an unknown tool.
  struct Fit {
    uint16_t tool;
    uint8_t kind;
    bool fits;
  } fits[] = {{45251, 1, true},  {45302, 1, true},  {45354, 1, true}, {45211, 2, true}, {45266, 2, true},
              {45318, 2, true},  {45204, 3, true},  {45259, 3, true}, {45311, 3, true}, {45251, 2, false},
              {45204, 4, false}, {45211, 0, false}, {1, 1, false}};
  for (const Fit& f : fits) EXPECT_EQ(Ttolv_HighLevelSkill::ToolFitsKind(f.tool, f.kind), f.fits) << f.tool;

  // The own man at (500, 400) on a view from (100, 200): on the screen at (400, 200).
  w_.PlaceOwnMan(500, 400);
  w_.camera.FViewX = 100, w_.camera.FViewY = 200;
  // Distances are compared as squares, and the limit itself is still in reach. The last row is 182
  // away: 33,124 is more than 32,800.
  struct Reach {
    uint16_t tool;
    int32_t x, y;
    bool in;
  } reaches[] = {
      {0, 5000, 5000, true},     // no tool: any distance
      {45211, 220, 200, true},   // rod: dx 180 (32,400)
      {45211, 219, 200, false},  // dx 181
      {45204, 400, 313, true},   // pick: 113^2 = 12,769
      {45204, 400, 314, false},  // 114^2 = 12,996
      {45000, 400, 381, true},   // any other tool: 181^2 = 32,761 of 32,800
      {45000, 400, 382, false},
  };
  for (const Reach& r : reaches) {
    // InReach takes the tool from the role, so it has to be set before the call.
    w_.role.FToolId = r.tool;
    EXPECT_EQ(s().InReach(r.x, r.y), r.in) << r.tool << " " << r.x << "," << r.y;
  }

  // Energy: 精 of at least 30 - (臂力 + 根骨) div 8.
  w_.role.FStrength = 20, w_.role.FConstitution = 19;  // 39 div 8 = 4: 26 needed
  w_.role.FEssence = 26;
  EXPECT_TRUE(s().HasWorkEnergy());
  // The division drops its remainder. If 39 / 8 were rounded up to 5, an essence of 25 would be
  // enough.
  w_.role.FEssence = 25;
  EXPECT_FALSE(s().HasWorkEnergy());

  // The tool search looks at the third bag only and hands over the held tool's value and byte.
  uint16_t value = 0;
  uint8_t byte = 0;
  // Index 1 is the second bag. The item is there, but the search must not find it.
  w_.role.FBags[1].Entries[0] = BagEntry{45204, 5, 6, 1, 0, 0};
  EXPECT_FALSE(s().FindBagItem(45204, value, byte));
  // The entry does not sit at the start of the third bag, so the search has to go through it.
  w_.role.FBags[2].Entries[7] = BagEntry{45204, 9, 44, 1, 0, 0};
  EXPECT_TRUE(s().FindBagItem(45204, value, byte));
  EXPECT_EQ(value, 9);
  EXPECT_EQ(byte, 44);
  EXPECT_EQ(w_.role.FToolValue, 9) << "the spare is the tool in hand";
  EXPECT_EQ(w_.role.FToolByte, 44);
}

TEST_F(AdvancedWork, ExplorationListsAsManyResourcesAsTheGrade) {
  // The form lives on this function's stack, while the global and the menus point to it. Both must
  // let go of it at the end, before it is destroyed.
  TMarn_Form list;
  vr_MarnForm = &list;
  ui_.menus().RegisterForm(&list);
  // The rows sit on both sides of the grade steps. Below level 30 a grade takes five levels: 29 /
  // 5 + 1 = 6. From 30 on it takes three, so 30 and 32 give 7 and 33 gives 8. Level 99 still gives
  // 29, and 100 gives 30.
  struct Row {
    uint16_t level;
    size_t rows;
  } rows[] = {{1, 1}, {4, 1}, {5, 2}, {29, 6}, {30, 7}, {32, 7}, {33, 8}, {95, 28}, {96, 29}, {99, 29}, {100, 30}};
  for (const Row& r : rows) {
    w_.role.FWorkSkillsB[0] = {1, 6, r.level, 0};  // mining, sun tier
    // The lines are cleared for every row, so that the count is that of one call.
    list.ClearLines();
    // The profession comes first here and the tier second, the other way round than in the entry.
    s().ChooseExploreTarget(6, 1);
    EXPECT_EQ(list.FLines.size(), r.rows) << r.level;
    EXPECT_EQ(Ttolv_HighLevelSkill::CraftGrade(r.level), static_cast<int32_t>(r.rows)) << r.level;
  }
  EXPECT_EQ(list.FTitle, GBK("请选择欲探勘的资源"));
  EXPECT_TRUE(Notices().empty());

  // The choice asks for the row's resource with the exploration item in use.
  w_.commandPanel.FItemId = 45201, w_.commandPanel.FItemValue = 0x0304, w_.commandPanel.FItemByte = 5;
  // Choices count from 1, and the third row stands for resource 59003.
  list.OnChoose(3);
  EXPECT_EQ(w_.Take(), std::vector<std::string>{
                           RequestPattern().Byte(0xA0).Byte(1).Word(45201).Word(0x0304).Byte(5).Word(59003).Build()});

  // Level 0 or no entry: refused before any list opens.
  for (uint16_t level : {0, 10}) {
    w_.role.FWorkSkillsB[0] = {1, 6, level, 0};
    list.ClearLines();
    s().ChooseExploreTarget(level == 0 ? 6 : 9, 1);
    EXPECT_TRUE(list.FLines.empty()) << level;
    EXPECT_EQ(Notices(), std::vector<std::string>{GBK("此进阶技能等级不足 无法探勘")}) << level;
  }
  w_.role.FWorkSkillsB[0] = {1, 6, 0, 0};
  EXPECT_FALSE(s().HasGrade(1, 6, 1)) << "level 0 has no grade";
  w_.role.FWorkSkillsB[0] = {3, 9, 20, 0};
  // Level 20 gives grade 20 / 5 + 1 = 5, so 5 is granted and 6 is not. The third argument is the
  // tier, and an entry of tier 3 does not count for tier 2.
  EXPECT_TRUE(s().HasGrade(5, 9, 3));
  EXPECT_FALSE(s().HasGrade(6, 9, 3));
  EXPECT_FALSE(s().HasGrade(1, 9, 2));
  ui_.menus().UnregisterForm(&list);
  vr_MarnForm = nullptr;
}

TEST_F(AdvancedWork, UpkeepTimersAsRows) {
  // 45500 is a usable item of the third bag; fifty free entries of it.
  const vdtest::ScopedItemKinds kinds({{45500, 18}});
  // Every call must add one entry, because the porter acts on a count of fifty.
  for (int32_t i = 0; i < 50; ++i) ASSERT_EQ(w_.role.AddBagItem(45500, 0, 1, entry_state::kFree), 1);
  s().FPorterItems[0] = {45500, 3, 7};
  s().FPorterItems[1] = {45501, 0, 0};  // only 0 of these
  // 2 sends the porter's own request, and 1, further down, goes through the bank.
  s().FPorterViaBank = 2;
  // A tick other than 0 starts the timer. Setting it back to 0 stops it.
  s().FPorterTick = vr_NowTime;
  w_.Take();
  ui_.Advance(5000);
  s().Update();
  EXPECT_TRUE(w_.Take().empty()) << "5,000 ms is not more than 5,000";
  // At 5,001 ms the request goes out with the item, its two values from the porter's list and the
  // count of fifty. Item 45501 has no entries and is left out.
  ui_.Advance(1);
  s().Update();
  EXPECT_EQ(w_.Take(), std::vector<std::string>{
                           RequestPattern().Byte(0x99).Byte(37).Word(45500).Word(3).Byte(7).Word(50).Build()});
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("脚夫正在帮你存放东西")});
  // The timer starts again from the moment of the request.
  EXPECT_EQ(s().FPorterTick, vr_NowTime);
  s().FPorterViaBank = 1;
  // No server answer has taken the items from the bag, so the same fifty entries set the porter
  // off again.
  ui_.Advance(5001);
  s().Update();
  const std::vector<std::string> bank = w_.Take();
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(bank[0][0]), 0x22) << "the bank request";
  Notices();
  // Without this the porter would go on sending during the long waits below.
  s().FPorterTick = 0;

  // The in-use reminder every 600,000 ms.
  s().FInUseName = GBK("长剑");
  s().FInUseTick = vr_NowTime;
  ui_.Advance(600000);
  s().Update();
  EXPECT_TRUE(Notices().empty());
  ui_.Advance(1);
  // Like the porter, the reminder needs more than its time, so it comes at 600,001 ms.
  s().Update();
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("长剑 使用中")});
  s().FInUseTick = 0;

  // An element buff past 1,200,000 ms asks once, then at most every 5 s until cleared.
  s().FBuffTimers[2] = vr_NowTime;
  // Stops 20 ms short, so the first frame of the loop lands exactly on 1,200,000 ms.
  ui_.Advance(1199980);
  s().Update();
  EXPECT_TRUE(w_.Take().empty());
  // The request names the buff by its index plus 1, so timer 2 is sent as 3.
  const std::string ask = RequestPattern().Byte(0x9E).Byte(74).Byte(3).Build();
  int32_t asked = 0;
  // 500 frames cover the first request and the one 5 seconds later. A third would fall due after
  // the last frame.
  for (int frame = 0; frame < 500; ++frame) {  // 10 s of frames
    ui_.Advance(20);
    s().Update();
    for (const std::string& r : w_.Take()) {
      EXPECT_EQ(r, ask);
      ++asked;
    }
  }
  EXPECT_EQ(asked, 2) << "at 1,200,000 ms and 5 s later";
  s().FBuffTimers[2] = 0;
  s().Update();
  EXPECT_TRUE(w_.Take().empty());
}

TEST_F(AdvancedWork, TimedEffectsEndWithTheirTextsAndRequests) {
  // ms is how long the effect lasts, request whether its end is told to the server, and shown
  // whether a notice appears. Slot 15 does show a notice, but an empty one, while slot 13 shows
  // none.
  struct Row {
    int32_t slot;
    uint32_t ms;
    bool request;
    std::string text;
    bool shown;
  } rows[] = {
      {0, 7200000, true, GBK("自修加倍丹药效结束"), true},
      {4, 600000, true, GBK("涌泉之心药效结束"), true},
      {5, 180000, true, GBK("清心丸药效结束"), true},
      {9, 300000, true, GBK("炽阳扭转丹药效结束"), true},
      {11, 43200000, true, GBK("无敌幸运之星药效结束"), true},
      {13, 600000, false, "", false},
      {15, 1200000, false, "", true},
  };
  for (const Row& r : rows) {
    s().FTimedEffects[static_cast<size_t>(r.slot)] = {28250, 7, 9, vr_NowTime};
    // One millisecond short, nothing may happen. The effect ends at exactly its time, unlike the
    // porter and the reminder, which need more than theirs.
    ui_.Advance(r.ms - 1);
    s().Update();
    EXPECT_TRUE(w_.Take().empty()) << r.slot;
    EXPECT_TRUE(Notices().empty()) << r.slot;
    ui_.Advance(1);
    s().Update();
    // The end clears the slot, and a Start of 0 marks it as free.
    EXPECT_EQ(s().FTimedEffects[static_cast<size_t>(r.slot)].Start, 0u) << r.slot;
    EXPECT_EQ(s().FTimedEffects[static_cast<size_t>(r.slot)].ItemId, 0) << r.slot;
    // The request carries the cleared slot: only its number is not zero.
    const std::vector<std::string> want = r.request
                                              ? std::vector<std::string>{RequestPattern()
                                                                             .Byte(0x9E)
                                                                             .Byte(80)
                                                                             .Byte(static_cast<uint8_t>(r.slot + 1))
                                                                             .Word(0)
                                                                             .Word(0)
                                                                             .Byte(0)
                                                                             .Build()}
                                              : std::vector<std::string>{};
    EXPECT_EQ(w_.Take(), want) << r.slot;
    EXPECT_EQ(Notices(), r.shown ? std::vector<std::string>{r.text} : std::vector<std::string>{}) << r.slot;
  }

  // Effect 12 ends by the wall date.
  platform::LocalTime t;
  t.year = 2026, t.month = 5, t.day = 1, t.hour = 12;
  ui_.host().SetLocalTime(t);
  // Start only marks the effect as running. Its end is taken from FEffectEndDate, in days, where
  // 1.0 / 24 is one hour.
  s().FTimedEffects[12] = {28300, 0, 0, vr_NowTime};
  s().FEffectEndDate = platform::EncodeDateTime(t) + 1.0 / 24;  // one hour on
  // 3,599 seconds, one short of the hour.
  ui_.Advance(3599000);
  s().Update();
  EXPECT_NE(s().FTimedEffects[12].Start, 0u) << "not past the end yet";
  // Now one second past the hour, so rounding in the date's fraction cannot decide the result.
  ui_.Advance(2000);
  s().Update();
  EXPECT_EQ(s().FTimedEffects[12].Start, 0u);
  EXPECT_EQ(s().FEffectEndDate, 0.0);
  // This effect ends with a notice but without a request.
  EXPECT_TRUE(w_.Take().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("自修加倍丹(大)药效结束")});
}

TEST_F(AdvancedWork, AnEndedPracticeGivesThePracticeCursorBack) {
  // The state a practice leaves behind: its cursor, the action mode and the role at work.
  ui_.cursor().SetKind(88);
  ui_.cursor().SetActionMode(true);
  w_.role.FWorkState = 2;
  // A tick of 0 means that no practice runs, so a clock that stands at 0 is stored as 1.
  s().FPracticeTick = vr_NowTime == 0 ? 1 : vr_NowTime;
  s().Update();
  EXPECT_EQ(ui_.cursor().Kind, 88) << "a running practice keeps it";
  // With the tick at 0 the next Update sees the leftover cursor and resets it, the action mode and
  // the role's work state together.
  s().FPracticeTick = 0;
  s().Update();
  EXPECT_EQ(ui_.cursor().Kind, 0);
  EXPECT_EQ(ui_.cursor().ActionMode, 0);
  EXPECT_EQ(w_.role.FWorkState, 0);
}

// The porter stores an item once the own character holds fifty free entries
// of it as his bag counts them: in the third bag the tool taken in hand
// (state 4) counts as free.
TEST_F(AdvancedWork, ThePorterCountsFreeEntriesAsTheBagDoes) {
  struct Row {
    const char* name;
    uint16_t item;
    int32_t free, inHand;
    bool stores;
  };
  // 49 + 1 = 50 reaches the limit, and 49 alone does not. Each row has its own item, so entries
  // left in the bag by earlier rows are not counted.
  const std::vector<Row> rows = {{"fifty free", 45510, 50, 0, true},
                                 {"forty-nine and one in hand", 45511, 49, 1, true},
                                 {"forty-nine", 45512, 49, 0, false}};
  const vdtest::ScopedItemKinds kinds({{45510, 18}, {45511, 18}, {45512, 18}});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int32_t i = 0; i < r.free; ++i) ASSERT_EQ(w_.role.AddBagItem(r.item, 0, 1, entry_state::kFree), 1);
    for (int32_t i = 0; i < r.inHand; ++i) ASSERT_EQ(w_.role.AddBagItem(r.item, 0, 1, entry_state::kBag3Free), 1);
    // Clears the whole list, so just this row's item can be stored.
    s().FPorterItems.fill({});
    s().FPorterItems[0] = {r.item, 0, 1};
    s().FPorterViaBank = 2;
    s().FPorterTick = vr_NowTime;
    w_.Take();
    // One millisecond more than the porter's 5,000, so the count alone decides whether he stores.
    ui_.Advance(5001);
    s().Update();
    const std::vector<std::string> stores = w_.Take();
    EXPECT_EQ(stores.size(), r.stores ? 1u : 0u);
    Notices();
    // Stops the porter until the next row has filled the bag and set the tick again.
    s().FPorterTick = 0;
  }
}

}  // namespace advanced_work_test
