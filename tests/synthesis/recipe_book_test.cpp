// The recipe book: reading "dat\cmpnent.dat", the product index, the skill
// names and the recipe text the product window shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "features/economy/synthesis/keld_com_pos.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/synthesis_world.h"

namespace synthesis_recipe_book_test {

using vdtest::RecipeFields;
using Texts = std::vector<std::string>;

// Each test gets its own world, writes the book file through it and then asks GetRecipeBook for
// the book. The reader numbers records from 1, and the index leads from a product to such a
// number, with 0 for no recipe.
class SynthRecipeBook : public ::testing::Test {
 protected:
  vdtest::SynthesisWorld s;
};

TEST_F(SynthRecipeBook, ReadsWholeRecordsAndTheLaterDuplicateWins) {
  // The values run product, grade, skill code and level, materials, second skill code and level,
  // group key, organisation rank, no-charm flag. Because the empty record counts as number 2, the
  // second 20001 is number 3 and 20002 is number 4.
  std::string bytes = vdtest::RecipeBookFile({{20001, 1, 190070, 3, {{44001, 2}}},
                                              {0, 9},  // an empty record keeps its number
                                              {20001, 4, 190070, 5},
                                              {20002, 2, 0, 0, {}, 0, 0, 25001, 3, 1}});
  s.WriteBookBytes(bytes + std::string(54, '\x01'));  // a trailing part record is ignored
  const TKeld_ComPos& book = GetRecipeBook();
  EXPECT_EQ(book.RecordCount(), 4);
  EXPECT_EQ(book.RecipeNumber(20001), 3);
  EXPECT_EQ(book.RecipeNumber(20002), 4);
  // Product 0 finds nothing even though record 2 carries it.
  EXPECT_EQ(book.RecipeNumber(0), 0);
  EXPECT_EQ(book.RecipeNumber(20003), 0);
  ASSERT_NE(book.Recipe(4), nullptr);
  EXPECT_EQ(book.Recipe(4)->GroupKey, 25001);
  EXPECT_EQ(book.Recipe(4)->OrgRank, 3);
  EXPECT_EQ(book.Recipe(4)->NoCharm, 1);
  // Record 1 can still be read by its number, although the index now leads from 20001 to record 3.
  EXPECT_EQ(book.Recipe(1)->Materials[0].MaterialId, 44001);
  EXPECT_EQ(book.Recipe(1)->Materials[0].Count, 2);
  EXPECT_EQ(book.Recipe(0), nullptr);
  EXPECT_EQ(book.Recipe(5), nullptr);
}

TEST_F(SynthRecipeBook, ABookPast17000RecordsReadsTheFirst17000) {
  // The vector counts from 0 and the book from 1, so element 16999 is the last record held and
  // element 17000 the first one dropped.
  std::vector<RecipeFields> records(17001);
  records[16999].product = 30001;  // record 17,000
  records[17000].product = 30002;  // record 17,001: not held
  s.WriteBook(records);
  const TKeld_ComPos& book = GetRecipeBook();
  EXPECT_EQ(book.RecordCount(), 17000);
  EXPECT_EQ(book.RecipeNumber(30001), 17000);
  EXPECT_EQ(book.RecipeNumber(30002), 0);
}

TEST_F(SynthRecipeBook, AMissingFileGivesAnEmptyBookAfterTheMessage) {
  s.WriteBookBytes("");
  std::filesystem::remove(std::filesystem::path(s.w.outdoorData.Dir().Path()) / "dat" / "cmpnent.dat");
  // Cleared right before the read, so the single message counted below comes from opening the book
  // and not from the setup.
  s.ui.host().ClearMessages();
  const TKeld_ComPos& book = GetRecipeBook();
  EXPECT_EQ(book.RecordCount(), 0);
  EXPECT_EQ(book.RecipeNumber(20001), 0);
  ASSERT_EQ(s.ui.host().Messages().size(), 1u);
  EXPECT_NE(s.ui.host().Messages()[0].text.find("cmpnent.dat not found!"), std::string::npos);
  // The reference taken above must not be used after this call, as the book behind it has been
  // freed.
  FreeRecipeBook();
  EXPECT_EQ(RecipeBook, nullptr);
}

// Within a kind, the last digit plays no part: 190109 gives 109 / 10 = 10, the cook, and 190110
// gives 11, past the end of the names. An unknown kind such as 150000 yields an empty name and
// keeps the level. Kinds 21 to 23 end in a bracketed mark with no blank before the level.
TEST_F(SynthRecipeBook, SkillNamesBySkillCode) {
  const struct {
    int32_t code;
    const char* text;
  } rows[] = {
      {1905, "本门药术 7"},      {100081, "基本毒术 7"},    {100091, "基本医术 7"}, {150000, " 7"},
      {190000, "伐木 7"},        {190109, "厨师 7"},        {200070, "进阶铸剑 7"}, {210070, "进阶铸剑(日)7"},
      {220030, "进阶裁缝(月)7"}, {230100, "进阶厨师(星)7"}, {240010, "进阶工匠 7"}, {250050, "三阶采矿 7"},
  };
  for (const auto& r : rows) EXPECT_EQ(RecipeSkillText(r.code, 7), platform::Utf8ToGbk(r.text)) << r.code;
  EXPECT_THROW(RecipeSkillText(190110, 1), vd::RangeError) << "index 11 is outside the life skills";
}

TEST_F(SynthRecipeBook, RecipeTextLines) {
  s.Items({vdtest::SynthesisItem(44001, "铁"), vdtest::SynthesisItem(44002, "木"), vdtest::SynthesisItem(44003, "炭")});
  s.WriteBook({{20001, 3, 190070, 12, {{44001, 2}, {44002, 5}, {44003, 1}}, 0, 0, 25001, 0},
               {20002, 1, 190070, 1, {{44001, 1}}, 200010, 4, 25001, 2},
               {49005, 2, 0, 0, {{36001, 500}, {44014, 3}}}});
  const TKeld_ComPos& book = GetRecipeBook();
  // Ten blanks match the width of the label before the first material or skill: four GBK
  // characters of two bytes each, a colon and a blank. Further entries carry the blanks in place
  // of the label.
  const std::string pad(10, ' ');
  auto G = [](const char* t) { return platform::Utf8ToGbk(t); };
  EXPECT_EQ(book.RecipeText(20001),
            (Texts{G("3 级"), G("需要原料: 铁x2"), pad + G("木x5"), pad + G("炭x1"), G("需要技能: 铸剑 12")}))
      << "no rank line without a rank";
  EXPECT_EQ(book.RecipeText(20002),
            (Texts{G("1 级"), G("需要原料: 铁x1"), G("需要技能: 铸剑 1"), pad + G("进阶工匠 4"), G("组织位阶: 2")}));
  // Neither 36001 nor 44014 was given to Items, so these names do not come from the items set up
  // here. Skill code 0 leaves out the skill line.
  EXPECT_EQ(book.RecipeText(49005), (Texts{G("2 级"), G("需要原料: 金钱x500"), pad + G("钢铁x3")}))
      << "the building materials' own names";
  EXPECT_TRUE(book.RecipeText(20003).empty());
}

}  // namespace synthesis_recipe_book_test
