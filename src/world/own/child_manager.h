#pragma once
// The own child and the children on the map.
//
// Placeholder: only the own child's four bags, which the child's bag window
// loads; the own child's position, state and speed; and the calls of the man
// records (a child leaving with its man, a man's new speed), which are
// recorded in FCalls.
// TODO(own character): the child records, work, equipment and the rest.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/people/call_record.h"

// A child on the map.
// Placeholder: position, state and speed of the own child; the drawing calls
// of the map's passes (figure, effect, name and ride plate) draw nothing yet.
// TODO(own character): the child record.
class TMarn_ChildMan {
 public:
  int32_t FId = 0;  // the owner's id plus 30,000,000
  int32_t FX = 0, FY = 0;
  // 0: follows its owner.
  uint8_t FState = 0;
  int32_t FSpeed = 260;
  // Where a change of map puts the own child: position, facing, map and the
  // step time of its owner.
  uint8_t FDir = 0;
  uint16_t FMapId = 0;
  uint32_t FStepTime = 0;
  void PlaceAt(int32_t X, int32_t Y, uint8_t Dir) {
    FX = X;
    FY = Y;
    FDir = Dir;
  }
  // Set while the child sits in its owner's public vehicle.
  uint8_t FRidingMark = 0;
  // (VX, VY): the view origin.
  void Draw(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawEffect(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawName() {}
  void DrawRideName() {}

  // ---- Work, path following and route journeys (child_work.cpp, child_path.cpp) ----
  // ---- end of work, path following and route journeys ----
};

class TMarn_ChildManager {
 public:
  // The per-frame step the scene's update runs; placeholder: counted.
  void Update() { ++FUpdates; }
  int32_t FUpdates = 0;
  // Queues the own child and the children of the map on the map's draw list
  // (placeholder: without a view test).
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  // One bag entry; item id 0 = free.
  struct TChildBagEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    uint8_t State = 0;
  };
  static constexpr int kChildBagEntries = 310;
  using TChildBag = std::array<TChildBagEntry, kChildBagEntries>;

  // Bags 1..4 of the own child (index 0 is bag 1).
  std::array<TChildBag, 4> FOwnChildBags{};

  // The own child, null while there is none.
  std::unique_ptr<TMarn_ChildMan> FOwnChild;
  // The children on the map (placeholder: a plain list, slots are indexes).
  std::vector<std::unique_ptr<TMarn_ChildMan>> FChildren;
  // Slot of the child with that man id, -1 when none.
  int32_t IndexOfChild(int32_t Id) const {
    for (size_t i = 0; i < FChildren.size(); ++i)
      if (FChildren[i] && FChildren[i]->FId == Id) return static_cast<int32_t>(i);
    return -1;
  }
  // Null for a slot out of range.
  TMarn_ChildMan* ChildAt(int32_t Slot) const {
    return Slot >= 0 && static_cast<size_t>(Slot) < FChildren.size() ? FChildren[static_cast<size_t>(Slot)].get()
                                                                     : nullptr;
  }
  // The child of man id Id leaves the table.
  void RemoveChild(int32_t Id) { FCalls.push_back("RemoveChild " + std::to_string(Id)); }
  // Every child but the own one leaves the table (a change of map).
  void ClearOthers() {
    FChildren.clear();
    FCalls.push_back("ClearOthers");
  }
  // The man of id ManId walks with Speed now; his child follows at it.
  void SetChildSpeed(int32_t ManId, int32_t Speed) {
    FCalls.push_back("SetChildSpeed " + std::to_string(ManId) + " " + std::to_string(Speed));
  }
  // The children following their men's walks and leaps (recorded in FCalls,
  // the latest only: men walk all the time).
  void FollowManTo(int32_t ChildId, int32_t X, int32_t Dir, int32_t Y) {
    RecordPeopleCall(FCalls, "FollowManTo " + std::to_string(ChildId) + " " + std::to_string(X) + " " +
                                 std::to_string(Dir) + " " + std::to_string(Y));
  }
  void LeapChildOfMan(int32_t ManId, int32_t X, int32_t Y) {
    RecordPeopleCall(FCalls,
                     "LeapChildOfMan " + std::to_string(ManId) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
  // The child of the man at sea goes into the map view's draw list (the
  // crew pass of the own ship; recorded in FCalls).
  void ChildOfManAtSea(int32_t ManId, int32_t ViewX, int32_t ViewY) {
    RecordPeopleCall(
        FCalls, "ChildOfManAtSea " + std::to_string(ManId) + " " + std::to_string(ViewX) + " " + std::to_string(ViewY));
  }
  std::vector<std::string> FCalls;

  // Whether the own child follows its parent.
  bool FChildWithParent = false;
  // The own child's load, read by its shopping list.
  int32_t FCarriedWeight = 0;
  int32_t FItemCount = 0;
  int32_t ChildCarriedWeight() const { return FCarriedWeight; }
  int32_t ChildItemCount() const { return FItemCount; }
  // The gathering work the child was last sent to (1 wood, 2 fish, 3 ore, 4 farm).
  uint8_t FWorkKind = 0;
  // The three route codes of the child's shopping walk; the first names the
  // route in the purchase request.
  // TODO(own character): the routes of the scene groups and the walk itself.
  std::array<uint16_t, 3> FRouteCodes{};
  // The 内力 refill threshold of the own child: at or above the own
  // character's 内力 in a battle, the child uses items for it.
  int32_t FAutoUseLimit = 0;
  // The child's automatic item use for an attribute (recorded in FCalls).
  // TODO(own character): the child's bags and the use itself.
  bool UseItemsForAttribute(int32_t Code, int32_t Current, int32_t Limit) {
    FCalls.push_back("UseItemsForAttribute " + std::to_string(Code) + " " + std::to_string(Current) + " " +
                     std::to_string(Limit));
    return false;
  }
  // How many entries of the child's bags hold the item with that byte.
  int32_t CountChildItems(uint16_t ItemId, uint8_t Byte) const {
    int32_t n = 0;
    for (const TChildBag& bag : FOwnChildBags)
      for (const TChildBagEntry& e : bag)
        if (e.ItemId == ItemId && e.Durability == Byte) ++n;
    return n;
  }

  // ---- Work, path following and route journeys (child_work.cpp, child_path.cpp) ----
  // The own child following its man's walks (recorded in FCalls).
  // TODO(own character): the own child's path following.
  void OwnChildFollow(int32_t X, int32_t Y, int32_t Dir) {
    RecordPeopleCall(FCalls,
                     "OwnChildFollow " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Dir));
  }
  void OwnChildFollowAtSea(int32_t X, int32_t Y, int32_t Dir) {
    RecordPeopleCall(FCalls,
                     "OwnChildFollowAtSea " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Dir));
  }
  // ---- end of work, path following and route journeys ----
};

// The child table; none before the game stage.
extern TMarn_ChildManager* vr_ChildManager;
