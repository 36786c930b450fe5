// Layer-3 elements driven by the server: the furnishing slots of house
// interiors and the contest slots of the stage maps.
#include <algorithm>
#include <string>

#include "windows/control/control_form.h"
#include "world/scene/scene_handle.h"

namespace scene_layer3_detail {

// Furnishing pictures that stand at a fixed place: whenever a slot-state
// list holds a picture id, entry Entry holding Value puts layer-3 element
// Entry at (X, Y).
struct TFixedFurnishing {
  int32_t Entry;
  int32_t Value;
  uint16_t X, Y;
};
constexpr TFixedFurnishing kFixedFurnishings[] = {
    {55, 2100608, 250, 1192}, {45, 2100008, 320, 880},  {48, 2100608, 683, 1072},
    {17, 2200606, 126, 461},  {17, 2200607, 108, 460},  {17, 2200608, 118, 462},
    {17, 2200609, 108, 460},  {52, 2200008, 1260, 990}, {54, 2200608, 1638, 1328},
};

// A picture id of a slot-state list, compared as unsigned: negative values
// are none.
bool IsFurnishingPicture(int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  return v > 21001u && v < 2200807u;
}

constexpr int32_t kOwnPicture = 2;

// The stage maps: each group of maps handles element numbers of one range,
// takes the slot from the middle digits, the column from the last digit, and
// gives the slots of a sub-range their depth row.
struct TStagePlace {
  uint16_t X, Y;
};
struct TStageGroup {
  int32_t BaseMap;              // the stage scene
  int32_t FirstCopy, LastCopy;  // its copies
  int32_t FirstNumber, Numbers;
  int32_t SlotBase, SlotDivisor;  // slot k = (N - SlotBase) div SlotDivisor
  int32_t Places;                 // last digits 1..Places have a place
  TStagePlace Place[5];
  int32_t DepthOffset;                    // DepthRow := k + DepthOffset ...
  int32_t FirstDepthSlot, LastDepthSlot;  // ... for k in this range
};
// clang-format off
constexpr TStageGroup kStageGroups[] = {
    // base map, copies, numbers (first, count), slot (base, divisor), places by last digit, depth row offset and slots
    {17152, 17176, 17195, 17152011,  194,  17152000,  10,  4, {{516, 1059}, {766, 1059}, {1016, 1059}, {1266, 1059}}, 75, 5, 20},
    {17153, 17196, 17215, 171530101, 1904, 171530000, 100, 4, {{586, 901}, {836, 901}, {1083, 900}, {1333, 900}},     74, 5, 20},
    {17154, 17216, 17235, 171540101, 1103, 171540000, 100, 3, {{1170, 708}, {1420, 708}, {1670, 708}},                58, 4, 12},
    {17155, 17236, 17255, 171550101, 1904, 171550000, 100, 4, {{787, 686}, {1037, 686}, {1287, 684}, {1520, 684}},    67, 5, 20},
    {17156, 17256, 17275, 171560101, 1904, 171560000, 100, 4, {{678, 738}, {928, 738}, {1178, 738}, {1428, 738}},     67, 1, 20},
    {17157, 17276, 17295, 17157011,  194,  17157000,  10,  4, {{659, 698}, {909, 698}, {1159, 698}, {1409, 698}},     66, 5, 20},
    // The last stage has two ranges, front and back rows.
    {17158, 17296, 17315, 17158031,  73,   17158000,  10,  3, {{155, 1155}, {405, 1155}, {655, 1155}},                67, 3, 10},
    {17158, 17296, 17315, 17158111,  115,  17158000,  10,  5, {{483, 826}, {733, 826}, {983, 826}, {1233, 826}, {1483, 826}}, 67, 5, 20},
};
// clang-format on

}  // namespace scene_layer3_detail

void TVQ_SceneHandle::SetLayer3States(std::span<const int32_t> Values, uint8_t Count) {
  using namespace scene_layer3_detail;
  // Only the entries the list has and the slots that exist.
  const int64_t last = std::min<int64_t>({int64_t{Count}, static_cast<int64_t>(Values.size()) - 1, kLayerSlots - 1});
  for (int64_t i = 0; i <= last; ++i) {
    const int32_t v = Values[static_cast<size_t>(i)];
    TElmHandle& e = Element(3, static_cast<int32_t>(i));
    if (IsFurnishingPicture(v)) {
      // The rows look at their own entries only: applying them again for a
      // later picture id changes nothing.
      for (const TFixedFurnishing& row : kFixedFurnishings)
        if (static_cast<size_t>(row.Entry) < Values.size() && Values[static_cast<size_t>(row.Entry)] == row.Value) {
          TElmHandle& placed = Element(3, row.Entry);
          placed.X = row.X;
          placed.Y = row.Y;
        }
      e.SetName(std::to_string(v));
      e.Visibility = 1;
      e.LoadPicture(e.Name.str());
    } else if (v == kOwnPicture) {
      e.Visibility = 1;
      e.LoadPicture(e.Name.str());
    } else {
      e.Visibility = 5;
      e.ResetPicture();
    }
  }
}

bool TVQ_SceneHandle::SlotElementVisible(int32_t Index, int32_t Number) {
  using namespace scene_layer3_detail;
  const int32_t map = OwnSceneMapId();
  for (const TStageGroup& group : kStageGroups) {
    if (map != group.BaseMap && (map < group.FirstCopy || map > group.LastCopy)) continue;
    if (Number < group.FirstNumber || int64_t{Number} >= int64_t{group.FirstNumber} + group.Numbers) continue;
    const int32_t digit = Number % 10;
    const int32_t k = (Number - group.SlotBase) / group.SlotDivisor;
    const bool exists = Index >= 0 && Index < kLayerSlots;
    if (exists && digit >= 1 && digit <= group.Places) {
      TElmHandle& e = Element(3, Index);
      e.X = group.Place[digit - 1].X;
      e.Y = group.Place[digit - 1].Y;
    }
    const bool shown = vr_ControlForm && vr_ControlForm->StageSlotFlag(k) != 0;
    if (exists && k >= group.FirstDepthSlot && k <= group.LastDepthSlot)
      Element(3, Index).DepthRow = static_cast<int16_t>(k + group.DepthOffset);
    return shown;
  }
  // No stage map, or a number of none of the map's ranges.
  return true;
}
