#pragma once
// A safe trade between two players, run by the server: both offers of items
// and money, the traders' names and the status line. The handle exists from
// the server's trade message (31) until the trade completes (34), is
// cancelled (35 with status 0 or 2) or the player says No to the final
// question; its window (TVQ_PlayerTradeItemForm) lives exactly as long.
//
// Offers change only when the server reports them; the own items leave the
// bag when the server confirms them and the own money when the server takes
// it (33). Every end that is not a completion gives the own offer back.
#include <array>
#include <cstdint>
#include <string>

#include "features/economy/trade/player_trade_item_form.h"

// One offered item.
struct TradeSlot {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t State = 0;
};

class TVQ_PlayerTradeHandle {
 public:
  // Two columns of six a side; slot = column x 6 + row.
  static constexpr int32_t kSlots = 12;
  // The tag of the final question in the shared confirmation dialog.
  static constexpr int32_t kConfirmTag = 929;

  // Creates the trade window into its global, sizes its scroll bar,
  // registers, shows and makes it modal; the own name; empty offers.
  TVQ_PlayerTradeHandle();
  // The window is closed (unregistered, queued to be hidden and freed) and
  // both globals are cleared.
  ~TVQ_PlayerTradeHandle();
  TVQ_PlayerTradeHandle(const TVQ_PlayerTradeHandle&) = delete;
  TVQ_PlayerTradeHandle& operator=(const TVQ_PlayerTradeHandle&) = delete;

  // Ids 351..360 are named "GM" and the id; others by the known players
  // (empty when unknown). The other name is the first id's unless that is
  // the own name.
  void SetTraders(int32_t FirstId, int32_t SecondId);
  // The first empty own slot takes the item, which leaves the bag; a full
  // side changes nothing (the item stays in the bag).
  void OwnItemAdded(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The first own slot equal in id, value and byte is emptied and the item
  // returns to the bag; no match changes nothing.
  void OwnItemWithdrawn(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void OtherItemAdded(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void OtherItemWithdrawn(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // Every own offered item back into the bag, in slot order; the own side
  // is empty afterwards, so nothing can be given back twice.
  void ReturnOwnItems();
  // The other side's money and items to the own character (the completion).
  void TakeOtherOffer();
  // The own money offer and items back, the window closed, the handle freed
  // and its global cleared: nothing of this object may be used afterwards.
  void EndLocally();

  // "你确认要完成此交易吗？" with tag 929 in the shared confirmation dialog.
  static void AskFinalConfirm();
  // Yes: action 3 and the window modal again. No: action 4 and, while a
  // trade still exists, EndLocally.
  static void FinalAnswer(bool Yes);
  // The window's close button: action 0; the server's answer ends the trade.
  static void CloseClicked();

  std::array<TradeSlot, kSlots> FOwnSlots{};
  uint32_t FOwnMoney = 0;  // the own money offer as last sent
  std::array<TradeSlot, kSlots> FOtherSlots{};
  int32_t FOtherCount = 0;
  int32_t FOwnCount = 0;
  std::string FOwnName;    // GBK
  std::string FOtherName;  // GBK
  int32_t FOtherMoney = 0;
  std::string FStatusText;  // GBK
};

// The trade in progress; none outside a trade.
inline TVQ_PlayerTradeHandle* vr_PlayerTradeHandle = nullptr;

// Frees the trade (closing its window) and clears the global; nothing
// without a trade. Gives nothing back: the callers decide that first.
void ReleasePlayerTrade();
