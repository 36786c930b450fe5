#pragma once
// The bank's money services (deposits and remittances) and the record of the
// bank's stored items.
//
// Placeholder: the mode byte and the questions asked (counted); the item
// table, the chosen item and the pending store lists as the bank messages
// fill them; the withdrawal prompt and the withdrawal list are recorded.
// TODO(economy and NPC services): the deposit, remittance and withdrawal
// prompts with their requests, and the withdrawal list's choice.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/gr_basic.h"

class TVQ_BankHandle {
 public:
  static constexpr int32_t kItemSlots = 1001;

  void AskDeposit() { ++FDepositAsks; }
  void AskRemitName() { ++FRemitAsks; }
  // The money withdrawal prompt "请输入金额 1.." + the deposited money.
  // Placeholder: the prompt is kept and counted.
  void AskWithdraw();
  // The stored items in the withdrawal list ("%-15s" name, " X ", count),
  // the talk window hidden and the list shown modally; with no unit only the
  // notice "您没有任何物品".
  void ShowStoredItems();
  void ClearPending() {
    FPendingIds.clear();
    FPendingValues.clear();
    FPendingBytes.clear();
  }

  // 0 the bank was opened for money, 1 for items.
  uint8_t FMode = 0;
  int32_t FDepositAsks = 0;
  int32_t FRemitAsks = 0;
  int32_t FWithdrawAsks = 0;
  std::string FWithdrawPrompt;  // GBK

  struct TBankItem {
    int16_t ItemId = 0;
    int32_t Count = 0;
    int16_t Value = 0;
    uint8_t Byte = 0;
  };
  std::vector<TBankItem> FItems;  // the first FItemCount are filled
  int32_t FItemCount = 0;
  // The item whose storage fee was asked.
  uint16_t FChosenId = 0;
  uint16_t FChosenValue = 0;
  uint8_t FChosenByte = 0;
  // The items picked in the storage window for one storage request.
  std::vector<uint16_t> FPendingIds;
  std::vector<uint16_t> FPendingValues;
  std::vector<uint8_t> FPendingBytes;
};

// The bank's money services; none before the game stage.
inline TVQ_BankHandle* vr_BankHandle = nullptr;

// The bank handler, made on first use.
inline TVQ_BankHandle& GetBankHandle() {
  if (!vr_BankHandle) vr_BankHandle = new TVQ_BankHandle();
  return *vr_BankHandle;
}

// The withdrawal list's box. Placeholder: its lines and count.
class TVQ_BankListBox : public Tvr_GrBasic {
 public:
  explicit TVQ_BankListBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {}
  void Draw() override {}
  void Paint(Tvr_MenuHandler& /*Manager*/) override {}
  void Clear() { FLines.clear(); }
  std::vector<std::string> FLines;
  int32_t FItemCount = 0;
};

// The withdrawal list of stored items.
// Placeholder: the list box.
// TODO(economy and NPC services): its rows, choice and request.
class TVQ_BankReciveObjForm : public Tvr_Form {
 public:
  TVQ_BankReciveObjForm() {
    Visible = 0;
    ListBox = MakeChild<TVQ_BankListBox>(this);
  }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  TVQ_BankListBox* ListBox = nullptr;
};
inline TVQ_BankReciveObjForm* vr_BankReciveObjForm = nullptr;

// Values kept beside the bank windows: the deposited money (the withdrawal
// prompt's maximum), the stored units the withdrawal list shows, the fee of
// one unit of the chosen item, the storage window's whole-item choice (no
// quantity asked) and how many units of the chosen item the player holds.
inline int32_t vr_BankDeposit = 0;
inline int32_t vr_BankItemUnits = 0;
inline int32_t vr_StorageFee = 0;
inline uint8_t vr_StoreWholeStack = 0;
inline int32_t vr_StorageLimit = 0;
