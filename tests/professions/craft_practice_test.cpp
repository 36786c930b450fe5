// Craft and life-skill practice, the practice results, restoring and the
// skill checks of the advanced items, over the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/cursor_world.h"
#include "support/cursor_writer.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/payload_builder.h"
#include "support/recipe_book_writer.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/ui_driver.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/items/marn_form.h"

namespace craft_practice_test {

using vdtest::RequestPattern;
using Texts = std::vector<std::string>;

// Drives the professions object through practice, results and gear restoring, and compares the
// requests it sends or the notices it shows. Each test writes skill levels and essence straight
// into the role, makes the call, then reads both outputs. Starting a practice sends one request;
// after that Update() sends the steps as ui_ advances the clock. FPracticeTick holds the time the
// current interval began and 0 once a practice has ended, while FPracticeMode and FPracticeItem
// decide which kind of step follows. Server results come in as raw payloads and change the same
// skill entries that the checks read.
class CraftPractice : public ::testing::Test {
 protected:
  // The clock runs ten frames first, because a start time of 0 would look like no practice at all,
  // and Take() then drops any requests queued so far. Essence 100 is enough for every practice
  // here; rows that test the limit lower it to 39 or 24.
  void SetUp() override {
    ui_.Frames(10);
    w_.Take();
    w_.role.FEssence = 100;
  }
  // Both pointers are globals that outlive the fixture, so they are freed and set to null for the
  // next test. Deleting a null pointer does nothing, which covers tests that never filled them.
  void TearDown() override {
    delete vr_ComChooseForm2;
    vr_ComChooseForm2 = nullptr;
    delete RecipeBook;
    RecipeBook = nullptr;
  }
  Ttolv_HighLevelSkill& s() { return w_.professions; }
  // Clears the notices after reading them, so a call returns just those added since the previous
  // one. Calling it without using the result discards what is pending.
  Texts Notices() {
    Texts out = vdtest::NoticeTexts(w_);
    w_.noteForm.FNotices.clear();
    return out;
  }
  // One craft skill entry in slot 0 (the others empty).
  void OnlySkill(uint8_t Profession, uint8_t Tier, uint16_t Level, int32_t Experience = 0) {
    w_.role.FWorkSkillsB.fill({});
    // The record takes the tier before the profession, the reverse of the parameters: OnlySkill(6,
    // 1, 10) stores {1, 6, 10, 0}.
    w_.role.FWorkSkillsB[0] = {Tier, Profession, Level, Experience};
  }
  static std::string Raw(std::initializer_list<uint8_t> Bytes) {
    RequestPattern p;
    for (uint8_t b : Bytes) p.Byte(b);
    return p.Build();
  }

  // Declared before w_, so the driver is constructed first and destroyed last.
  vdtest::UiDriver ui_;
  vdtest::CursorWorld w_;
};

TEST_F(CraftPractice, GradesAndSkillChecksFollowTheTables) {
  const struct {
    uint16_t level;
    int32_t grade;
  } grades[] = {{0, 0}, {10, 3}, {11, 3}, {29, 6}, {30, 7}, {95, 28}, {96, 29}, {100, 30}};
  for (const auto& g : grades) {
    OnlySkill(6, 1, g.level);
    EXPECT_EQ(Ttolv_HighLevelSkill::CraftGrade(g.level), g.grade) << g.level;
    // Level 0 is the exception: its grade is 0, yet HasGrade(0) is false, so an entry without a
    // level meets no grade. Elsewhere the grade itself passes and the next one fails, as level 30
    // passes 7 and fails 8.
    EXPECT_EQ(s().HasGrade(g.grade, 6, 1), g.level != 0) << g.level;
    EXPECT_FALSE(s().HasGrade(g.grade + 1, 6, 1)) << g.level;
  }

  // Smithing moon at level 40.
  OnlySkill(7, 2, 40);
  // The level is an inclusive minimum, since kind 22 asking for 40 passes at level 40. Kinds 21
  // and 23 fail although their levels are met, 23 asking for only 1, so the kind has to suit the
  // learned tier as well.
  const struct {
    int32_t kind, level;
    bool want;
  } levels[] = {{22, 40, true}, {21, 40, false}, {2, 40, true}, {20, 40, true}, {24, 41, false}, {23, 1, false}};
  for (const auto& r : levels) EXPECT_EQ(s().HasSkillAtLevel(r.kind, 7, r.level), r.want) << r.kind;

  const struct {
    uint8_t profession, tier;
    uint16_t item;
    bool want;
  } items[] = {
      {1, 1, 45206, true}, {1, 2, 45206, false}, {1, 3, 45251, true},   {1, 0, 45251, false}, {6, 1, 45201, true},
      {6, 2, 45204, true}, {10, 0, 45213, true}, {10, 1, 45213, false}, {7, 3, 45228, true},  {3, 1, 45334, true},
      {2, 2, 45289, true}, {4, 1, 45342, true},  {2, 1, 45248, false},  {5, 0, 45216, true},  {11, 0, 45350, true},
      {9, 2, 45269, true}, {6, 1, 45400, false},
  };
  for (const auto& r : items) {
    // Each row replaces the entry of the row before, so an earlier skill cannot satisfy a later
    // item. The level stays at 10 throughout, which leaves profession and tier to decide: 45206
    // passes with 1/1 and fails with 1/2.
    OnlySkill(r.profession, r.tier, 10);
    EXPECT_EQ(s().HasSkillForItem(r.item), r.want) << r.item << " with " << int(r.profession) << "/" << int(r.tier);
  }

  // The practice column is an index into FWorkSkillsC, and level 1 there is enough. Item 45401
  // passes with index 5 and fails with index 0.
  const struct {
    size_t practice;
    uint16_t item;
    bool want;
  } basics[] = {{5, 45401, true}, {0, 45401, false}, {9, 45427, true},  {3, 45416, true},
                {7, 45436, true}, {1, 45440, true},  {10, 45438, true}, {5, 45441, false}};
  for (const auto& r : basics) {
    w_.role.FWorkSkillsC.fill({});
    w_.role.FWorkSkillsC[r.practice].Level = 1;
    EXPECT_EQ(s().HasBasicForItem(r.item), r.want) << r.item;
  }
}

TEST_F(CraftPractice, SkillBooksNameTheirSkillAndGrade) {
  // Gives the cursor code a file in the data folder, so that the SlotCursor(88) check below can
  // find a loaded cursor.
  vdtest::AniLayout cursorFile;
  cursorFile.frames = {vdtest::CursorPicture{{"kk", "kk"}}};
  w_.outdoorData.Dir().WriteFile("cursor\\Cur29_02.ani", vdtest::WriteAniFile(cursorFile));
  // A book fits a band of levels: 58811 is accepted at level 10 and refused at 11, where 58812
  // takes over. The last two bytes of the request are tier and profession, so 58811 ends in 1, 6
  // and 58900 in 3, 9.
  const struct {
    uint16_t book;
    uint8_t profession, tier;
    uint16_t level;
    uint16_t essence;
    std::string want;  // the request, or the notice
  } rows[] = {
      {58810, 10, 0, 95, 100, Raw({0xA0, 6, 0, 10})},  {58811, 6, 1, 10, 100, Raw({0xA0, 6, 1, 6})},
      {58811, 6, 1, 11, 100, GBK("修练书的等级不符")}, {58812, 6, 1, 11, 100, Raw({0xA0, 6, 1, 6})},
      {58811, 6, 2, 5, 100, GBK("你尚无此进阶技能")},  {58900, 9, 3, 100, 100, Raw({0xA0, 6, 3, 9})},
      {58679, 7, 1, 31, 100, Raw({0xA0, 6, 1, 7})},     // smithing sun, grade 4
      {58783, 4, 3, 100, 100, Raw({0xA0, 6, 3, 4})},    // tailoring star, grade 10
      {58784, 11, 0, 0, 100, GBK("修练书的等级不符")},  // level 0 fits no book
      {58794, 5, 0, 35, 39, GBK("精不足 无法修炼")},
  };
  for (const auto& r : rows) {
    OnlySkill(r.profession, r.tier, r.level);
    w_.role.FEssence = r.essence;
    // A running start time is planted so that the 0 expected after a refusal shows that
    // UseSkillBook cleared it.
    s().FPracticeTick = vr_NowTime;
    s().UseSkillBook(r.book);
    const Texts requests = w_.Take();
    const Texts notices = Notices();
    // The output picks the branch, but the text still has to equal want, so a row expecting a
    // request fails if it only produces a notice.
    if (!requests.empty()) {
      EXPECT_EQ(requests, Texts{r.want}) << r.book;
      EXPECT_TRUE(notices.empty()) << r.book;
      EXPECT_EQ(ui_.cursor().Kind, 88) << r.book;
      EXPECT_NE(ui_.cursor().SlotCursor(88), nullptr) << r.book;
      EXPECT_EQ(w_.role.FWorkState, 2) << r.book;
    } else {
      EXPECT_EQ(notices, Texts{r.want}) << r.book;
      EXPECT_EQ(s().FPracticeTick, 0u) << r.book;
    }
    // Puts the cursor back, so the kind 88 expected in the next accepted row must have been set by
    // that row.
    ui_.cursor().SetKind(0);
  }
}

TEST_F(CraftPractice, PracticeItemsAndBooksFitTheirLevels) {
  // The skill column indexes both level arrays; practice items are judged by the life level and
  // books by the practice level. Item 58912 is refused at life level 70 and accepted at 71, and
  // its last request byte is 1 where 58901 sends 0.
  const struct {
    uint16_t item;
    size_t skill;
    uint8_t lifeLevel, practiceLevel;
    uint16_t essence;
    std::string want;
  } rows[] = {
      {58901, 0, 70, 0, 100, Raw({0x9E, 49, 0, 0})},
      {58912, 0, 70, 0, 100, GBK("修练技能等级不符")},
      {58912, 0, 71, 0, 100, Raw({0x9E, 49, 0, 1})},
      {58905, 4, 29, 0, 100, GBK("修练技能等级不符")},
      {58905, 4, 30, 0, 39, GBK("精不足 无法修炼")},
      // Books: mining is the first ten of a run; the tenth book is grade 0.
      {63182, 5, 0, 5, 100, RequestPattern().Byte(0x9E).Byte(89).Word(63182).Build()},
      {63183, 5, 0, 5, 100, GBK("修练书的等级不符")},
      {63191, 5, 0, 95, 100, RequestPattern().Byte(0x9E).Byte(89).Word(63191).Build()},
      {63191, 5, 0, 100, 100, GBK("修练书的等级不符")},
      // The second run's smithing books come after its ten mining books.
      {63302, 6, 0, 5, 100, RequestPattern().Byte(0x9E).Byte(89).Word(63302).Build()},
      {63302, 6, 0, 12, 100, GBK("修练书的等级不符")},
      {63182, 5, 0, 5, 24, GBK("精不足 无法修炼")},
  };
  for (const auto& r : rows) {
    w_.role.FWorkSkillsA.fill({});
    w_.role.FWorkSkillsC.fill({});
    w_.role.FWorkSkillsA[r.skill].Level = r.lifeLevel;
    w_.role.FWorkSkillsC[r.skill].Level = r.practiceLevel;
    w_.role.FEssence = r.essence;
    s().FPracticeTick = vr_NowTime;
    s().FPracticeMode = 0;
    s().UsePracticeItem(r.item);
    const Texts requests = w_.Take();
    if (!requests.empty()) {
      EXPECT_EQ(requests, Texts{r.want}) << r.item;
      EXPECT_EQ(s().FPracticeMode, 2) << r.item;
      // Only a book is remembered by its id. 63182 is the lowest book in the table and the
      // practice items, all 589xx, lie below it, so they expect 0.
      EXPECT_EQ(s().FPracticeItem, r.item >= 63182 ? r.item : 0) << r.item;
    } else {
      EXPECT_EQ(Notices(), Texts{r.want}) << r.item;
      EXPECT_EQ(s().FPracticeTick, 0u) << r.item;
    }
    // The request branch never reads the notices, so they are dropped here before they can reach a
    // later row's comparison.
    w_.noteForm.FNotices.clear();
  }

  // Eleven life skills of 400 levels or more have nothing left to practise.
  w_.role.FEssence = 100;
  // Eleven skills at 40, with the first raised to 50, make 10 * 40 + 50 = 450, which is past the
  // 400.
  w_.role.FWorkSkillsA.fill({40, 0});
  w_.role.FWorkSkillsA[0].Level = 50;
  s().UsePracticeItem(58901);
  EXPECT_TRUE(w_.Take().empty());
  EXPECT_EQ(Notices(), Texts{GBK("已超过技能修练等级")});
}

TEST_F(CraftPractice, PracticeStepsRepeatAtTheirIntervals) {
  // A practice item: [0x9E][48][skill] after more than 8 s.
  w_.role.FWorkSkillsA[3].Level = 50;
  s().FPracticeTick = vr_NowTime;
  s().UsePracticeItem(58904);
  // Drops the request that started the practice, so the next Take() shows steps alone.
  w_.Take();
  // The interval must be exceeded, not just reached: at exactly 8000 ms nothing is sent, and one
  // millisecond later the step goes out and the interval starts again from now.
  ui_.Advance(8000);
  s().Update();
  EXPECT_TRUE(w_.Take().empty());
  ui_.Advance(1);
  s().Update();
  EXPECT_EQ(w_.Take(), Texts{Raw({0x9E, 48, 3})});
  EXPECT_EQ(s().FPracticeTick, vr_NowTime);

  // A book of the second run steps every 15 s with its low byte, while it fits.
  w_.role.FWorkSkillsC[5].Level = 5;
  s().FPracticeTick = vr_NowTime;
  s().UsePracticeItem(63292);
  w_.Take();
  ui_.Advance(15001);
  s().Update();
  // 63292 is 0xF73C, so the step carries 0x3C. The start request holds the whole word after byte
  // 89, while the step holds just this byte after 88.
  EXPECT_EQ(w_.Take(), Texts{Raw({0x9E, 88, 63292 & 0xFF})});
  w_.role.FWorkSkillsC[5].Level = 10;
  ui_.Advance(15001);
  s().Update();
  EXPECT_TRUE(w_.Take().empty());
  EXPECT_EQ(s().FPracticeTick, 0u) << "a book that no longer fits ends the practice";
  EXPECT_EQ(s().FPracticeItem, 0);

  // A skill book's step checks again and shows the refusal again each time.
  OnlySkill(6, 1, 11);
  // With mode 0 the step takes its book from the command panel. 58811 does not fit level 11, so
  // each step is refused.
  w_.commandPanel.FItemId = 58811;
  s().FPracticeMode = 0;
  s().FPracticeTick = vr_NowTime;
  for (int i = 0; i < 2; ++i) {
    ui_.Advance(8001);
    s().Update();
    EXPECT_EQ(Notices(), Texts{GBK("修练书的等级不符")});
    // Unlike a refused UseSkillBook call, a refused step restarts the interval instead of clearing
    // it, which is why the second pass shows the notice again.
    EXPECT_EQ(s().FPracticeTick, vr_NowTime);
  }

  // Whole practice: [0xA0][28] every 8 s until the energy runs out.
  s().FPracticeMode = 1;
  ui_.Advance(8001);
  s().Update();
  EXPECT_EQ(w_.Take(), Texts{Raw({0xA0, 28})});
  w_.role.FEssence = 39;
  ui_.Advance(8001);
  s().Update();
  EXPECT_EQ(s().FPracticeMode, 0);
  EXPECT_EQ(Notices(), Texts{GBK("精不足 无法修炼")});
}

TEST_F(CraftPractice, PracticeResultsInBothForms) {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemIdMap.fill(0);
  ItemTable[1] = vdtest::MakeItem(59010, GBK("铁矿"));
  ItemIdMap[59010] = 1;
  OnlySkill(7, 2, 40, 500);
  // The short form has 5 bytes: two words and the count. The long form adds tier, profession,
  // level and a four-byte experience, 12 in all; tier 2 and profession 7 match the entry set by
  // OnlySkill, so the result finds it.
  auto result = [](uint8_t Count, bool Long, uint8_t Level, int32_t Experience) {
    vdtest::PayloadBuilder p;
    p.Word(59010).Word(3).Byte(Count);
    if (Long) p.Byte(2).Byte(7).Byte(Level).Int(Experience);
    return p.Bytes();
  };
  // The short form gives the items only.
  s().OnPracticeResult(result(2, false, 0, 0));
  EXPECT_EQ(Notices(), Texts{GBK("得到 铁矿")});
  int32_t carried = 0;
  for (const auto& bag : w_.role.FBags)
    for (const BagEntry& e : bag.Entries) carried += e.ItemId == 59010 ? 1 : 0;
  EXPECT_EQ(carried, 2);
  EXPECT_EQ(w_.role.FWorkSkillsB[0].Level, 40);
  // The long form stores the new level.
  s().OnPracticeResult(result(1, true, 41, 600));
  EXPECT_EQ(w_.role.FWorkSkillsB[0].Level, 41);
  EXPECT_EQ(s().FResultEntry, 1);
  Notices();

  // Nothing made: a failed synthesis, or a practice step by what rose.
  s().OnPracticeResult(result(0, true, 41, 600));
  EXPECT_EQ(Notices(), Texts{GBK("合成失败")});
  vr_ComChooseForm2 = new TKeld_ComChooseForm2();
  // Each row is measured against what the previous one stored. Experience 600 to 650 reports 50;
  // then level 41 to 43 reports 2, although the experience drops to 10, so a level gain is
  // reported before any change in experience.
  const struct {
    uint8_t level;
    int32_t experience;
    std::string notice;
  } steps[] = {
      {41, 600, GBK("练习技能")},
      {41, 650, GBK("经验值上升") + "50"},
      {43, 10, GBK("等级上升") + "2"},
      {100, 0, GBK("技能等级已是最高级，无需再练习")},
  };
  for (const auto& r : steps) {
    // The handler clears the flag with each result, so it must be set again per row; without it a
    // count of 0 reads as a failed synthesis, as above.
    PracticeFlag = 1;  // a practice compose was sent
    s().OnPracticeResult(result(0, true, r.level, r.experience));
    EXPECT_EQ(Notices(), Texts{r.notice});
    EXPECT_EQ(PracticeFlag, 0);
  }
  EXPECT_EQ(w_.role.FWorkSkillsB[0].Level, 43) << "the maximum-level line stores nothing";

  // A payload between the two forms is refused whole.
  EXPECT_THROW(s().OnPracticeResult(result(1, false, 0, 0) + "\x02"), vd::RangeError);
  ItemTable.clear();
}

TEST_F(CraftPractice, RestorableGearIsListedAndChosen) {
  // Sword 11505 (sun) needs smithing 30; armour 20601 (moon) weaving 10.
  w_.outdoorData.Dir().WriteFile(
      "dat\\cmpnent.dat", vdtest::RecipeBookFile({{11505, 3, 210070, 30}, {20601, 2, 220030, 10}, {11506, 1, 0, 50}}));
  vdtest::FillRoleBag(w_.role, 1, {{11505, 7, 40, 0}, {11506, 8, 40, 0}, {11605, 9, 40, 0}});
  vdtest::FillRoleBag(w_.role, 2, {{20601, 5, 30, 0}});
  w_.role.FWorkSkillsB.fill({});
  // Tier 1 and profession 7 at exactly the 30 that sword 11505 needs, so the requirement is
  // inclusive.
  w_.role.FWorkSkillsB[0] = {1, 7, 30, 0};
  TMarn_Form list;
  vr_MarnForm = &list;
  s().ListRestorableItems(45227, 2, 3);
  ASSERT_EQ(s().FRestoreList.size(), 1u) << "the other sword needs 50, the third is no sun item";
  EXPECT_EQ(s().FRestoreList[0].Recipe, 1);
  EXPECT_EQ(list.FLines.size(), 1u);
  list.OnChoose(1);
  // The 7 and 40 are the values of the chosen bag entry {11505, 7, 40, 0}. OnChoose counts lines
  // from 1.
  EXPECT_EQ(w_.Take(), Texts{RequestPattern().Byte(0xA0).Byte(8).Word(11505).Word(7).Byte(40).Word(1).Build()});

  // Moon restores armour by weaving; without the skill nothing qualifies.
  s().ListRestorableItems(45283, 0, 0);
  EXPECT_TRUE(s().FRestoreList.empty());
  EXPECT_EQ(Notices(), Texts{GBK("根据你的等级目前无适合物品可还原")});
  // The weaving entry goes into slot 1 beside the smithing one, so the search has to look past the
  // first slot.
  w_.role.FWorkSkillsB[1] = {2, 3, 10, 0};
  s().ListRestorableItems(45283, 0, 0);
  ASSERT_EQ(s().FRestoreList.size(), 1u);
  EXPECT_EQ(s().FRestoreList[0].ItemId, 20601);
  // The list is a local object, so the global must let go of it before the test returns.
  vr_MarnForm = nullptr;
}

}  // namespace craft_practice_test
