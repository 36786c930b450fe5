#pragma once
// The furnishing of house interiors: the saved layout of every interior slot
// and the objects placed on the current interior map.
//
// Placeholder: the current slot, the saved placements of each slot, and the
// layout operations that entering a house runs, each recorded in FCalls.
// TODO(housing): the objects, the modules and the furnishing editor.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/placed_object.h"
#include "platform/range_error.h"

class TSIVO_KBuildingNPC {
 public:
  static constexpr size_t kMaxPlacements = 120;
  struct TPlacement {
    int32_t Template = 0;
    int32_t X = 0, Y = 0;
  };

  void CopySlotToBuffer() { Record("CopySlotToBuffer " + std::to_string(FCurrentSlot)); }
  // The current layout: emptied, then placed object by object (at most 120;
  // further placings are dropped).
  void ClearMapLayout() {
    Record("ClearMapLayout");
    FPlaced.clear();
  }
  // The footprint comes from the interior drawer's template; rugs (69..74)
  // lie flat, everything else blocks.
  void PlaceTemplate(int32_t Template, int32_t X, int32_t Y);
  // The template of object slot ObjectSlot (1..120) of the current layout, 0
  // for a slot past the placed objects; vd::RangeError outside 1..120.
  int32_t TemplateAt(int32_t ObjectSlot) const {
    vd::CheckIndex(ObjectSlot, 1, static_cast<int64_t>(kMaxPlacements));
    const size_t i = static_cast<size_t>(ObjectSlot - 1);
    return i < FPlaced.size() ? FPlaced[i].TemplateId : 0;
  }
  // The arrangement: the per-category stock counters recounted from the
  // current layout, the editing buffer loaded from, stored into and backed
  // up from the current layout. Placeholder: recorded in FCalls.
  // TODO(housing): the categories of the templates and the editing buffer.
  void CountPlacedByCategory() { Record("CountPlacedByCategory"); }
  void LoadEditLayout() {
    Record("LoadEditLayout");
    FEditBuffer = FPlaced;
  }
  void StoreEditLayout() { Record("StoreEditLayout"); }
  void BackupEditLayout() { Record("BackupEditLayout"); }
  std::vector<RPlacedObject> FPlaced;
  // The arrangement being edited.
  std::vector<RPlacedObject> FEditBuffer;
  void UpdateModuleFlags() { Record("UpdateModuleFlags"); }
  void SyncMapCount() { Record("SyncMapCount"); }
  // The saved placements of a slot (empty for a slot never saved).
  const std::vector<TPlacement>& SlotPlacements(int32_t Slot) const {
    static const std::vector<TPlacement> kNone;
    const auto it = FSlots.find(Slot);
    return it == FSlots.end() ? kNone : it->second;
  }

  int32_t FCurrentSlot = 0;
  std::map<int32_t, std::vector<TPlacement>> FSlots;
  // The most recent calls: 256, so that one whole house entry (up to 124
  // calls) stays readable; the oldest are dropped.
  std::vector<std::string> FCalls;

 private:
  void Record(std::string Line) {
    constexpr size_t kLimit = 256;
    if (FCalls.size() >= kLimit) FCalls.erase(FCalls.begin());
    FCalls.push_back(std::move(Line));
  }
};

// The house furnishing; none outside the game stage.
inline TSIVO_KBuildingNPC* vr_SivoBuildingNpc = nullptr;
