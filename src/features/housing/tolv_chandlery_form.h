#pragma once
// The selling stall "贩卖摊" of a house: the owner view, where the owner (or
// the tenant) lists up to 30 rows of goods with their prices, and the buyer
// view, where a visitor picks rows to buy.
//
// Placeholder: the rows and the list layout as the stall messages set them.
// TODO(housing): drawing the rows, the owner's and the buyer's requests.
#include <array>
#include <cstdint>
#include <string>

#include "features/housing/house_form_show.h"

struct TSaleRow {
  std::string Name;  // GBK, at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t ItemInt = 0;  // the item record's int32 at bytes 179..182
  int32_t Price = 0;
  uint8_t InUse = 0;   // 1 = row listed
  uint8_t Picked = 0;  // buyer view: picked for buying
  uint8_t RowNumber = 0;
};

class Ttolv_ChandleryForm : public Tvr_Form {
 public:
  static constexpr size_t kRows = 30;
  static constexpr int32_t kVisibleRows = 10;
  Ttolv_ChandleryForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Writes the first row not in use (the name cut to 10 bytes, in use 1),
  // raises the housing state's row count and numbers the row by it; nothing
  // while all 30 rows are in use.
  void AddRow(const std::string& Name, uint16_t ItemId, int32_t Price, int32_t ItemInt, uint8_t Byte, uint16_t Value);
  // Row count, scroll step and visible rows from the housing state's row count.
  void Recount();
  // Recount, then focused and modal; the stall counts as open.
  void ShowRows();

  std::array<TSaleRow, kRows> FSaleRows{};
  int32_t FFirstVisible = 0;
  int32_t FVisibleRows = 0;
  int32_t FScrollStep = 0;
  int32_t FRowCount = 0;
  uint8_t FStallOpen = 0;
  int32_t FShowCount = 0;
};

class Ttolv_Chandlery_BuyerForm : public Tvr_Form {
 public:
  static constexpr size_t kRows = 30;
  static constexpr size_t kPickBytes = 300;
  Ttolv_Chandlery_BuyerForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Makes the owner view object when it is missing, then row count, scroll
  // step and visible rows as the owner view; focused and modal.
  void ShowRows();
  // Ends the stall: the buyer view and the owner view object are freed (both
  // globals emptied) and the stall is left ([158][28]).
  void Close();

  std::array<TSaleRow, kRows> FSaleRows{};
  std::array<uint8_t, kPickBytes> FPurchasePicks{};
  int32_t FFirstVisible = 0;
  int32_t FVisibleRows = 0;
  int32_t FScrollStep = 0;
  int32_t FRowCount = 0;
  int32_t FShowCount = 0;
};

// The two views; none while closed.
inline Ttolv_ChandleryForm* vr_ChandleryForm = nullptr;
inline Ttolv_Chandlery_BuyerForm* vr_ChandleryBuyerForm = nullptr;
