#pragma once
// The item slots of the inventory window: the bag slots, the equipment slots
// and the waist-pouch slots. A slot keeps no item of its own: every draw and
// every click reads the entry it stands for from the own character, so a
// server message that changes the bags shows on the next frame.
#include <cstdint>
#include <string>

#include "ui/image.h"

class Tvr_ItemForm;

// The entry behind a bag slot: its list (the selected tab 1..4), its index
// (top row x 5 + the slot's Id), item id, value, byte and state (the low 7
// bits of the state byte). All 0 for a slot without a window or an index
// outside the list.
struct TBagSlotEntry {
  int32_t List = 0;
  int32_t Index = 0;
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t State = 0;
};

// What the three slot kinds share: the hover that opens the item tooltip once
// per entry after more than 400 ms, and the window they belong to.
class Tvr_ItemSlotBase : public Tvr_Image {
 public:
  explicit Tvr_ItemSlotBase(Tvr_GrBasic* AParent = nullptr) : Tvr_Image(AParent) {}

  // Sets the hover flag and its start tick when it is off.
  void MouseEnter() override;
  // Clears the hover flag and closes the open pop-up (the tooltip).
  void MouseLeave() override;
  bool IsItemDragSource() const override { return true; }

  // The window the slot belongs to; nullptr for a slot on its own.
  Tvr_ItemForm* FOwner = nullptr;
  uint8_t FHover = 0;
  uint32_t FHoverStart = 0;

 protected:
  // The client origin of the window, (0, 0) without one.
  TPoint OwnerOrigin() const;
  // The tooltip of (ItemId, Value, Byte) at (X, Y) once the hover has lasted
  // more than 400 ms; the hover flag goes off when it opens.
  void TooltipStep(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t X, int32_t Y);
  // Ctrl + left press: the item goes into the chat line as a link while the
  // line holds fewer than five; the listed groups are refused.
  static void InsertChatLink(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The summoning item's request (155 sub-code 53, sent raw) and its notice.
  static void AskSummon(uint16_t ItemId, uint16_t Value, uint8_t Byte);
};

// A bag slot: one of the 20 places of the shown page of the selected tab.
class Tvr_ItemImage : public Tvr_ItemSlotBase {
 public:
  explicit Tvr_ItemImage(Tvr_GrBasic* AParent = nullptr) : Tvr_ItemSlotBase(AParent) {}

  // The entry the slot shows now (item_slot_ops.cpp): index top row of the
  // window's selected tab x 5 + the slot's Id; all 0 without a window, for a
  // tab outside 1..4 or an index outside the list.
  TBagSlotEntry GetShownEntry() const;
  // The icon of a usable entry (nothing while dragged: the window manager
  // draws the dragged icon), then the tooltip rule.
  void Draw() override;
  // Drag start, Ctrl chat link, the summoning items and the world map item.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Notes the item and opens the item-action prompt.
  void DblClick() override;

  // The item id drawn last.
  uint16_t FLastDrawnId = 0;

  // -- Item use (item_use_*.cpp) --
  // The right button uses the item of the slot's entry.
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

// An equipment slot: Id is the equipment position 1..9.
class Tvr_EquipImage : public Tvr_ItemSlotBase {
 public:
  explicit Tvr_EquipImage(Tvr_GrBasic* AParent = nullptr) : Tvr_ItemSlotBase(AParent) {}

  // The icon, or the position's name while empty and under the mouse; then
  // the tooltip rule.
  void Draw() override;
  // Drag start, Ctrl chat link and the summoning items.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Both unequip the position.
  void DblClick() override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The name of equipment position 1..9 ("" for others).
  static std::string PositionName(int32_t Position);
};

// A waist-pouch slot: Id is the pouch position 0..6.
class TMarn_PocketImage : public Tvr_ItemSlotBase {
 public:
  explicit TMarn_PocketImage(Tvr_GrBasic* AParent = nullptr) : Tvr_ItemSlotBase(AParent) {}

  void Draw() override;
  // Takes the item out of the pouch.
  void DblClick() override;
};
