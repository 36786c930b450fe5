#pragma once
// The children on the map: one TMarn_ChildMan per child shown, kept in the
// child table by slot and keyed by the child id (the owner's man id plus
// 30,000,000). The own child is in the table too and, beside it, the own
// child's bags, equipment and record values.
//
// The table lives in child_manager.cpp (slots, records from the server,
// following the owners), the movement and effects in child_movement.cpp, the
// drawing in child_drawing.cpp and the own child's record and bags in
// child_bags.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/people/leap_arc.h"

class Tvr_Mem8bit;

// A child as the server lists it on the map (39 bytes, little-endian).
struct TChildRecord {
  static constexpr size_t kSize = 39;
  int32_t Id = 0;                   // 0: the owner's man id plus 30,000,000
  uint8_t Figure = 0;               // 4
  uint8_t Sex = 0;                  // 5
  std::array<uint16_t, 3> Looks{};  // 6, 8, 10: look item ids
  std::string Name;                 // 12: length byte and up to 16 GBK bytes
  uint8_t State = 0;                // 29
  uint16_t Tool = 0;                // 30: the tool of a working child
  uint8_t WorkSlot = 0;             // 32: its work place
  uint16_t X = 0, Y = 0;            // 33, 35
  uint16_t CostumeNpc = 0;          // 37: NPC whose appearance it wears; 0 none

  // Reads the record from its 39 bytes (the caller makes sure they exist).
  static TChildRecord FromBytes(const uint8_t* Bytes);
};

// One equipment look drawn on a child.
struct TChildLook {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};

// One figure of a child handed to the compositor. Kind: 0 full size,
// 1 three-quarter size, 2 special appearance, 3 special appearance at
// three-quarter size.
struct TChildFigureDraw {
  uint8_t Kind = 0;
  int32_t X = 0, Y = 0;
  uint32_t Code = 0;
  uint8_t Action = 0;
  int32_t Direction = 0;
  int32_t Frame = 0;
  std::array<uint16_t, 3> Looks{};
  uint8_t State = 0;
  const class TMarn_ChildMan* Child = nullptr;
};
// One frame of an effect overlay drawn additively: Sprite 0 the puff, 1 the wind.
struct TChildOverlayDraw {
  uint8_t Sprite = 0;
  int32_t X = 0, Y = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// Probes that let tests and diagnostics watch what a child draws.
extern std::function<void(const TChildFigureDraw&)> ChildFigureProbe;
extern std::function<void(const TChildOverlayDraw&)> ChildOverlayProbe;

// A child on the map.
class TMarn_ChildMan {
 public:
  static constexpr size_t kNameMax = 16;

  int32_t FWalkFrameTime = 100;  // ms per animation frame while walking
  uint8_t FVisible = 1;          // drawn only while set
  uint32_t FIconTime = 0;        // last frame step of the state icon
  int32_t FIconFrame = 0;
  int32_t FX = 0, FY = 0;  // map pixels
  int32_t FId = 0;         // the owner's man id plus 30,000,000
  uint16_t FMapId = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FSpeed = 260;     // pixels per 2000 ms
  uint32_t FStepTime = 0;   // start of the leg or leap
  uint32_t FFrameTime = 0;  // last frame change
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FAction = 0;  // 0 standing, 1 walking, 4 leaping
  uint8_t FDir = 0;
  uint8_t FFrame = 0, FFrameCount = 8;
  uint16_t FFrameInterval = 100;
  std::string FName;  // GBK, at most 16 bytes
  uint8_t FSex = 0;
  uint8_t FFigure = 0;
  int32_t FSeaX = 0, FSeaY = 0;        // position on the sea map
  TLeapArc FLeap;                      // the flight of a leap
  std::array<TChildLook, 3> FLooks{};  // from equipment slots 1, 3 and 6
  // 0 follows its owner; 1..3 busy; 4 works; 5 and 6 walk a route; 7 work ended.
  uint8_t FState = 0;
  std::array<uint8_t, 87> FRoute{};  // the route walked (route states)
  uint8_t FRoutePoint = 0;           // read as signed
  uint8_t FCityGroup = 255;          // town point list walked; 255 none
  uint32_t FRouteCheckTime = 0;      // last route check of the own route child
  int32_t FPublicCart = 0;           // the owner's public cart; 0 none
  int32_t FBoat = 0;                 // the owner's boat while aboard; 0 none
  uint32_t FWorkTime = 0;
  uint8_t FWorkTicks = 0;
  uint8_t FWorking = 0;
  uint8_t FWorkSlot = 0;
  uint16_t FWorkTool = 0;
  uint8_t FEffectFlags = 0;  // 2 marks a running appear or vanish effect
  uint8_t FEffectStep = 0;   // 0..23
  uint8_t FFade = 0;         // 255 ends the effect steps
  uint8_t FEffectInterval = 100;
  uint8_t FEffectKind = 0;  // 1 appear then walk, 2 fade in, 3 vanish
  uint32_t FSpinTime = 0;
  uint32_t FEffectTime = 0;
  uint8_t FCostume = 0;
  uint16_t FCostumeCode = 0;

  // Creation values; FFrameTime takes the present tick.
  TMarn_ChildMan();

  // -- Accessors ---------------------------------------------------------------------
  int32_t GetX() const { return FX; }
  int32_t GetY() const { return FY; }
  void SetX(int32_t X) { FX = X; }
  void SetY(int32_t Y) { FY = Y; }
  void SetId(int32_t Id) { FId = Id; }
  // The first 16 bytes of Text, cut at a character boundary.
  void SetName(const std::string& Text);
  const std::string& GetName() const { return FName; }
  void SetSex(uint8_t Sex) { FSex = Sex; }
  uint8_t GetSex() const { return FSex; }
  uint8_t GetFigure() const { return FFigure; }
  void SetMap(uint16_t Map) { FMapId = Map; }
  // Name, appearance, state, looks, position beside the record's point and
  // the costume of a listed child.
  void InitFromRecord(const TChildRecord& Record);

  // -- Movement (child_movement.cpp) -------------------------------------------------
  void SetAction(uint8_t Action, uint8_t Frame, uint16_t Interval, uint8_t Count);
  void PlaceAt(int32_t X, int32_t Y, uint8_t Dir);
  void WalkTo(int32_t X, int32_t Y);
  void WalkToAtSea(int32_t X, int32_t Y);
  void LeapTo(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);
  void Update();
  void UpdateAtSea();
  void UpdateEffect();

  // -- Drawing (child_drawing.cpp); (VX, VY) is the view origin ----------------------
  void Draw(int32_t VX, int32_t VY);
  void DrawFigure(int32_t VX, int32_t VY);
  void DrawAtSea(int32_t VX, int32_t VY);
  void DrawCostume(int32_t VX, int32_t VY, uint8_t State, std::array<uint16_t, 3>& Looks, uint8_t Kind);
  void DrawCostumeSmall(int32_t VX, int32_t VY, uint8_t State, std::array<uint16_t, 3>& Looks, uint8_t Kind);
  void DrawStateIcon(int32_t VX, int32_t VY);
  void DrawEffectOverlay(int32_t VX, int32_t VY);
  void DrawCaption(int32_t VX, int32_t VY);
  void DrawCaptionAlt(int32_t VX, int32_t VY);

  // A click on the child: the own child's command menu.
  void OpenKidsMenu();

  // -- Work, path following and route journeys (child_work.cpp, child_path*.cpp) --
  // Starts the work display at FWorkSlot with FWorkTool (child_work.cpp).
  void StartWorkDisplay();
  // Called every frame by the figure drawing of a standing child: a work
  // tick every 3,200 ms while the display runs.
  void WorkTick();
  // The legs of a route walk (child_path_route.cpp).
  void StartRoute();
  void StartRouteAt(int32_t Point);
  void WalkToRouteStart(int32_t Map);
  void JumpToTownPoint();
  void WalkToTownPoint();
  // A route child arrived (or had an empty leg): the next leg, the end of
  // the route, or the own child's next journey step. A child that leaves
  // the table is queued to leave after the table's update.
  void RouteLegDone();

 private:
  // One frame step of the animation with the frame time of the action.
  void StepFrame(uint32_t FrameTime);
  // Steps 1..4 of a walking leg on the point (PX, PY); true on arrival or an empty leg.
  bool StepWalkLeg(int32_t& PX, int32_t& PY, uint32_t E) const;
  bool IsOwnChild() const;
  void DrawPlainFigure(uint8_t Kind, int32_t X, int32_t Y, uint32_t Code, uint8_t Action, uint8_t State,
                       const std::array<uint16_t, 3>& Looks);
  void DrawCostumeSized(int32_t VX, int32_t VY, uint8_t State, std::array<uint16_t, 3>& Looks, uint8_t Kind,
                        bool Small);
};

class TMarn_ChildManager {
 public:
  static constexpr int32_t kSlots = 2800;
  static constexpr int32_t kChildIdOffset = 30000000;

  // One entry of the own child's bags; item id 0 = free.
  struct TChildBagEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    uint8_t State = 0;  // 16 asked to take, 18 being equipped
  };
  static constexpr int kChildBagEntries = 310;
  using TChildBag = std::array<TChildBagEntry, kChildBagEntries>;
  // One equipment slot of the own child.
  struct TChildEquip {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
  };
  // The own child's record values the children windows show: with the
  // guardian (FGuardianId), the skill block (FSkillBlock), the two flags and
  // the two thresholds its status block.
  struct TOwnChildValues {
    uint16_t Value0 = 0;
    int32_t MotherId = 0, FatherId = 0;
    int32_t ChildId = 0;
    int32_t Value19 = 0, Value23 = 0;
    uint8_t Value27 = 0;
    uint8_t Figure = 0, Sex = 0;
    std::array<uint8_t, 7> Bytes31{};
    uint16_t X = 0, Y = 0, MapId = 0;
    std::string Name, FatherName, MotherName;
    uint32_t Birthday = 0;  // game-calendar count
    // The resources the child keeps when gathering and the items it picks
    // up in battle; 0 = none.
    std::array<uint16_t, 10> KeptIds{}, PickIds{};
    int32_t QiLimit = 0;  // the 气 refill threshold
  };
  static constexpr size_t kOwnChildRecordSize = 1777;
  static constexpr int kOwnChildBagEntries = 308;

  TMarn_ChildManager();
  ~TMarn_ChildManager();
  TMarn_ChildManager(const TMarn_ChildManager&) = delete;
  TMarn_ChildManager& operator=(const TMarn_ChildManager&) = delete;

  int32_t FPathStep = -1;  // own child's position in its path; -1 none
  int32_t FPathTargetX = 0, FPathTargetY = 0;
  int32_t FPathOriginX = 0, FPathOriginY = 0;
  std::unique_ptr<Tvr_Mem8bit> FWindSprite, FPuffSprite;  // made on first use
  std::array<std::unique_ptr<TMarn_ChildMan>, kSlots> FSlots;
  TMarn_ChildMan* FOwnChild = nullptr;  // in FSlots, not owned
  int32_t FTop = 0;                     // one past the highest used slot
  // The gathering work chosen for the own child (1 wood, 2 fish, 3 ore, 4 farm).
  uint8_t FWorkKind = 0;
  // The own child's bags 1..4 (index 0 is bag 1), equipment slots 1..9
  // (index 0 is slot 1) and record values.
  std::array<TChildBag, 4> FBags{};
  std::array<TChildEquip, 9> FEquip{};
  TOwnChildValues FOwnValues;
  // Four gathering skills (lumbering, fishing, mining, farming) of 6 bytes:
  // a byte not shown, the level byte, the 32-bit proficiency.
  std::array<uint8_t, 24> FSkillBlock{};
  uint8_t FKeepResources = 0;  // keep every gathered resource
  uint8_t FPickInBattle = 0;   // pick up every dropped item
  // The 内力 refill threshold: at or above the own character's 内力 in a
  // battle, the child uses items for it.
  int32_t FAutoUseLimit = 0;
  // The own child's route journey: three route codes, the first naming the
  // route in the selling request, and the step reached.
  std::array<uint16_t, 3> FJourneyCodes{};
  uint8_t FJourneyStep = 0;
  // The player id of the own child's guardian (0 unknown).
  int32_t FGuardianId = 0;

  // -- Table and lookups -------------------------------------------------------------
  int32_t IndexOfChild(int32_t Id) const;
  TMarn_ChildMan* ChildAt(int32_t Slot) const;
  // The own child is with its parent: it exists and is in state 0 (following).
  bool OwnChildFollows() const;
  int32_t FirstFreeSlot() const;
  int32_t AddChild(int32_t Id);
  void RemoveChild(int32_t Id);
  void ClearOtherChildren();

  // -- Children from the server ------------------------------------------------------
  void AddOrUpdateChild(const TChildRecord& Record);
  void AddChildren(int32_t Count, const std::string& Payload);
  void SetChildName(int32_t Id, const std::string& Text);
  void SetChildLook(int32_t Id, uint16_t ItemId, int32_t Slot, uint8_t Byte, uint16_t Value);

  // -- Following the owner -----------------------------------------------------------
  int32_t ShowChildOfMan(int32_t ChildId, int32_t Slot);
  void FollowManTo(int32_t ChildId, int32_t X, int32_t Dir, int32_t Y);
  void FollowManAtSea(int32_t Mode, int32_t ManId, int32_t Dir, int32_t Y, int32_t X);
  void LeapChildOfMan(int32_t ManId, int32_t X, int32_t Y);
  void PutChildInCart(int32_t ManSlot, int32_t CartId);
  void SetChildBoat(int32_t ManId, int32_t Value);
  void PlaceChildAtSea(int32_t ManId, int32_t X, int32_t Y);
  void SetChildSpeed(int32_t ManId, int32_t Speed);
  int32_t ChildOfManAtSea(int32_t ManId);
  // A change of map: the following own child comes along beside the own man.
  void PlaceOwnChildOnMap(uint16_t Map, int32_t X, int32_t Y, uint8_t Dir, int32_t Speed);

  // -- Movement and effects (child_movement.cpp) -------------------------------------
  void StartEffect(int32_t Slot, uint8_t Kind);
  void LoadEffectSprite();
  void Update();

  // -- Drawing (child_drawing.cpp) ---------------------------------------------------
  void AddToDrawList(int32_t VX, int32_t VY);

  // -- The own child's record and its four bags (child_bags.cpp) ------------------------------------
  void LoadOwnChild(const std::string& Payload);
  // Entries: 5-byte entries (16-bit item id, 16-bit value, durability byte)
  // 0..High; entries beyond the bytes given are not read.
  void LoadBags(const uint8_t* Entries, size_t Size, int32_t High);
  void ClearBags();
  void AddChildItem(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void AddChildItemsByCount(const std::string& Payload);
  // The index of the entry taken, -1 when none.
  int32_t TakeChildItem(int32_t Mode, uint16_t ItemId, uint8_t Durability, uint16_t Value);
  void RemoveChildItems(const std::string& Payload);
  // Bag 1..4; -1 when the bag holds no entry of the item.
  int32_t FirstEntryOfItem(int32_t Bag, uint16_t ItemId) const;
  int32_t CountChildItems(uint16_t ItemId, uint8_t Durability) const;
  // Entries of the item in the four bags, whatever their value and byte.
  int32_t CountChildItemsOfId(uint16_t ItemId) const;
  int32_t CountMatchingItems(int32_t Mode, uint16_t ItemId, uint8_t Durability, uint16_t Value) const;
  void MarkChildItem(uint16_t ItemId, uint16_t Value, uint8_t State, uint8_t Durability);
  void SetChildItemByte(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability);
  void EquipChildItem(int32_t ChildId, uint16_t ItemId, int32_t Slot, uint8_t Durability, uint16_t Value);
  void UnequipChildItem(int32_t ChildId, uint16_t ItemId, int32_t Slot, uint8_t Durability, uint16_t Value);
  void PackBags();
  int32_t ChildCarriedWeight() const;
  int32_t ChildItemCount() const;
  void SetOwnChildBlock(const std::string& Payload);
  bool UseItemsForAttribute(int32_t Code, int32_t Current, int32_t Limit);
  // The bag 1..4 of an item by its kind; 0 for an item without a child bag.
  static int32_t BagOfItem(uint16_t ItemId);

  // A child that must leave the table from inside its own update (the end of
  // a vanish effect or of a route) is queued here and leaves after the
  // table's per-frame step.
  void QueueRemoval(int32_t Id);

  // -- Work, path following and route journeys (child_work.cpp, child_path*.cpp) --
  // The own child's work (child_work.cpp). FindWorkTool: the tool of
  // FWorkKind the bags hold (kind 4: the seed), -1 without one, -2 for seeds
  // without a hoe.
  int32_t FindWorkTool() const;
  // The mouse point (screen pixels) lies within the item's work range of
  // the own child.
  bool IsWithinWorkRange(int32_t MouseX, int32_t MouseY, int32_t ItemId) const;
  // The cursor's click action while it picks a work place for the child.
  void PickWorkPlace();

  // The own child's path (child_path.cpp). The own man's walk to (X, Y)
  // facing Dir: the own child follows by the scene kind's path search.
  void OwnChildFollow(int32_t X, int32_t Y, int32_t Dir);
  void OwnChildFollowAtSea(int32_t X, int32_t Y, int32_t Dir);
  void OwnChildPathOnTileMap(int32_t X, int32_t Y);
  void OwnChildPathAtSea(int32_t X, int32_t Y);
  void OwnChildPathInInterior(int32_t X, int32_t Y);
  // A 16-pixel cell inside a shown resource work area.
  bool IsObjectCell(int32_t CX, int32_t CY) const;
  // The per-frame path step of the own child (run by Update).
  void OwnChildPathStep();
  // True while the own child's path was planned on the sea grid (20-pixel
  // cells of the scene finder), so its steps are taken on that grid.
  bool FPathAtSea = false;

  // Sets the scene controller's last outdoor map from Map's group
  // (child_path_route.cpp).
  static void SetSceneGroupValue(int32_t Map);
  // The own child's journey for an errand or a selling trip: the scene
  // group (set from the current map when none is kept; 9804 counts as 7000)
  // gives the three route codes, kept with step 0. A group without a
  // journey keeps 0, 0, 0: no route of an earlier journey stays with it.
  // Returns the first route code.
  uint16_t PlanOwnJourney();
  // Gives the own child route Code's points to walk (nothing without an own
  // child or the route table).
  void GiveOwnChildRoute(uint16_t Code);

  // The own man's id plus 30,000,000; 0 without an own man.
  static int32_t OwnChildId();

 private:
  std::vector<int32_t> FLeaving;
};

// The child table; none before the game stage.
extern TMarn_ChildManager* vr_ChildManager;
