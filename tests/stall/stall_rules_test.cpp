// The personal stalls' rules: the trade-way kind limit, the rules that differ
// between the first and the timed stall (one table per rule, the two stalls
// as columns), the put-in refusals, the pending prices of each policy, the
// unit-price input, the buyer's largest quantity and the hawking lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "features/economy/stall/set_item_price_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/economy/stall/stall_trade_form.h"
#include "features/economy/stall/stall_variant.h"
#include "features/growth/sivo_input_edit_form_money.h"
#include "features/professions/item_npc.h"
#include "platform/code_page.h"
#include "support/cart_riding.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/stall_world.h"
#include "ui/b_list_box.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/ok_cancel_form.h"
#include "windows/social/sivo_face_off_form2.h"

namespace stall_rules_test {

constexpr uint16_t kTea = 30010;
constexpr uint16_t kJade = 30011;
constexpr uint16_t kSilk = 30012;
constexpr uint16_t kBarred = 30013;  // trade class 3
constexpr uint16_t kLongName = 30014;
constexpr uint16_t kGroupOne = 11178;
constexpr uint16_t kWaistPack = 40943;
constexpr uint16_t kFirstStallItem = 58257;
constexpr uint16_t kWaistBag = 58276;

// The notices, prompts and list rows are compared as GBK bytes, so the UTF-8 literals of this file
// go through here before a comparison.
std::string G(const char* utf8) {
  return platform::Utf8ToGbk(utf8);
}

// A stall request as it leaves: 160, the sub-code, the payload.
std::string Req(uint8_t sub, const std::string& payload = {}) {
  // The braces make a string of exactly these two bytes. With parentheses the same arguments would
  // mean 160 copies of the second character.
  return std::string{static_cast<char>(160), static_cast<char>(sub)} + payload;
}

class StallRules : public ::testing::Test {
 protected:
  // Each row gives the id, the name, the full durability, the trade class and the weight. The
  // tests lean on these numbers: tea is whole at durability 4 and jade at 6, class 3 may not be
  // traded, silk weighs 2 and jade nothing.
  StallRules() {
    s.Items({{kTea, "茶叶", 4, 1, 1},
             {kJade, "玉", 6, 2, 0},
             {kSilk, "丝绸", 9, 10, 2},
             {kBarred, "令牌", 1, 3, 0},
             {kLongName, "上好的西湖龙井茶叶", 1, 11, 0},
             {kGroupOne, "兵书", 1, 1, 0},
             {kWaistPack, "霹雳腰包", 1, 1, 0},
             {kFirstStallItem, "随身摊", 1, 1, 0},
             {kWaistBag, "百纳袋", 1, 0, 0}});
    // High enough that the limit on priced kinds stays out of the way. A test about that limit
    // sets its own level.
    s.w.role.FStallSkillLevel = 50;
  }
  // Creates the window on the first call and hands back the open one after that. Tests call it
  // again after an action that may have closed the window, since a reference from before would
  // then be dangling.
  TStallInOutItemForm& Owner(const StallVariant& v) {
    return v.Timed ? TK_StallInOutItemForm::EnsureCreated() : TB_StallInOutItemForm::EnsureCreated();
  }
  // Gives the last notice, or an empty string when there was none. Reading takes the notices away,
  // so each call covers only what was said since the call before, and a test that skips a read
  // sees the old notice in its next one.
  std::string Notice() {
    const std::vector<std::string> n = s.Notices();
    return n.empty() ? std::string() : n.back();
  }
  vdtest::StallWorld s;
};

const StallVariant* const kBoth[] = {&kFirstStall, &kTimedStall};

// The rows sit on both sides of each step: 9 still gives one kind and 10 gives two, 90 and 100
// both give ten. Level 0 and levels above 100 give none.
TEST(StallKindLimit, OneKindPerStartedTenUpToTen) {
  struct Row {
    uint16_t level;
    int32_t kinds;
  };
  for (const Row r : {Row{0, 0}, Row{1, 1}, Row{9, 1}, Row{10, 2}, Row{15, 2}, Row{89, 9}, Row{90, 10}, Row{100, 10},
                      Row{101, 0}, Row{65535, 0}})
    EXPECT_EQ(SellableKindLimit(r.level), r.kinds) << r.level;
}

// Runs the same six actions on each stall and compares the sub-codes by position, so the calls
// must stay in the order of the table. Opening has no row here; OpeningTheStall covers it.
TEST_F(StallRules, EachStallSendsItsOwnSubCodes) {
  struct Row {
    const char* action;
    uint8_t first, timed;
  };
  const Row rows[] = {{"put in", 20, 41}, {"take out", 21, 42}, {"price", 22, 43},
                      {"hawk", 23, 44},   {"close", 25, 46},    {"buy", 27, 48}};
  for (const StallVariant* v : kBoth) {
    // The second pass must start like the first: no windows, no goods and no hawking lines. A line
    // "A" left from the first pass would count as unchanged and send nothing.
    FreeStallWindows();
    for (auto& e : s.w.role.FStall) e.reset();
    s.w.role.FStallChat = {};
    s.Stock(kJade, 0, 3);
    s.GiveBag(kTea, 0, 1);
    TStallInOutItemForm& owner = Owner(*v);
    owner.ShowStall();
    // Drops whatever showing the window sent, so that the first request counted below is the
    // put-in.
    s.Requests();
    owner.PutOneIn(kTea, 0, 0, 4);
    // Row 0 is the stocked jade. The tea asked for just above is not in the stall, because no
    // server answer has put it there.
    owner.TakeOneOut(0);
    SendStallPrice(*v, kJade, 0, 0, 0, 7);
    TSetHawkString& hawk = EnsureStallHawkWindow(*v);
    hawk.ShowFor(&owner);
    hawk.FEditors[0]->SetText("A");
    hawk.OkClick();
    // The stall is marked as set up only for the close. The mark comes off again because a first
    // stall that is set up refuses changes to its goods.
    s.MarkOwnStall(true);
    owner.RunAction(TStallInOutItemForm::kCloseStall);
    s.MarkOwnStall(false);
    // 100 in money at a price of 10 pays for more than the one piece asked for, so the purchase is
    // not refused. The owner 77 and the good 2 come back in the buy request checked below.
    s.w.role.FMoney = 100;
    s.w.role.FVisitedStallOwner = 77;
    s.w.role.FVisitedStallGood = 2;
    StallEntry good;
    good.ItemId = kJade;
    good.Count = 5;
    good.Price3 = 10;
    TStallTradeForm& buyer = EnsureStallBuyerWindow(*v);
    buyer.ShowGoods(good);
    buyer.FCountEdit->SetText("1");
    buyer.BuyClick();
    const std::vector<std::string> sent = s.Requests();
    // An assertion, not an expectation: the loop below indexes the list by the table's rows and
    // would read past its end if a request were missing.
    ASSERT_EQ(sent.size(), std::size(rows)) << (v->Timed ? "timed" : "first");
    for (size_t k = 0; k < std::size(rows); ++k) {
      ASSERT_GE(sent[k].size(), 2u);
      EXPECT_EQ(static_cast<uint8_t>(sent[k][1]), v->Timed ? rows[k].timed : rows[k].first) << rows[k].action;
    }
    // The put-in names the unit's durability (4) between the item and the count. The price request
    // carries the price item, its quantity and then the money, so a price in money alone has two
    // zero words before the 7.
    EXPECT_EQ(sent[0], Req(v->PutInSub, vdtest::PayloadBuilder().Word(kTea).Word(0).Byte(4).Word(1)));
    EXPECT_EQ(sent[2], Req(v->PriceSub, vdtest::PayloadBuilder().Word(kJade).Word(0).Word(0).Word(0).Int(7)));
    // Lines are numbered from 1. The number and the text are separate literals because "\x01A"
    // would be read as a single hex escape.
    EXPECT_EQ(sent[3], Req(v->HawkLineSub, std::string("\x01") + "A"));
    EXPECT_EQ(sent[5], Req(v->BuySub, vdtest::PayloadBuilder().Int(77).Byte(2).Word(1)));
    s.w.role.FMoney = 0;
  }
}

// The first stall keeps one pending price per kind, so the change to 20 replaces the 10, the first
// answer applies 20 and the second finds nothing left to apply. The timed stall queues both, and
// the answers apply 10 and then 20, in the order of sending.
TEST_F(StallRules, PendingPricesFollowEachStallsPolicy) {
  // Two changes of one kind before the first answer; then two answers.
  struct Row {
    const StallVariant* v;
    size_t pendingAfterTwo;
    int32_t moneyAfterFirstAnswer;
    int32_t moneyAfterSecondAnswer;
  };
  for (const Row r : {Row{&kFirstStall, 1, 20, 20}, Row{&kTimedStall, 2, 10, 20}}) {
    for (auto& e : s.w.role.FStall) e.reset();
    s.Stock(kTea, 0, 5);
    TStallInOutItemForm& owner = Owner(*r.v);
    owner.ShowStall();
    SendStallPrice(*r.v, kTea, 0, 0, 0, 10);
    SendStallPrice(*r.v, kTea, 0, 0, 0, 20);
    EXPECT_EQ(StallPendingPrices(*r.v).size(), r.pendingAfterTwo);
    // The price answers have a sub-code per stall as well. The same answer is sent twice, and it
    // carries no price: the amount comes from the pending list.
    const uint8_t answer = r.v->Timed ? 44 : 24;
    ASSERT_TRUE(s.w.Send(189, vdtest::StallPriceAnswer(answer, kTea, 0, 1)));
    const int32_t slot = s.w.role.FindStallEntry(kTea, 0);
    EXPECT_EQ(s.w.role.FStall[static_cast<size_t>(slot)]->Price3, r.moneyAfterFirstAnswer);
    EXPECT_EQ(owner.FRows[0].Price3, r.moneyAfterFirstAnswer) << "the owner window's row follows";
    EXPECT_EQ(owner.FGoodsList->GetEntry(0).Color, 0xF800);
    ASSERT_TRUE(s.w.Send(189, vdtest::StallPriceAnswer(answer, kTea, 0, 1)));
    EXPECT_EQ(s.w.role.FStall[static_cast<size_t>(slot)]->Price3, r.moneyAfterSecondAnswer);
    EXPECT_TRUE(StallPendingPrices(*r.v).empty());
  }
}

// Level 15 allows two priced kinds, and tea and jade already fill them. Silk would be the third
// and is refused, while tea may be priced again because it adds no kind. The timed stall has no
// such limit.
TEST_F(StallRules, TheFirstStallLimitsPricedKindsByTradeWayLevel) {
  s.w.role.FStallSkillLevel = 15;
  s.Stock(kTea, 0, 1, 0, 0, 5);
  s.Stock(kJade, 0, 1, 0, 0, 5);
  s.Stock(kSilk, 0, 1);
  struct Row {
    const StallVariant* v;
    uint16_t kind;
    bool opens;
  };
  for (const Row r : {Row{&kFirstStall, kSilk, false}, Row{&kFirstStall, kTea, true}, Row{&kTimedStall, kSilk, true}}) {
    // The price input must not be left from the row before, since its existence is what tells
    // whether the row was allowed to open it.
    FreeStallWindows();
    TSetItemPriceForm& prices = EnsureStallPriceWindow(*r.v);
    prices.ShowFor(nullptr);
    prices.EditPrice(prices.RowOf(r.kind, 0));
    EXPECT_EQ(StallPriceInput(*r.v) != nullptr, r.opens) << r.v->Timed << " " << r.kind;
    EXPECT_EQ(Notice(), r.opens ? std::string() : G("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品"));
  }
}

// The first stall shortens the name in the list to five characters and writes a capital X; the
// timed stall keeps the whole name and a small x. The prompts differ in punctuation too, with
// underscores in the timed stall's, and are compared byte for byte.
TEST_F(StallRules, TextsThatDifferBetweenTheStalls) {
  s.Stock(kLongName, 0, 7, 0, 0, 3);
  struct Row {
    const StallVariant* v;
    const char* row;
    const char* takeOut;
    const char* cancel;
  };
  const Row rows[] = {
      {&kFirstStall, "上好的西湖.. X 7", "请输入要从随身摊收回「上好的西湖龙井茶叶」的数量(1..7)",
       "确定要取消贩卖上好的西湖龙井茶叶？"},
      {&kTimedStall, "上好的西湖龙井茶叶.. x 7", "请输入要从随身摊收回_上好的西湖龙井茶叶_的数量(1..7)",
       "确定要取消贩卖上好的西湖龙井茶叶_"},
  };
  for (const Row& r : rows) {
    TStallInOutItemForm& owner = Owner(*r.v);
    owner.ShowStall();
    // A Chinese character takes two bytes in GBK, so the two rows are 16 and 24 bytes long and the
    // cut at 30 leaves both whole.
    EXPECT_EQ(owner.FGoodsList->GetEntry(0).Text, G(r.row).substr(0, 30));
    owner.AskTakeOut(0);
    EXPECT_EQ(s.input.FPrompt, G(r.takeOut));
    // Both stalls ask through the same prompt and the same question box, so each is cancelled
    // before the next one is asked.
    s.input.Cancel();
    TSetItemPriceForm& prices = EnsureStallPriceWindow(*r.v);
    prices.ShowFor(&owner);
    prices.AskCancel(0);
    EXPECT_EQ(s.confirm.Prompt, G(r.cancel));
    s.confirm.CancelClick();
  }
}

TEST_F(StallRules, PutInRefusals) {
  struct Row {
    const char* why;
    uint16_t id;
    uint8_t durability;
    const char* notice;  // nullptr: sent
  };
  // Tea at 3 of its 4 durability counts as damaged. The waist bag has trade class 0 and is still
  // accepted, so the class alone does not decide. The last two rows show that the state set up for
  // the others does not block a good unit.
  const Row rows[] = {
      {"damaged", kTea, 3, "已使用过或已受损的物品不能放入随身摊"},
      {"trade class 3", kBarred, 1, "随身摊不能摆这种东西"},
      {"the stall item", kFirstStallItem, 1, "随身摊不能摆这种东西"},
      {"group 1", kGroupOne, 1, "随身摊不能摆这种东西"},
      {"waist pack in use", kWaistPack, 1, "请先卸下霹雳腰包上的东西"},
      {"a thousand there", kJade, 6, "再也放不下这样物品"},
      {"the waist bag of any class", kWaistBag, 1, nullptr},
      {"whole tea", kTea, 4, nullptr},
  };
  // A full thousand of jade refuses even one more, and a single item in the waist pack is enough
  // to refuse the pack itself.
  s.Stock(kJade, 0, 1000);
  s.w.role.FWaistPack[0].ItemId = kTea;
  TStallInOutItemForm& owner = Owner(kFirstStall);
  owner.ShowStall();
  for (const Row& r : rows) {
    // Empties the request list, so that the count after the call belongs to this row alone.
    s.Requests();
    owner.PutOneIn(r.id, 0, 0, r.durability);
    EXPECT_EQ(Notice(), r.notice ? G(r.notice) : std::string()) << r.why;
    EXPECT_EQ(s.Requests().size(), r.notice ? 0u : 1u) << r.why;
  }
  // The stall's state refuses before the goods are looked at.
  struct StateRow {
    const StallVariant* v;
    bool mark, openFlag;
    int32_t term;
    // nullptr means the unit is sent. An empty text means it is refused without any notice, which
    // is how the timed stall answers while its open flag is set.
    const char* notice;
  };
  // Each stall looks at its own state. The first one refuses while its stall is marked as set up
  // and ignores the term and the open flag; the timed one refuses on an expired term or a set
  // flag.
  for (const StateRow r :
       {StateRow{&kFirstStall, true, false, 86400, "摆摊时不能做这件事"},
        StateRow{&kTimedStall, false, false, 0, "摊位期限已到期！"}, StateRow{&kFirstStall, false, false, 0, nullptr},
        StateRow{&kTimedStall, false, true, 86400, ""}, StateRow{&kFirstStall, false, true, 86400, nullptr}}) {
    s.MarkOwnStall(r.mark);
    s.w.controlBar.FStallOpen = r.openFlag ? 1 : 0;
    s.w.controlBar.FItemTimers[0].Seconds = r.term;
    s.Requests();
    Owner(*r.v).PutOneIn(kTea, 0, 0, 4);
    const bool sent = r.notice == nullptr;
    EXPECT_EQ(Notice(), sent ? std::string() : G(r.notice)) << r.v->Timed;
    EXPECT_EQ(s.Requests().size(), sent ? 1u : 0u) << r.v->Timed;
  }
}

// A kind is the item together with its second number, so the same tea under 0..49 fills all fifty
// places. Jade would be the fifty-first; tea 7 only adds to a kind already there.
TEST_F(StallRules, FiftyKindsTakeOnlyMoreOfAKindThere) {
  for (uint16_t k = 0; k < 50; ++k) s.Stock(kTea, k, 1);
  TStallInOutItemForm& owner = Owner(kFirstStall);
  owner.ShowStall();
  owner.PutOneIn(kJade, 0, 0, 6);
  EXPECT_EQ(Notice(), G("随身摊内的物品种类已达上限"));
  owner.PutOneIn(kTea, 7, 0, 4);
  EXPECT_EQ(Notice(), std::string());
}

// The offer is the smaller of the whole units in the bag and the room left in the stall: five
// whole teas, but 1000 - 999 leaves room for one.
TEST_F(StallRules, RightClickCountsWholeUnitsUpToAThousand) {
  s.Stock(kTea, 0, 999);
  s.GiveBag(kTea, 0, 5);
  s.w.role.AddBagItem(kTea, 0, 2, 0);  // a damaged unit is not offered
  TStallInOutItemForm& owner = Owner(kFirstStall);
  owner.ShowStall();
  owner.AskPutIn(kTea, 0, 0, 2);
  EXPECT_EQ(s.input.FPrompt, G("请输入要放入「茶叶」的数量(1..1)"));
  s.Requests();
  // The refused answer does not use the question up: the next call answers the same one with a
  // count in range and is sent. The request names durability 4, the whole units, not the damaged
  // one.
  owner.PutInAnswered(true, 2);
  EXPECT_TRUE(s.Requests().empty()) << "above the offered count";
  owner.PutInAnswered(true, 1);
  EXPECT_EQ(s.Requests(),
            std::vector<std::string>{Req(20, vdtest::PayloadBuilder().Word(kTea).Word(0).Byte(4).Word(1))});
}

// With three in the stall, 0, 4 and -1 lie just outside or below the range, and a cancelled answer
// sends nothing even with a fitting count. The top of the range, 3, is still accepted.
TEST_F(StallRules, TakeOutAnswersOutsideTheCountSendNothing) {
  s.Stock(kTea, 0, 3);
  TStallInOutItemForm& owner = Owner(kTimedStall);
  owner.ShowStall();
  owner.AskTakeOut(0);
  s.Requests();
  for (int32_t k : {0, 4, -1}) owner.TakeOutAnswered(true, k);
  owner.TakeOutAnswered(false, 2);
  EXPECT_TRUE(s.Requests().empty());
  owner.TakeOutAnswered(true, 3);
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Req(42, vdtest::PayloadBuilder().Word(kTea).Word(0).Word(3))});
}

TEST_F(StallRules, StoreChangesReachTheOwnerWindowAndTheBagGrid) {
  s.GiveBag(kTea, 0, 2);
  TStallInOutItemForm& owner = Owner(kFirstStall);
  owner.ShowStall();
  // Looks through the tabs of all bags, so it does not matter into which bag a returned unit goes.
  const auto teasInGrid = [&owner] {
    int32_t n = 0;
    for (const auto& tab : owner.FBagGrid->Lists)
      for (const TGridEntry& e : tab) n += e.ItemId == kTea ? 1 : 0;
    return n;
  };
  owner.PutOneIn(kTea, 0, 0, 4);
  // Counted after the request but before the server's answer, so the comparison at the end is with
  // the grid as the request left it.
  const int32_t left = teasInGrid();
  ASSERT_TRUE(s.w.Send(189, vdtest::StallGoodsMoved(22, kTea, 0, 4, 1)));
  ASSERT_EQ(owner.FGoodsList->Entries.size(), 1u);
  EXPECT_EQ(owner.FGoodsList->GetEntry(0).Text, G("茶叶 X 1"));
  // Taken back: the row goes and the unit returns to the grid.
  ASSERT_TRUE(s.w.Send(189, vdtest::StallGoodsMoved(23, kTea, 0, 4, 1)));
  EXPECT_TRUE(owner.FGoodsList->Entries.empty());
  EXPECT_EQ(teasInGrid(), left + 1);
}

// The server's list claims 1500 of a kind. The store keeps 1000 and says that no more fits, so the
// limit also holds for counts that did not come from the player's own put-in.
TEST_F(StallRules, ANewKindHoldsAThousandAtMost) {
  ASSERT_TRUE(s.w.Send(189, vdtest::StallGoodsList(41, {{kTea, 0, 1500}})));
  EXPECT_EQ(s.w.role.FStall[0]->Count, 1000);
  EXPECT_EQ(Notice(), G("再也放不下这样物品"));
}

TEST_F(StallRules, OpeningTheStall) {
  struct Row {
    const char* why;
    const StallVariant* v;
    uint8_t sceneKind;
    uint16_t map;
    int32_t blockedColumn;  // a blocked scene cell in row 20; -1 none
    const char* notice;     // nullptr: the stall opens
  };
  // The own man stands at (400, 400): the first stall's scene footprint spans
  // columns 13..26, the timed stall's 13..27.
  const Row rows[] = {
      {"first, free scene", &kFirstStall, 1, 1000, -1, nullptr},
      {"timed, free scene", &kTimedStall, 1, 1000, -1, nullptr},
      {"first on 2465", &kFirstStall, 1, 2465, -1, "此地不宜摆摊"},
      {"timed on 2465", &kTimedStall, 1, 2465, -1, nullptr},
      {"first, column 27 blocked", &kFirstStall, 1, 1000, 27, nullptr},
      {"timed, column 27 blocked", &kTimedStall, 1, 1000, 27, "这个地方太小了"},
      {"house", &kFirstStall, 8, 1000, -1, "此地不宜摆摊"},
  };
  // One priced good is enough for the stall to have something to sell when it opens.
  s.Stock(kTea, 0, 1, 0, 0, 5);
  for (const Row& r : rows) {
    // A scene of 40 by 40 cells, with a dot for a free cell and # for a blocked one. It is built
    // anew for each row, so no blocked cell carries over.
    std::vector<std::string> grid(40, std::string(40, '.'));
    if (r.blockedColumn >= 0) grid[20][static_cast<size_t>(r.blockedColumn)] = '#';
    s.w.UseSceneRows(grid);
    s.w.scene.FSceneKind = r.sceneKind;
    s.w.scene.FMapId = r.map;
    // Setting a stall up stops the own man, which may move him to his cell.
    Tvr_Role::OwnMan()->PlaceAt(400, 400, 4);
    s.Requests();
    Owner(*r.v).RunAction(TStallInOutItemForm::kOpenStall);
    EXPECT_EQ(Notice(), r.notice ? G(r.notice) : std::string()) << r.why;
    const bool opened = r.notice == nullptr;
    EXPECT_EQ(StallOwnerWindow(*r.v) == nullptr, opened) << r.why << ": the owner window closes";
    if (!r.v->Timed) {
      const std::vector<std::string> sent = s.Requests();
      // Counts only the opening request, so that other requests sent along with it, such as from
      // stopping the man, do not matter.
      EXPECT_EQ(std::count(sent.begin(), sent.end(), Req(24)), opened ? 1 : 0) << r.why;
    }
    if (r.v->Timed && opened) {
      ASSERT_NE(vr_SivoFaceOffForm2, nullptr) << "the look window sends the open request";
      EXPECT_EQ(vr_SivoFaceOffForm2->FCarpet, 1);
    }
    // A refused row leaves its owner window open. It is freed here, and the form queues are run,
    // so the next row starts with a new window.
    FreeStallWindows();
    s.ui.menus().ProcessQueues();
  }
  vdtest::BoardPublicVehicle(101);
  Owner(kFirstStall).RunAction(TStallInOutItemForm::kOpenStall);
  EXPECT_EQ(Notice(), G("此地不宜摆摊"));
  vdtest::LeavePublicVehicle(101);
  s.MarkOwnStall(true);
  Owner(kFirstStall).RunAction(TStallInOutItemForm::kOpenStall);
  EXPECT_EQ(Notice(), G("摊位已经摆好了"));
  // The form is taken off the menus before it is deleted, so that they hold no pointer to it, and
  // the global is cleared for whatever looks at it next.
  if (vr_SivoFaceOffForm2) {
    s.ui.menus().UnregisterForm(vr_SivoFaceOffForm2);
    delete vr_SivoFaceOffForm2;
    vr_SivoFaceOffForm2 = nullptr;
  }
}

// The scene itself is free, so the only obstacle is the stall object nearby. Opening succeeds once
// that is removed, which shows that the refusal came from it and that a refused opening can simply
// be tried again.
TEST_F(StallRules, AnotherStallOnTheSpotRefusesTheOpening) {
  s.Stock(kTea, 0, 1, 0, 0, 5);
  s.w.UseSceneRows(std::vector<std::string>(40, std::string(40, '.')));
  vr_ItemNpcManager = new TMarn_ItemNpcManager();  // freed with the world
  vr_ItemNpcManager->AddObject(900, TMarn_ItemNpc::kStall, 450, 420, 0, 0);
  s.Requests();
  Owner(kFirstStall).RunAction(TStallInOutItemForm::kOpenStall);
  EXPECT_EQ(Notice(), G("这个地方太小了"));
  EXPECT_NE(vr_StallInOutItemForm, nullptr);
  vr_ItemNpcManager->RemoveObject(900, TMarn_ItemNpc::kStall);
  Owner(kFirstStall).RunAction(TStallInOutItemForm::kOpenStall);
  EXPECT_EQ(Notice(), std::string());
}

// An expired term bars pricing, hawking and opening, but the owner can still get the money out and
// close the stall. Closing clears the open flag at once, without waiting for a server answer.
TEST_F(StallRules, AnExpiredTermStillClosesAndWithdraws) {
  s.w.controlBar.FItemTimers[0].Seconds = 0;
  s.w.controlBar.FStallOpen = 1;
  TStallInOutItemForm& owner = Owner(kTimedStall);
  s.Stock(kTea, 0, 1, 0, 0, 5);
  for (int32_t kind :
       {TStallInOutItemForm::kSetPrices, TStallInOutItemForm::kHawkLines, TStallInOutItemForm::kOpenStall}) {
    owner.RunAction(kind);
    EXPECT_EQ(Notice(), G("摊位期限已到期！")) << kind;
  }
  owner.RunAction(TStallInOutItemForm::kWithdrawMoney);
  ASSERT_NE(vr_InputEditFormMoney, nullptr);
  EXPECT_EQ(s.ui.menus().FModalForm, vr_InputEditFormMoney);
  s.Requests();
  owner.RunAction(TStallInOutItemForm::kCloseStall);
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Req(46)});
  EXPECT_EQ(s.w.controlBar.FStallOpen, 0);
}

TEST_F(StallRules, UnitPriceInput) {
  struct Row {
    const char* name;
    const char* quantity;
    const char* money;
    const char* notice;  // nullptr: accepted
    uint16_t item;
    uint16_t count;
    int32_t amount;
  };
  // Three empty fields are a valid answer and mean no price. A quantity of 0 is accepted only
  // without an item name, and a quantity above 0 needs one. Leading zeros are allowed, so "007" is
  // 7, but any other character in a number refuses it.
  const Row rows[] = {
      {"", "", "", nullptr, 0, 0, 0},
      {"玉", "3", "007", nullptr, kJade, 3, 7},
      {"", "0", "50", nullptr, 0, 0, 50},
      {"玉", "1", "", nullptr, kJade, 1, 0},
      {"石头", "1", "", "无此样物品,请输入正确的物品名称", 0, 0, 0},
      {"令牌", "1", "", "此样物品不能交易", 0, 0, 0},
      {"玉", "", "", "请输入物品数量", 0, 0, 0},
      {"玉", "0", "", "请输入大于1的整数", 0, 0, 0},
      {"玉", "2a", "", "请输入大于1的整数", 0, 0, 0},
      {"", "2", "", "请输入物品名称", 0, 0, 0},
      {"", "", "1x", "请输入大于1的整数", 0, 0, 0},
  };
  for (const Row& r : rows) {
    bool answered = false;
    TInputPriceForm& input = EnsureStallPriceInput(kFirstStall);
    // The row index 4 is handed back unchanged. The callback takes the money before the count,
    // while the price request carries the count before the money, so the two are easily swapped.
    input.Ask(
        4, std::string(), std::string(), 0, 0,
        [&](int32_t RowIndex, uint16_t Item, int32_t Money, uint16_t Count) {
          answered = true;
          EXPECT_EQ(RowIndex, 4);
          EXPECT_EQ(Item, r.item) << r.name;
          EXPECT_EQ(Count, r.count) << r.quantity;
          EXPECT_EQ(Money, r.amount) << r.money;
        },
        nullptr);
    input.FNameEdit->SetText(G(r.name));
    input.FCountEdit->SetText(r.quantity);
    input.FMoneyEdit->SetText(r.money);
    input.OkClick();
    EXPECT_EQ(answered, r.notice == nullptr) << r.name << "/" << r.quantity << "/" << r.money;
    EXPECT_EQ(Notice(), r.notice ? G(r.notice) : std::string()) << r.name << "/" << r.quantity;
    EXPECT_EQ(StallPriceInput(kFirstStall) == nullptr, answered) << "the input closes only when accepted";
  }
}

// A price equal to the current one sends nothing and leaves nothing pending. Without a price item
// the count is dropped, so 9 of nothing equals the unpriced row.
TEST_F(StallRules, PriceWindowSendsOnlyChangedPrices) {
  s.Stock(kTea, 0, 2, kJade, 3, 50);
  s.Stock(kSilk, 0, 2);
  TSetItemPriceForm& prices = EnsureStallPriceWindow(kTimedStall);
  prices.ShowFor(nullptr);
  EXPECT_EQ(prices.FGoodsList->GetEntry(0).Color, 0xF800);
  EXPECT_EQ(prices.FGoodsList->GetEntry(1).Color, 0);
  s.Requests();
  prices.PriceEntered(0, kJade, 50, 3);  // the current price
  prices.PriceEntered(1, 0, 0, 9);       // no price item: count 0, the current (no) price
  prices.AskCancel(1);                   // an unpriced row has no question
  EXPECT_TRUE(s.Requests().empty());
  EXPECT_TRUE(vr_KStallPriceList.empty());
  prices.AskCancel(0);
  // Cancelling a sale has no request of its own: it is a price request with no item, no count and
  // no money, and it waits in the pending list like any other price.
  s.confirm.OkClick();
  EXPECT_EQ(s.Requests(),
            std::vector<std::string>{Req(43, vdtest::PayloadBuilder().Word(kTea).Word(0).Word(0).Word(0).Int(0))});
  ASSERT_EQ(vr_KStallPriceList.size(), 1u);
  EXPECT_EQ(vr_KStallPriceList[0].Price3, 0);
}

// The smallest term wins. Money 250 at 100 each pays for two, and twelve jade at five each also
// for two; with 1000 in money the jade still holds it at two. A good without any price gives 0,
// not an unlimited count.
TEST_F(StallRules, BuyableCountIsLimitedByEachTerm) {
  struct Row {
    const char* limit;
    uint16_t priceCount;
    int32_t money;
    uint32_t ownMoney;
    int32_t jadeHeld;
    uint16_t good;
    int32_t expected;
  };
  // Tea weighs 1 (silk 2); the own character carries what the table gives.
  const Row rows[] = {
      {"money", 0, 100, 250, 0, kJade, 2},
      {"price items", 5, 0, 0, 12, kJade, 2},
      {"both", 5, 100, 1000, 12, kJade, 2},
      {"nothing to pay", 0, 0, 1000, 12, kJade, 0},
      {"nothing affordable", 0, 100, 50, 0, kJade, 0},
  };
  for (const Row& r : rows) {
    // The bags are emptied for each row, so the jade held is exactly the row's number and not the
    // sum of the rows before.
    for (auto& bag : s.w.role.FBags) bag = {};
    s.w.role.FMoney = r.ownMoney;
    s.GiveBag(kJade, 0, r.jadeHeld);
    StallEntry good;
    good.ItemId = r.good;
    good.Price1 = r.priceCount ? kJade : 0;
    good.Price2 = r.priceCount;
    good.Price3 = r.money;
    EXPECT_EQ(TStallTradeForm::BuyableCount(good), r.expected) << r.limit;
  }
  // Room: 300 carried entries at most, the fifth bag left out.
  s.w.role.FMoney = 1000000;
  StallEntry good;
  good.ItemId = kJade;
  good.Price3 = 1;
  const int32_t room = 300 - s.w.role.CountCarriedItems(true);
  EXPECT_EQ(TStallTradeForm::BuyableCount(good), room);
  // Load: what the weight left allows (silk weighs 2).
  s.w.role.FStrength = 20;
  good.ItemId = kSilk;
  const int32_t load = (int32_t{s.w.role.MaxLoad()} - s.w.role.CarriedWeight()) / 2;
  ASSERT_GT(load, 0);
  ASSERT_LT(load, room);
  EXPECT_EQ(TStallTradeForm::BuyableCount(good), load);
  // Carrying more than the limit already: nothing.
  for (int32_t k = 0; k < 200 && s.w.role.CarriedWeight() <= s.w.role.MaxLoad(); ++k) s.GiveBag(kSilk, 0, 1);
  ASSERT_GT(s.w.role.CarriedWeight(), s.w.role.MaxLoad());
  EXPECT_EQ(TStallTradeForm::BuyableCount(good), 0);
}

TEST_F(StallRules, BuyerWindowOffersAndBuysAtMostWhatFits) {
  s.w.role.FMoney = 1000;
  s.w.role.FVisitedStallOwner = 900;
  s.w.role.FVisitedStallGood = 1;
  // The offer message itself opens the buyer window. Sub-code 48 opens the timed stall's and 28,
  // further down, the first stall's.
  ASSERT_TRUE(s.w.Send(189, vdtest::StallGoodOffer(48, StallEntry{kJade, 0, 0, 4, 0, 0, 100})));
  ASSERT_NE(vr_KStallTradeForm, nullptr);
  TStallTradeForm& buyer = *vr_KStallTradeForm;
  EXPECT_EQ(buyer.FCountText, G("还剩4个"));
  EXPECT_EQ(buyer.FPriceText, G("金钱 100"));
  // 1000 in money would pay for ten at 100 each, but only four are left, so the range ends at 4.
  EXPECT_EQ(buyer.FPrompt, G("请问要买几个？(1..4)"));
  buyer.FCountEdit->SetText("x");
  buyer.BuyClick();
  EXPECT_EQ(Notice(), G("请输入大于1的整数"));
  s.Requests();
  // A count above the range is cut to its end instead of refused: 99 goes out as 4, and the window
  // closes after sending.
  buyer.FCountEdit->SetText("99");
  buyer.BuyClick();
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Req(48, vdtest::PayloadBuilder().Int(900).Byte(1).Word(4))});
  EXPECT_EQ(vr_KStallTradeForm, nullptr);
  // Nothing affordable: the explanation and no buy button.
  s.w.role.FMoney = 0;
  ASSERT_TRUE(s.w.Send(189, vdtest::StallGoodOffer(28, StallEntry{kJade, 0, 0, 4, kTea, 2, 0})));
  ASSERT_NE(vr_StallTradeForm, nullptr);
  EXPECT_EQ(vr_StallTradeForm->FPrompt, G("没有足够的金钱或物品可购买或负重不足"));
  EXPECT_EQ(vr_StallTradeForm->FBuyButton->Visible, 0);
  EXPECT_EQ(vr_StallTradeForm->FPriceText, G("茶叶 x 2"));
}

TEST_F(StallRules, HawkingLinesSendOnlyWhatChanged) {
  s.w.role.FStallChat = {"one", "two", "", "", ""};
  TStallInOutItemForm& owner = Owner(kFirstStall);
  TSetHawkString& hawk = EnsureStallHawkWindow(kFirstStall);
  hawk.ShowFor(&owner);
  EXPECT_EQ(hawk.FEditors[1]->Text, "two");
  // An emptied line is a change and is sent as its number alone, which clears it. The unchanged
  // "one" is not sent.
  hawk.FEditors[1]->SetText("");
  hawk.FEditors[4]->SetText("five");
  s.Requests();
  hawk.OkClick();
  EXPECT_EQ(s.Requests(),
            (std::vector<std::string>{Req(23, std::string("\x02")), Req(23, std::string("\x05") + "five")}));
  // The own lines are updated on OK without a server answer. The count covers the lines with text,
  // "one" and "five", wherever they stand.
  EXPECT_EQ(s.w.role.FStallChatCount, 2);
  EXPECT_EQ(s.w.role.FStallChat[4], "five");
  EXPECT_EQ(vr_SetHawkString, nullptr);
}

// Entering map 66 packs the first stall up while one of its questions is on
// screen (the quantity prompt of a right click on the bag grid or on a stall
// row, the cancel-sale question of the price window): the windows that asked
// are gone, so the answer sends nothing (and reads no freed window).
TEST_F(StallRules, AnAnswerAfterMap66ClosedTheFirstStallSendsNothing) {
  // Each value picks the question that is left open when the map changes, and with it the window
  // that asked.
  enum class Ask { PutIn, TakeOut, CancelSale };
  struct Row {
    const char* why;
    Ask ask;
  };
  const Row rows[] = {
      {"put-in prompt", Ask::PutIn}, {"take-out prompt", Ask::TakeOut}, {"cancel-sale question", Ask::CancelSale}};
  const auto centre = [](const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; };
  // The scene that the change of map loads map 66 into (the world's own).
  s.w.UseSceneRows(std::vector<std::string>(40, std::string(40, '.')));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The jade in the bag serves the put-in prompt. The jade in the stall serves the other two and
    // has a price, because an unpriced row asks no cancel question.
    s.GiveBag(kJade, 0, 2);
    s.Stock(kJade, 0, 3, 0, 0, 5);
    // What the stall item's use from the bag runs (the gateway test uses it).
    TStallInOutItemForm& owner = Owner(kFirstStall);
    owner.ShowStall();
    s.ui.Frames(1);
    if (r.ask == Ask::PutIn) {
      const std::vector<TGridEntry>& bag = owner.FBagGrid->Lists[0];
      const auto jade = std::find_if(bag.begin(), bag.end(), [](const TGridEntry& e) { return e.ItemId == kJade; });
      ASSERT_NE(jade, bag.end());
      // The bag grid is filled row by row, so the entry's index splits into a column (remainder)
      // and a row (quotient).
      const int32_t i = static_cast<int32_t>(jade - bag.begin()), columns = owner.FBagGrid->Columns;
      const TPoint p = centre(owner.FBagGrid->Cell(i % columns, i / columns)->ScreenRect());
      s.ui.Click(p.X, p.Y, platform::MouseButton::Right);
    } else {
      // The take-out and the cancel question both come from a right click on row 0, only in
      // different lists, so the click below is shared.
      TB_ListBox* list = owner.FGoodsList;
      if (r.ask == Ask::CancelSale) {
        const TPoint label = centre(owner.FLabelRects[TStallInOutItemForm::kSetPrices]);
        s.ui.Click(label.X, label.Y);
        ASSERT_NE(vr_SetItemPriceForm, nullptr);
        list = vr_SetItemPriceForm->FGoodsList;
      }
      s.ui.Frames(1);
      const TRect& row = list->RowRects[0];
      const TPoint p = centre(row);
      // Row rectangles are relative to their list, so the positions of the list and of its window
      // are added. The grid cell above already gives screen coordinates.
      s.ui.Click(list->Parent->Left + list->Left + p.X, list->Parent->Top + list->Top + p.Y,
                 platform::MouseButton::Right);
    }
    // The two boxes are of different types, and the casts to their common base let one reference
    // stand for either.
    Tvr_DialogForm& question =
        r.ask == Ask::CancelSale ? static_cast<Tvr_DialogForm&>(s.confirm) : static_cast<Tvr_DialogForm&>(s.input);
    ASSERT_EQ(s.ui.menus().FModalForm, &question);
    // 1 is within the range of both prompts, so a request that failed to appear could not be put
    // down to a bad quantity.
    if (r.ask != Ask::CancelSale) s.input.Edit->SetText("1");
    ASSERT_TRUE(s.w.Send(8, vdtest::MapChangePayload(66, 300, 300, 6)));
    s.ui.Frames(2);
    EXPECT_EQ(vr_StallInOutItemForm, nullptr);
    // The change of map takes the question away unanswered; a press on its
    // OK afterwards answers nothing either.
    EXPECT_FALSE(question.Visible);
    // Drops what the change of map sent, so that anything found afterwards comes from the press on
    // OK.
    s.Requests();
    Tvr_ModalButton* ok = r.ask == Ask::CancelSale ? s.confirm.OkButton : s.input.OkButton;
    // The handler is called directly, since the hidden box can no longer be clicked on the screen.
    ok->OnClick();
    s.ui.Frames(2);
    EXPECT_TRUE(s.Requests().empty());
    FreeStallWindows();
    s.ui.menus().ProcessQueues();
    s.w.role.FStall = {};
  }
}

}  // namespace stall_rules_test
