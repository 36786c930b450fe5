#pragma once
// The items lying on the ground of the current map: plain items from the
// server's lists, the own character's drops (kind 16 until the server
// confirms them), the own pick-ups (kind 1 until the server answers) and the
// goods laid out on players' stalls (kind 20 + good number).
//
// The table has 10,000 slots with a live count and a top (one past the
// highest slot scanned); an addition fills the slot at the top while no hole
// lies below it, else the first hole.
#include <array>
#include <cstdint>
#include <memory>

class Tvr_GroundItem {
 public:
  static constexpr uint8_t kLying = 0;
  static constexpr uint8_t kPickedUp = 1;
  static constexpr uint8_t kOwnDrop = 16;
  static constexpr uint8_t kStallBase = 20;

  uint16_t X = 0, Y = 0;
  uint8_t Durability = 0;
  uint8_t Kind = kLying;
  uint8_t Dragged = 0;
  int32_t Owner = 0;  // the stall keeper for stall goods
  uint16_t ItemId = 0;
  int16_t Value = 0;

  // Left press on the item: a stall good visits the stall, a lying item
  // starts a drag.
  void BeginDrag();
  // Mouse released (or cursor reset): the drag ends and the item is dropped
  // onto Target (the object under the mouse).
  void EndDrag(const void* Target);
  // Picks the item up when Target is the own man.
  void DropOnTarget(const void* Target);
  // The item (or its drag icon) and its name while the bar shows item names;
  // the item becomes the hover object under the mouse.
  void Draw(int32_t CameraX, int32_t CameraY);
  // The name while the bar does not show item names.
  void DrawName(int32_t CameraX, int32_t CameraY);
};

class Tvr_GdItemManager {
 public:
  static constexpr int32_t kSlots = 10000;

  Tvr_GdItemManager();
  ~Tvr_GdItemManager();
  Tvr_GdItemManager(const Tvr_GdItemManager&) = delete;
  Tvr_GdItemManager& operator=(const Tvr_GdItemManager&) = delete;

  // A lying item; null when the table is full.
  Tvr_GroundItem* AddItem(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X);
  // Owner -1: the own drop (kind 16, no owner); else a stall good of Owner.
  Tvr_GroundItem* AddOwnedItem(uint16_t ItemId, int16_t Value, uint8_t Kind, int32_t Owner, uint8_t Durability,
                               uint16_t Y, uint16_t X);
  // A drop reported by the server: the own pending drop becomes lying, any
  // other drop is added lying.
  Tvr_GroundItem* AddDroppedItem(int32_t ManId, uint16_t ItemId, uint8_t Durability, uint16_t Y, uint16_t X,
                                 int16_t Value);
  // Before a new list: frees everything but the goods of the stalls open on
  // this map (while the placed-object table exists); the own pending
  // pick-ups and drops end in the bags.
  void ClearForList();
  // Frees every stall good: the stalls of a map left behind take their goods
  // with them.
  void RemoveStallGoods();
  void ItemGone(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X);
  void ItemTaken(uint16_t ItemId, uint8_t Durability, uint16_t Y, uint16_t X, int16_t Value);
  void RemovePending(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X);
  void KeepPending(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X);
  void RemoveOwnDrop(uint16_t ItemId, int16_t Value, uint8_t Durability);
  // Index -1: every item of Owner; else the stall good of that number.
  void RemoveByOwner(int32_t Owner, int32_t Index);
  void RemoveAt(int32_t Slot);
  void MarkPickedUp(Tvr_GroundItem* Item);
  void VisitStall(int32_t Owner, int32_t GoodNumber);
  int32_t FindItem(uint16_t ItemId, int16_t Value, uint8_t Kind, uint8_t Durability, uint16_t Y, uint16_t X) const;
  int32_t FindStallItem(int32_t Owner, int32_t GoodNumber) const;
  int32_t SlotOf(const Tvr_GroundItem* Item) const;
  // Queues the items in view (VX, VY: the camera) on the map's draw list.
  void AddVisibleToDrawList(int32_t VX, int32_t VY);

  int32_t Count() const { return FCount; }
  int32_t Top() const { return FTop; }
  Tvr_GroundItem* ItemAt(int32_t Slot) const;

 private:
  Tvr_GroundItem* Place(uint16_t ItemId, int16_t Value, uint8_t Kind, uint8_t Durability, uint16_t Y, uint16_t X);
  // Frees the item of Slot (ending a drag of it) without the notice.
  void FreeSlot(int32_t Slot);
  void ShrinkTop();

  std::array<std::unique_ptr<Tvr_GroundItem>, kSlots> FItems;
  int32_t FCount = 0;
  int32_t FTop = 0;
};

// The ground items; none outside the game stage.
extern Tvr_GdItemManager* vr_GdItemManager;
