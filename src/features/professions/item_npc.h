#pragma once
// Objects the server places on the map: campfires with their grills, the
// wish tree, sand castles, resource work areas and player stalls.
//
// The manager keeps them in a fixed table of 2,500 slots, loads each kind's
// pictures the first time an object of the kind arrives, hands the visible
// ones to the map's depth-sorted draw list and animates them every frame.
// What each kind draws on top, says under the mouse and does when clicked
// beyond the shared frame strip lives with that kind.
// Work areas (kind 21) draw, caption, click and block walking here and in
// item_npc_work_area.cpp.
// TODO(professions): the other kinds' own drawing, captions and clicks
// (campfires, wish tree and castles; stalls), the grill request and the
// stall records below, which still stand in for the stall objects.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_MrgFile;

class TMarn_ItemNpc {
 public:
  // Kinds of placed objects.
  static constexpr uint8_t kCampfire = 1;
  static constexpr uint8_t kWishTree = 3;
  static constexpr uint8_t kSandCastle = 6;
  static constexpr uint8_t kWorkArea = 21;
  static constexpr uint8_t kStall = 22;

  // A zeroed object of the kind with the kind's frame counts and delay.
  explicit TMarn_ItemNpc(uint8_t Kind = 0);

  int32_t FId = 0;  // owner's man id; the wish tree the map id; a work area its area id
  int32_t FLeft = 0, FTop = 0;
  int32_t FSortX = 0, FSortY = 0;
  int32_t FSignX = 0, FSignY = 0;
  uint32_t FFrameTick = 0;
  uint32_t FSecondTick = 0;
  uint8_t FRise = 0;
  uint16_t FFrame = 0, FFrame2 = 0;
  uint8_t FFrameCount = 0, FFrameCount2 = 0;
  uint16_t FFrameDelay = 0;
  uint8_t FKind = 0;
  // Campfire grill contents 1..5 (255 no grill); castle variant; work-area
  // picture variant; stall style.
  uint8_t FVariant = 0;
  // Campfire fire 0..2 (255 none); castle progress; work-area resource kind.
  uint8_t FState = 0;
  // Campfire light size 1..3; castle picture phase 1..6.
  uint8_t FPhase = 0;
  TRect FFrameRect{}, FFrameRect2{};
  uint8_t FEffect = 0;
  std::string FCaption;  // GBK
  int16_t FNumber = 0;
  uint16_t FItemId = 0;
  struct TAnchor {
    int16_t X = 0, Y = 0;
  };
  std::array<TAnchor, 3> FAnchors{};
  uint8_t FOffsetRow = 0;
  std::array<std::string, 5> FSignLines{};
  uint8_t FLineCount = 0, FLineIndex = 0;
  uint32_t FLineTick = 0;
  uint16_t FLineColor = 0;
  std::string FOwnerName;
  int32_t FOwnerId = 0;
  std::array<int32_t, 4> FWorkers{};

  // The map's first pass: the kind's current frame at the view origin
  // (VX, VY), making the object the one under the mouse where the mouse lies
  // on a visible pixel (stalls never are).
  void Draw(int32_t VX, int32_t VY);
  // The map's second pass over the same list, above every object.
  void DrawOverlay(int32_t VX, int32_t VY);
  // The animation step, from the manager's Update.
  void Animate();
  // The caption of the object under the mouse.
  void ShowCaption();
  // The click on the object under the mouse: a work area's own steps;
  // placeholder for the other kinds (counted).
  void Click();
  void ClickCampfire() { ++FCampfireClicks; }
  int32_t FClicks = 0;
  int32_t FCampfireClicks = 0;
  // A work area: the three copies of its picture, its caption and its click.
  void DrawWorkArea(int32_t VX, int32_t VY);
  void ClickWorkArea();
  // How many of FAnchors the work area's resource kind sets (wood 1, ore and
  // seeds 3, fish none).
  int32_t AnchorCount() const;

  // Picture drawing the kinds share: a source rectangle added per channel
  // with saturation (clipped to 800 x 490), and a whole picture copied,
  // skipping its key colour (clipped to 800 x 600).
  static void DrawAdditive(const Tvr_Mem8bit& Picture, int32_t X, const TRect& Source, int32_t Y);
  static void DrawKeyed(const Tvr_Mem8bit& Picture, int32_t X, int32_t Y);

  // The name of the kind's frame strip as it stands now ("" none).
  std::string StripName() const;
};

class TMarn_ItemNpcManager {
 public:
  static constexpr int32_t kSlots = 2500;
  static constexpr size_t kKinds = 23;

  TMarn_ItemNpcManager();
  ~TMarn_ItemNpcManager();
  TMarn_ItemNpcManager(const TMarn_ItemNpcManager&) = delete;
  TMarn_ItemNpcManager& operator=(const TMarn_ItemNpcManager&) = delete;

  std::array<std::unique_ptr<TMarn_ItemNpc>, kSlots> FObjects;
  int32_t FCount = 0;
  int32_t FHighWater = 0;
  // The loaded pictures by entry name.
  std::unordered_map<std::string, std::unique_ptr<Tvr_Mem8bit>> FPictures;
  std::vector<std::string> FLights;
  std::array<int16_t, 39> FLightDX{}, FLightDY{};
  uint8_t FChase = 0, FChaseDir = 0;
  std::array<std::array<int16_t, 4>, 3> FOffsets{};
  std::array<uint8_t, kKinds> FLoaded{};
  std::array<std::string, 5> FPendingLines{};
  uint8_t FPendingLineCount = 0;
  uint16_t FPendingColor = 0;
  std::string FPendingOwner;

  // Loads the picture set of the kind (callers load it while its flag is clear).
  void LoadPictures(int32_t Kind);
  // A palette sprite of the open archive's named entry with colour key 0;
  // nullptr (logged) when the entry is missing or unreadable.
  static std::unique_ptr<Tvr_Mem8bit> LoadPicture(Tvr_MrgFile& Archive, const std::string& Name);
  // The picture of that entry name, nullptr when not loaded.
  const Tvr_Mem8bit* Picture(const std::string& Name) const;
  // Frees every object, every picture set with its flag and the light list.
  void Clear();
  // The object in slot 0..2499, nullptr outside.
  TMarn_ItemNpc* ObjectAt(int32_t Slot) const;
  // The object P points to when it is one of the table's; nullptr otherwise.
  TMarn_ItemNpc* FindObject(const void* P) const;
  int32_t FreeSlot() const;
  int32_t IndexOfObject(int32_t Id, int32_t Kind) const;
  TMarn_ItemNpc* ObjectOfId(int32_t Id, int32_t Kind) const { return ObjectAt(IndexOfObject(Id, Kind)); }
  // The slot of the new object; -1 when the table is full (nothing shown).
  int32_t AddObject(int32_t Id, uint8_t Kind, int32_t X, int32_t Y, uint8_t Variant, uint8_t State);
  void RemoveObject(int32_t Id, int32_t Kind);
  // True when the map point lies on any object's footprint (Kind, what the
  // caller wants to place, is not consulted).
  bool IsSpotTaken(int32_t X, int32_t Y, int32_t Kind) const;
  bool IsSpotTaken(int32_t X, int32_t Y) const { return IsSpotTaken(X, Y, 0); }
  // Queues the objects around the view on the map's draw list (scene kinds 0
  // and 1 only).
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  // Per frame: animation, the campfire cursor and the grill window.
  void Update();

  // -- Work areas -------------------------------------------------------------
  // The server's work-area records (189/2): 13 bytes each, [resource item]
  // [owner][area id][x][y][action 1 add, 2 remove].
  void LoadWorkAreas(const std::string& Records);
  // The work areas' resource kind and picture variant of a resource item (a
  // wood variant takes a random 0..1).
  static void WorkAreaLook(uint16_t ItemId, uint8_t& Kind, uint8_t& Variant);
  // Walks test this while the work areas' or the stalls' pictures are
  // loaded: some work area's anchor (ax, ay) has ax <= BX < ax + 5 and
  // ay <= BY < ay + 2.
  bool WorkAreaBlocksActive() const {
    return FLoaded[TMarn_ItemNpc::kWorkArea] != 0 || FLoaded[TMarn_ItemNpc::kStall] != 0;
  }
  bool IsWorkAreaBlock(int32_t BX, int32_t BY) const;

  // -- Campfires and the grill -------------------------------------------------
  // The grill contents of a campfire (0 is kept as 255), and its fire state
  // with its light size (state 1 the largest).
  void SetCampfireLevel(int32_t Id, uint8_t Level) {
    if (TMarn_ItemNpc* obj = ObjectOfId(Id, TMarn_ItemNpc::kCampfire)) obj->FVariant = Level == 0 ? 255 : Level;
  }
  void SetPlotState(int32_t Id, uint8_t State) {
    if (TMarn_ItemNpc* obj = ObjectOfId(Id, TMarn_ItemNpc::kCampfire)) {
      obj->FState = State;
      obj->FPhase = State == 1 ? 3 : 1;
    }
  }
  // Asks to put an item on the grill of campfire ObjectId. Placeholder: the
  // calls are kept (at most 64).
  struct TGrillCall {
    int32_t ObjectId = 0;
    uint16_t ItemId = 0, Value = 0;
    uint8_t Byte = 0;
  };
  void SendGrillItem(int32_t ObjectId, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    if (FGrillCalls.size() < 64) FGrillCalls.push_back({ObjectId, ItemId, Value, Byte});
  }
  std::vector<TGrillCall> FGrillCalls;
  // Placeholder: the event, tree and wish messages, kept by size (at most 64).
  void OnEventMessage(int32_t SubCode, const std::string& Body) {
    KeepEvent("Event " + std::to_string(SubCode) + " " + std::to_string(Body.size()));
  }
  void AddTreeObject(const std::string& Body) { KeepEvent("Tree " + std::to_string(Body.size())); }
  void ShowWish(const std::string& Body) { KeepEvent("Wish " + std::to_string(Body.size())); }
  std::vector<std::string> FEventCalls;

  // -- Stalls ------------------------------------------------------------------
  // Set while stall goods survive a new ground-item list.
  uint8_t FKeepStallGoods = 0;
  // Placeholder: the stall placements as they come (at most kSlots); a
  // placed stall sets its owner's stall mark, a removed one clears it (and
  // the control bar's open flag of the own timed stall).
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
  void AddStall(int32_t ManId, int32_t X, int32_t Y, uint8_t Style, uint8_t B, const std::string& Goods);
  void AddTimedStall(int32_t ManId, int32_t X, int32_t Y, uint8_t Style, uint8_t B, const std::string& Goods);
  void RemoveStall(int32_t ManId);
  uint16_t FStallColour = 0;
  std::vector<std::string> FStallLines;
  std::string FStallText;

 private:
  void KeepEvent(std::string Call) {
    if (FEventCalls.size() < 64) FEventCalls.push_back(std::move(Call));
  }
  void LoadSet(Tvr_MrgFile& Archive, const std::string& Name);
  // A work area's draw origin, sort point, anchors and step delay from its
  // resource kind (FState) and the point (X, Y).
  void SetUpWorkArea(TMarn_ItemNpc& Area, int32_t X, int32_t Y) const;
};

// The placed-object table; none when the map has none.
extern TMarn_ItemNpcManager* vr_ItemNpcManager;
