#pragma once
// The storing window of the storage chests: the player puts bag items into
// the chest of the chest menu. It shares the layout and cells of the box
// storage window but asks no fee.
#include <cstdint>

#include "features/professions/save_stuff_form.h"

using Tsivo_ItemImageForStrongBox = Ttolv_ItemImageForStrongBox;

class Tsivo_SaveStuffForm : public Ttolv_SaveStuffForm {
 public:
  ~Tsivo_SaveStuffForm() override;

  // Storage only: the mode is always 0.
  void ShowModal(int32_t Mode) override;
  void QuantityEntered(bool Ok, int32_t N) override;
  void StoreConfirmed(bool Ok, int32_t Q) override;
  void Close() override;
  void CellLeftPress(Ttolv_ItemImageForStrongBox& Cell, TShiftState Shift, int32_t X, int32_t Y) override;
  void CellRightPress(Ttolv_ItemImageForStrongBox& Cell) override;

  uint8_t FChestKind = 0;  // 0 small, 1 large, 2 extra large

 protected:
  void Free() override;
};

// The chest storing window; none while it is closed.
inline Tsivo_SaveStuffForm* vr_SivoSaveStuffForm = nullptr;
