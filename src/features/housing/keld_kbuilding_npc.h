#pragma once
// The placed objects of the organisation headquarters: one layout of up to
// 1500 objects per headquarters map (slots 1..27), the working copy that the
// interior view and the battlefield read (slot 0), the arrangement layout
// (slot 28, at most 1400 objects) and its undo copy (slot 29); the fixed
// objects every map gets, the battle damage states, the clicks on beds,
// cabinets and guardian altars, and the requests of the arrangement.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/housing/keld_npc_module.h"
#include "features/housing/placed_object.h"

class TKeld_KBuildingNPC {
 public:
  static constexpr int32_t kSlotCount = 30;
  static constexpr int32_t kSlotSize = 1500;
  static constexpr int32_t kEditLimit = 1400;
  static constexpr int32_t kWorkSlot = 0;
  static constexpr int32_t kLastMapSlot = 27;
  static constexpr int32_t kEditSlot = 28;
  static constexpr int32_t kBackupSlot = 29;
  static constexpr int32_t kMaxTemplate = 162;
  using TLayout = std::array<RPlacedObject, kSlotSize>;

  TKeld_KBuildingNPC();
  TKeld_KBuildingNPC(const TKeld_KBuildingNPC&) = delete;
  TKeld_KBuildingNPC& operator=(const TKeld_KBuildingNPC&) = delete;

  // -- Slots of the maps ------------------------------------------------------------
  // A battle of kind 11, 13 or 15, or of kind 12 on battle map 9601..9603:
  // the battle shows a headquarters.
  static bool HqBattleView();
  // (m mod 100) x 2 on 96xx maps, (m mod 100) x 2 + 1 on 97xx maps, 0 for
  // every other map; -1 (no layout) when that would pass slot 27.
  static int32_t SlotOfMap(int32_t Map);
  // The slot of the own man's map, or of the battle map in HqBattleView;
  // -1, with one warning, for a map beyond slot 27.
  static int32_t HqLayoutSlot();
  // The map whose fixed objects and limits apply: the battle map in
  // HqBattleView, else the own man's.
  static int32_t HqMap();
  // The own man's map (0 without him).
  static int32_t OwnMap();

  // -- Fixed data of the templates ----------------------------------------------------
  // The item of template T (0 for templates without one); vd::RangeError for
  // T outside 0..162.
  static uint16_t ItemIdOf(int32_t T);
  // How many 32-pixel rows the pictures of T reach above its cell.
  static int32_t VisibleRowsOf(int32_t T);
  // The template of entry I of the current map's layout (0 without one).
  int32_t TemplateAt(int32_t I) const;

  // -- Adding and removing -----------------------------------------------------------
  // Into the first free entry of the map's layout and the same entry of the
  // working copy; the index, 0 when the layout is full or there is none.
  int32_t AddMapObject(int32_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth, uint8_t Layer);
  // Into the first free entry 0..1399 of the arrangement layout; a notice
  // and 0 when all are taken.
  int32_t AddEditObject(int32_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth, uint8_t Layer);
  // Frees arrangement entry I and gives its piece back to the stock.
  void RemoveEditObject(int32_t I);

  // -- Layouts and drawing -----------------------------------------------------------
  // The drawing cleared, the map's layout and the working copy emptied.
  void ClearMapLayout();
  void PlaceTemplate(int32_t T, int32_t X, int32_t Y);
  void PlaceEditTemplate(int32_t T, int32_t X, int32_t Y);
  // The banners and the fixed objects (guardian altar, hall pieces) of the map.
  void PlaceFixedObjects();
  // The drawing rebuilt from the map's layout (the fixed objects added when
  // the layout does not end with them).
  void RedrawMapLayout();
  void RedrawEditLayout();
  // The arrangement starts from the map's stored layout.
  void CopyMapToEditLayout();
  void BackupEditLayout();
  void SwapWithBackup();
  // The battle's damage state of object I (indices of 1500 and above ignored).
  void SetObjectState(int32_t I, uint8_t State);
  // The working copy := layout slot S (the counts stay).
  void LoadMapLayout(int32_t S);
  // Whether arrangement entry I goes to the server.
  bool IsSentObject(int32_t I) const;

  // -- Clicks ------------------------------------------------------------------------------
  void ModuleClicked(const TKeld_NPCModule& Target);
  // The rest asked for on a bed: [0x94, 6].
  static void RestConfirmed();
  // The click target of template kind T; none for kinds without one.
  TKeld_NPCModule* ClickTarget(int32_t T) const;
  TKeld_NPCModule* AsModule(const void* Obj) const;

  // -- Records ----------------------------------------------------------------------------
  RPlacedObject& Record(int32_t S, int32_t I);
  const RPlacedObject& Record(int32_t S, int32_t I) const;
  TLayout& Slot(int32_t S);
  const TLayout& Slot(int32_t S) const;
  int32_t& Count(int32_t S);
  int32_t Count(int32_t S) const;

  // The template of the object whose piece is being drawn (selects the
  // click target), and the screen point of the last guardian figure drawn.
  int32_t FCurrentKind = 0;
  int32_t FGuardianX = 0, FGuardianY = 0;

 private:
  // The drawing lists, cells and block bitmap of the renderer emptied.
  static void ClearDrawing();
  std::vector<TLayout> FSlots;
  std::array<int32_t, kSlotCount> FCounts{};
  std::array<std::unique_ptr<TKeld_NPCModule>, kMaxTemplate + 1> FTargets;
};

// [0x93, 4, map] on a headquarters map (96xx, 97xx) of the own man; a
// notice elsewhere.
void RequestHQArrangeMode();

// The headquarters objects; made and freed by the headquarters renderer.
inline TKeld_KBuildingNPC* vr_KBuildingNPC = nullptr;
