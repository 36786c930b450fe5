#pragma once
// A visit to the bank: the money services (deposit, withdrawal, remittance
// to a named player), the stored items as the server last reported them,
// the bag entries picked for a deposit and the item of the last storage
// quote. The client keeps no account of its own: it asks, shows what the
// server reports and sends the player's orders. A visit exists from the
// first service used until a result, a refusal or the closing ends it; each
// visit makes its own deposit and withdrawal windows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vq_time.h"

// One stored item: value and byte as in the bag entry, sent back unchanged.
struct BankEntry {
  uint16_t ItemId = 0;
  int32_t Count = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};

class TVQ_BankHandle {
 public:
  static constexpr int32_t kItemSlots = 1001;

  // New windows, FAction -1, no items, the click timer started, the left
  // pick flag and the pick lists cleared.
  TVQ_BankHandle();
  ~TVQ_BankHandle();

  void AskDeposit();
  void DepositEntered(bool OK, const std::string& Text);
  // "请输入金额 1.." and the bank money.
  void AskWithdraw();
  void WithdrawEntered(bool OK, const std::string& Text);
  void AskRemitName();
  void RemitNameEntered(bool OK, const std::string& Text);
  void RemitAmountEntered(bool OK, int32_t Amount);
  // The amount, taken as unsigned 32-bit, does not exceed the money carried.
  static bool CanPay(int64_t Amount);
  // Both windows closed, the visit ended, the talk window hidden.
  static void CloseBank();
  void ClearPicks();
  // Refuses unstorable items ("此物品不可储存"), else asks for the fee (113).
  void RequestStoreQuote(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The stored items into the withdrawal list, shown modally.
  void ShowStoredItems();
  // One unit of entry Index (34, mode 1).
  void TakeOne(int32_t Index);
  void TakeAmountEntered(bool OK, int32_t Amount);
  // The stored items of a bank contents message, already in their order.
  void SetItems(const std::vector<BankEntry>& Items);

  // Entries picked for a deposit: the first has the smallest byte.
  std::vector<uint16_t> FPickIds;
  std::vector<uint16_t> FPickValues;
  std::vector<uint8_t> FPickBytes;
  // The item of the last storage quote.
  uint16_t FPendingId = 0;
  uint16_t FPendingValue = 0;
  uint8_t FPendingByte = 0;
  // When the contents arrive: -1 nothing, 0 the withdrawal prompt, 1 the
  // withdrawal list.
  int32_t FAction = -1;
  std::array<BankEntry, kItemSlots> FItems{};
  int32_t FItemCount = 0;
  std::string FRemitName;  // GBK
  int32_t FSelected = -1;  // the line of a typed withdrawal
};

// The bank visit; none while no visit is in progress.
inline TVQ_BankHandle* vr_BankHandle = nullptr;
// The visit, made first when there is none.
TVQ_BankHandle& GetBankHandle();
// Frees the visit and clears its global (its windows stay to their owners).
void EndBankVisit();
// Bag 3 holds one of the two portable bank bags among its entries in use.
bool PortableBankBagPresent();
// Run before a bank window draws: a lost or broken portable bag closes the
// bank. True when it did.
bool CheckPortableBank();
// Uses the portable bank bag once for an order when the bank was opened
// from it and the bag still stands in its entry.
void UseBankBag();
// The bank is opened at a counter (an NPC, a headquarters cabinet), not from
// a portable bag: its orders must not use the bag.
void OpenBankAtCounter();

// Beside the visit: the bank money, the stored units (above 0 when an item
// is stored), the fee per unit of the last quote, whether the last storage
// pick was made with the left button (one entry; the safe-deposit box and
// porter windows set and read the same flag), how many bag entries match it
// (at most 255), and the one-click-per-second timer of the withdrawal list.
inline int32_t vr_BankDeposit = 0;
inline int32_t vr_BankItemUnits = 0;
inline int32_t vr_StorageFee = 0;
inline uint8_t StorePickByLeft = 0;
inline int32_t vr_StorageLimit = 0;
inline TvqTime* vr_BankClickTimer = nullptr;
