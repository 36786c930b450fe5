// The bank's answers (38, 39, 40, 136) and the storage quantity prompt over
// the real handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"

namespace bank_messages_test {

using Strings = std::vector<std::string>;
using vdtest::kRice;
using vdtest::PayloadBuilder;

// Sends the bank's answers to the real handlers and checks money, bag, notices and windows, then
// plays the prompts that lead to storing an item. Most steps need the bank record that
// GetBankHandle provides; its FAction decides whether a contents message opens the item list or
// the money prompt. Money answers and an empty deposit release that record, so tests fetch it
// again before going on.
struct Stored {
  uint16_t id, value;
  uint8_t byte;
  uint16_t count;
};

// Builds a code 40 message: the deposit, then seven bytes for each stored item.
std::string Contents(int32_t Deposit, const std::vector<Stored>& Items) {
  PayloadBuilder b;
  b.Int(Deposit);
  for (const Stored& s : Items) b.Word(s.id).Word(s.value).Byte(s.byte).Word(s.count);
  return b.Bytes();
}

class BankMessages : public ::testing::Test {
 protected:
  vdtest::ShopWorld w;
};

TEST_F(BankMessages, MoneyResultsTellAndReleaseTheBankRecord) {
  struct Row {
    uint8_t kind;
    std::string notice;
    std::string line;
  };
  // Kind 3 writes a line to the message list instead of a notice. Kind 9 tells nothing, yet it
  // still sets the money and releases the record.
  const std::vector<Row> rows = {
      {0, GBK("您已经成功存入") + "500" + GBK("元"), ""},
      {1, GBK("您已经成功提出") + "500" + GBK("元"), ""},
      {2, GBK("你已成功汇款给") + "Ann  500" + GBK("元，目前余额：") + "70", ""},
      {3, "", GBK("你收到") + "Ann" + GBK("汇给你") + " 500" + GBK("元")},
      {9, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    w.noteForm.FNotices.clear();
    // The line count keeps growing from row to row, so only the difference is compared.
    const int32_t linesBefore = w.noteForm.FMessageCount;
    // The answer in the row before released the record; without a new one the null check below
    // would prove nothing.
    GetBankHandle();
    ASSERT_TRUE(w.Send(38, PayloadBuilder().Byte(row.kind).Int(500).Int(70).Raw("Ann").Bytes()));
    EXPECT_EQ(w.role.FMoney, 70u);
    EXPECT_EQ(w.Notices(), row.notice.empty() ? Strings{} : Strings{row.notice});
    EXPECT_EQ(w.noteForm.FMessageCount - linesBefore, row.line.empty() ? 0 : 1);
    EXPECT_EQ(vr_BankHandle, nullptr);
  }
  GetBankHandle();
  // A negative amount is refused before anything is released.
  EXPECT_FALSE(w.Send(38, PayloadBuilder().Byte(0).Int(-1).Int(70).Bytes()));
  EXPECT_NE(vr_BankHandle, nullptr);
}

TEST_F(BankMessages, StoringTakesBeltEntriesWhenNoPlainOneIsLeft) {
  w.Give(kRice, 1, 7);
  w.Give(kRice, 1, 7, 20);
  w.role.AddToStore(kRice, 3);
  // Two are stored but only one is plain, so the second comes from the belt, state 20.
  ASSERT_TRUE(w.Send(39, PayloadBuilder().Byte(0).Word(kRice).Word(1).Word(2).Int(60).Byte(7).Bytes()));
  EXPECT_EQ(w.Count(kRice, 0), 0);
  EXPECT_EQ(w.Count(kRice, 20), 0);
  EXPECT_EQ(w.role.FMoney, 60u);
  EXPECT_FALSE(w.role.StoreIsEmpty()) << "only the medicine chest empties the store";
  // The chest empties the store even with a count of 0.
  ASSERT_TRUE(w.Send(39, PayloadBuilder().Byte(0).Word(vdtest::kChest).Word(1).Word(0).Int(60).Byte(7).Bytes()));
  EXPECT_TRUE(w.role.StoreIsEmpty());
}

TEST_F(BankMessages, TakingOutAddsTheItemsAndAsksForTheMoneyBank) {
  w.Requests();
  ASSERT_TRUE(w.Send(39, PayloadBuilder().Byte(1).Word(kRice).Word(4).Word(2).Bytes()));
  EXPECT_EQ(w.Count(kRice), 2);
  // The message carries no durability, yet the added entry has 7.
  EXPECT_EQ(w.role.FBags[2].Entries[0].Durability, 7);
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({35})});
  ASSERT_GE(w.noteForm.FMessageCount, 1);
}

TEST_F(BankMessages, ContentsAreSortedAsTextsWithoutDuplicates) {
  GetBankHandle().FAction = 1;
  // The repeated record for item 10 is dropped and its unit is not counted: 1 + 1 + 0 gives 2
  // units for three lines. As texts the ids sort 10, rice, 9.
  ASSERT_TRUE(w.Send(40, Contents(0, {{9, 1, 0, 1}, {10, 1, 0, 1}, {10, 1, 0, 1}, {kRice, 2, 7, 0}})));
  const TVQ_BankHandle& bank = *vr_BankHandle;
  ASSERT_EQ(bank.FItemCount, 3);
  EXPECT_EQ(bank.FItems[0].ItemId, 10) << "\"10@\" sorts before \"9@\"";
  EXPECT_EQ(bank.FItems[1].ItemId, kRice);
  EXPECT_EQ(bank.FItems[1].Value, 2);
  EXPECT_EQ(bank.FItems[1].Byte, 7);
  EXPECT_EQ(bank.FItems[2].ItemId, 9);
  EXPECT_EQ(vr_BankItemUnits, 2);
  ASSERT_NE(vr_BankReciveObjForm, nullptr);
  EXPECT_EQ(vr_BankReciveObjForm->FList->FCount, 3);
  EXPECT_EQ(w.menus.FModalForm, vr_BankReciveObjForm);
}

TEST_F(BankMessages, UnitsAreCappedAtTheNumberOfTextsAndEmptyBanksTell) {
  GetBankHandle().FAction = 1;
  // 100 units in two records are capped at 2.
  ASSERT_TRUE(w.Send(40, Contents(0, {{kRice, 1, 7, 50}, {kRice, 2, 7, 50}})));
  EXPECT_EQ(vr_BankItemUnits, 2);
  // Records whose counts are all 0 count as an empty bank. The list is emptied and taken out of
  // the menus, but the form itself lives on for the next answer.
  ASSERT_TRUE(w.Send(40, Contents(0, {{kRice, 1, 7, 0}, {kRice, 2, 7, 0}})));
  EXPECT_EQ(vr_BankItemUnits, 0);
  EXPECT_EQ(w.Notices(), Strings{GBK("您没有任何物品")});
  EXPECT_FALSE(w.menus.IsRegistered(vr_BankReciveObjForm));
  EXPECT_EQ(vr_BankReciveObjForm->FList->FCount, 0);
  ASSERT_TRUE(w.Send(40, Contents(0, {{kRice, 1, 7, 1}})));
  EXPECT_TRUE(w.menus.IsRegistered(vr_BankReciveObjForm)) << "shown again after an empty answer";
  EXPECT_EQ(vr_BankReciveObjForm->FList->FLines, Strings{"item30201       X 1"});
  // With action 0 the same message is about money, and the deposit becomes the upper limit in the
  // prompt.
  vr_BankHandle->FAction = 0;
  ASSERT_TRUE(w.Send(40, Contents(900, {})));
  EXPECT_TRUE(w.prompt.Visible);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入金额 1..") + "900");
  w.prompt.Cancel();
  // A deposit of 0 ends the visit: the record and the item window are both released.
  ASSERT_TRUE(w.Send(40, Contents(0, {})));
  EXPECT_EQ(vr_BankHandle, nullptr);
  EXPECT_EQ(vr_BankReciveObjForm, nullptr) << "the windows end with the visit";
  EXPECT_EQ(w.Notices().back(), GBK("您在钱庄没有任何存款"));
  ASSERT_TRUE(w.Send(40, Contents(5, {})));  // without the bank record: ignored
  EXPECT_EQ(vr_BankDeposit, 0);
}

TEST_F(BankMessages, AStorageQuoteAsksForConfirmationOrAQuantity) {
  GetBankHandle();
  ShowBankItemForm();
  const std::string quote = PayloadBuilder().Word(kRice).Word(1).Byte(7).Int(30).Bytes();
  // With this set to 1 the quote leads straight to the confirmation for one item. With 0 it asks
  // for a quantity up to vr_StorageLimit.
  StorePickByLeft = 1;
  ASSERT_TRUE(w.Send(136, quote));
  EXPECT_TRUE(w.confirm.Visible);
  EXPECT_EQ(w.confirm.IntTag, 1);
  EXPECT_FALSE(w.prompt.Visible) << "the whole item: no quantity";
  EXPECT_EQ(vr_StorageFee, 30);
  EXPECT_EQ(vr_BankHandle->FPendingId, kRice);
  w.confirm.CancelClick();
  StorePickByLeft = 0;
  vr_StorageLimit = 4;
  ASSERT_TRUE(w.Send(136, quote));
  EXPECT_TRUE(w.prompt.Visible);
  EXPECT_EQ(w.prompt.FPrompt, GBK("您将存入") + "item30201" + GBK("  请输入数量 1..") + "4");
  // Read as a signed number this fee is negative, so the message is refused and the earlier 30
  // stays.
  EXPECT_FALSE(w.Send(136, PayloadBuilder().Word(kRice).Word(1).Byte(7).DWord(0x80000000u).Bytes()));
  EXPECT_EQ(vr_StorageFee, 30) << "a fee of 2^31 stores nothing";
}

TEST_F(BankMessages, TheQuantityAnswer) {
  TVQ_BankHandle& bank = GetBankHandle();
  ShowBankItemForm();
  // Each refused answer drops the picks, so every case begins with exactly one fresh pick.
  const auto pick = [&bank] {
    bank.ClearPicks();
    TVQ_BankItemForm::AddPick(kRice, 1, 7);
  };
  vr_StorageLimit = 4;
  vr_StorageFee = 30;
  w.stage.FStorageItemName = "Rice";
  // Zero and negative quantities drop the pick without asking for confirmation.
  for (int32_t n : {0, -1}) {
    pick();
    w.stage.OnStorageQuantity(true, n);
    EXPECT_TRUE(bank.FPickIds.empty());
    EXPECT_FALSE(w.confirm.Visible);
  }
  pick();
  // One above the limit of 4 drops the pick too, but with a notice.
  w.stage.OnStorageQuantity(true, 5);
  EXPECT_TRUE(bank.FPickIds.empty());
  EXPECT_EQ(w.Notices(), Strings{GBK("您没有那么多 ") + "Rice" + GBK(" 请重新输入")});
  pick();
  w.stage.OnStorageQuantity(true, 3);
  EXPECT_TRUE(w.confirm.Visible);
  EXPECT_EQ(w.confirm.IntTag, 3);
  // The fee counts per piece: 3 x 30 = 90, one more than the money carried. It is checked on
  // confirmation, not when the quantity is entered.
  w.role.FMoney = 89;
  w.confirm.OkClick();
  EXPECT_EQ(w.Notices().back(), GBK("您的钱不够喔"));
  EXPECT_TRUE(bank.FPickIds.empty());
}

}  // namespace bank_messages_test
