#pragma once
// The placed objects of a headquarters interior: the fixed ones every
// interior has and those placed by template.
//
// Placeholder: the calls are recorded in FCalls ("PlaceFixedObjects",
// "PlaceTemplate 7 10 20") for the battle start that asks for them.
// TODO(headquarters): the object table, templates and their drawing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/call_record.h"

class TKeld_KBuildingNPC {
 public:
  void PlaceFixedObjects() { vd::RecordCall(FCalls, "PlaceFixedObjects"); }
  // Places template Template at cell (X, Y) of the interior.
  void PlaceTemplate(uint8_t Template, uint8_t X, uint8_t Y) {
    vd::RecordCall(FCalls,
                   "PlaceTemplate " + std::to_string(Template) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
  // The layout of the headquarters map emptied, and the saved layout placed.
  // Placeholder: recorded in FCalls.
  void ClearMapLayout() { vd::RecordCall(FCalls, "ClearMapLayout"); }
  void PlaceSavedLayout() { vd::RecordCall(FCalls, "PlaceSavedLayout"); }
  std::vector<std::string> FCalls;

  // -- The working layout the headquarters battles read -----------------------
  // Placeholder: the stored layouts and the working layout as plain records;
  // LoadMapLayout copies stored slot Slot (FStoredLayouts, by slot) into the
  // working layout, SetObjectState writes the working record's state. Both
  // are recorded in FCalls too.
  // TODO(headquarters): the stored layouts of the headquarters and battle maps.
  struct RPlacedObject {
    uint16_t Code = 0;      // object code
    uint16_t Template = 0;  // template id
    uint8_t State = 0;
  };
  static constexpr int32_t kLayoutRecords = 1500;
  struct TLayout {
    int32_t Count = 0;
    std::vector<RPlacedObject> Records;
  };
  TLayout FWorkingLayout;
  std::map<int32_t, TLayout> FStoredLayouts;
  void LoadMapLayout(int32_t Slot) {
    vd::RecordCall(FCalls, "LoadMapLayout " + std::to_string(Slot));
    auto it = FStoredLayouts.find(Slot);
    FWorkingLayout = it != FStoredLayouts.end() ? it->second : TLayout{};
  }
  void SetObjectState(int32_t Index, uint8_t State) {
    vd::RecordCall(FCalls, "SetObjectState " + std::to_string(Index) + " " + std::to_string(State));
    if (Index >= 0 && static_cast<size_t>(Index) < FWorkingLayout.Records.size())
      FWorkingLayout.Records[static_cast<size_t>(Index)].State = State;
  }
};

// The headquarters object table; none outside the game stage.
inline TKeld_KBuildingNPC* vr_KBuildingNPC = nullptr;
