// Message 169's rewards, the value-card market, the storage box, the inlay
// records and the zodiac draw: the notices in order, the box table's item-id
// order and its list lines, the taken counts, and the fixed capacities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/economy/inlay/pell_inlay.h"
#include "ui/marn_grid.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/talk_msgs_world.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace talkmsgs_rewards {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using Lines = std::vector<std::string>;

// Feeds message 169's reward, trade, storage, inlay and zodiac sub-codes into a test world holding
// three named items and the own man. The storage test is a sequence: sub-code 177 fills the box
// table and its choice list, a pick sets FStorageLine, and sub-code 178 then books the withdrawal
// against that line. Box entries are built by BoxEntry and the expected list lines by BoxLine.
// Incomplete data is treated differently from one sub-code to the next, which the individual tests
// pin down.
class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    w.UseNamedItems({{10, "木剑", 0}, {20, "铁锤", 0}, {30, "金丹", 0}});
    w.PlaceOwn(500, 100, 100);
  }
  // One seven-byte record: item id, value, a single byte and the count.
  static std::string BoxEntry(uint16_t id, uint16_t value, uint8_t byte, uint16_t count) {
    return PayloadBuilder().Word(id).Word(value).Byte(byte).Word(count).Bytes();
  }
  static std::string BoxLine(const std::string& utf8Name, int count) {
    std::string name = platform::Utf8ToGbk(utf8Name);
    // The padding counts GBK bytes, not characters: 木剑 takes 4 bytes and gets 20 spaces. A name
    // longer than 24 bytes would be cut.
    name.resize(24, ' ');
    return name + "x " + std::to_string(count);
  }
  vdtest::TalkMsgsWorld w;
};

TEST_F(Rewards, RewardNoticesComeInOrderAndStopAtANegativeAmount) {
  // A money amount of 0 is still announced, a bank amount of 0 is not. Items are announced as they
  // are read, so a record without its count byte fails the message but leaves the earlier notices.
  // With 1 and -1 nothing is shown at all, so both amounts are checked before the first notice.
  const struct {
    int32_t money, bank;
    std::string items;
    bool ok;
    Lines notices;
  } rows[] = {
      {0, 0, "", true, {GBK("获得奖励金: 0")}},
      {100, 250, "", true, {GBK("获得奖励金: 100"), GBK("钱庄获得奖励金: 250")}},
      {5,
       0,
       PayloadBuilder().Word(10).Byte(2).Word(30).Byte(1).Bytes(),
       true,
       {GBK("获得奖励金: 5"), GBK("获得: 木剑X2个"), GBK("获得: 金丹X1个")}},
      {5, 0, PayloadBuilder().Word(10).Byte(2).Word(30).Bytes(), false, {GBK("获得奖励金: 5"), GBK("获得: 木剑X2个")}},
      {-1, 0, "", false, {}},
      {1, -1, "", false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.money);
    w.ClearNotices();
    EXPECT_EQ(w.Send169(44, PayloadBuilder().Int(row.money).Int(row.bank).Raw(row.items).Bytes()), row.ok);
    EXPECT_EQ(w.Notices(), row.notices);
  }
}

TEST_F(Rewards, MasterRefusalAndMarketResultsKeepToTheirTables) {
  // 10 still has a craft name, 11 is refused.
  EXPECT_TRUE(w.Send169(52, Bytes({10})));
  EXPECT_EQ(w.NoticesOfColour(2), Lines{GBK("『厨师』技能师,条件或所携物品不符")});
  EXPECT_FALSE(w.Send169(52, Bytes({11})));
  const struct {
    uint8_t sub, r;
    const char* text;
  } rows[] = {{106, 1, "储值卡贩卖成功"}, {106, 5, "卖卡数量超过1张"}, {107, 2, "取消贩卖储值卡失败"},
              {108, 1, "购买储值卡成功"}, {106, 6, nullptr},           {107, 3, nullptr},
              {108, 0, nullptr}};
  // A null text stands for a refused code: the row then expects false and no notice. Each sub-code
  // has its own upper limit, 5 being valid for 106 while 3 is already too high for 107.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.sub) + "/" + std::to_string(row.r));
    w.ClearNotices();
    EXPECT_EQ(w.Send169(row.sub, Bytes({row.r})), row.text != nullptr);
    EXPECT_EQ(w.Notices(), row.text ? Lines{platform::Utf8ToGbk(row.text)} : Lines{});
  }
}

TEST_F(Rewards, TheMarketListsWholeOffersOnly) {
  const std::string offer = PayloadBuilder()
                                .Int(901)
                                .Word(100)
                                .Word(30)
                                .Int(5000)
                                .Word(2)
                                .Word(20)
                                .Word(7)
                                .Byte(1)
                                .ShortText(GBK("卖家"))
                                .Fill(12, 0)
                                .Byte(1)
                                .Bytes();
  // 32 fixed bytes plus 5 for the seller's name, a length byte and two GBK characters of 2 bytes.
  // A wrong size here would shift every later offer in the list.
  ASSERT_EQ(offer.size(), 37u);
  // The three extra bytes are too few for another offer and are dropped without failing the
  // message.
  EXPECT_TRUE(w.Send169(105, offer + "abc"));
  ASSERT_NE(vr_MonthCardInfo, nullptr);
  Tsivo_MonthCard_info_type& market = *vr_MonthCardInfo;
  EXPECT_EQ(market.FSellerNames, Lines{GBK("卖家")});
  EXPECT_EQ(market.FSellerIds, std::vector<int32_t>{901});
  EXPECT_EQ(market.FPrices, std::vector<int32_t>{5000});
  EXPECT_EQ(market.FItemIds, std::vector<int32_t>{20});
  EXPECT_EQ(market.FMarketKinds, std::vector<int32_t>{1});
  EXPECT_EQ(market.FRowCount, 1);
  std::string many;
  for (int i = 0; i < 20; ++i) many += offer;
  EXPECT_TRUE(w.Send169(105, many));
  // The page shows at most 14 rows while the total still counts all 20 offers.
  EXPECT_EQ(market.FRowCount, 14);
  EXPECT_EQ(market.FCount, 20);
  // A message without offers empties the list instead of leaving the previous one.
  EXPECT_TRUE(w.Send169(105));
  EXPECT_TRUE(market.FSellerNames.empty());
  EXPECT_EQ(market.FCount, 0);
}

TEST_F(Rewards, TheBoxListsItsEntriesInItemIdOrderAndTakesTheChosenLineDown) {
  // Sent out of order, with item 30 twice. Sorting by id must keep the two 30s in their order of
  // arrival, values 1 and then 2.
  const std::string entries =
      BoxEntry(30, 1, 0, 4) + BoxEntry(10, 0, 0, 1) + BoxEntry(30, 2, 0, 6) + BoxEntry(20, 0, 0, 5);
  EXPECT_TRUE(w.Send169(177, Bytes({1}) + entries));
  // A reference into the stage, so the counts checked after each withdrawal are the current ones.
  const auto& box = w.stage.FCabinetItems;
  ASSERT_EQ(box.size(), 4u);
  EXPECT_EQ(box[0].ItemId, 10);
  EXPECT_EQ(box[1].ItemId, 20);
  EXPECT_EQ(box[2].Value, 1);
  EXPECT_EQ(box[3].Value, 2);
  EXPECT_EQ(w.choice.FLines, (Lines{BoxLine("木剑", 1), BoxLine("铁锤", 5), BoxLine("金丹", 4), BoxLine("金丹", 6)}));
  EXPECT_EQ(w.choice.FValues, (std::vector<int32_t>{10, 20, 30, 30}));
  EXPECT_EQ(w.choice.FHead, GBK("大型置物箱"));
  // The note counts entries, not different items: the two entries of item 30 make it 4.
  EXPECT_EQ(w.choice.FNote, GBK("目前已存放4种物品"));
  EXPECT_EQ(w.choice.FContext, 1);
  EXPECT_FALSE(w.choice.FCloseOnChoose);
  EXPECT_TRUE(w.choice.OnRightChoose);
  // A pick takes a single item of the line through the cabinet's withdrawal.
  ASSERT_TRUE(w.choice.OnChoose);
  // Empties the request list, so that the pick's request is the only one in it.
  w.Requests();
  w.choice.OnChoose(2);
  EXPECT_EQ(w.stage.FStorageLine, 2);
  const Lines taken = w.Requests();
  ASSERT_EQ(taken.size(), 1u);
  // Only the first six bytes are compared; what follows them in the request is left open.
  EXPECT_EQ(taken[0].substr(0, 6),
            PayloadBuilder().Byte(0x31).Byte(0x78).Byte(1).Word(20).Byte(0).Bytes().substr(0, 6));

  // Two entries handed out: both go into the bag, the line loses the last count.
  w.stage.FStorageLine = 2;
  EXPECT_TRUE(w.Send169(178, Bytes({0}) + BoxEntry(20, 0, 0, 2) + BoxEntry(20, 0, 0, 3)));
  EXPECT_EQ(w.role.CountItemEntries(20), 5);
  EXPECT_EQ(w.Notices(),
            (Lines{GBK("已成功提领出:") + box[1].Name + "x 2", GBK("已成功提领出:") + box[1].Name + "x 3"}));
  // 5 less the last entry's 3 is 2, although the bag received 2 + 3 = 5.
  EXPECT_EQ(box[1].Count, 2);
  EXPECT_EQ(w.choice.FLines[1], BoxLine("铁锤", 2));
  EXPECT_EQ(w.choice.FNote, GBK("目前已存放4种物品"));
  EXPECT_TRUE(w.Send169(178, Bytes({0}) + BoxEntry(20, 0, 0, 2)));
  // A line that reaches 0 stays in the list, so the other line numbers do not shift; only the note
  // drops to 3.
  EXPECT_EQ(w.choice.FLines[1], BoxLine("铁锤", 0));
  EXPECT_EQ(w.choice.FNote, GBK("目前已存放3种物品"));
  // More than the line holds: the items come, the count stays.
  w.ClearNotices();
  EXPECT_FALSE(w.Send169(178, Bytes({0}) + BoxEntry(20, 0, 0, 1)));
  EXPECT_EQ(w.Notices().size(), 1u);
  EXPECT_EQ(box[1].Count, 0);
  w.stage.FStorageLine = 5;
  EXPECT_FALSE(w.Send169(178, Bytes({0})));

  // The three withdrawals brought 5 + 2 + 1 = 8 into the bag; after sub-code 179 with a count of 4
  // it holds 4, not 12.
  EXPECT_TRUE(w.Send169(179, Bytes({0}) + BoxEntry(20, 0, 0, 4)));
  EXPECT_EQ(w.role.CountItemEntries(20), 4);
}

TEST_F(Rewards, AnEmptyBoxHasNoCountTextAndAFullOneRefusesTheHundredAndFirst) {
  EXPECT_TRUE(w.Send169(177, Bytes({2})));
  EXPECT_TRUE(w.stage.FCabinetItems.empty());
  EXPECT_TRUE(w.choice.FLines.empty());
  EXPECT_EQ(w.choice.FHead, GBK("特大型置物箱"));
  EXPECT_TRUE(w.choice.FNote.empty());
  // Without a box byte the small box, number 0, is assumed; number 3 names no box and is refused.
  EXPECT_TRUE(w.Send169(177));
  EXPECT_EQ(w.choice.FHead, GBK("小型置物箱"));
  EXPECT_FALSE(w.Send169(177, Bytes({3})));

  std::string full;
  // Ids run down from 300 to 200, which makes 101 entries, one more than the box table takes.
  for (int i = 0; i < 101; ++i) full += BoxEntry(static_cast<uint16_t>(300 - i), 0, 0, 1);
  // Cleared first, so that a head still empty afterwards proves that no list was shown for the
  // refused message.
  w.choice.FHead.clear();
  EXPECT_FALSE(w.Send169(177, Bytes({0}) + full));
  EXPECT_EQ(w.stage.FCabinetItems.size(), 100u);
  EXPECT_TRUE(w.choice.FHead.empty());
  // A stray byte after the last entry fails the message here, unlike in the market list.
  EXPECT_FALSE(w.Send169(177, Bytes({0}) + BoxEntry(1, 0, 0, 1) + "\x01"));
}

TEST_F(Rewards, InlayRecordsReplaceTheirKeyAndStopAtFiveHundred) {
  // 47 bytes: the 2-byte key and 45 bytes of one fill value, so the last byte, index 46, tells
  // which version is stored.
  auto record = [](uint16_t key, uint8_t fill) { return PayloadBuilder().Word(key).Fill(45, fill).Bytes(); };
  EXPECT_TRUE(w.Send169(209, record(0x1234, 1) + record(0x0042, 2) + "tail"));
  EXPECT_EQ(SuitSetCount, 2);
  // The lookup answers with the position counted from 1, and -1 when the key is absent; position 1
  // is ItemInlayRecords[0].
  EXPECT_EQ(FindSuitSetEntry(0x0042), 2);
  EXPECT_TRUE(w.Send169(209, record(0x1234, 9)));
  EXPECT_EQ(SuitSetCount, 2);
  EXPECT_EQ(ItemInlayRecords[0][46], 9);
  EXPECT_EQ(FindSuitSetEntry(0x1234), 1);
  EXPECT_EQ(FindSuitSetEntry(0x7777), -1);

  std::string more;
  // 499 new keys meet 498 free places, as two are taken. 1497 becomes number 500, and 1498 no
  // longer fits and fails the message.
  for (uint16_t k = 1000; k < 1499; ++k) more += record(k, 0);
  EXPECT_FALSE(w.Send169(209, more));
  EXPECT_EQ(SuitSetCount, 500);
  EXPECT_EQ(FindSuitSetEntry(1497), 500);
  EXPECT_EQ(FindSuitSetEntry(1498), -1);
  // A stored key still replaces at the limit.
  EXPECT_TRUE(w.Send169(209, record(1000, 5)));
  EXPECT_EQ(SuitSetCount, 500);
}

TEST_F(Rewards, StrengtheningResultsReachOnlyAnOpenInlayWindow) {
  // With no inlay window open the result is accepted and has no effect.
  EXPECT_TRUE(w.Send169(210, Bytes({1, 7})));
  vr_PellInlay = new TPell_Inlay(4);
  vr_PellInlay->EquipmentEntry()->ItemId = 30001;
  vr_PellInlay->EquipmentEntry()->Value = 4;
  EXPECT_TRUE(w.Send169(210, Bytes({1, 7})));
  EXPECT_EQ(vr_PellInlay->EquipmentEntry()->Value, 7) << "the item's new level";
  // The level byte is missing: the message fails and the level from before stays.
  EXPECT_FALSE(w.Send169(210, Bytes({1})));
  EXPECT_EQ(vr_PellInlay->EquipmentEntry()->Value, 7);
}

TEST_F(Rewards, ZodiacEndorsementsDrawsAndPrizeMarks) {
  EXPECT_TRUE(w.Send169(212, Bytes({1, 0})));
  EXPECT_TRUE(w.Send169(212, Bytes({1, 12})));
  EXPECT_FALSE(w.Send169(212, Bytes({1, 13})));
  EXPECT_EQ(w.Notices(), (Lines{GBK("签注失败或没有签注"), GBK("签注:『猪』事大吉")}));

  // Animal 13 is ignored here, without a form or a log line, while the endorsement above refuses
  // it.
  EXPECT_TRUE(w.Send169(212, Bytes({2, 13})));
  EXPECT_EQ(vr_PellBallForm, nullptr);
  EXPECT_TRUE(w.Log2Lines().empty());
  EXPECT_TRUE(w.Send169(212, Bytes({2, 3})));
  ASSERT_NE(vr_PellBallForm, nullptr);
  EXPECT_EQ(vr_PellBallForm->FAnimal, 3);
  EXPECT_EQ(w.Log2Lines().size(), 1u);

  EXPECT_TRUE(w.Send169(212, Bytes({3})));
  // Only the lowest bit is checked; the others may hold anything.
  EXPECT_EQ(Tvr_Role::OwnMan()->FBallNotice & 1, 1);
  EXPECT_TRUE(w.Send169(212, Bytes({4})));
}

}  // namespace talkmsgs_rewards
