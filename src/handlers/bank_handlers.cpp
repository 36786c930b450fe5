// The bank's answers: money deposits, withdrawals and remittances (38), items
// stored and taken out (39), the bank's contents (40) and the storage fee of
// a chosen item (136) with the quantity asked for it.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "handlers/economy_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace {

using economy_kit::Notice;

// Storing this item in the bank also empties the role's own store, see HandleBankItemStored.
constexpr uint16_t kMedicineChest = 58099;
// Counted in bytes, not characters: a GBK Chinese character takes two, so 87 bytes hold at most 43
// of them.
constexpr size_t kBankLineBytes = 87;

void BankHistory(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, 10, -1, true);
}

// The bank's item texts in their list order: compared byte by byte with
// ASCII letters folded (never by the locale), equal texts kept once.
struct TFoldedLess {
  // Lower case maps to upper case, 'a' (97) to 65. The cast to unsigned makes bytes above 127 sort
  // after ASCII instead of before it.
  static uint8_t Fold(char C) {
    const auto b = static_cast<uint8_t>(C);
    return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b;
  }
  // This is text order, not number order. '@' is 64 and the digits are 48 to 57, so "123@" comes
  // before "12@", and "10@" before "9@".
  bool operator()(const std::string& A, const std::string& B) const {
    const size_t n = std::min(A.size(), B.size());
    for (size_t i = 0; i < n; ++i) {
      const uint8_t a = Fold(A[i]), b = Fold(B[i]);
      if (a != b) return a < b;
    }
    // When one text begins with the other, the shorter comes first. Equal texts give false both
    // ways, which is what makes the set keep just one.
    return A.size() < B.size();
  }
};

// One parsed text: id "@" value "@@" byte "@@@" count.
struct TBankText {
  int64_t Id = 0, Value = 0, Byte = 0, Count = 0;
};

// Each search starts behind the previous mark, so the shorter marks are not found twice. In
// "1001@5@@2@@@30" the marks lie at 4, 6 and 9, giving 1001, 5, 2 and 30. The text must have all
// three marks with a number around each, as HandleBankContents builds it; std::stoll throws
// otherwise.
TBankText ParseBankText(const std::string& Text) {
  const size_t a = Text.find('@');
  const size_t b = Text.find("@@", a + 1);
  const size_t c = Text.find("@@@", b + 2);
  TBankText t;
  t.Id = std::stoll(Text.substr(0, a));
  t.Value = std::stoll(Text.substr(a + 1, b - a - 1));
  t.Byte = std::stoll(Text.substr(b + 2, c - b - 2));
  t.Count = std::stoll(Text.substr(c + 3));
  return t;
}

std::string StoragePrompt(const std::string& Name, int64_t Fee) {
  return Name + " " + GBK("此物品储存的费用共要") + std::to_string(Fee) + GBK("元") + GBK("请问您愿意储存吗");
}

// The storage window may have closed while the question was open. Then nobody can complete the
// storing, so the picks are cleared whichever answer was given.
void AnswerToStorageWindow(bool OK, int32_t Tag) {
  if (vr_BankItemForm)
    vr_BankItemForm->ConfirmStore(OK, Tag);
  else if (vr_BankHandle)
    vr_BankHandle->ClearPicks();
}

}  // namespace

void Tvr_StageCtrl::HandleBankResult(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t kind = in.Byte();
  const int32_t amount = in.Count32();
  const int32_t money = in.Count32();
  const std::string name = in.Rest();
  // Set before the switch because the remittance text below prints the balance from the role. The
  // amount sent is the new balance and replaces the old one.
  if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(money);
  switch (kind) {
    case 0:
      Notice(GBK("您已经成功存入") + std::to_string(amount) + GBK("元"));
      break;
    case 1:
      Notice(GBK("您已经成功提出") + std::to_string(amount) + GBK("元"));
      break;
    case 2:
      Notice(GBK("你已成功汇款给") + name + "  " + std::to_string(amount) + GBK("元，目前余额：") +
             std::to_string(vr_Role1 ? vr_Role1->FMoney : static_cast<uint32_t>(money)));
      break;
    case 3:
      // Money received from another player goes to the note window as a line instead of a notice.
      if (vr_NoteForm)
        vr_NoteForm->AddLine(GBK("你收到") + name + GBK("汇给你") + " " + std::to_string(amount) + GBK("元"), 12, -1,
                             true);
      break;
    default:
      break;
  }
  // Reached for every kind, unknown ones included: any answer to a money action ends the visit.
  EndBankVisit();
}

void Tvr_StageCtrl::HandleBankItemStored(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t kind = in.Byte();
  const uint16_t id = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint16_t count = in.UInt16();
  // The two kinds differ in layout: only a stored item is followed by the balance and the item
  // byte.
  if (kind == 0) {
    const int32_t money = in.Count32();
    const uint8_t itemByte = in.Byte();
    const std::string name = economy_kit::ItemName(id);
    // Units are removed one at a time and the choice is made anew for each. With a count of 3 and
    // two plain entries, two turns take those and the third takes one from the belt.
    if (vr_Role1) {
      if (id == kMedicineChest) vr_Role1->ClearStore();
      // An entry put on the belt is stored when no plain one is left.
      for (uint16_t k = 0; k < count; ++k)
        if (vr_Role1->RemoveBagItem(id, value, itemByte, entry_state::kFree) == 0)
          vr_Role1->RemoveBagItem(id, value, itemByte, entry_state::kOnBelt);
    }
    BankHistory(GBK("钱庄老板:您的") + name + GBK("已经成功存入钱庄"));
    if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(money);
    return;
  }
  if (kind != 1) return;
  // This kind carries no item byte, so the units enter the bag with the full durability from the
  // item table.
  const Item3Record& record = ItemRecordOfId(id);
  std::string line = GBK("钱庄老板:您已经成功提出") + record.Name.str();
  // A plain cut at the byte limit could split a two-byte character and leave half of it at the
  // end; the cut point avoids that.
  line.resize(vd::GbkCutPoint(line, kBankLineBytes));
  BankHistory(line);
  if (vr_Role1)
    for (uint16_t k = 0; k < count; ++k) vr_Role1->AddBagItem(id, value, record.FullDurability, 0);
  if (vr_MsgSender) vr_MsgSender->SendOpenMoneyBank();
}

void Tvr_StageCtrl::HandleBankContents(const std::string& payload) {
  if (!vr_BankHandle) return;
  TPayloadReader in(payload);
  const int32_t deposit = in.Count32();
  // The set sorts the entries and merges those equal in all four fields. Entries that differ in
  // any field, such as the count, remain separate.
  std::set<std::string, TFoldedLess> texts;
  // An entry is 2 + 2 + 1 + 2 = 7 bytes.
  for (size_t k = 0, n = in.EntriesLeft(7); k < n; ++k) {
    const uint16_t id = in.UInt16();
    const uint16_t value = in.UInt16();
    const uint8_t itemByte = in.Byte();
    const uint16_t count = in.UInt16();
    texts.insert(std::to_string(id) + "@" + std::to_string(value) + "@@" + std::to_string(itemByte) + "@@@" +
                 std::to_string(count));
  }
  // Checked after merging, so duplicates do not count towards the limit, and before the bank or
  // its window is changed.
  if (texts.size() > static_cast<size_t>(TVQ_BankHandle::kItemSlots)) throw vd::RangeError("code 40: too many items");
  TVQ_BankHandle& bank = *vr_BankHandle;
  if (vr_BankReciveObjForm) {
    vr_BankReciveObjForm->FList->FCount = 0;
    vr_BankReciveObjForm->FList->Clear();
  }
  vr_BankDeposit = deposit;
  std::vector<BankEntry> items;
  items.reserve(texts.size());
  for (const std::string& text : texts) {
    const TBankText t = ParseBankText(text);
    BankEntry e;
    // The casts lose nothing: the numbers were read as 16-bit and 8-bit values before they became
    // text.
    e.ItemId = static_cast<uint16_t>(t.Id);
    e.Count = static_cast<int32_t>(t.Count);
    e.Value = static_cast<uint16_t>(t.Value);
    e.Byte = static_cast<uint8_t>(t.Byte);
    items.push_back(e);
  }
  bank.SetItems(items);
  // The units shown never exceed the number of texts.
  vr_BankItemUnits = 0;
  for (const BankEntry& e : items) {
    vr_BankItemUnits += e.Count;
    // With three entries counting 2, 5 and 1, the sum goes 2, then 7, is cut to 3 and the loop
    // stops. The early stop also keeps the sum small.
    if (vr_BankItemUnits >= bank.FItemCount) {
      vr_BankItemUnits = bank.FItemCount;
      break;
    }
  }
  // The contents are stored for any action; FAction decides only what is shown. 0 goes on to
  // withdrawing money, 1 to the stored items, and other values end here.
  if (bank.FAction == 0) {
    if (vr_BankDeposit != 0) {
      bank.AskWithdraw();
      return;
    }
    Notice(GBK("您在钱庄没有任何存款"));
    // With nothing to withdraw the visit is over, so the talk window is hidden too.
    EndBankVisit();
    economy_kit::HideTalkWindow();
    return;
  }
  if (bank.FAction != 1) return;
  if (vr_BankItemUnits > 0) {
    bank.ShowStoredItems();
    return;
  }
  Notice(GBK("您没有任何物品"));
  // An empty bank leaves nothing to pick: the window is taken off the menu handler, hidden, and
  // its list emptied.
  if (TVQ_BankReciveObjForm* list = vr_BankReciveObjForm) {
    if (MenuHandler) {
      MenuHandler->UnregisterForm(list);
      MenuHandler->SetFormVisible(list, false);
    }
    list->SetVisible(false);
    list->FList->FCount = 0;
    list->FList->Clear();
  }
}

void Tvr_StageCtrl::HandleStorageQuote(const std::string& payload) {
  TNetCommon_Read in;
  in.SetMessage(payload, 1);
  const uint16_t id = in.ReadWord();
  const uint16_t value = in.ReadWord();
  const uint8_t itemByte = in.ReadByte();
  const int32_t fee = in.ReadInt();  // 2^31 or more is a range error
  const std::string name = economy_kit::ItemName(id);
  TVQ_BankHandle& bank = GetBankHandle();
  // The pending item, fee and name are kept because the player's answer comes later, in a callback
  // that no longer has this message.
  bank.FPendingId = id;
  bank.FPendingValue = value;
  bank.FPendingByte = itemByte;
  vr_StorageFee = fee;
  FStorageItemName = name;
  // A pick of this sort skips the quantity question and asks at once about a single unit, at the
  // fee for one.
  if (StorePickByLeft != 0) {
    if (vr_ConfirmForm) vr_ConfirmForm->Confirm(1, StoragePrompt(name, fee), &AnswerToStorageWindow);
    return;
  }
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("您将存入") + name + GBK("  请输入数量 1..") + std::to_string(vr_StorageLimit), 0,
                                [this](bool OK, int32_t Number) { OnStorageQuantity(OK, Number); });
}

void Tvr_StageCtrl::OnStorageQuantity(bool OK, int32_t Number) {
  // Done first, so the storage window is modal again on every path below, refusals included.
  if (vr_BankItemForm && MenuHandler) MenuHandler->RestoreModal(vr_BankItemForm);
  auto clearPending = [] {
    // The handle is tested because the bank may have been closed while the prompt was open.
    if (vr_BankHandle) vr_BankHandle->ClearPicks();
  };
  // Nothing typed, 0, or a cancelled prompt stores nothing.
  if (!OK || Number <= 0) {
    clearPending();
    return;
  }
  // The limit itself is allowed. A larger number is dropped together with the picks.
  if (Number > vr_StorageLimit) {
    Notice(GBK("您没有那么多 ") + FStorageItemName + GBK(" 请重新输入"));
    clearPending();
    return;
  }
  // The product is taken in 64 bits: 100000 units at a fee of 30000 make 3000000000, above the
  // 32-bit maximum of 2147483647. The picks are not cleared here, since the storage window still
  // needs them if the answer is yes.
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(Number, StoragePrompt(FStorageItemName, int64_t{Number} * vr_StorageFee),
                            &AnswerToStorageWindow);
}
