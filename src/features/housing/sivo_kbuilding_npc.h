#pragma once
// The furniture of the player's house rooms: one layout of up to 120 placed
// objects per house map (the map's slot), the working copy of the room shown
// (slot 0), the arrangement being edited (slot 120) and its undo copy (slot
// 121); the click targets of the room's objects and what a click on a piece
// of furniture does in the normal interior.
#include <array>
#include <cstdint>

#include "features/housing/placed_object.h"
#include "features/housing/sivo_npc_module.h"

class TSIVO_KBuildingNPC {
 public:
  static constexpr size_t kMaxPlacements = 120;
  static constexpr int32_t kSlotCount = 122;
  static constexpr int32_t kEditSlot = 120;
  static constexpr int32_t kUndoSlot = 121;
  using TLayout = std::array<RPlacedObject, kMaxPlacements>;
  struct TPlacement {
    uint16_t Template = 0;
    uint16_t X = 0, Y = 0;
  };

  TSIVO_KBuildingNPC();

  // The layout slot of a house map: r x 2 on 23xxx maps, r x 2 + 1 on 24xxx
  // maps (r = map mod 100), 0 for every other map; -1 for a house map whose
  // slot would be 120 or above (r of 60 and more), which holds no layout.
  static int32_t SlotOfMap(int32_t Map);
  // The slot of the own man's map (-1 refused, logged once per call).
  int32_t MapSlot() const;

  // Into the map's slot at its first empty record (and the same record of
  // slot 0); the index, 0 when the slot is full or refused (nothing stored).
  int32_t AddToLayout(uint16_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth, uint8_t Layer);
  // The same into the arrangement buffer (rugs lie flat).
  int32_t AddToEditBuffer(uint16_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth);
  // Removes buffer record I, giving its piece back to the stock.
  void RemoveFromEditBuffer(int32_t I);
  // Template T placed in the room's layout at (X, Y), with its pieces.
  void PlaceTemplate(int32_t T, int32_t X, int32_t Y);
  // Template T placed in the arrangement buffer under every placing rule.
  void PlaceInEditBuffer(int32_t T, int32_t X, int32_t Y);
  // The drawing lists and the walk grid rebuilt from the map's slot.
  void LoadMapLayout();
  // The same from the arrangement buffer.
  void ShowEditBuffer();
  // The room's layout and working copy emptied (templates only), lists cleared.
  void ClearMapLayout();
  void SyncMapCount();
  void UpdateModuleFlags();
  // The restore list := the objects of the current slot, packed.
  void SnapshotLayout();
  // The current slot := the arrangement buffer (templates and cells).
  void ApplyArrangement();
  // The owned count of every category := the pieces the current slot holds.
  void RecountCategories();
  // The arrangement buffer filled from the map's slot (each piece taken
  // from the stock), then shown.
  void CopyLayoutToBuffer();
  // The undo copy := the arrangement buffer.
  void BackupEditLayout();
  // Exchanges the arrangement buffer and its undo copy.
  void SwapEditAndBackup();

  // A left click on a piece in the normal interior, and a right click.
  void UseObject(const TSIVO_NPCModule& Target);
  void ObjectMenu(const TSIVO_NPCModule& Target);

  // The template of object ObjectSlot (1..120) of the current layout slot;
  // vd::RangeError outside 1..120.
  int32_t TemplateAt(int32_t ObjectSlot) const;
  // Record I (0..119) of slot S; vd::RangeError outside.
  RPlacedObject& Record(int32_t S, int32_t I);
  const RPlacedObject& Record(int32_t S, int32_t I) const;
  TLayout& Slot(int32_t S);
  const TLayout& Slot(int32_t S) const;
  int32_t& Count(int32_t S);
  TSIVO_NPCModule& Module(int32_t I) { return FModules[static_cast<size_t>(I)]; }
  TSIVO_NPCModule* AsModule(const void* Obj);

  // The slot of the room shown (0..119).
  int32_t FCurrentSlot = 0;
  std::array<TPlacement, kMaxPlacements> FRestore{};
  int32_t FRestoreCount = 0;

 private:
  std::array<TLayout, kSlotCount> FSlots{};
  std::array<int32_t, kSlotCount> FCounts{};
  std::array<TSIVO_NPCModule, kMaxPlacements> FModules{};
};

// The house furniture; made and freed by the house interior drawer.
inline TSIVO_KBuildingNPC* vr_SivoBuildingNpc = nullptr;
