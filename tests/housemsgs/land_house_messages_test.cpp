// Server message 188 over the real dispatcher: the sub-code table, the plots
// and houses bought, built and sold, the house-tax menu, plot sales, the
// fixed request, and the house rights, rental, loan and tax answers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/housing/home_att_form.h"
#include "features/housing/tolv_permit_fri_list_form.h"
#include "features/housing/tolv_pick_up_form.h"
#include "features/housing/tolv_trade_ans_form.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/house_world.h"
#include "support/payload_builder.h"

namespace land_house_messages_test {

using vdtest::PayloadBuilder;

// Each test gets a fresh world holding the player with 1000 money. A test feeds raw payloads of
// message 188 to Send, whose result tells whether the message was read to its end, and then checks
// the notices, the money, the stored house data and the global form pointers. The first payload
// byte is the sub-code, and the layout after it differs by sub-code.
class LandHouseMessages : public ::testing::Test {
 protected:
  LandHouseMessages() {
    w.PlaceOwn(500, 100, 100);
    w.role.FMoney = 1000;
  }
  std::string LastNotice() const {
    const auto n = w.Notices();
    // The placeholder keeps "no notice at all" apart from a notice with empty text, which some
    // rows below expect.
    return n.empty() ? std::string("<none>") : n.back();
  }
  vdtest::HouseWorld w;
};

TEST_F(LandHouseMessages, SubCodesWithoutABranchDoNothingAndAnEmptyPayloadIsRefused) {
  // Without a first byte there is no sub-code to look up, so Send reports failure. An unknown
  // sub-code below still counts as handled.
  EXPECT_FALSE(w.Send(188, ""));
  for (int sub : {0, 33, 69, 100, 255}) {
    SCOPED_TRACE(sub);
    // The braces build the string byte by byte, so sub-code 0 stays in the payload as data instead
    // of ending it.
    EXPECT_TRUE(w.Send(188, std::string{char(sub), 1, 2, 3}));
  }
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.FMoney, 1000u);
}

TEST_F(LandHouseMessages, BuyingBuildingAndSellingByResult) {
  struct Row {
    const char* what;
    std::string payload;
    std::string notice;
    uint32_t money;
  };
  // The success code depends on the sub-code: 1 for subs 1 and 32, but 0 for subs 2 and 3. The
  // money sent is the new total, not a difference: the first row turns 1000 into 700. An unknown
  // result still shows a notice, with empty text, and leaves the money alone.
  const std::vector<Row> rows = {
      {"plot bought", PayloadBuilder().Byte(1).Word(0).Byte(0).Byte(1).Int(700), GBK("此空地已经被你买起来了"), 700},
      {"plot not bought", PayloadBuilder().Byte(1).Word(0).Byte(0).Byte(0), GBK("买地失败"), 1000},
      {"house built", PayloadBuilder().Byte(2).Word(0).Byte(0).Byte(0).Byte(0).Int(400),
       GBK("此空地已经被你建造房屋了"), 400},
      {"not the owner's plot", PayloadBuilder().Byte(2).Word(0).Byte(0).Byte(0).Byte(1), GBK("此空地不属于你的"), 1000},
      {"house exists", PayloadBuilder().Byte(2).Word(0).Byte(0).Byte(0).Byte(4), GBK("房屋已经存在"), 1000},
      {"house built, unknown result", PayloadBuilder().Byte(2).Word(0).Byte(0).Byte(0).Byte(9), "", 1000},
      {"house sold", PayloadBuilder().Byte(3).Word(0).Byte(0).Int(300).Int(200).Int(1300),
       GBK("你的房屋已成功卖给系统  ") + "300" + GBK("两加到你身上") + "200" + GBK("两加到钱庄"), 1300},
      // Only result 0 carries money: the value behind result 1 is not read.
      {"house sold, not the owner", PayloadBuilder().Byte(3).Word(0).Byte(1).Int(5), GBK("你不是屋主 交易失败"), 1000},
      {"house let", PayloadBuilder().Byte(3).Word(0).Byte(2), GBK("此屋出租中...... 交易失败"), 1000},
      // Sub 32 orders its values money after, to the player, to the bank.
      {"plot sold", PayloadBuilder().Byte(32).Word(0).Byte(0).Byte(1).Int(1500).Int(300).Int(200),
       GBK("你的空地已成功卖给系统  ") + "300" + GBK("两加到你身上") + "200" + GBK("两加到钱庄"), 1500},
      {"plot not sold", PayloadBuilder().Byte(32).Word(0).Byte(0).Byte(2), GBK("你的空地卖给系统失败"), 1000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // One world serves the whole table, so the money is set back for each row. Notices pile up
    // instead: a row that showed none would find the text of the row before and fail.
    w.role.FMoney = 1000;
    ASSERT_TRUE(w.Send(188, r.payload));
    EXPECT_EQ(LastNotice(), r.notice);
    EXPECT_EQ(w.role.FMoney, r.money);
  }
}

TEST_F(LandHouseMessages, RefusedMoneyValuesChangeNothing) {
  // A negative money value and a cut one end the message before the notice.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(1).Word(0).Byte(0).Byte(1).Int(-5)));
  // A Word gives two bytes where the money needs four.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(1).Word(0).Byte(0).Byte(1).Word(7)));
  // Two of the three sums are there, but the new total is missing. The sale must not be told from
  // the part that could be read.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(3).Word(0).Byte(0).Int(300).Int(200)));
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.role.FMoney, 1000u);
}

TEST_F(LandHouseMessages, ASoldHouseTakesItsAttributesWindowAlong) {
  // The global is the only pointer to the window, and the test never deletes it: clearing it away
  // is up to the sale.
  vr_HomeAttForm = new Ttolv_homeAttForm();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(3).Word(0).Byte(0).Int(1).Int(2).Int(3)));
  EXPECT_EQ(vr_HomeAttForm, nullptr);
  // Without the window the sale is told all the same.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(3).Word(0).Byte(0).Int(1).Int(2).Int(4)));
  // The two sales differ only in their last value, 3 and then 4, so 4 proves that the second
  // message was carried out too.
  EXPECT_EQ(w.role.FMoney, 4u);
}

// Builds sub 31: four bytes a house, as map, plot number and house type. No count is sent, so the
// number of houses follows from the payload length. The casts cut values that don't fit a Word or
// a Byte.
std::string MenuHousesPayload(const std::vector<std::array<int, 3>>& houses) {
  PayloadBuilder b;
  b.Byte(31);
  for (const auto& h : houses) b.Word(uint16_t(h[0])).Byte(uint8_t(h[1])).Byte(uint8_t(h[2]));
  return b;
}

TEST_F(LandHouseMessages, TheHouseTaxMenuCountsListedAndTypedHouses) {
  w.home.FWantOwnPlots = 1;
  ASSERT_TRUE(w.Send(188, MenuHousesPayload({{21003, 4, 7}, {22001, 2, 0}})));
  EXPECT_EQ(w.home.FMenuMode, 4);
  // The expected maps fit one pattern: map + 2000, plus 100 for each plot after the first, plus
  // twice the map's last digit, plus 1. For map 21003, plot 4: 23000 + 300 + 6 + 1 = 23307, with
  // 23308 as the second map. For map 22001, plot 2: 24000 + 100 + 2 + 1 = 24103.
  EXPECT_EQ(w.home.FOwnPlots[0].HouseMaps[0], 23307);
  EXPECT_EQ(w.home.FOwnPlots[0].HouseMaps[1], 23308);
  EXPECT_EQ(w.home.FOwnPlots[1].HouseMaps[0], 24103);
  ASSERT_NE(vr_PickUpForm, nullptr);
  EXPECT_EQ(vr_PickUpForm->FListedCount, 2);
  // The second house has type 0, so it is listed but not counted as typed.
  EXPECT_EQ(vr_PickUpForm->FTypedCount, 1);
  EXPECT_EQ(vr_PickUpForm->Visible, 1);
  // The answer uses up the ask; a later list that nobody asked for must not open the menu.
  EXPECT_EQ(w.home.FWantOwnPlots, 0);
}

TEST_F(LandHouseMessages, TheHouseTaxMenuWithoutTheAskOrWithoutHouses) {
  // Not asked: stored and made, not shown, nothing told.
  ASSERT_TRUE(w.Send(188, MenuHousesPayload({{21000, 1, 3}})));
  ASSERT_NE(vr_PickUpForm, nullptr);
  EXPECT_EQ(vr_PickUpForm->Visible, 0);
  EXPECT_TRUE(w.Notices().empty());
  // Asked, but no house has a type: told once, the menu freed.
  w.home.FWantOwnPlots = 1;
  ASSERT_TRUE(w.Send(188, MenuHousesPayload({{21000, 1, 0}})));
  // The form left by the first message goes away here, so a menu without usable houses doesn't
  // linger.
  EXPECT_EQ(vr_PickUpForm, nullptr);
  EXPECT_EQ(LastNotice(), GBK("目前你没有任何房子 无法使用此指令"));
  EXPECT_EQ(w.home.FWantOwnPlots, 0);
  // The new list is stored even though no menu is shown: type 3 from the first message is
  // overwritten by 0.
  EXPECT_EQ(w.home.FOwnPlots[0].HouseType, 0);
}

TEST_F(LandHouseMessages, ASeventhHouseIsARangeErrorAfterTheSixStored) {
  w.home.FWantOwnPlots = 1;
  std::vector<std::array<int, 3>> houses;
  for (int i = 1; i <= 7; ++i) houses.push_back({21000, i, 1});
  EXPECT_FALSE(w.Send(188, MenuHousesPayload(houses)));
  // Index 5 is the last of the six slots and holds plot 6, so the houses before the failing one
  // are kept.
  EXPECT_EQ(w.home.FOwnPlots[5].PlotNo, 6);
  EXPECT_EQ(vr_PickUpForm, nullptr);
  // The error ends the message before the menu is made and before the ask is cleared, so the ask
  // still stands.
  EXPECT_EQ(w.home.FWantOwnPlots, 1);
}

TEST_F(LandHouseMessages, PlotSaleOfferAndAnswer) {
  TQM_Fight fight;
  // A set QMFight means a battle is running. It points to a local object, so it has to be cleared
  // before the test ends.
  QMFight = &fight;
  // Layout of the offer: map, house number, owner id, price. The values all differ, so a mixed-up
  // field would show in the checks below.
  const std::string offer = PayloadBuilder().Byte(35).Word(21004).Byte(9).Int(77).Int(5000);
  // During a battle the offer is dropped, yet the message itself still counts as handled.
  ASSERT_TRUE(w.Send(188, offer));
  EXPECT_EQ(vr_TradeAnsForm, nullptr) << "no offer during a battle";
  EXPECT_EQ(w.home.FTradeKind, 0);
  QMFight = nullptr;
  ASSERT_TRUE(w.Send(188, offer));
  ASSERT_NE(vr_TradeAnsForm, nullptr);
  EXPECT_EQ(w.home.FTradeKind, 1);
  EXPECT_EQ(vr_TradeAnsForm->FMap, 21004);
  EXPECT_EQ(vr_TradeAnsForm->FOwnerId, 77);
  EXPECT_EQ(vr_TradeAnsForm->FHouse, 9);
  EXPECT_EQ(vr_TradeAnsForm->FPrice, 5000);

  // The buyer's name, when known, leads the notice.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(36).Int(88).Int(9000).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("已同意 此空地已成功卖出"));
  // Sub 36 sets the money to the value sent: 9000, not 1000 + 9000.
  EXPECT_EQ(w.role.FMoney, 9000u);
  w.AddPlayer(88, "Buyer");
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(36).Int(88).Int(1).Byte(2)));
  EXPECT_EQ(LastNotice(), "Buyer" + GBK("对方已拒绝 此空地卖出失败"));
  // On a refusal the money value in the message, here 1, is not applied.
  EXPECT_EQ(w.role.FMoney, 9000u);
}

TEST_F(LandHouseMessages, TheFixedRequestCarriesTheClientsValue) {
  // Takes out whatever was sent earlier, so that the check below can demand exactly one request.
  w.Requests();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(97).Int(12345)));
  // The constructor takes a count and a character, so this is the single byte 37. The number after
  // it comes from the client's constant, not from the 12345 in the message.
  const std::string expected = std::string(1, 37) + Tvr_MsgSender::PackDWord(protocol::kLandHouseRequest37Value);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{expected});
}

TEST_F(LandHouseMessages, RightsSignsRentalRefusalsAndTaxes) {
  struct Row {
    std::string payload;
    std::string notice;
  };
  // Names follow as raw text up to the end of the payload, and a missing name simply leaves its
  // place in the notice empty. An unknown result of sub 5 and an unknown sign of sub 9 still give
  // an empty notice. Result 3 of sub 15 is tested apart, because its notice contains the scene's
  // date.
  const std::vector<Row> rows = {
      {PayloadBuilder().Byte(4).Word(0).Byte(1), GBK("授权给") + GBK("成功")},
      {PayloadBuilder().Byte(4).Word(0).Byte(2).Raw("Ann"), GBK("授权给") + "Ann" + GBK("失败(满额)")},
      {PayloadBuilder().Byte(5).Word(0).Byte(1).Raw("Ann"), GBK("取消授权给") + "Ann" + GBK("成功")},
      {PayloadBuilder().Byte(5).Word(0).Byte(3).Raw("Ann"), GBK("查无此人或此人不在线上")},
      {PayloadBuilder().Byte(5).Word(0).Byte(7).Raw("Ann"), ""},
      {PayloadBuilder().Byte(6).Word(0), GBK("你已经取消授权给所有人")},
      {PayloadBuilder().Byte(8).Word(0).Byte(2), GBK("取消授权给组织成功")},
      {PayloadBuilder().Byte(9).Word(0).Byte(0), GBK("你的家目前没有放置招牌")},
      {PayloadBuilder().Byte(9).Word(0).Byte(5).Raw("x"), GBK("招牌放置成功, 目前的招牌是") + GBK("木工所招牌")},
      {PayloadBuilder().Byte(9).Word(0).Byte(7), ""},
      {PayloadBuilder().Byte(13).Word(0).Byte(3), GBK("屋主尚未清空家俱 无法出租此屋")},
      {PayloadBuilder().Byte(14).Word(0).Byte(0).Byte(3), GBK("你的房税贷已成功缴纳贷款期数剩") + "3" + GBK("期")},
      {PayloadBuilder().Byte(14).Word(0).Byte(3).Byte(3), GBK(" 无法提前付款 交易失败")},
      {PayloadBuilder().Byte(15).Word(0).Byte(2), GBK("你的金钱不足, 缴贷失败")},
      {PayloadBuilder().Byte(15).Word(0).Byte(4), GBK("房贷尚未缴完前 不用缴税")},
      {PayloadBuilder().Byte(37).Word(0).Byte(0).Byte(1), GBK("非地主 缴纳地税失败")},
      {PayloadBuilder().Byte(37).Word(0).Byte(0).Byte(0), GBK("你已成功缴纳地税")},
  };
  for (const Row& r : rows) {
    // The rows have no label, so the payload itself names the failing one.
    SCOPED_TRACE(testing::PrintToString(r.payload));
    ASSERT_TRUE(w.Send(188, r.payload));
    EXPECT_EQ(LastNotice(), r.notice);
  }
}

TEST_F(LandHouseMessages, TheLoanInstalmentsAreStoredForEveryResult) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(14).Word(0).Byte(2).Byte(6)));
  // Result 2 is a refusal, but the count of instalments behind it is kept all the same.
  EXPECT_EQ(w.home.FLoanLeft, 6);
  EXPECT_EQ(LastNotice(), GBK("你的金钱不足, 缴税失败"));
}

TEST_F(LandHouseMessages, TheHouseTaxDateCountsFromOne) {
  w.scene.FYear = 0;
  // The scene counts every date part from zero while the notice adds one to each, so all zeros
  // must read as 1 throughout.
  w.scene.FMonth = w.scene.FDay = w.scene.FHour = w.scene.FQuarter = 0;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(15).Word(0).Byte(3)));
  EXPECT_EQ(LastNotice(), GBK("今天日期: ") + "1" + GBK("年") + "1" + GBK("月") + "1" + GBK("日") + "1" + GBK("时") +
                              "1" + GBK("刻") + GBK(" 无法提前付款 交易失败"));
}

// Builds sub 7: a flag for the organisation, then names that each carry their own length. There is
// no count, so the list runs to the end of the payload.
std::string RightsListPayload(uint8_t flag, const std::vector<std::string>& names) {
  PayloadBuilder b;
  b.Byte(7).Word(0).Byte(flag);
  for (const auto& n : names) b.LText(n);
  return b;
}

TEST_F(LandHouseMessages, EachRightsListReplacesTheLast) {
  ASSERT_TRUE(w.Send(188, RightsListPayload(1, {"Ann", "Bo"})));
  ASSERT_NE(vr_PermitFriListForm, nullptr);
  EXPECT_EQ(vr_PermitFriListForm->FOrgFlag, 1);
  std::vector<std::string> more;
  for (int i = 0; i < 12; ++i) more.push_back("P" + std::to_string(i));
  ASSERT_TRUE(w.Send(188, RightsListPayload(0, more)));
  // Comparing the whole list proves that Ann and Bo are gone and that the twelve names were not
  // added behind them.
  EXPECT_EQ(vr_PermitFriListForm->FNames, more);
  EXPECT_EQ(vr_PermitFriListForm->FOrgFlag, 0) << "the flag is the new list's";
  EXPECT_EQ(vr_PermitFriListForm->OrgCaption(), GBK("~你尚未授权给你的组织~"));
  EXPECT_EQ(vr_PermitFriListForm->FShownNames, 12);
  // A length past the end takes the rest as the last name.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(7).Word(0).Byte(0).Byte(9).Raw("Cy")));
  EXPECT_EQ(vr_PermitFriListForm->FNames.back(), "Cy");
}

TEST_F(LandHouseMessages, RentalOfferAndAnswer) {
  TQM_Fight fight;
  QMFight = &fight;
  const std::string offer = PayloadBuilder().Byte(11).Word(23307).Int(77).Int(800);
  ASSERT_TRUE(w.Send(188, offer));
  EXPECT_EQ(vr_TradeAnsForm, nullptr);
  QMFight = nullptr;
  // Starts from the plot sale's value, so the 0 below must come from the rental offer and not from
  // a fresh world.
  w.home.FTradeKind = 1;
  ASSERT_TRUE(w.Send(188, offer));
  EXPECT_EQ(w.home.FTradeKind, 0);
  ASSERT_NE(vr_TradeAnsForm, nullptr);
  EXPECT_EQ(vr_TradeAnsForm->FMap, 23307);
  // A rental offer carries no house number, unlike a plot offer, so the field stays 0.
  EXPECT_EQ(vr_TradeAnsForm->FHouse, 0);

  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(12).Int(0).Int(250).Byte(1)));
  // Here the sum is added, 1000 + 250 = 1250, while sub 36 replaces the money.
  EXPECT_EQ(w.role.FMoney, 1250u);
  EXPECT_EQ(LastNotice(), GBK("租贷人已同意 此房屋已租贷成功"));
  // A sum past the unsigned money: the notice is shown, the money stays.
  w.role.FMoney = 0xFFFFFF00u;
  // 0xFFFFFF00 + 0x100 is exactly 2^32, one more than the unsigned money can hold; it would wrap
  // to 0.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(12).Int(0).Int(0x100).Byte(1)));
  EXPECT_EQ(w.role.FMoney, 0xFFFFFF00u);
  EXPECT_EQ(w.Notices().size(), 2u);
  // A negative first value is refused before anything is shown.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(12).Int(-1).Int(1).Byte(1)));
  // Still the two notices from before: the sign is checked ahead of the notice, the overflow only
  // after it.
  EXPECT_EQ(w.Notices().size(), 2u);
}

}  // namespace land_house_messages_test
