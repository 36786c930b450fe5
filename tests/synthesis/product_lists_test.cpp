// The product lists of the synthesis product window by category code: one
// row per rule, its bounds on both sides, over one recipe book.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/synthesis_world.h"
#include "ui/keld_list_box3.h"
#include "windows/control/control_form.h"

namespace synthesis_product_lists_test {

using vdtest::RecipeFields;
using Ids = std::vector<uint16_t>;

// R gives this one material to a recipe unless told otherwise. Passing false leaves the list
// empty, which is how the book shows whether a rule asks for materials: 43001 is listed under
// 40145, while 43002, the same but without materials, is not.
const std::vector<std::pair<uint16_t, int32_t>> M = {{44001, 1}};
// The code splits as 210070 / 10000 = 21 for the kind and 70 / 10 + 1 = 8 for the profession,
// which matches the skill entry {1, 8, 50, 0} that the first test sets.
constexpr int32_t kHeld = 210070;  // sun smithing: held at level 50 (kind 21, profession 8)

// (product, skill code, skill level, materials, group key)
RecipeFields R(uint16_t p, int32_t skill = 0, uint16_t level = 0, bool materials = true, int32_t group = 0) {
  // Fields not set here keep the defaults of RecipeFields, so a bare R(p) needs no skill, has one
  // material and belongs to no group.
  RecipeFields r;
  r.product = p;
  r.skillCode = skill;
  r.skillLevel = level;
  if (materials) r.materials = M;
  r.groupKey = group;
  return r;
}

// One book serves all the rows of the first test, and its order is part of the expected results.
// Category 41037 lists 49052 and 49064 ahead of 49007 because the block for 99 stands earlier
// here. Category 41010 is different: 31001 comes out before 32001 although the book has them the
// other way round. A recipe added for one rule can therefore turn up in the list of another.
std::vector<RecipeFields> Book() {
  return {
      // 99
      R(49052),
      R(49053),
      R(49063),
      R(49064),
      R(49060, 0, 0, false),
      R(49055, 0, 0, true, 1),
      // 101
      R(34100),
      R(34101),
      R(34110),
      R(34111),
      R(34363),
      // 201
      R(20101, 0, 0, true, 27001),
      R(20102, 200010, 1, true, 27001),
      R(20103, 0, 0, false, 27001),
      // 40145
      R(28044),
      R(28045),
      R(42001, 0, 0, false),
      R(43001),
      R(43002, 0, 0, false),
      // 41001 (tool skills of kind 6)
      R(20201, 190060, 1),
      R(41051, 190060, 1),
      R(20202, 190070, 1),
      R(20203, 210060, 1),
      // 41010: family 32 before 31 in the book
      R(32001),
      R(31001),
      R(31002, 0, 0, true, 5),
      R(31003, 210070, 1),
      // 41037
      R(49007),
      R(49008),
      R(49009),
      R(49499),
      R(49500),
      // 41263 event kind 1, 41267 kind 3
      R(63757),
      R(41070),
      R(41089),
      R(41090),
      // 45011 (tool skills of kind 1)
      R(48023, 190010, 1),
      R(48024, 190010, 1),
      R(48025, 190010, 1),
      R(49501, 190010, 1),
      R(23001, 190010, 1, false),
      // 45017, 45031, 58098
      R(28062),
      R(28063),
      R(29016),
      R(29017),
      R(58026),
      R(58027),
      R(58031),
      R(28005),
      R(58097),
      // 45205: family 59, 100 < d < 131, advanced skill held
      R(59100, kHeld, 10),
      R(59101, kHeld, 10),
      R(59130, kHeld, 10),
      R(59131, kHeld, 10),
      R(59102, kHeld, 99),
      // 45242: family 31, 600 < d < 634 or above 31900
      R(31601, kHeld, 10),
      R(31634, kHeld, 10),
      R(31950, kHeld, 10),
      // 45402
      R(16170),
      R(16171),
      R(16175),
      // weapon kind 11 with the weapon tool (t 0) and garment kind 12 with the garment tier
      R(11501, kHeld, 10, false),
      R(11600, kHeld, 10, false),
      R(11601, kHeld, 10, false),
      R(11201, kHeld, 10, true, 24000),
      R(11202, kHeld, 10, false),
      R(11203, kHeld, 10, true, 7),
      R(12601, kHeld, 10),
      R(12699, kHeld, 10),
      R(12700, kHeld, 10),
      R(12801, kHeld, 10),
      R(12602, kHeld, 10, true, 3),
      // kind 11 with a plain tool
      R(11001),
      R(11002, 190011, 1),
      R(11003, 0, 0, false),
      R(11004, 0, 0, false),
      // jewellery kind 23 with the first jewellery tool
      R(23501, kHeld, 10, false),
      R(23600, kHeld, 10),
      R(23047, kHeld, 10),
      R(23048, kHeld, 10, false),
      // organisation 96 (unit 5) on headquarters 3, beast kind 2 at level 1
      R(20301, 0, 0, true, 25005),
      R(20302, 0, 0, true, 25125),
      R(20303, 0, 0, true, 25225),
      // practice 61262: the first skill level against the craft skill (0)
      R(61262, 0, 0),
      R(61263, 0, 1),
  };
}

// The expected ids are compared in list order, and the text in the first field is what a failing
// row reports through SCOPED_TRACE.
struct Row {
  const char* what;
  int32_t code;
  // May be empty, in which case the row runs on the defaults the loop restores. It runs after that
  // reset and before the window opens, so what it sets is in place when the list is built.
  std::function<void(vdtest::SynthesisWorld&)> setup;
  Ids expected;
};

// The loop puts the tool back to 0 before each row, so a tool chosen here lasts for one row only.
void Tool(vdtest::SynthesisWorld& s, uint16_t id) {
  s.w.role.FToolId = id;
}

TEST(SynthProductLists, OneRowPerRule) {
  vdtest::SynthesisWorld s;
  s.WriteBook(Book());
  // Kind 39 is given to two items so that only the id separates them: 45011 drops 48025 and keeps
  // 49501. The other two stand in for materials: 23001 and 11003 have none and are still listed,
  // while 11004, which has neither materials nor an item here, is left out of the plain kind rule.
  std::vector<Item3Record> items = {vdtest::SynthesisItem(48025, "碗", 39), vdtest::SynthesisItem(49501, "桌", 39),
                                    vdtest::SynthesisItem(23001, "戒", 0, 2, 1),
                                    vdtest::SynthesisItem(11003, "刀", 0, 2, 1)};
  s.Items(items);
  // All skills are cleared before the one held skill goes into entry 0. Its level 50 admits the
  // recipes that ask for level 10 and refuses 59102, which lies inside the id range of 45205 but
  // asks for level 99.
  s.w.role.FWorkSkillsB.fill({});
  s.w.role.FWorkSkillsB[0] = {1, 8, 50, 0};
  // Most rows pair an id on a bound with its neighbour outside. For 99, the ids 49053 and 49063
  // are in and 49052 and 49064 are out; 49060 fails for want of materials and 49055 because it has
  // a group. With tool 45343, 11600 is in and 11601 is out, and 11201 enters through group 24000
  // where 11203 in group 7 does not.
  const Row rows[] = {
      {"99: 49053..49063 with materials, plain", 99, {}, {49053, 49063}},
      {"101: its range and extra ids", 101, {}, {34101, 34110, 34363}},
      {"201: group 27001, materials, basic skill", 201, {}, {20101}},
      {"40145", 40145, {}, {28045, 42001, 43001}},
      {"41001: kind-6 tools, not excluded", 41001, {}, {20201}},
      {"41010: family 31, then family 32", 41010, {}, {31001, 32001}},
      {"41037: buildings but the excluded ones", 41037, {}, {49052, 49064, 49007, 49009, 49499}},
      {"41263 in event kind 1", 41263, [](auto& w) { w.w.controlBar.FEventKind = 1; }, {63757}},
      {"41263 in event kind 6: nothing", 41263, [](auto& w) { w.w.controlBar.FEventKind = 6; }, {}},
      {"41267 in event kind 3", 41267, [](auto& w) { w.w.controlBar.FEventKind = 3; }, {41070, 41089}},
      {"45011: kind-1 tools, no 48024, no kind 39 below 49500, special rings", 45011, {}, {48023, 49501, 23001, 11002}},
      {"45017", 45017, {}, {28063, 29016}},
      {"45031", 45031, {}, {58027, 58031}},
      {"58098", 58098, {}, {28005, 58097}},
      {"45205: inside 100 < d < 131 and held", 45205, {}, {59101, 59130}},
      {"45242: 600 < d < 634 or above 31900", 45242, {}, {31601, 31950}},
      {"45402: its kit range", 45402, {}, {16171, 16175}},
      {"weapon kind with weapon tool 45343 (counts as 45236)",
       11,
       [](auto& w) { Tool(w, 45343); },
       {11501, 11600, 11201}},
      {"garment tier with 45286 (t = 1)", 12, [](auto& w) { Tool(w, 45286); }, {12601, 12699, 12801}},
      {"plain kind rule without a tier tool", 11, [](auto& w) { Tool(w, 45013); }, {11001, 11003}},
      {"jewellery with its tool", 23, [](auto& w) { Tool(w, 45245); }, {23501, 23047}},
      {"jewellery with another tool: nothing", 23, [](auto& w) { Tool(w, 45236); }, {}},
      {"organisation 96 on headquarters 3",
       96,
       [](auto& w) {
         // The growth is for headquarters 3, beast kind 2, level 1. It adds group 25125, and so
         // 20302, to the base group 25005 of 20301; 20303 in group 25225 stays out.
         w.w.PlaceOwnMan(300, 200, 9608);
         vdtest::ReceiveHolyBeastGrowth(3, 2, 1);
       },
       {20301, 20302}},
      {"organisation rule outside headquarters 1..8: one scan",
       96,
       [](auto& w) { w.w.PlaceOwnMan(300, 200, 9600); },
       {20301}},
      {"practice 61262 at craft level 0", 61262, [](auto& w) { w.w.role.FWorkSkillsB.fill({}); }, {61262}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Only the tool, the event kind and skill entry 0 are restored. The own man's place and the
    // beast growth carry over into later rows, so the order of the organisation rows matters.
    s.w.role.FToolId = 0;
    s.w.controlBar.FEventKind = 0;
    s.w.role.FWorkSkillsB[0] = {1, 8, 50, 0};
    if (r.setup) r.setup(s);
    TKeld_ComChooseForm2& f = OpenComChooseForm2(r.code);
    Ids listed;
    // Unused entries of FProductIds hold 0 and are skipped. A list row without an id would go
    // unnoticed here, which is why the row count is compared separately.
    for (uint16_t id : f.FProductIds)
      if (id != 0) listed.push_back(id);
    EXPECT_EQ(listed, r.expected);
    EXPECT_EQ(f.ProductList->Items.size(), r.expected.size());
  }
}

TEST(SynthProductLists, FixedListsCursorsAndTheCap) {
  vdtest::SynthesisWorld s;
  // Two ranges, 28063 to 28098 (36 products) and 29008 to 29016 (9 products), give the 45 rows
  // expected for 45017.
  std::vector<RecipeFields> many;
  for (uint16_t p = 28063; p <= 28098; ++p) many.push_back(R(p));
  for (uint16_t p = 29008; p <= 29016; ++p) many.push_back(R(p));
  s.WriteBook(many);
  TKeld_ComChooseForm2& f = OpenComChooseForm2(41003);
  // None of these six products is in the book, so this category does not depend on recipes.
  EXPECT_EQ(f.ProductList->Items.size(), 6u);
  EXPECT_EQ(f.ProductList->Items[3], platform::Utf8ToGbk("五行草纤维线轴"));
  EXPECT_EQ(f.FProductIds[5], 49511);
  EXPECT_EQ(f.FCursorFile, "cursor\\cur04_02.ani");
  EXPECT_EQ(s.w.role.FWorkSkillSelector, 3);
  // 201 sets no cursor: the previous one stays.
  f.SelectCategory(201);
  EXPECT_EQ(f.FCursorFile, "cursor\\cur04_02.ani");
  f.SelectCategory(42115);
  EXPECT_EQ(f.ProductList->Items.size(), 21u);
  EXPECT_EQ(f.FProductIds[7], 59034);
  EXPECT_EQ(f.FProductIds[20], 59073);
  EXPECT_EQ(f.FCursorFile, "cursor\\cur09_02.ani");
  f.SelectCategory(45017);
  EXPECT_EQ(f.ProductList->Items.size(), 45u);
  EXPECT_EQ(f.FCursorFile, "cursor\\cur51_02.ani");

  // A category of more than 256 products stops listing at 256.
  std::vector<RecipeFields> crowd;
  // The ids repeat from 58032 to 58097, 66 different ones over 300 recipes. Reaching 256 rows
  // shows that repeated products are listed once per record.
  for (uint16_t p = 0; p < 300; ++p) crowd.push_back(R(static_cast<uint16_t>(58032 + p % 66)));
  s.WriteBook(crowd);
  f.SelectCategory(58098);
  EXPECT_EQ(f.ProductList->Items.size(), 256u);
  EXPECT_NE(f.FProductIds[255], 0);
}

}  // namespace synthesis_product_lists_test
