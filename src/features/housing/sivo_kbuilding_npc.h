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
#include <vector>

class TSIVO_KBuildingNPC {
 public:
  static constexpr size_t kMaxPlacements = 120;
  struct TPlacement {
    int32_t Template = 0;
    int32_t X = 0, Y = 0;
  };

  void CopySlotToBuffer() { FCalls.push_back("CopySlotToBuffer " + std::to_string(FCurrentSlot)); }
  void ClearMapLayout() { FCalls.push_back("ClearMapLayout"); }
  void PlaceTemplate(int32_t Template, int32_t X, int32_t Y) {
    FCalls.push_back("PlaceTemplate " + std::to_string(Template) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
  void UpdateModuleFlags() { FCalls.push_back("UpdateModuleFlags"); }
  void SyncMapCount() { FCalls.push_back("SyncMapCount"); }
  // The saved placements of a slot (empty for a slot never saved).
  const std::vector<TPlacement>& SlotPlacements(int32_t Slot) const {
    static const std::vector<TPlacement> kNone;
    const auto it = FSlots.find(Slot);
    return it == FSlots.end() ? kNone : it->second;
  }

  int32_t FCurrentSlot = 0;
  std::map<int32_t, std::vector<TPlacement>> FSlots;
  std::vector<std::string> FCalls;
};

// The house furnishing; none outside the game stage.
inline TSIVO_KBuildingNPC* vr_SivoBuildingNpc = nullptr;
