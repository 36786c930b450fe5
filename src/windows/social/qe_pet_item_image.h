#pragma once
// The 36 x 36 item cell of the pet windows. A cell holds no item of its own:
// every frame it reads the entry its column and row select in a list of its
// owner window (its parent), draws that entry's icon, and once the mouse has
// rested on it for more than 400 ms shows the item tooltip, once per rest.
//
// The cell kind tells which list is read; the click kind what the clicks do
// (owners always set both alike):
//   0  the pet shop's pets (Tqe_PetStoreForm)    (top + row) x 5 + column
//   1  the Q-pet window's feed list (Tqe_PetForm) (top + row) x 4 + column
//   2  the pet trade's offered items              (top + row) x 2 + column
//   3  bag Id of the owner (item picker, pet bank) (bag's top + row) x 5 + column
//   4  the item picker's chosen items              group row, entry column
//   5  the pet bank's copy of the pet's storage    page column, entry top + row
//   6  the errand window's left grid               column, entry top + row
//   7  the errand window's errand list             column, entry top + row
// Kinds 3..7 can be dragged; kinds above 7 draw nothing.
#include <cstdint>

#include "ui/image.h"

class Tqe_PetItemImage : public Tvr_Image {
 public:
  explicit Tqe_PetItemImage(Tvr_GrBasic* AParent = nullptr);

  // The icon of the entry and, after the rest, its tooltip.
  void Draw() override;
  // Draws, and takes the hover while the mouse is on the cell.
  void Paint(Tvr_MenuHandler& Manager) override;
  // Starts the rest (only when none is running).
  void MouseEnter() override;
  // Ends the rest and closes the open pop-up (the tooltip).
  void MouseLeave() override;
  // Kind 0 chooses the shop entry; kinds 3..7 start a drag.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Kind 1 feeds the Q-pet, kind 2 withdraws an offered item (nothing at all
  // while the trade is locked); then the modality ends.
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FColumn = 0;
  int32_t FRow = 0;
  uint8_t FClickKind = 0;
  uint8_t FCellKind = 0;
  uint8_t FHovering = 0;
  uint32_t FHoverStart = 0;
  // The entry last drawn by kinds 0..2: its value and 32-bit value.
  uint16_t FLastValue = 0;
  int32_t FLastNumber = 0;

 private:
  // The entry the cell shows now (id 0 when none), with the byte and price
  // its tooltip gets.
  struct TShownEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t Price = -1;
  };
  TShownEntry ReadListEntry() const;
  TShownEntry ReadBagEntry() const;
  TShownEntry ReadPetListEntry() const;
};
