// The game-point mall: its page index and bulletin file, the item lookup, the
// basket's checks and the checkout with and without the coupon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/economy/mall/mall_catalogue.h"
#include "features/economy/mall/pell_store.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/code93_payloads.h"
#include "support/mall_world.h"
#include "support/payload_builder.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/pell_item_image.h"
#include "ui/pell_str_btn.h"
#include "ui/text_input_form.h"

namespace mall_test {

using vdtest::MallBracketSpec;
using vdtest::MallSeriesSpec;

constexpr uint16_t kTea = 30010, kJade = 30011, kRice = 30012;

// Literals here are UTF-8, while bulletin texts and notices are compared in GBK.
std::string G(const char* utf8) {
  return platform::Utf8ToGbk(utf8);
}

// -- Bulletin file ----------------------------------------------------------------------------

TEST(MallBulletins, SectionsTitlesAndCutBodies) {
  const std::string body50(50, 'x');
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::vector<std::string>>> expected;
  };
  // Fields are parted by tabs. A number in the first field starts a bulletin with the second field
  // as its title; an empty first field adds the third to the bulletin before. A line needs only to
  // contain the section name, as the one with equals signs shows, and a later section line drops
  // what was read until then.
  const std::vector<Row> rows = {
      {"lines before the section are ignored",
       "1\tearly\tbody\r\n" + G("公告项目") + "\r\n1\t" + G("新品") + "\t" + G("本周上架") + "\r\n",
       {{G("新品"), {G("本周上架")}}}},
      {"an empty first field continues the bulletin; empty lines are skipped",
       G("公告项目") + "\n1\tA\tfirst\n\n\t\tsecond\n2\tB\n",
       {{"A", {"first", "second"}}, {"B", {}}}},
      {"bodies are cut into 38-byte lines, titles at 60 bytes",
       G("公告项目") + "\r\n1\t" + std::string(70, 'T') + "\t" + body50 + "\r\n",
       {{std::string(60, 'T'), {std::string(38, 'x'), std::string(12, 'x')}}}},
      {"a second section line restarts the list",
       G("公告项目") + "\n1\tA\ta\n" + G("==公告项目==") + "\n1\tB\tb\n",
       {{"B", {"b"}}}},
      {"a body before the section's first bulletin is ignored", G("公告项目") + "\n\t\tlost\n1\tA\n", {{"A", {}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<TPell_Bulletin> got = ReadMallBulletins(row.text);
    ASSERT_EQ(got.size(), row.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Title.str(), row.expected[i].first);
      std::vector<std::string> lines;
      for (const auto& l : got[i].Lines) lines.push_back(l.str());
      EXPECT_EQ(lines, row.expected[i].second);
    }
  }
}

// -- Page index and lookup ------------------------------------------------------------------

std::vector<TPell_Bracket> Brackets(const std::vector<std::vector<size_t>>& ItemCounts) {
  // One inner list per bracket, one number per series: {{10, 11}, {1}} gives two brackets, the
  // first with a series of 10 and one of 11 blank items.
  std::vector<TPell_Bracket> out(ItemCounts.size());
  for (size_t b = 0; b < ItemCounts.size(); ++b)
    for (size_t m : ItemCounts[b]) {
      TPell_Series s;
      s.Items.resize(m);
      out[b].Series.push_back(s);
    }
  return out;
}

// Page numbers start at 0, but pages[0] is the bulletins, so bracket b of the catalogue is pages[b
// + 1], and series count from Pairs[1]. Ten items fill a page: 10 end on page 0 and 11 on page 1.
// Bulletins go seven to a page, so 8 need page 1.
TEST(MallPages, LastPagesOfSeriesItemsAndBulletins) {
  const std::vector<FPell_Page> pages = BuildMallPageIndex(Brackets({{10, 11, 0, 1, 1}, {1}}), 8);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].Pairs[1].LastItemPage, 1) << "eight bulletins: page 1 holds the eighth";
  EXPECT_EQ(pages[1].SeriesCount, 5);
  EXPECT_EQ(pages[1].LastSeriesPage, 1) << "five series need two tab pages";
  EXPECT_EQ(pages[1].Pairs[1].LastItemPage, 0);
  EXPECT_EQ(pages[1].Pairs[2].LastItemPage, 1);
  EXPECT_EQ(pages[1].Pairs[2].ItemCount, 11);
  EXPECT_EQ(pages[1].Pairs[3].LastItemPage, 0) << "an empty series has page 0";
  EXPECT_EQ(pages[2].LastSeriesPage, 0);
  EXPECT_EQ(BuildMallPageIndex({}, 0)[0].Pairs[1].LastItemPage, 0);
  // A series of 256 items is refused with an exception instead of being given a page entry.
  EXPECT_THROW(BuildMallPageIndex(Brackets({{256}}), 0), vd::RangeError);
}

// Positions count from 0 here, unlike the page index with its bulletins in front. Rice is sold in
// series s2 of bracket a and again in bracket b; the first one is reported: bracket 0, series 1,
// item 1.
TEST(MallPages, FindMallItemReportsTheFirstInCatalogueOrder) {
  vdtest::MallWorld m;
  m.Open({{"a", {{"s1", {{kTea, 5}}}, {"s2", {{kJade, 6}, {kRice, 7}}}}}, {"b", {{"s3", {{kRice, 8}}}}}});
  const TMallItemPos rice = FindMallItem(kRice);
  EXPECT_TRUE(rice.Found);
  EXPECT_EQ(rice.Bracket, 0);
  EXPECT_EQ(rice.Series, 1);
  EXPECT_EQ(rice.Item, 1);
  EXPECT_FALSE(FindMallItem(1).Found);
}

// -- The window -----------------------------------------------------------------------------

class MallWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fifth value is the weight: tea 2, jade 5, rice 1. Strength 20 carries 100, which is 5
    // per point of strength, and the basket tests count on both.
    m.s.Items({{kTea, "茶叶", 4, 1, 2}, {kJade, "玉", 6, 1, 5}, {kRice, "米", 1, 1, 1},
               {TPell_store::kCouponItem, "优待卷", 1, 1, 0, 18}});  // the coupon goes to the third bag
    role().FStrength = 20;  // carries 100
    role().FRemainPoints = 1000;
  }
  Tvr_Role& role() { return m.s.w.role; }
  TPell_store& OpenTeaAndJade() {
    return m.Open({{"药品", {{"丹药", {{kTea, 10}, {kJade, 20}, {kRice, 1}}}}}});
  }
  // Asks for the item in slot J of the first bracket's first series and answers N.
  void Buy(TPell_store& mall, int32_t J, int32_t N) {
    // The bulletin page sells nothing, so the first bracket's tab, number 1, is chosen before
    // asking. AddToBasket works on the slot that AskQuantity was given, so the two must be called
    // in this order.
    if (mall.OnBulletinPage()) mall.SelectBracketTab(1);
    mall.AskQuantity(J);
    mall.AddToBasket(N);
  }

  vdtest::MallWorld m;
};

TEST_F(MallWindowTest, OpeningSendsItsRequestAndShowsTheBulletinPage) {
  m.s.w.stage.FMallFeaturedItems = {kJade, 0, 1};
  m.s.w.role.FSyncInfo.ReadBracketTree(vdtest::MallCataloguePayload({{"药品", {{"丹药", {{kTea, 10}, {kJade, 20}}}}}}));
  vr_PellStore = new TPell_store();
  // Comes after the catalogue is read and before Open. In the last test here, which has neither
  // catalogue nor this call, choosing a tab leaves the window on the bulletin page.
  vr_PellStore->BuildPages();
  m.s.ui.menus().RegisterForm(vr_PellStore);
  vr_PellStore->Open();
  EXPECT_EQ(m.s.Requests(), std::vector<std::string>{std::string("\x31\x77")});
  EXPECT_TRUE(vr_PellStore->OnBulletinPage());
  EXPECT_EQ(m.s.ui.menus().FModalForm, vr_PellStore);
  EXPECT_EQ(vr_PellStore->FFeaturedIcons[0]->Price, 20);
  EXPECT_EQ(vr_PellStore->FFeaturedIcons[2]->Price, 0) << "an id the catalogue lacks shows no mall price";
  vr_PellStore->SelectBracketTab(1);
  EXPECT_FALSE(vr_PellStore->OnBulletinPage());
  EXPECT_EQ(vr_PellStore->FPriceTexts[1].Text, "20");
  EXPECT_EQ(vr_PellStore->FPriceTexts[2].Text, "");
}

// The featured items the server names (172/52) show the ordinary item
// tooltip once the catalogue message (93/9/2) has opened the mall: the item
// table's price in taels, whether the catalogue sells them or not, not the
// mall's points.
TEST_F(MallWindowTest, FeaturedItemsTooltipsGiveTheItemTablePrice) {
  // The last value is the item table's price: 300 and 700, far from the 20 points the mall asks
  // for jade, so the tooltip shows which source it used.
  m.s.Items({{kTea, "茶叶", 4, 1, 2, 0, 300}, {kJade, "玉", 6, 1, 5, 0, 700}});
  ASSERT_TRUE(m.s.w.Send(172, vdtest::PayloadBuilder().Byte(52).Word(kJade).Word(kTea).Word(0)));
  ASSERT_TRUE(
      m.s.w.Send(93, vdtest::Code93(9, 2).Raw(vdtest::MallCataloguePayload({{"药品", {{"丹药", {{kJade, 20}}}}}}))));
  ASSERT_NE(vr_PellStore, nullptr);
  ASSERT_TRUE(vr_PellStore->Visible);
  struct Row {
    const char* why;
    size_t icon;
    uint16_t item;
    int32_t price;
  };
  const Row rows[] = {{"sold by the mall for 20 points", 0, kJade, 700}, {"not in the catalogue", 1, kTea, 300}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const TRect at = vr_PellStore->FFeaturedIcons[r.icon]->ScreenRect();
    m.s.ui.Hover((at.Left + at.Right) / 2, (at.Top + at.Bottom) / 2);
    const int32_t shown = m.s.tooltip.FShowCount;
    m.s.ui.Frames(25);  // 500 ms on the icon
    ASSERT_EQ(m.s.tooltip.FShowCount, shown + 1);
    EXPECT_EQ(m.s.tooltip.FItemId, r.item);
    EXPECT_EQ(m.s.tooltip.FPrice, r.price);
    m.s.ui.Hover(5, 5);
    m.s.ui.Frames(1);
  }
}

// Limits apply to the basket with the new units added. 49 + 2 passes the limit of 50; 50 teas
// weigh 100, just what strength 20 carries; 2 + 3 teas cost 50 points, so 49 are one short. The
// huge count would overflow if simply added to the 1 already there, and it gets the unit limit's
// notice although load and points would fail too.
TEST_F(MallWindowTest, BasketRefusalsInTheirOrder) {
  struct Row {
    const char* name;
    int32_t before;  // tea units already in the basket
    int32_t n;
    int32_t points;
    uint8_t strength;
    const char* notice;  // nullptr: accepted
    int32_t count;
  };
  const Row rows[] = {
      {"49 units refuse 2", 49, 2, 100000, 255, "超出商城可购买上限！", 49},
      {"49 units take 1", 49, 1, 100000, 255, nullptr, 50},
      {"a huge count does not wrap", 1, 0x7FFFFFFF, 100000, 255, "超出商城可购买上限！", 1},
      {"exactly the maximum load", 0, 50, 100000, 20, nullptr, 50},
      {"one unit over the load", 0, 3, 100000, 1, "超出负重", 0},
      {"exactly enough points", 2, 3, 50, 255, nullptr, 5},
      {"one point short", 2, 3, 49, 255, "游戏点数不足", 2},
      {"zero adds nothing", 1, 0, 100000, 255, nullptr, 1},
      {"a negative count adds nothing", 1, -5, 100000, 255, nullptr, 1},
      {"a cancelled question adds nothing", 1, -1, 100000, 255, nullptr, 1},
  };
  TPell_store& mall = OpenTeaAndJade();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    mall.ClearBasket();
    // High limits let the first teas in whatever the row says; the row's own points and strength
    // apply only to the second addition.
    role().FStrength = 255;
    role().FRemainPoints = 100000;
    Buy(mall, 0, row.before);
    role().FRemainPoints = row.points;
    role().FStrength = row.strength;
    m.s.Notices();
    mall.AddToBasket(row.n);
    const std::vector<std::string> notices = m.s.Notices();
    if (row.notice)
      EXPECT_EQ(notices, std::vector<std::string>{G(row.notice)});
    else
      EXPECT_TRUE(notices.empty());
    EXPECT_EQ(mall.FBasketCount, row.count);
    EXPECT_EQ(mall.FBasketPoints, 10 * row.count);
    EXPECT_EQ(mall.FBasketWeight, 2 * row.count);
  }
}

TEST_F(MallWindowTest, RemovingASlotMovesTheLaterEntriesDown) {
  TPell_store& mall = OpenTeaAndJade();
  Buy(mall, 0, 2);
  Buy(mall, 1, 1);
  Buy(mall, 2, 2);
  // Slots count from 1 here but FBasket from 0, so slot 3 is FBasket[2]. The rice moves from 3 and
  // 4 to 2 and 3, and 2 teas and 2 rice remain: 22 points and a weight of 6.
  mall.RemoveFromBasket(3);  // the jade
  ASSERT_EQ(mall.FBasketCount, 4);
  EXPECT_EQ(mall.FBasket[2].ItemId, kRice);
  EXPECT_EQ(mall.FBasket[3].ItemId, kRice);
  EXPECT_EQ(mall.FBasket[4].ItemId, 0);
  EXPECT_EQ(mall.FBasketPoints, 22);
  EXPECT_EQ(mall.FBasketWeight, 6);
  EXPECT_EQ(mall.FBasketIcons[2]->Price, 1);
  mall.RemoveFromBasket(5);  // beyond the count
  EXPECT_EQ(mall.FBasketCount, 4);
}

// The request is 159, the character '3', then two words per item, id before count.
std::string Purchase(const std::vector<std::pair<uint16_t, uint16_t>>& Pairs) {
  vdtest::PayloadBuilder b;
  b.Byte(159).Byte('3');
  for (const auto& [id, n] : Pairs) b.Word(id).Word(n);
  return b;
}

// The basket holds one entry per unit, but the request adds up equal items: 3 teas, 1 jade and 2
// teas go out as tea 5, jade 1.
TEST_F(MallWindowTest, CheckoutSendsEachItemOnceInOrderOfFirstOccurrence) {
  TPell_store& mall = OpenTeaAndJade();
  Buy(mall, 0, 3);
  Buy(mall, 1, 1);
  Buy(mall, 0, 2);
  mall.Checkout();
  EXPECT_EQ(m.s.Requests(), std::vector<std::string>{Purchase({{kTea, 5}, {kJade, 1}})});
  EXPECT_EQ(mall.Visible, 0);

  mall.Open();
  // Takes out the opening request that Open sent, so only the checkout is measured. The basket is
  // empty because the first checkout cleared it.
  m.s.Requests();
  mall.Checkout();
  EXPECT_TRUE(m.s.Requests().empty()) << "an empty basket sends nothing";
  EXPECT_EQ(mall.Visible, 0);
}

// With a coupon in the bag, Checkout keeps the order in FPendingPurchase and asks. Either answer
// sends the same purchase and empties it; yes puts the coupon's use request in front.
TEST_F(MallWindowTest, TheCouponIsAskedForAndUsedOnlyOnYes) {
  m.s.GiveBag(TPell_store::kCouponItem, 0, 1);
  // Declining comes first and sends no use request, so the coupon is still in the bag for the
  // accepted pass.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "accepted" : "declined");
    TPell_store& mall = OpenTeaAndJade();
    Buy(mall, 1, 2);
    mall.Checkout();
    EXPECT_TRUE(m.s.Requests().empty()) << "the question comes first";
    ASSERT_TRUE(vr_OKCancelForm->Visible);
    if (yes)
      vr_OKCancelForm->OkClick();
    else
      vr_OKCancelForm->CancelClick();
    const std::vector<std::string> sent = m.s.Requests();
    ASSERT_EQ(sent.size(), yes ? 2u : 1u);
    if (yes) {
      EXPECT_NE(sent[0], Purchase({{kJade, 2}})) << "the coupon's use request first";
    }
    EXPECT_EQ(sent.back(), Purchase({{kJade, 2}}));
    EXPECT_TRUE(mall.FPendingPurchase.empty());
  }
}

TEST_F(MallWindowTest, ItemPageArrowsPageThroughBulletinsSevenAtATime) {
  m.s.w.Requests();
  TPell_store& mall = OpenTeaAndJade();
  // The list is replaced after the window opened, so the page index has to be rebuilt and the page
  // shown again. Nine titles put B0 to B6 on page 0 and B7 and B8 on page 1, where the third bar
  // is blank.
  MallBulletins.assign(9, TPell_Bulletin{});
  for (size_t i = 0; i < MallBulletins.size(); ++i) MallBulletins[i].Title.assign("B" + std::to_string(i));
  mall.FPages = BuildMallPageIndex(MallCatalogue, MallBulletins.size());
  mall.ShowItemPage();
  EXPECT_EQ(mall.FBulletinBars[6]->BarText, "B6");
  mall.ScrollItemPage(2);
  EXPECT_EQ(mall.FItemPage, 1);
  EXPECT_EQ(mall.FBulletinBars[0]->BarText, "B7");
  EXPECT_EQ(mall.FBulletinBars[2]->BarText, "") << "bars beyond the list are blank";
  mall.ScrollItemPage(2);
  EXPECT_EQ(mall.FItemPage, 1) << "no page beyond the last";
}

// Without pages, choosing a tab, paging and asking for a quantity must all be harmless:
// FAskedIndex stays -1, so no slot counts as asked for. Draw has no check after it; it only has to
// get through.
TEST_F(MallWindowTest, AWindowWithoutCatalogueShowsOnlyTheBulletinPage) {
  vr_PellStore = new TPell_store();
  m.s.ui.menus().RegisterForm(vr_PellStore);
  vr_PellStore->Open();
  vr_PellStore->SelectBracketTab(2);
  EXPECT_TRUE(vr_PellStore->OnBulletinPage());
  EXPECT_EQ(vr_PellStore->LastItemPage(), 0);
  vr_PellStore->ScrollItemPage(2);
  vr_PellStore->AskQuantity(0);
  EXPECT_EQ(vr_PellStore->FAskedIndex, -1);
  vr_PellStore->Draw();
}

}  // namespace mall_test
