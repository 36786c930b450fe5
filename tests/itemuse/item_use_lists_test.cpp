// The pick lists items open when used from a bag slot: the grade exchange,
// the two hole lists, the owl's errands and the doubling materials. A left
// click on a line of the shown list sends the request of that line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/request_pattern.h"
#include "ui/now_time.h"
#include "windows/items/marn_form.h"

namespace {

using vdtest::ItemUseWorld;
using vdtest::MakeRuleItem;
using vdtest::MakeUseItem;
using vdtest::RequestPattern;

constexpr uint16_t kGradeOne = 34481;   // grade 1, one hole at most
constexpr uint16_t kSocketable = 3003;  // three holes at most
constexpr uint16_t kMaterial = 59001;   // a doubling material (bag 4)

std::vector<Item3Record> ListRecords() {
  Item3Record socketable = MakeRuleItem(kSocketable, 1, 0, 11);
  socketable.PoisonLevel = 3;
  std::vector<Item3Record> r = {MakeUseItem(37395, 18),
                                MakeUseItem(37402, 18),
                                MakeUseItem(58513, 18),
                                MakeUseItem(58384, 18),
                                MakeUseItem(58535, 18),
                                MakeRuleItem(kGradeOne, 11),
                                socketable,
                                MakeUseItem(kMaterial, 34),
                                MakeUseItem(48033, 18),
                                MakeUseItem(58520, 18),
                                MakeUseItem(58522, 18),
                                MakeUseItem(48024, 18)};
  for (uint16_t id = 57001; id <= 57020; ++id) r.push_back(MakeUseItem(id, 25));
  return r;
}

class ItemUseListsTest : public ::testing::Test {
 public:
  ItemUseListsTest() : w(ListRecords()) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    w.Take();
  }
  ~ItemUseListsTest() override { vr_NowTime = 0; }
  void Use(uint16_t Id) {
    const auto [bag, index] = w.Give(Id);
    w.RightClick(bag, index);
  }
  // A left click on line Line (1-based) of the shown list.
  void PickLine(int32_t Line) {
    const TRect row = w.choice.RowRect(Line - 1);
    w.choice.LeftButtonDown(0, row.Left + 1, row.Top + 1);
  }

  platform::ScopedHeadlessHost host;
  ItemUseWorld w;
};

TEST_F(ItemUseListsTest, APickedLineSendsItsRequest) {
  struct Case {
    const char* what;
    uint16_t item;
    std::function<void(ItemUseWorld&)> setup;
    int32_t line;
    std::string request;
  };
  const Case cases[] = {
      {"grade exchange",
       37395,
       [](ItemUseWorld& w) { w.Give(kGradeOne, 0, 7); },
       1,
       RequestPattern().Byte(0x31).Byte(0xB9).Byte(1).Word(kGradeOne).Word(0).Byte(7).Build()},
      {"a hole in a graded piece",
       37402,
       [](ItemUseWorld& w) { w.Give(kGradeOne, 0, 7); },
       1,
       RequestPattern().Byte(0x31).Byte(0xB8).Word(kGradeOne).Word(0).Byte(7).Build()},
      {"a hole in a socketable piece",
       58513,
       [](ItemUseWorld& w) {
         w.Give(kGradeOne, 0, 7);  // not socketable: not listed
         w.Give(kSocketable, 4, 50);
       },
       1,
       RequestPattern().Byte(158).Byte(81).Word(kSocketable).Word(4).Byte(50).Build()},
      {"the owl's second errand",
       58384,
       [](ItemUseWorld& w) { w.ownMan.FOwlShown = 1; },
       2,
       RequestPattern().Byte(158).Byte(51).Byte(2).Build()},
  };
  for (const Case& c : cases) {
    w.role.FBags = {};
    if (c.setup) c.setup(w);
    Use(c.item);
    ASSERT_TRUE(w.choice.FShown) << c.what;
    w.Take();
    PickLine(c.line);
    EXPECT_EQ(w.Take(), std::vector<std::string>{c.request}) << c.what;
    EXPECT_FALSE(w.choice.FShown) << c.what;
  }
}

TEST_F(ItemUseListsTest, TheDoublingListAsksAndSendsThePickedMaterial) {
  w.Give(kMaterial, 1, 1);
  w.Give(kMaterial, 2, 1);  // listed once
  Use(58535);
  ASSERT_TRUE(w.choice.FShown);
  ASSERT_EQ(w.choice.FLines.size(), 1u);
  w.Take();
  PickLine(1);
  EXPECT_EQ(w.confirm.Prompt, GBK("确定要加倍吗?(") + "item59001)");
  w.confirm.OkClick();
  EXPECT_EQ(w.Take(), std::vector<std::string>{RequestPattern().Byte(158).Byte(79).Word(kMaterial).Build()});
}

// The lists on the weapon-list picture put their title 42 pixels down, as the
// equipment lists and the binding answer's book list on the same picture do;
// the owl's errand menu puts it at 22. The title's x is the window's own
// (centred when shown), so the title y is what the item sets.
TEST_F(ItemUseListsTest, ListsPlaceTheirTitleWhereTheirPictureHasIt) {
  struct Case {
    const char* what;
    uint16_t item;
    int32_t pickLine;  // a line picked afterwards (0: none)
    int32_t titleY;
  };
  const Case cases[] = {
      {"grade exchange", 37395, 0, 42},     {"graded holes", 37402, 0, 42},     {"socket holes", 58513, 0, 42},
      {"doubling materials", 58535, 0, 42}, {"profession kinds", 48033, 0, 42}, {"book restoring", 58522, 0, 42},
      {"book merging", 58520, 0, 42},       {"binding answer", 48024, 2, 42},   {"owl's errands", 58384, 0, 22},
  };
  for (uint16_t id = 57001; id <= 57020; ++id) w.Give(id);
  for (const Case& c : cases) {
    if (w.choice.FShown) w.choice.CloseChoice();
    Use(c.item);
    ASSERT_TRUE(w.choice.FShown) << c.what;
    if (c.pickLine != 0) {
      PickLine(c.pickLine);
      ASSERT_TRUE(w.choice.FShown) << c.what;
    }
    EXPECT_EQ(int{w.choice.FTitleY}, c.titleY) << c.what;
  }
}

}  // namespace
