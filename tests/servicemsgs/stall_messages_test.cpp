// Message 189's personal stalls, both variants from one twin table: goods
// merged into the own stall, price answers against the pending lists, sales
// paid in barter items, other men's stalls, chat lines and the timed stall's
// terms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/stall/stall_trade_form.h"
#include "features/economy/stall/stall_variant.h"
#include "features/professions/item_npc.h"
#include "handlers/service_messages.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/service_world.h"
#include "ui/now_time.h"

namespace stall_messages_test {

using vdtest::PayloadBuilder;

// Drives message 189 end to end: a test builds a payload whose first byte is the sub-code, the
// fixture's Send hands it to a fresh service world, and the test then reads the role's stall, the
// men, the control bar or the notices. A true result means the payload was accepted, a false one
// that it was refused. Both variants write into the same own stall, so loops over sub-codes must
// empty FStall between rounds. The pending price lists, trade forms and stall manager are globals
// outside the world, reached directly.
constexpr int32_t kOwnId = 500;
constexpr uint16_t kTea = 30010;
constexpr uint16_t kJade = 30011;

// Notices are compared byte for byte in GBK, so expected texts written as UTF-8 literals must pass
// through here first.
std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

class StallMessages : public ::testing::Test {
 protected:
  // The last number of each named item is the item byte that later shows up as Durability: 4 for
  // tea, 6 for jade.
  StallMessages() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.UseNamedItems({{kTea, "茶叶", 4}, {kJade, "玉", 6}});
  }
  bool Send(const std::string& Payload) { return w.Send(189, Payload); }
  // A kind is the pair of Id and Value, so the same Id with another Value is a separate entry. The
  // slot keeps ownership; fetch the pointer again after a message that may free the entry.
  const StallEntry* Entry(uint16_t Id, uint16_t Value = 0) {
    const int32_t slot = w.role.FindStallEntry(Id, Value);
    return slot < 0 ? nullptr : w.role.FStall[static_cast<size_t>(slot)].get();
  }
  // Sub-code 22 (or its twin): Count of an item put into the stall.
  static std::string PutIn(uint8_t Sub, uint16_t Id, uint16_t Count) {
    return PayloadBuilder().Byte(Sub).Word(Id).Word(0).Byte(4).Word(Count);
  }
  vdtest::ServiceWorld w;
};

TEST_F(StallMessages, GoodsMergeUpToAThousandInBothVariants) {
  for (uint8_t sub : {22, 42}) {
    // Without this the second round would start with the first round's 1000 pieces and its first
    // notice would no longer be the only one.
    for (auto& e : w.role.FStall) e.reset();
    w.ClearNotices();
    ASSERT_TRUE(Send(PutIn(sub, kTea, 500)));
    EXPECT_EQ(w.Notices(), std::vector<std::string>{G("已将500个茶叶放入随身摊")});
    w.ClearNotices();
    ASSERT_TRUE(Send(PutIn(sub, kTea, 600)));
    ASSERT_NE(Entry(kTea), nullptr);
    // 500 + 600 would be 1100; the entry stops at 1000. The notice still names the 600 sent, and a
    // second one reports the full entry.
    EXPECT_EQ(Entry(kTea)->Count, 1000) << int(sub);
    EXPECT_EQ(w.Notices(), (std::vector<std::string>{G("已将600个茶叶放入随身摊"), G("再也放不下这样物品")}));
  }
}

TEST_F(StallMessages, TheFiftyFirstKindIsRefused) {
  PayloadBuilder b;
  b.Byte(21);
  // Only the second word differs, 0 to 50, which makes 51 kinds out of one item id. Value 50 comes
  // last and is the one left out. The closing byte is 0, yet the entry gets 4.
  for (int k = 0; k < 51; ++k) b.Word(kTea).Word(static_cast<uint16_t>(k)).Word(1).Byte(0);
  ASSERT_TRUE(Send(b));
  EXPECT_EQ(w.role.CountStallEntries(), 50);
  EXPECT_EQ(Entry(kTea, 50), nullptr);
  EXPECT_EQ(Entry(kTea, 7)->Durability, 4) << "the item byte from the item table";
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("随身摊内的物品种类已达上限")});
}

TEST_F(StallMessages, TakingGoodsBackFillsTheBags) {
  ASSERT_TRUE(Send(PutIn(22, kTea, 5)));
  w.ClearNotices();
  // Put in with 22 and taken out with the twin's 43: 5 - 3 leaves 2 in the stall.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(43).Word(kTea).Word(0).Byte(4).Word(3)));
  EXPECT_EQ(Entry(kTea)->Count, 2);
  EXPECT_EQ(w.role.CountItemEntries(kTea), 3);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("已将3个茶叶放入身上")});
}

TEST_F(StallMessages, SalesPaidInBarterItemsAndPurchases) {
  struct Row {
    uint16_t Sold;
    uint16_t BarterEach;
    uint16_t LeftOver;    // 0: the entry is free
    uint16_t BarterGain;  // 0: no barter entry
  };
  // Three sold at 2 jade each leave 10 - 3 = 7 tea and bring 3 * 2 = 6 jade. Selling all ten frees
  // the entry. A barter count of 0 or a sale of 0 pieces must create no jade entry.
  for (const Row r : {Row{3, 2, 7, 6}, Row{10, 2, 0, 20}, Row{3, 0, 7, 0}, Row{0, 2, 10, 0}}) {
    for (auto& e : w.role.FStall) e.reset();
    ASSERT_TRUE(Send(PutIn(22, kTea, 10)));
    // The barter terms have to be on the entry before the sale, because the sale message carries
    // only the goods and the number sold.
    ASSERT_TRUE(Send(PayloadBuilder().Byte(32).Word(kTea).Word(0).Word(kJade).Word(r.BarterEach).Int(100)));
    ASSERT_TRUE(Send(PayloadBuilder().Byte(29).Byte(1).Word(kTea).Word(0).Word(r.Sold)));
    const StallEntry* tea = Entry(kTea);
    EXPECT_EQ(tea ? tea->Count : 0, r.LeftOver) << r.Sold << "x" << r.BarterEach;
    const StallEntry* jade = Entry(kJade);
    EXPECT_EQ(jade ? jade->Count : 0, r.BarterGain) << r.Sold << "x" << r.BarterEach;
    if (jade) {
      // No message here sends an item byte for jade, so the 6 comes from the item table.
      EXPECT_EQ(jade->Durability, 6);
    }
  }
  // Goods the stall does not hold: nothing.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(49).Byte(1).Word(kJade).Word(9).Word(1)));
  w.ClearNotices();
  // A second byte of 2 means a purchase, where 1 was a sale. Bought goods go to the bags, and a
  // count of 0 is reported as a failure. The bags hold just these 2 jade, so the barter income
  // above stayed in the stall.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(29).Byte(2).Word(kJade).Word(0).Word(2)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(29).Byte(2).Word(kJade).Word(0).Word(0)));
  EXPECT_EQ(w.role.CountItemEntries(kJade), 2);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{G("购买2个玉成功"), G("购买失败")}));
}

TEST_F(StallMessages, PriceAnswersUseEachVariantsPendingList) {
  ASSERT_TRUE(Send(PutIn(22, kTea, 5)));
  // Both lists hold a change for the same tea with different prices, so an answer that used the
  // wrong list would show in Price3 or in the list sizes.
  vr_StallPriceList = {{kTea, 0, kJade, 3, 50}};
  vr_KStallPriceList = {{kTea, 0, kJade, 4, 70}};
  ASSERT_TRUE(Send(PayloadBuilder().Byte(24).Word(kTea).Word(0).Byte(1)));
  EXPECT_EQ(Entry(kTea)->Price3, 50);
  EXPECT_TRUE(vr_StallPriceList.empty());
  EXPECT_EQ(vr_KStallPriceList.size(), 1u);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(44).Word(kTea).Word(0).Byte(1)));
  EXPECT_EQ(Entry(kTea)->Price3, 70);
  EXPECT_EQ(Entry(kTea)->Price2, 4);
  EXPECT_TRUE(vr_KStallPriceList.empty());
  // A failure also ends the pending change; another result keeps it.
  vr_KStallPriceList = {{kTea, 0, 0, 0, 1}};
  ASSERT_TRUE(Send(PayloadBuilder().Byte(44).Word(kTea).Word(0).Byte(3)));
  EXPECT_EQ(vr_KStallPriceList.size(), 1u);
  w.ClearNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(44).Word(kTea).Word(0).Byte(2)));
  EXPECT_TRUE(vr_KStallPriceList.empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("变更价格失败")});
  // The refused change carried a price of 1; the entry keeps the 70 accepted before.
  EXPECT_EQ(Entry(kTea)->Price3, 70);
}

// One record of sub-code 26.
std::string FirstStall(int32_t Id, uint8_t Style, const std::vector<std::string>& Lines) {
  PayloadBuilder b;
  // The line count is written ahead of the texts and taken from Lines, so a caller can announce
  // more lines than a stall may have.
  b.Int(Id).Byte(Style).Byte(0).Byte(1).Word(kTea).Byte(9).Byte(static_cast<uint8_t>(Lines.size()));
  for (const std::string& l : Lines) b.LText(l);
  return b;
}

TEST_F(StallMessages, OtherMensStallsSkipAnAbsentMan) {
  w.AddManAt(610, 300, 200);
  // The braces make a one-byte string holding the sub-code 26. The absent man 999 comes first on
  // purpose: his record must be read to its end, or the one for 610 would start at the wrong byte.
  const std::string payload = std::string{26} + FirstStall(999, 1, {"hello"}) + FirstStall(610, 3, {"a", "b"});
  ASSERT_TRUE(Send(payload));
  ASSERT_NE(vr_ItemNpcManager, nullptr);
  EXPECT_EQ(vr_ItemNpcManager->FCount, 1);
  const TMarn_ItemNpc* stall = vr_ItemNpcManager->ObjectOfId(610, TMarn_ItemNpc::kStall);
  ASSERT_NE(stall, nullptr) << "placed at the man's point";
  EXPECT_EQ(stall->FLeft, 300 - 140);
  EXPECT_EQ(vr_ItemNpcManager->FLoaded[22], 1);
  Tvr_Man& man = *w.men.ManAt(w.men.IndexOfId(610));
  EXPECT_EQ(man.FStallColour, 0x001F);
  EXPECT_EQ(man.FStallX, 300);
  EXPECT_EQ(man.FStallLineCount, 2);
  EXPECT_EQ(man.FStallLines[1], "b");
  // Six lines are refused for a man on the map; a style outside 1..10 is
  // placed without goods and sign.
  EXPECT_FALSE(Send(std::string{26} + FirstStall(610, 3, {"1", "2", "3", "4", "5", "6"})));
  // Taken just before the style 11 record, so the comparison shows that the stall was added
  // without laying any goods on the ground.
  const int32_t goods = w.ground.Count();
  EXPECT_TRUE(Send(std::string{26} + FirstStall(610, 11, {})));
  // Both stalls belong to 610: a further record for the same man adds a stall and does not replace
  // the earlier one.
  EXPECT_EQ(vr_ItemNpcManager->FCount, 2);
  EXPECT_EQ(w.ground.Count(), goods);
  EXPECT_TRUE(Send(std::string{26} + FirstStall(998, 11, {})));
  // A long line keeps 20 bytes.
  ASSERT_TRUE(Send(std::string{26} + FirstStall(610, 10, {std::string(30, 'x')})));
  EXPECT_EQ(man.FStallLines[0], std::string(20, 'x'));
  EXPECT_EQ(man.FStallColour, 0xA800);
}

TEST_F(StallMessages, TimedStallsAreAllPlaced) {
  PayloadBuilder b;
  // Unlike sub-code 26, this message brings its own point and owner name. Its sign line keeps 50
  // of the 60 bytes, where the other stalls' lines stop at 20.
  b.Byte(46).Int(kOwnId).Int(40).Int(50).Byte(2).Byte(7).Byte(0).Byte(1).LText(std::string(60, 'y')).LText(G("小摊"));
  ASSERT_TRUE(Send(b));
  ASSERT_NE(vr_ItemNpcManager, nullptr);
  const TMarn_ItemNpc* stall = vr_ItemNpcManager->ObjectOfId(kOwnId, TMarn_ItemNpc::kStall);
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->FState, 7);
  EXPECT_EQ(stall->FLineColor, 0x0540);
  EXPECT_EQ(stall->FLineCount, 1);
  EXPECT_EQ(stall->FSignLines[0], std::string(50, 'y'));
  EXPECT_EQ(stall->FOwnerName, G("小摊"));
  EXPECT_EQ(w.controlBar.FStallOpen, 1);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(47).Int(kOwnId)));
  EXPECT_EQ(vr_ItemNpcManager->ObjectOfId(kOwnId, TMarn_ItemNpc::kStall), nullptr);
  EXPECT_EQ(w.controlBar.FStallOpen, 0) << "the own man carried the stall mark";
}

TEST_F(StallMessages, TimedStallTermsAndStates) {
  struct Row {
    uint8_t Sub;
    double Days;
    int32_t Seconds;
  };
  // Days become whole seconds, fractions dropped: 0.5 * 86400 = 43200, and one and a half seconds
  // give 1.
  for (const Row r : {Row{54, 0.5, 43200}, Row{55, 1.0 / 86400 * 1.5, 1}, Row{54, 2, 172800}}) {
    vr_NowTime = 5000;
    ASSERT_TRUE(Send(PayloadBuilder().Byte(r.Sub).Double(r.Days)));
    // Sub-code 54 fills the first timer and 55 the second; Tick holds the vr_NowTime at which the
    // message came in.
    const auto& t = w.controlBar.FItemTimers[r.Sub == 54 ? 0 : 1];
    EXPECT_EQ(t.Seconds, r.Seconds) << r.Days;
    EXPECT_EQ(t.Tick, 5000u);
  }
  EXPECT_EQ(w.controlBar.FItemTimers[1].State, 2);
  // 1e9 days are 8.64e13 seconds, far beyond a 32-bit count, and the message is refused.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(54).Double(1e9)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(53).Int(1234)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(56)));
  ASSERT_TRUE(Send(PayloadBuilder().Byte(58)));
  EXPECT_EQ(w.controlBar.FStallMoney, 1234);
  EXPECT_EQ(w.controlBar.FStallOpen, 1);
  EXPECT_EQ(w.controlBar.FItemTimers[1].State, 1);
  // 59 does nothing at all.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(59).Int(1)));
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(StallMessages, ChatLinesBuyerWindowAndSkill) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(31).Byte(2).LText("hi").Byte(5).LText(std::string(25, 'z'))));
  EXPECT_EQ(w.role.FStallChatCount, 2);
  EXPECT_EQ(w.role.FStallChat[1], "hi");
  EXPECT_EQ(w.role.FStallChat[4], std::string(20, 'z'));
  EXPECT_FALSE(Send(PayloadBuilder().Byte(51).Byte(6).LText("no")));
  EXPECT_EQ(w.role.FStallChatCount, 2);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(28).Word(kTea).Word(0).Word(12).Word(0).Word(0).Int(10)));
  ASSERT_NE(vr_StallTradeForm, nullptr);
  EXPECT_EQ(vr_StallTradeForm->FCountText, G("还剩12个"));
  EXPECT_EQ(vr_StallTradeForm->FGoods.Durability, 4) << "the item's full durability";
  // The twin sub-code opens a form of its own, so the count of 3 is looked up there and not in the
  // first form.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(48).Word(kTea).Word(0).Word(3).Word(0).Word(0).Int(10)));
  ASSERT_NE(vr_KStallTradeForm, nullptr);
  EXPECT_EQ(vr_KStallTradeForm->FGoods.Count, 3);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(33).Word(4).Int(900)));
  EXPECT_EQ(w.role.FStallSkillLevel, 4);
  EXPECT_EQ(w.role.FStallSkillExp, 900);
  w.ClearNotices();
  // The first byte after the sub-code is the line number repeated in the notice.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(45).Byte(3).Byte(1)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("设定第3句对话成功")});
}

}  // namespace stall_messages_test
