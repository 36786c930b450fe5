// A bank visit as the player meets it: the money services with their
// refusals and requests, the portable bank bag, the deposit window's picks
// and storage orders, the withdrawal list's clicks and the claimable reward
// list's refresh and claim timing, over the real handlers and dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "data/item_table.h"
#include "features/economy/bank/back_handle.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bank/bank_list_box.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "features/professions/tolv_vi_bank.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shop_world.h"
#include "ui/marn_text_input_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace bank_visit_test {

using Strings = std::vector<std::string>;
using vdtest::kRice;
using vdtest::PayloadBuilder;

constexpr uint16_t kBankBag = 48012;

// Fixture of every test here. The body of the destructor runs while w is still alive, so the
// windows closed there can still reach the menus and the stage. w is declared before records, so
// it is built first and torn down last.
class BankVisit : public ::testing::Test {
 public:
  // 100 is the purse that the refusals are measured against: a deposit or remittance of 101 or a
  // storage fee of 101 is refused, exactly 100 still goes through.
  BankVisit() : records(BankItems()) { w.role.FMoney = 100; }
  ~BankVisit() override {
    if (vr_MarnTextInputForm) vr_MarnTextInputForm->Close();
    if (vr_VIBank) vr_VIBank->Close();
  }
  // Request 33 as the money services send it.
  std::string Money33(uint8_t Mode, int32_t Amount, const std::string& Name = "") {
    // The name goes in raw, after the check and without a length. The serial is read from the
    // sender at this call, so the expected bytes have to be built after the tested action has sent
    // its request. The tests use mode 0 for a deposit, 1 for a withdrawal and 2 for a remittance.
    return vdtest::P()
        .Byte(33)
        .Byte(Mode)
        .DWord(static_cast<uint32_t>(Amount))
        .Serial()
        .Check()
        .Raw(Name)
        .Build(w.sender.GetSerial());
  }
  // Mode 0 stores and mode 1 takes out. The serial is a parameter because a storage can send
  // several orders with a serial each; the callers then pass 0 and compare only the bytes in front
  // of it.
  std::string Bank34(uint8_t Mode, uint16_t Id, uint16_t Value, uint8_t Byte, uint16_t Count, int32_t Serial) {
    return vdtest::P().Byte(34).Byte(Mode).Word(Id).Word(Value).Byte(Byte).Word(Count).Serial().Check().Build(Serial);
  }
  // Builds the body of message 40: the bank money, then 7 bytes for each entry. An entry lists id,
  // value, byte and count in that order and needs all four numbers, as they are indexed without a
  // check.
  static std::string Contents(int32_t Money, const std::vector<std::vector<int>>& Entries) {
    PayloadBuilder b;
    b.Int(Money);
    for (const auto& e : Entries)
      b.Word(static_cast<uint16_t>(e[0]))
          .Word(static_cast<uint16_t>(e[1]))
          .Byte(static_cast<uint8_t>(e[2]))
          .Word(static_cast<uint16_t>(e[3]));
    return b.Bytes();
  }

  // The shop's goods and the portable bank bag, all of the third bag.
  static std::vector<Item3Record> BankItems() {
    std::vector<Item3Record> items = vdtest::ShopItems();
    items.push_back(vdtest::MakeKindItem(kBankBag, 20, 1, 10));
    return items;
  }

  vdtest::ShopWorld w;
  vdtest::ScopedItemRecords records;
};

// Each row is one attempt: it must give exactly the listed request or none, exactly the listed
// notice or none, and leave the visit open or ended as stated.
TEST_F(BankVisit, MoneyServicesRefuseOrSendByteExact) {
  struct Row {
    const char* name;
    std::function<void(BankVisit&)> act;
    std::function<std::string(BankVisit&)> request;  // empty: nothing sent
    std::string notice;
    bool visitStays;
  };
  // Typed is captured by value because the returned closure outlives the helper's argument. The
  // amount is confirmed only after the right prompt is seen to be open.
  const auto deposit = [](const std::string& Typed) {
    return [Typed](BankVisit& t) {
      GetBankHandle().AskDeposit();
      ASSERT_EQ(t.w.prompt.FPrompt, GBK("请输入存款金额"));
      t.w.prompt.Confirm(Typed);
    };
  };
  const auto withdraw = [](const std::string& Typed) {
    return [Typed](BankVisit& t) {
      // The action has to be set before message 40 arrives: with action 0 the contents lead to the
      // amount prompt, whose upper bound is the bank money just received. Without an action they
      // would show nothing.
      GetBankHandle().FAction = 0;
      ASSERT_TRUE(t.w.Send(40, Contents(5000, {})));
      ASSERT_EQ(t.w.prompt.FPrompt, GBK("请输入金额 1..") + "5000");
      t.w.prompt.Confirm(Typed);
    };
  };
  const auto remit = [](const std::string& Name, const std::string& Typed) {
    return [Name, Typed](BankVisit& t) {
      GetBankHandle().AskRemitName();
      ASSERT_NE(vr_MarnTextInputForm, nullptr);
      vr_BankHandle->RemitNameEntered(true, Name);
      // A refused name never gets as far as an amount, so the row without a name passes an empty
      // Typed and leaves the prompt alone.
      if (!Typed.empty()) t.w.prompt.Confirm(Typed);
    };
  };
  // The limits are inclusive, and 0 is sent like any other amount. Text that is no number or is
  // negative ends silently, without a notice. Too large a deposit or withdrawal ends the visit,
  // while both refused remittances leave it open.
  const Row rows[] = {
      {"deposit of 0", deposit("0"), [](BankVisit& t) { return t.Money33(0, 0); }, "", true},
      {"deposit of all the money", deposit("100"), [](BankVisit& t) { return t.Money33(0, 100); }, "", true},
      {"deposit above the money", deposit("101"), nullptr, GBK("您的钱不够喔"), false},
      {"deposit of no number", deposit("12a"), nullptr, "", true},
      {"negative deposit", deposit("-5"), nullptr, "", true},
      {"withdrawal of all", withdraw("5000"), [](BankVisit& t) { return t.Money33(1, 5000); }, "", true},
      {"withdrawal of 0", withdraw("0"), [](BankVisit& t) { return t.Money33(1, 0); }, "", true},
      {"withdrawal above the bank money", withdraw("5001"), nullptr, GBK("您的存款不足"), false},
      {"remittance", remit("Ann", "60"), [](BankVisit& t) { return t.Money33(2, 60, "Ann"); }, "", true},
      {"remittance without a name", remit("", ""), nullptr, GBK("姓名不可为空白"), true},
      {"remittance above the money", remit("Ann", "101"), nullptr, GBK("您的钱不够喔"), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Notices and requests left over from the row before would otherwise count against this one.
    w.noteForm.FNotices.clear();
    w.Requests();
    row.act(*this);
    // A failed ASSERT inside a closure returns from that closure alone, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    const Strings sent = w.Requests();
    // An empty request function converts to false and stands for no request. Otherwise it is
    // called now, after the act, so that it picks up the current serial.
    EXPECT_EQ(sent, row.request ? Strings{row.request(*this)} : Strings{});
    EXPECT_EQ(w.Notices(), row.notice.empty() ? Strings{} : Strings{row.notice});
    EXPECT_EQ(vr_BankHandle != nullptr, row.visitStays);
    // A visit that survived its row would hand its state to the next GetBankHandle, so it is ended
    // and the queues are worked off first.
    if (vr_BankHandle) EndBankVisit();
    w.menus.ProcessQueues();
  }
}

TEST_F(BankVisit, PortableMenuUsesTheBagOncePerOrderAndHonoursTheMoneyLock) {
  const int32_t bagIndex = w.Give(kBankBag, 0, 10);
  Tvr_Man* own = Tvr_Role::OwnMan();
  ASSERT_NE(own, nullptr);
  // These two fields mark the visit as a portable one and tell which bag entry to use for each
  // order. Here they are set by hand instead of by using the bag.
  own->FPortableBank = 1;
  own->FBankItemIndex = bagIndex;
  // The menu as the bag's use opens it; each row closes it.
  const auto menu = [this]() -> Ttolv_VIBank& {
    // Choosing a line clears vr_VIBank, so a new menu is made whenever the last one is gone. The
    // returned reference is good for one choice only.
    if (!vr_VIBank) {
      vr_VIBank = new Ttolv_VIBank();
      w.menus.RegisterForm(vr_VIBank);
    }
    vr_VIBank->ShowModal();
    return *vr_VIBank;
  };

  // Money lock: request 35 stays home, the visit waits for the withdrawal.
  w.role.FMoneyLock = 1;
  w.Requests();
  menu().ChooseLine(1);
  EXPECT_TRUE(w.Requests().empty());
  ASSERT_NE(vr_BankHandle, nullptr);
  // Action 0 is the money withdrawal, which prompts once the contents arrive; action 1 below is
  // the one for taking out items.
  EXPECT_EQ(vr_BankHandle->FAction, 0);
  EXPECT_EQ(vr_VIBank, nullptr);
  w.role.FMoneyLock = 0;
  // Row 4 ("4. 我想领取寄放的物品") under the mouse: the menu at (92, 12).
  Ttolv_VIBank& m = menu();
  // The rows are 28 px high and start 100 px below the menu's top. Row 4 has index 3, so y = 12 +
  // 100 + 84 + 5 = 201, five pixels inside it, and x = 177.
  m.LeftButtonDown(TShiftState{}, 92 + 85, 12 + 100 + 28 * 3 + 5);
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({35})});
  EXPECT_EQ(vr_BankHandle->FAction, 1);
  EXPECT_EQ(vr_VIBank, nullptr);
  w.menus.ProcessQueues();

  // A deposit from the portable menu uses the bag before its request.
  menu().ChooseLine(0);
  w.prompt.Confirm("40");
  const Strings sent = w.Requests();
  // The first request is the bag's use and is only counted. The deposit comes second and is
  // compared in full.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Money33(0, 40));

  // The bag gone: the next frame of a bank window closes the bank.
  w.role.FBags[2].Entries[static_cast<size_t>(bagIndex)] = BagEntry{};
  // The entry and the used length are both cleared, so neither still suggests an item at bagIndex.
  w.role.FBags[2].UsedLength = 0;
  ShowBankItemForm();
  ASSERT_NE(vr_BankItemForm, nullptr);
  w.noteForm.FNotices.clear();
  // Drawing is what notices the missing bag. It closes the very window being drawn, so
  // vr_BankItemForm is null afterwards and must not be followed.
  vr_BankItemForm->Draw();
  EXPECT_EQ(w.Notices(), Strings{GBK("方便袋随身钱庄已损坏")});
  EXPECT_EQ(own->FPortableBank, 0);
  EXPECT_EQ(vr_BankHandle, nullptr);
  EXPECT_EQ(vr_BankItemForm, nullptr);
}

// The portable bag marks its own visit only: a bank opened afterwards at an
// NPC sends its orders without a use of the bag, and a bag no longer in its
// entry lends that entry's new item to no order.
TEST_F(BankVisit, APortableVisitLeavesNoBagUseBehind) {
  struct Row {
    const char* name;
    uint16_t command;  // the NPC's bank command; 0: the portable menu again
    bool bagReplaced;  // the bag's entry holds another item by then
    std::function<void(BankVisit&)> order;
    std::function<std::string(BankVisit&)> request;
  };
  // The orders only answer a prompt; the NPC command or the menu line of the row must have opened
  // it before.
  const auto deposit = [](BankVisit& t) { t.w.prompt.Confirm("40"); };
  const auto remit = [](BankVisit& t) {
    ASSERT_NE(vr_MarnTextInputForm, nullptr);
    vr_BankHandle->RemitNameEntered(true, "Ann");
    t.w.prompt.Confirm("60");
  };
  const Row rows[] = {
      {"deposit at the NPC", 7, false, deposit, [](BankVisit& t) { return t.Money33(0, 40); }},
      {"remittance at the NPC", 40, false, remit, [](BankVisit& t) { return t.Money33(2, 60, "Ann"); }},
      {"deposit from the menu, the bag gone from its entry", 0, true, deposit,
       [](BankVisit& t) { return t.Money33(0, 40); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts with an empty third bag, so a bag or rice from the row before cannot be
    // taken for this row's.
    w.role.FBags[2] = Tvr_Role::TBag{};
    const int32_t bagIndex = w.Give(kBankBag, 0, 10);
    // The bag's use opens the portable menu.
    vdtest::UseBagEntry(3, bagIndex);
    ASSERT_NE(vr_VIBank, nullptr);
    if (row.bagReplaced) {
      // The bag used up meanwhile and a bowl of rice put in its entry.
      w.role.FBags[2].Entries[static_cast<size_t>(bagIndex)].ItemId = kRice;
      // Only the item id was exchanged, so the entry is still occupied at the remembered index. A
      // check of the index alone would use the rice.
      vr_VIBank->ChooseLine(0);
    } else {
      // The player leaves the menu and later visits an NPC's bank.
      vr_VIBank->ChooseLine(5);
      EXPECT_EQ(vr_VIBank, nullptr);
      w.menus.ProcessQueues();
      // The effect is queued first and filled in through the returned reference; RunEffect then
      // carries it out. Kind 19 with number 7 opens the deposit, with 40 the remittance.
      TKeld_Effect& npc = w.scene.AddPendingEffect({});
      npc.Kind = 19;
      npc.Number = row.command;
      w.scene.RunEffect();
    }
    // Whatever opening the visit sent is dropped here, so the single request expected below proves
    // that no use of the bag went ahead of the order.
    w.Requests();
    row.order(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(w.Requests(), Strings{row.request(*this)});
    if (vr_BankHandle) EndBankVisit();
    if (vr_VIBank) vr_VIBank->Close();
    w.menus.ProcessQueues();
  }
}

TEST_F(BankVisit, ContentsKeepOneOfEachTextInTextOrderUpTo1001) {
  GetBankHandle();
  // Entry {99, 0, 0, 1} comes twice and is kept once, while the two entries of 100 differ in their
  // count and both stay: four become three. The order is that of text, so "100" stands before "99"
  // because '1' sorts before '9'.
  ASSERT_TRUE(w.Send(40, Contents(7, {{99, 0, 0, 1}, {100, 0, 0, 1}, {99, 0, 0, 1}, {100, 0, 0, 2}})));
  ASSERT_EQ(vr_BankHandle->FItemCount, 3);
  EXPECT_EQ(vr_BankHandle->FItems[0].ItemId, 100);
  EXPECT_EQ(vr_BankHandle->FItems[0].Count, 1);
  EXPECT_EQ(vr_BankHandle->FItems[1].Count, 2);
  EXPECT_EQ(vr_BankHandle->FItems[2].ItemId, 99);
  EXPECT_EQ(vr_BankDeposit, 7);
  EXPECT_TRUE(w.Notices().empty()) << "a visit without an action shows nothing";

  std::vector<std::vector<int>> many;
  // The ids all differ, so none is dropped as a duplicate and the list reaches its limit of 1001
  // exactly.
  for (int i = 1; i <= 1001; ++i) many.push_back({i, 0, 0, 1});
  ASSERT_TRUE(w.Send(40, Contents(0, many)));
  EXPECT_EQ(vr_BankHandle->FItemCount, 1001);
  many.push_back({5000, 0, 0, 1});
  EXPECT_FALSE(w.Send(40, Contents(9, many))) << "1002 entries are refused";
  // The refused message carried 9 as its money. Finding 0 and 1001 entries shows that it was
  // turned down before anything was changed.
  EXPECT_EQ(vr_BankDeposit, 0);
  EXPECT_EQ(vr_BankHandle->FItemCount, 1001);
}

// A battle start ends the bank visit: the battle manager's entry closes it.
TEST_F(BankVisit, ABattleStartEndsTheVisit) {
  // QM points at this local object, so the battle is left and the pointer cleared before the
  // object goes out of scope.
  TQM qm;
  QM = &qm;
  GetBankHandle();
  ASSERT_TRUE(w.Send(40, Contents(7, {{99, 0, 0, 1}})));
  ASSERT_NE(vr_BankHandle, nullptr);
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(1, 100)));
  EXPECT_EQ(vr_BankHandle, nullptr);
  qm.LeaveBattle();
  QM = nullptr;
}

// -- Deposit window ---------------------------------------------------------------------

class BankDeposit : public BankVisit {
 protected:
  // The deposit window of a visit, shown.
  TVQ_BankItemForm& Open() {
    // The handle comes first because the window works on the current visit. Id is set before
    // TabClick so that the click selects tab 3, the third bag, where the test goods lie.
    GetBankHandle();
    ShowBankItemForm();
    vr_BankItemForm->Id = 3;
    vr_BankItemForm->TabClick();
    return *vr_BankItemForm;
  }
  // Request 113 has a check but no serial. Id, value and byte end at byte 6 (1 + 2 + 2 + 1), which
  // is why a caller can compare the first six bytes alone.
  std::string Quote(uint16_t Id, uint16_t Value, uint8_t Byte) {
    return vdtest::P().Byte(113).Word(Id).Word(Value).Byte(Byte).Check().Build();
  }
};

// Follows a right pick through its steps: quote request 113, answer 136, the amount prompt, the
// confirmation, then one order for each run of equal bytes.
TEST_F(BankDeposit, RightPickStoresRunsOfEqualBytes) {
  for (uint8_t b : {5, 3, 4, 3}) w.Give(kRice, 1, b);
  w.role.FMoney = 1000;
  TVQ_BankItemForm& form = Open();
  w.Requests();
  form.FSlots[0]->RightButtonDown(TShiftState{}, 0, 0);
  const Strings quote = w.Requests();
  ASSERT_EQ(quote.size(), 1u);
  EXPECT_EQ(quote[0].substr(0, 6), Quote(kRice, 1, 3).substr(0, 6)) << "the lowest byte is quoted";
  // The entries were given as 5, 3, 4, 3. The pick sorts them, so equal bytes lie side by side and
  // can go out as one order; the limit is the number of entries found.
  EXPECT_EQ(vr_BankHandle->FPickBytes, (std::vector<uint8_t>{3, 3, 4, 5}));
  EXPECT_EQ(vr_StorageLimit, 4);

  ASSERT_TRUE(w.Send(136, PayloadBuilder().Word(kRice).Word(1).Byte(3).Int(10).Bytes()));
  EXPECT_EQ(w.prompt.FPrompt, GBK("您将存入") + "item30201" + GBK("  请输入数量 1..") + "4");
  w.prompt.Confirm("4");
  ASSERT_TRUE(w.confirm.Visible);
  // The confirmation carries the chosen amount in IntTag until OK is pressed. Four units of 3, 3,
  // 4, 5 become the orders 3 x 2, 4 x 1 and 5 x 1.
  EXPECT_EQ(w.confirm.IntTag, 4);
  w.confirm.OkClick();
  // Each order carries its own serial: compared up to the count.
  Strings orders = w.Requests();
  // Nine bytes reach to the end of the count: 1 + 1 + 2 + 2 + 1 + 2. The min keeps resize from
  // padding a shorter order with zero bytes, which would hide its real length.
  for (std::string& order : orders) order.resize(std::min<size_t>(order.size(), 9));
  EXPECT_EQ(orders, (Strings{Bank34(0, kRice, 1, 3, 2, 0).substr(0, 9), Bank34(0, kRice, 1, 4, 1, 0).substr(0, 9),
                             Bank34(0, kRice, 1, 5, 1, 0).substr(0, 9)}));
  EXPECT_TRUE(vr_BankHandle->FPickIds.empty());

  // The server's "stored" removes one entry of the quoted item.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(11).Bytes()));
  // The name in the notice is still known although the picks were emptied when the orders went
  // out.
  EXPECT_EQ(w.Notices().back(), GBK("您已经成功存入") + "item30201");
  EXPECT_EQ(w.Count(kRice), 3);
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(12).Bytes()));
  EXPECT_EQ(w.Notices().back(), GBK("您已经成功提出"));
}

// A left pick skips the amount prompt: the answer to the quote leads straight to the confirmation
// for one unit.
TEST_F(BankDeposit, LeftPickStoresOneUnitOfTheLowestByte) {
  for (uint8_t b : {5, 3, 5}) w.Give(kRice, 1, b);
  TVQ_BankItemForm& form = Open();
  w.Requests();
  form.FSlots[0]->LeftButtonDown(TShiftState{}, 0, 0);
  ASSERT_EQ(w.Requests().size(), 1u);
  EXPECT_EQ(vr_BankHandle->FPickBytes, (std::vector<uint8_t>{3, 5, 5}));
  EXPECT_EQ(vr_BankHandle->FPendingByte, 5) << "the clicked entry is quoted";
  ASSERT_TRUE(w.Send(136, PayloadBuilder().Word(kRice).Word(1).Byte(5).Int(25).Bytes()));
  ASSERT_TRUE(w.confirm.Visible);
  EXPECT_EQ(w.confirm.IntTag, 1);
  w.confirm.OkClick();
  // The quote was for the clicked byte 5, but the order takes the front of the sorted picks, byte
  // 3. With a single order the serial is known, so all the bytes are compared.
  EXPECT_EQ(w.Requests(), Strings{Bank34(0, kRice, 1, 3, 1, w.sender.GetSerial())});

  // Not enough money for the fee: nothing goes out.
  form.FSlots[0]->LeftButtonDown(TShiftState{}, 0, 0);
  // The fee of 101 is above the purse of 100. The quote still brings up the confirmation; the
  // money is checked on OK, and the refusal drops the picks.
  ASSERT_TRUE(w.Send(136, PayloadBuilder().Word(kRice).Word(1).Byte(5).Int(101).Bytes()));
  w.Requests();
  w.confirm.OkClick();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices().back(), GBK("您的钱不够喔"));
  EXPECT_TRUE(vr_BankHandle->FPickIds.empty());
}

// A left press on a bag cell picks the item through the window manager; the
// cursor shows no icon of it while the button is held.
TEST_F(BankDeposit, ALeftPressPicksWithoutAnIconAtTheCursor) {
  w.Give(kRice, 1, 3);
  TVQ_BankItemForm& form = Open();
  const TPoint o = form.FSlots[0]->ParentOrigin();
  // 18 px from the cell's corner puts the point inside the first cell, counted from its parent's
  // origin on the screen.
  const int32_t x = o.X + form.FSlots[0]->Left + 18, y = o.Y + form.FSlots[0]->Top + 18;
  w.menus.MouseMove(TShiftState{}, x, y);
  w.menus.ProcessQueues();
  w.menus.BeginFrame();
  w.menus.PaintAll();
  w.Requests();
  // The press goes to the window manager and not to the cell itself, so this also covers the
  // routing. The move, the queues and a painted frame come before it, as they would in play.
  w.menus.MouseDown(platform::MouseButton::Left, TShiftState{}, x, y);
  EXPECT_EQ(w.Requests().size(), 1u) << "the quote of the picked item";
  EXPECT_EQ(StorePickByLeft, 1);
  EXPECT_EQ(w.cursor.DragIcon, 0);
  w.menus.MouseUp(platform::MouseButton::Left, TShiftState{}, x, y);
}

TEST_F(BankDeposit, UnstorableItemsAndQuantitiesAreRefused) {
  w.Give(vdtest::kTea, 1, 3);
  // Trade class 10 makes the tea unstorable. The pick is refused before a quote is asked for, so
  // no request may appear.
  ItemTable[ItemSlotOfId(vdtest::kTea)].TradeClass = 10;
  TVQ_BankItemForm& form = Open();
  w.Requests();
  form.FSlots[0]->LeftButtonDown(TShiftState{}, 0, 0);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices(), Strings{GBK("此物品不可储存")});
  EXPECT_TRUE(vr_BankHandle->FPickIds.empty());

  // More than 255 matching entries: at most 255 may be asked for.
  for (int i = 0; i < 300; ++i) w.Give(kRice, 2, 7);
  // The rice was added while the window was already open, so the ranges are worked out again and
  // the cells refilled before cell 1 can show it behind the tea.
  form.UpdateBagRanges();
  EXPECT_EQ(form.FMaxRow[2], 60);
  form.RefreshSlots();
  // 0 lies just below the allowed range and 256 just above it. A refusal throws the picks away, so
  // each pass has to pick and be quoted again.
  for (const char* typed : {"0", "256"}) {
    form.FSlots[1]->RightButtonDown(TShiftState{}, 0, 0);
    EXPECT_EQ(vr_StorageLimit, 255);
    ASSERT_TRUE(w.Send(136, PayloadBuilder().Word(kRice).Word(2).Byte(7).Int(0).Bytes()));
    w.Requests();
    w.prompt.Confirm(typed);
    EXPECT_FALSE(w.confirm.Visible) << typed;
    EXPECT_TRUE(vr_BankHandle->FPickIds.empty()) << typed;
  }
  EXPECT_EQ(w.Notices().back(), GBK("您没有那么多 ") + "item30201" + GBK(" 请重新输入"));
}

// -- Withdrawal list ---------------------------------------------------------------------

class BankWithdrawal : public BankVisit {
 protected:
  // A visit for taking items out, its contents arrived: the list shown.
  void Open(const std::vector<std::vector<int>>& Entries) {
    w.Requests();
    // The action must be 1 before the contents arrive, or message 40 would not open the list. A
    // failed ASSERT leaves only this helper, not the calling test.
    GetBankHandle().FAction = 1;
    ASSERT_TRUE(w.Send(40, Contents(0, Entries)));
    ASSERT_NE(vr_BankReciveObjForm, nullptr);
    ASSERT_TRUE(vr_BankReciveObjForm->Visible);
  }
  // A point inside line k of the list (window at 230, 80; list at 38, 44;
  // lines 20 px in, 10 px down, 15 px high).
  static TPoint LinePoint(int32_t k) { return TPoint{230 + 38 + 22, 80 + 44 + 10 + 15 * k + 5}; }
  // The click goes straight to the list in screen coordinates, past the window manager.
  // LinePoint(1), for instance, is (290, 154).
  void Left(TPoint P) { vr_BankReciveObjForm->FList->LeftButtonDown(TShiftState{}, P.X, P.Y); }
  void Right(TPoint P) { vr_BankReciveObjForm->FList->RightButtonDown(TShiftState{}, P.X, P.Y); }
};

TEST_F(BankWithdrawal, LeftClicksTakeOneUnitAtMostOncePerSecond) {
  Open({{kRice, 1, 7, 4}, {vdtest::kTea, 2, 3, 9}});
  EXPECT_EQ(vr_BankReciveObjForm->FList->FLines, (Strings{"item30201       X 4", "item30202       X 9"}));
  Left(LinePoint(0));
  EXPECT_TRUE(w.Requests().empty()) << "the first second of a visit";
  // A frame is 20 ms, so 50 frames make up the full second that the click timer asks for.
  w.Frames(50);
  Left(LinePoint(1));
  Strings sent = w.Requests();
  EXPECT_EQ(sent, Strings{Bank34(1, vdtest::kTea, 2, 3, 1, w.sender.GetSerial())});
  w.Frames(49);
  Left(LinePoint(0));
  EXPECT_TRUE(w.Requests().empty()) << "980 ms after the last click";
  w.Frame();
  // The tea is taken again and not the rice: the click refused at 980 ms neither chose its line
  // nor started the second anew.
  Left(TPoint{700, 500});
  EXPECT_EQ(w.Requests(), Strings{Bank34(1, vdtest::kTea, 2, 3, 1, w.sender.GetSerial())})
      << "beside the lines: the line taken last";
}

TEST_F(BankWithdrawal, ClicksThatSendNothingLeaveTheBankBagAlone) {
  const int32_t bagIndex = w.Give(kBankBag, 0, 10);
  Tvr_Man* own = Tvr_Role::OwnMan();
  // Marks the visit as portable, so a take that really goes out is preceded by a use of the bag.
  own->FPortableBank = 1;
  own->FBankItemIndex = bagIndex;
  Open({{kRice, 1, 7, 4}});
  w.Frames(50);
  Left(TPoint{700, 500});
  EXPECT_TRUE(w.Requests().empty()) << "no line chosen yet: neither the take nor the bag's use";
  // Another full second passes, so the click timer has no say in whether the next click is sent.
  w.Frames(50);
  Left(LinePoint(0));
  const Strings sent = w.Requests();
  ASSERT_EQ(sent.size(), 2u) << "the bag's use, then the take";
  EXPECT_EQ(sent[1], Bank34(1, kRice, 1, 7, 1, w.sender.GetSerial()));
}

TEST_F(BankWithdrawal, RightClickAsksHowMany) {
  Open({{kRice, 1, 7, 4}});
  // No frames have passed since the list opened, yet the prompt appears: a right click does not
  // wait for the first second. Beside the lines it still asks, but the confirmed number then has
  // nothing to apply to.
  Right(TPoint{700, 500});
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入欲提领之数量"));
  EXPECT_EQ(vr_BankReciveObjForm->FList->FTipsOn, 0);
  w.prompt.Confirm("3");
  EXPECT_TRUE(w.Requests().empty()) << "no line under the click";
  Right(LinePoint(0));
  w.prompt.Confirm("3");
  EXPECT_EQ(w.Requests(), Strings{Bank34(1, kRice, 1, 7, 3, w.sender.GetSerial())});
  // The tips are off while the prompt is open and come back when it is answered, and the list is
  // the modal window again.
  EXPECT_EQ(vr_BankReciveObjForm->FList->FTipsOn, 1);
  EXPECT_EQ(w.menus.FModalForm, vr_BankReciveObjForm);
}

TEST_F(BankWithdrawal, PagesOf18AndEmptyStorages) {
  std::vector<std::vector<int>> entries;
  // The values differ from entry to entry; equal entries would be merged into one and the page
  // would never fill.
  for (int i = 0; i < 17; ++i) entries.push_back({kRice, i, 7, 1});
  Open(entries);
  TVQ_BankReciveObjForm& form = *vr_BankReciveObjForm;
  form.PageDown();
  EXPECT_EQ(form.FList->FTopLine, 0) << "17 lines: one page";
  entries.push_back({kRice, 17, 7, 1});
  Open(entries);
  vr_BankReciveObjForm->PageDown();
  EXPECT_EQ(vr_BankReciveObjForm->FList->FTopLine, 18) << "18 lines: on to an empty page";
  vr_BankReciveObjForm->PageUp();
  EXPECT_EQ(vr_BankReciveObjForm->FList->FTopLine, 0);

  // A storage whose counts are all 0 hides the list.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(10).Byte(0).Byte(0).Word(kRice).Word(1).Byte(7).Byte(0).Bytes()));
  EXPECT_EQ(w.Notices().back(), GBK("您没有任何物品"));
  // The list is taken out of the window manager and hidden but not destroyed, so its pointer can
  // still be read.
  EXPECT_FALSE(w.menus.IsRegistered(vr_BankReciveObjForm));
  EXPECT_FALSE(vr_BankReciveObjForm->Visible);
}

TEST_F(BankWithdrawal, TheClickTimerSurvivesTheTickWrap) {
  // Moves the clock to 500 ms short of a full 32-bit turn, so the 1000 ms of the 50 frames below
  // run across the wrap. Elapsed time must come from an unsigned difference; comparing the ticks
  // themselves would fail here.
  w.host->Advance((uint64_t{1} << 32) - 500);
  w.Frame();
  Open({{kRice, 1, 7, 4}});
  w.Frames(50);
  Left(LinePoint(0));
  EXPECT_EQ(w.Requests().size(), 1u);
  // Only 200 ms after the last take, so the click is refused on the far side of the wrap too.
  w.Frames(10);
  Left(LinePoint(0));
  EXPECT_TRUE(w.Requests().empty());
}

// -- Reward list ------------------------------------------------------------------------

class RewardList : public BankVisit {
 protected:
  RewardList() {
    rewards = new TVQ_BackHandle();
    vr_BackHandle = rewards;
  }
  // The fixture owns the handle. It goes before the base destructor runs, and the global is
  // cleared so nothing reaches the deleted object.
  ~RewardList() override {
    delete rewards;
    vr_BackHandle = nullptr;
  }
  void Hold(int32_t Count) {
    // Keys run 10, 20, 30 and so on, so a key can never be mistaken for a position in the list.
    for (int32_t k = 1; k <= Count; ++k) rewards->AddReward(RewardEntry{k * 10, 0, kRice, k});
  }
  TVQ_BackHandle* rewards = nullptr;
};

TEST_F(RewardList, RefreshNeedsRoomAndAMinute) {
  rewards->Show();
  // The last byte is the free room: 50 with nothing held, and 20 further down with 30 rewards
  // held.
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({193, 1, 3, 50})}) << "the first opening asks at once";
  EXPECT_EQ(rewards->FFirstShow, 0);
  EXPECT_EQ(w.menus.FModalForm, vr_BackFormReciveObj);
  rewards->Show();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices(), Strings{GBK("您没有任何物品")});

  // The text takes the milliseconds since the last refresh. At 59500 half a second is left and is
  // rounded up to 1; the count stays at 1 up to 60000 and gives way to the ready text only after
  // that.
  EXPECT_EQ(TVQ_BackFormReciveObj::RefreshText(0), GBK("刷新时间:60秒"));
  EXPECT_EQ(TVQ_BackFormReciveObj::RefreshText(59500), GBK("刷新时间:1秒"));
  EXPECT_EQ(TVQ_BackFormReciveObj::RefreshText(60000), GBK("刷新时间:1秒"));
  EXPECT_EQ(TVQ_BackFormReciveObj::RefreshText(60001), GBK("刷新时间:可刷新"));

  w.Frames(2999);  // 59,980 ms
  rewards->RequestRefresh();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices().back(), GBK("还未到刷新时间"));
  w.Frame();
  // The minute is over now, so the room decides: 31 rewards leave 19 of 50 places, which is
  // refused. Removing key 310, the 31st, leaves 20, which is enough.
  Hold(31);
  rewards->RequestRefresh();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices().back(), GBK("背包已有物品,暂时无法刷新"));
  ASSERT_TRUE(rewards->RemoveByKey(310));
  rewards->RequestRefresh();
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({193, 1, 3, 20})});

  // The refresh button: one press per two seconds, then the minute rule.
  w.Frames(3000);
  vr_BackFormReciveObj->RefreshClick();
  EXPECT_EQ(w.Requests().size(), 1u);
  w.Frames(99);
  vr_BackFormReciveObj->RefreshClick();
  EXPECT_EQ(w.Notices().back(), GBK("还未到刷新时间"));
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(RewardList, ClaimsAreThrottledAndRemovalKeepsTheOrder) {
  Hold(5);
  // Filling the list also provides the window, which the lines below use without a check.
  rewards->FillList();
  ASSERT_EQ(vr_BackFormReciveObj->FList->FCount, 5);
  TVQ_ListBoxBack& list = *vr_BackFormReciveObj->FList;
  w.host->Advance((uint64_t{1} << 32) - 1000);  // the tick wraps during the test
  w.Frame();
  const TPoint origin = list.GetClientOrigin();
  const auto line = [&](int32_t k) { return TPoint{origin.X + 22, origin.Y + 10 + 15 * k + 5}; };
  list.LeftButtonDown(TShiftState{}, line(1).X, line(1).Y);
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(193).Byte(1).Byte(2).Int(20).Byte(2).Bytes()});
  w.Frames(99);
  list.LeftButtonDown(TShiftState{}, line(2).X, line(2).Y);
  EXPECT_TRUE(w.Requests().empty()) << "within two seconds";
  w.Frame();
  list.LeftButtonDown(TShiftState{}, 700, 590);
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(193).Byte(1).Byte(2).Int(20).Byte(2).Bytes()})
      << "beside the lines: the slot chosen last";

  ASSERT_TRUE(rewards->RemoveByKey(20));
  EXPECT_EQ(rewards->FCount, 4);
  // FindByKey counts from 1: with 10, 30, 40, 50 left, key 30 is at index 1 and gives 2. The later
  // rewards moved down by one and the last slot was emptied.
  EXPECT_EQ(rewards->FindByKey(30), 2);
  EXPECT_EQ(rewards->FRewards[3].Key, 50);
  EXPECT_FALSE(rewards->FRewards[4].InUse());
  EXPECT_FALSE(rewards->RemoveByKey(20));
}

}  // namespace bank_visit_test
