#pragma once
// Placed map objects: campfires, snowmen, sand castles and the like that a
// player set on the map.
//
// Placeholder: the owner and kind of each object, the table's lookup, and
// the two click operations, which count their calls; the three shown-area
// flags and the blocking boxes of objects of kinds 21 and 23, given as the
// top-left cell of each box; the objects' positions and the drawing calls of
// the map's passes (nothing drawn yet), and the table's queue, which adds
// every object without a view test.
// TODO(professions): drawing, the objects' menus and their requests.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMarn_ItemNpc {
 public:
  int32_t FId = 0;  // the object's id, as the server names it
  // Set for a campfire, whose grill takes food dropped from the shortcut bar.
  uint8_t FCampfire = 0;
  int32_t FOwnerId = 0;
  int32_t FKind = 0;
  int32_t FClicks = 0;
  int32_t FCampfireClicks = 0;
  int32_t FX = 0, FY = 0;
  // The object at the view origin (VX, VY), its animation step in the
  // overlay pass and its hover caption.
  void Draw(int32_t /*VX*/, int32_t /*VY*/) {}
  void Animate() {}
  void ShowCaption() {}
  void Click() { ++FClicks; }
  void ClickCampfire() { ++FCampfireClicks; }
  // The top-left 16-pixel cells of the three 5 x 2-cell boxes that block
  // walking around an object of kind 21 or 23.
  struct TBlockBox {
    int32_t CX = 0, CY = 0;
  };
  std::array<TBlockBox, 3> FBlockBoxes{};
  // A resource area (kind 21): the players authorised to work it.
  std::array<int32_t, 4> FWorkers{};
  // A campfire or plot (kind 1): level (0 is kept as 255), state and drawing
  // stage.
  uint8_t FLevel = 0, FState = 0, FStage = 0;
};

class TMarn_ItemNpcManager {
 public:
  std::vector<TMarn_ItemNpc*> FObjects;
  // Set while stall goods survive a new ground-item list.
  uint8_t FKeepStallGoods = 0;
  // Empties the table (the objects are not owned here).
  void Clear() { FObjects.clear(); }
  // Queues the objects in view on the map's draw list.
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  // The three flags that show the resource work areas; walks avoid the
  // objects' blocking boxes only while one of them is set.
  std::array<uint8_t, 3> FAreaFlags{};
  bool AnyAreaShown() const { return FAreaFlags[0] != 0 || FAreaFlags[1] != 0 || FAreaFlags[2] != 0; }
  // The per-frame animation of the placed objects; placeholder: counted.
  void Update() { ++FUpdates; }
  int32_t FUpdates = 0;
  // True when the 16-pixel cell lies in a blocking box of an object of kind
  // 21 or 23.
  bool IsObjectBlockCell(int32_t CX, int32_t CY) const {
    for (const TMarn_ItemNpc* obj : FObjects) {
      if (!obj || (obj->FKind != 21 && obj->FKind != 23)) continue;
      for (const auto& box : obj->FBlockBoxes)
        if (CX >= box.CX && int64_t{CX} - box.CX < 5 && CY >= box.CY && int64_t{CY} - box.CY < 2) return true;
    }
    return false;
  }
  // True when an object's footprint of kind FootprintKind covers the map
  // point (X, Y). Placeholder: the footprint is a square of FootprintKind
  // 16-pixel cells on each side of the object's position.
  // TODO(professions): the footprints of the object kinds.
  bool IsSpotTaken(int32_t X, int32_t Y, int32_t FootprintKind) const {
    const int64_t reach = int64_t{FootprintKind} * 16;
    for (const TMarn_ItemNpc* obj : FObjects) {
      if (!obj) continue;
      const int64_t dx = int64_t{X} - obj->FX, dy = int64_t{Y} - obj->FY;
      if (dx > -reach && dx < reach && dy > -reach && dy < reach) return true;
    }
    return false;
  }
  // The same for the footprint every object covers at least (one cell on
  // each side), which the item window's ground drop tests.
  bool IsSpotTaken(int32_t X, int32_t Y) const { return IsSpotTaken(X, Y, 1); }
  // The object at P (a hover object of the map); nullptr when P is none.
  TMarn_ItemNpc* ObjectAt(const void* P) const {
    for (TMarn_ItemNpc* obj : FObjects)
      if (obj && static_cast<const void*>(obj) == P) return obj;
    return nullptr;
  }
  // Asks to put an item on the grill of campfire ObjectId. Placeholder: the
  // calls are kept.
  // TODO(professions): the grill request.
  struct TGrillCall {
    int32_t ObjectId = 0;
    uint16_t ItemId = 0, Value = 0;
    uint8_t Byte = 0;
  };
  void SendGrillItem(int32_t ObjectId, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    FGrillCalls.push_back({ObjectId, ItemId, Value, Byte});
  }
  std::vector<TGrillCall> FGrillCalls;

  // -- Placed objects of the leisure messages ----------------------------------
  // The objects added here are owned here (FOwned); at most kMostObjects in
  // the table. Placeholder: the event, tree and wish messages are kept in
  // FEventCalls.
  // TODO(professions): the drawing offsets and the kind-3 and kind-6 objects.
  static constexpr size_t kMostObjects = 2500;
  std::vector<std::unique_ptr<TMarn_ItemNpc>> FOwned;
  // Adds an object (a kind-1 object's stage from its state: 0 gives 2, 1
  // gives 3, 2 gives 1); false when the table is full.
  bool AddObject(int32_t Id, int32_t Kind, uint8_t State, uint8_t Level, int32_t Y, int32_t X) {
    if (FObjects.size() >= kMostObjects) return false;
    auto obj = std::make_unique<TMarn_ItemNpc>();
    obj->FId = Id;
    obj->FKind = Kind;
    obj->FState = State;
    obj->FLevel = Level;
    obj->FX = X;
    obj->FY = Y;
    if (Kind == 1) obj->FStage = State == 0 ? 2 : State == 1 ? 3 : State == 2 ? 1 : 0;
    FObjects.push_back(obj.get());
    FOwned.push_back(std::move(obj));
    return true;
  }
  // The level of a kind-1 object (0 kept as 255); nothing when absent.
  void SetCampfireLevel(int32_t Id, uint8_t Level) {
    if (TMarn_ItemNpc* obj = ObjectOfId(Id, 1)) obj->FLevel = Level == 0 ? 255 : Level;
  }
  // The state of a kind-1 object, stage 3 for state 1 and 1 otherwise.
  void SetPlotState(int32_t Id, uint8_t State) {
    if (TMarn_ItemNpc* obj = ObjectOfId(Id, 1)) {
      obj->FState = State;
      obj->FStage = State == 1 ? 3 : 1;
    }
  }
  void RemoveObject(int32_t Id, int32_t Kind) {
    TMarn_ItemNpc* obj = ObjectOfId(Id, Kind);
    if (!obj) return;
    std::erase(FObjects, obj);
    std::erase_if(FOwned, [obj](const std::unique_ptr<TMarn_ItemNpc>& p) { return p.get() == obj; });
  }
  void OnEventMessage(int32_t SubCode, const std::string& Body) {
    FEventCalls.push_back("Event " + std::to_string(SubCode) + " " + std::to_string(Body.size()));
  }
  void AddTreeObject(const std::string& Body) { FEventCalls.push_back("Tree " + std::to_string(Body.size())); }
  void ShowWish(const std::string& Body) { FEventCalls.push_back("Wish " + std::to_string(Body.size())); }
  std::vector<std::string> FEventCalls;

  // -- Resource areas and stalls of the service messages ----------------------
  // Placeholder: the work-area records and the stall placements are kept as
  // they come; nothing is placed on the map yet.
  // TODO(professions): the area objects and the stall objects (kind 22).
  // The pictures of an object kind were loaded (22: the stalls).
  std::array<uint8_t, 32> FPicturesLoaded{};
  void LoadPictures(int32_t Kind) {
    if (Kind >= 0 && Kind < 32) FPicturesLoaded[static_cast<size_t>(Kind)] = 1;
  }
  std::vector<std::string> FWorkAreaLoads;
  void LoadWorkAreas(const std::string& Records) { FWorkAreaLoads.push_back(Records); }
  // The object of that id and kind; nullptr when none.
  TMarn_ItemNpc* ObjectOfId(int32_t Id, int32_t Kind) const {
    for (TMarn_ItemNpc* obj : FObjects)
      if (obj && obj->FId == Id && obj->FKind == Kind) return obj;
    return nullptr;
  }
  struct TStallPlacement {
    int32_t ManId = 0;
    int32_t X = 0, Y = 0;
    uint8_t Style = 0;
    uint8_t B = 0;
    std::string Goods;  // the goods bytes, 3 a kind
  };
  std::vector<TStallPlacement> FStalls;
  std::vector<TStallPlacement> FTimedStalls;
  std::vector<int32_t> FRemovedStalls;
  void AddStall(int32_t ManId, int32_t X, int32_t Y, uint8_t Style, uint8_t B, const std::string& Goods) {
    FStalls.push_back({ManId, X, Y, Style, B, Goods});
  }
  void AddTimedStall(int32_t ManId, int32_t X, int32_t Y, uint8_t Style, uint8_t B, const std::string& Goods) {
    FTimedStalls.push_back({ManId, X, Y, Style, B, Goods});
  }
  void RemoveStall(int32_t ManId) { FRemovedStalls.push_back(ManId); }
  // What the next timed stall shows: its name colour, chat lines (at most 50
  // bytes each) and its text.
  uint16_t FStallColour = 0;
  std::vector<std::string> FStallLines;
  std::string FStallText;
  // Slot of the object of that kind owned by that man; -1 when none.
  int32_t IndexOfObject(int32_t ManId, int32_t Kind) const {
    for (size_t i = 0; i < FObjects.size(); ++i)
      if (FObjects[i] && FObjects[i]->FOwnerId == ManId && FObjects[i]->FKind == Kind) return static_cast<int32_t>(i);
    return -1;
  }
};

// The placed-object table; none when the map has none.
extern TMarn_ItemNpcManager* vr_ItemNpcManager;
