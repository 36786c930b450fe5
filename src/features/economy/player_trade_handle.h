#pragma once
// A trade between two players: both offers of items and money, the traders'
// names and the trade window.
//
// Placeholder: the offers and their bookkeeping against the own bags and
// money as the trade messages drive them; the window is a bare form.
// TODO(economy and NPC services): the trade window's cells, money and
// confirmation buttons with their requests.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

// One offered item.
struct TradeSlot {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t State = 0;
};

class TVQ_PlayerTradeHandle {
 public:
  // Two rows of six entries a side, filled row by row.
  static constexpr int32_t kSlots = 12;
  // The tag of the final question in the shared confirmation dialog.
  static constexpr int32_t kConfirmTag = 929;

  // Creates the trade window, registers it and shows it modally.
  TVQ_PlayerTradeHandle();
  // The window is closed (unregistered, queued to be hidden and freed) and
  // forgotten.
  ~TVQ_PlayerTradeHandle();
  TVQ_PlayerTradeHandle(const TVQ_PlayerTradeHandle&) = delete;
  TVQ_PlayerTradeHandle& operator=(const TVQ_PlayerTradeHandle&) = delete;

  // Ids 351..360 are named "GM" and the id; others by the known players. The
  // own name and the other one of the two.
  void SetTraders(int32_t FirstId, int32_t SecondId);
  // The first empty own slot takes the item, which leaves the bag (state 0);
  // a full side stores nothing.
  void AddOwnItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The first own slot equal in id, value and byte is emptied and the item
  // returns to the bag; no match changes nothing.
  void RemoveOwnItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void AddOtherItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void RemoveOtherItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // Every own offered item back into the bag, in slot order.
  void ReturnOwnItems();
  // The other side's money and items to the own character.
  void Settle();
  // "你确认要完成此交易吗？" with tag 929 in the shared confirmation dialog.
  static void AskConfirm();
  // OK: [28][1][2][3] and the window modal again; Cancel: [28][1][2][4] and,
  // while the trade exists, Close.
  static void OnConfirmAnswer(bool OK, int32_t Tag);
  // The typed money offer and the own items back; the window closed and the
  // trade record freed.
  void Close();

  int32_t FOwnMoney = 0;           // typed in the trade window
  int32_t FOwnMoneyConfirmed = 0;  // as the server accepted it
  int32_t FOtherMoney = 0;
  uint8_t FOtherConfirmed = 0;
  std::array<TradeSlot, kSlots> FOwnSlots{};
  std::array<TradeSlot, kSlots> FOtherSlots{};
  int32_t FOwnCount = 0;
  int32_t FOtherCount = 0;
  std::string FOwnName;     // GBK
  std::string FOtherName;   // GBK
  std::string FStatusText;  // GBK
};

// The trade in progress; none outside a trade.
inline TVQ_PlayerTradeHandle* vr_PlayerTradeHandle = nullptr;

// Frees the trade record (closing its window) and clears the global.
void ReleasePlayerTrade();

class TVQ_PlayerTradeItemForm : public Tvr_Form {
 public:
  TVQ_PlayerTradeItemForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The two numbers the window shows for the own side and the partner's.
  uint16_t FOwnNumber = 0;
  uint16_t FPartnerNumber = 0;
  // The entertainment coins each side offers.
  uint32_t FOwnCoins = 0;
  uint32_t FPartnerCoins = 0;
};

// The trade window; none while no trade runs.
inline TVQ_PlayerTradeItemForm* vr_PlayerTradeItemForm = nullptr;
