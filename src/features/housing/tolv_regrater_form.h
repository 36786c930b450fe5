#pragma once
// The purchase stall "收购摊" of a house: up to 12 rows of goods the owner
// buys up, and the items that can be bought up.
//
// Placeholder: the rows, the row-id slots and the item-type table as the
// stall messages fill them, and the list's layout.
// TODO(housing): rebuilding the item-type table from the item table, the
// window's rows and its requests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/home_handle.h"
#include "features/housing/house_form_show.h"
#include "net/msg_sender.h"

class Ttolv_RegraterForm : public Tvr_Form {
 public:
  static constexpr size_t kRows = 12;
  static constexpr size_t kItemTypes = 2500;
  static constexpr int32_t kVisibleRows = 10;
  struct TPurchaseRow {
    std::string Name;  // GBK, at most 10 bytes
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t Int = 0;
    int32_t Quantity = 0;
    int32_t Amount = 0;  // the money for the whole quantity
    uint8_t RowId = 0;   // 1..12, 0 = empty
  };
  struct Rtolv_BeRegraterType {
    std::string Name;
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t Int = 0;
    int32_t Quantity = 0;
    int32_t Amount = 0;
    uint8_t InRow = 0;
  };

  Ttolv_RegraterForm() : FItemTypes(kItemTypes) { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // 10 rows visible, the scroll step by the rows in use; focused and modal.
  void ShowRows() {
    FScrollStep = HouseListScrollStep(FRowCount, kVisibleRows);
    ++FShowCount;
    ShowHouseFormModal(*this);
  }

  // The close button, and a visitor's sale: the cells go back to the
  // attributes window, the stall is freed and left ([158][29]).
  void CloseStall();

  std::array<TPurchaseRow, kRows> FRows{};
  uint8_t FRowCount = 0;
  // Slot k - 1 holds k while a row with id k exists, else 0.
  std::array<int32_t, kRows> FUsedRowIds{};
  std::vector<Rtolv_BeRegraterType> FItemTypes;
  int32_t FCurrentType = 0;
  int32_t FScrollStep = 0;
  int32_t FShowCount = 0;
};

// The purchase stall; none while closed.
inline Ttolv_RegraterForm* vr_RegraterForm = nullptr;

inline void Ttolv_RegraterForm::CloseStall() {
  if (vr_HomeHandle) vr_HomeHandle->FCellHost = 1;
  if (vr_RegraterForm == this) ReleaseHouseForm(vr_RegraterForm);
  if (vr_MsgSender) vr_MsgSender->SendCmd158_29();
}
