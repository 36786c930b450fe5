#pragma once
// Objects the server places on the map: campfires with their grills, the
// wish tree, sand castles, resource work areas and player stalls.
//
// The manager keeps them in a fixed table of 2,500 slots, loads each kind's
// pictures the first time an object of the kind arrives, hands the visible
// ones to the map's depth-sorted draw list and animates them every frame.
// What each kind draws on top, says under the mouse and does when clicked
// beyond the shared frame strip lives with that kind.
// Work areas (kind 21) draw, caption, click and block walking in
// item_npc_work_area.cpp; campfires, the wish tree and sand castles in
// item_npc_leisure.cpp; stalls in item_npc_stall.cpp.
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

class alignas(64) TMarn_ItemNpc {
 public:
  // Kinds of placed objects.
  static constexpr uint8_t kCampfire = 1;
  static constexpr uint8_t kWishTree = 3;
  static constexpr uint8_t kSandCastle = 6;
  static constexpr uint8_t kWorkArea = 21;
  static constexpr uint8_t kStall = 22;

  // A zeroed object of the kind with the kind's frame counts and delay.
  explicit TMarn_ItemNpc(uint8_t Kind = 0);

  // What the manager's walk reads every frame (each kind's animation step)
  // comes first, within the first 64 bytes, and the object starts on a cache
  // line: a walk over a full table touches one line an object instead of the
  // whole record. The sort point lives in the manager's FSortPoints.
  uint32_t FFrameTick = 0;
  uint32_t FSecondTick = 0;
  TRect FFrameRect{}, FFrameRect2{};
  uint16_t FFrame = 0, FFrame2 = 0;
  uint16_t FFrameDelay = 0;
  int16_t FNumber = 0;
  uint8_t FKind = 0;
  // Campfire fire 0..2 (255 none); castle progress; work-area resource kind.
  uint8_t FState = 0;
  uint8_t FFrameCount = 0, FFrameCount2 = 0;
  uint8_t FRise = 0;
  uint8_t FEffect = 0;

  int32_t FId = 0;  // owner's man id; the wish tree the map id; a work area its area id
  int32_t FLeft = 0, FTop = 0;
  int32_t FSignX = 0, FSignY = 0;
  // Campfire grill contents 1..5 (255 no grill); castle variant; work-area
  // picture variant; stall style.
  uint8_t FVariant = 0;
  // Campfire light size 1..3; castle picture phase 1..6.
  uint8_t FPhase = 0;
  std::string FCaption;  // GBK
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
  // The animation step, from the manager's Update; true when the object has
  // ended itself (a castle after its completion) and is to be removed.
  bool Animate();
  // The caption of the object under the mouse.
  void ShowCaption();
  // The click on the object under the mouse (also the cursor's action for
  // cursor kinds 22, 56, 58, 59, 63 and 102): each kind's own steps.
  void Click();
  // The campfire cursor's action (kind 52): a grill on the own bare fire.
  void ClickCampfire();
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

  // -- Campfires, the wish tree and sand castles ---------------------------------
  // A night light of Size (1..4) centred on the screen point, merged by
  // maximum; only while the scene shows the own man's map.
  void AddNightLight(int32_t Size, int32_t CX, int32_t CY) const;
  void DrawCampfire(int32_t VX, int32_t VY);
  void DrawWishTree(int32_t VX, int32_t VY);
  void DrawCastle(int32_t VX, int32_t VY);
  void DrawTreeLights(int32_t VX, int32_t VY) const;
  void DrawCastleOverlay(int32_t VX, int32_t VY) const;
  // The animation steps; true when a castle's completion has ended and the
  // castle is to go.
  void AnimateCampfire();
  void AnimateWishTree();
  bool AnimateCastle();
  void ClickCampfireGrill();
  void ClickWishTree();
  void ClickCastle();
  // The sub-rectangle of the fire and grill strips the campfire shows now.
  static TRect FireFrame(uint8_t Fire, uint16_t Frame);
  static TRect GrillFrame(uint16_t Frame);

  // -- Stalls ------------------------------------------------------------------------
  // The stall and its sign board, drawn plainly (never under the mouse).
  void DrawStall(int32_t VX, int32_t VY);
  // The owner's caption and the speech bubble with its rotating sign lines.
  void DrawStallSign(int32_t VX, int32_t VY);
  // The next non-empty sign line after FLineIndex (after 4 back to 0).
  void NextSignLine();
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
  // The sort point of the object in each slot (the map point the draw list
  // orders it by and the view test takes), set when it is placed. Kept beside
  // the objects rather than in them, so that the view test of every frame
  // reads 8 bytes a slot instead of each object.
  struct TSortPoint {
    int32_t X = 0, Y = 0;
  };
  std::array<TSortPoint, kSlots> FSortPoints{};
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

  // -- Campfires, the wish tree and sand castles ----------------------------------
  // The grill contents of a campfire (0 is kept as 255, no grill).
  void SetCampfireGrill(int32_t Id, uint8_t Grill);
  // The fire of a campfire and its light size (fire 1 the largest).
  void SetFireState(int32_t Id, uint8_t Fire);
  // Castle records of 10 bytes: [id][x][y][variant][progress]; a trailing
  // tail shorter than a record is left (logged).
  void AddObjects(const std::string& Records);
  // A castle's new progress: the change shown over it, its phase, and the
  // completion effect of another organisation's castle at Threshold.
  void SetProgress(int32_t Kind, int32_t Id, uint8_t Value, uint8_t Threshold);
  // The picture phase of the castle in Slot from its progress.
  void SetCastlePhase(int32_t Slot, uint8_t Value);
  // A castle built: its effect, the sound of the own one and the log line.
  void CastleBuilt(int32_t Id, int32_t Total);
  // The wish tree of a map at (X, Y) lit for 300 seconds less its Age.
  void AddTreeObject(int32_t Id, int32_t X, int32_t Y, int32_t Age);
  // A wish hung on the current map's tree: a text firework, the log line and
  // the tree lit again.
  void ShowWish(int32_t PlayerId, const std::string& Wish);
  // The tree's next lights: a random handful, or the start of a chase.
  void PickLights();
  // The chase's next three lights, or its end.
  void ChaseLights();

  // -- The grill ---------------------------------------------------------------------
  // Items that can go on a grill.
  static bool IsGrillable(uint16_t ItemId);
  // [0x98][20] for a grillable item; else the notice "此物品不能烤".
  void SendGrillItem(int32_t CampfireId, uint16_t ItemId, uint16_t Value, uint8_t Byte);

  // -- Stalls ------------------------------------------------------------------------
  // A stall with up to ten goods (3 bytes each: [kind][item id]) laid out
  // as its owner's ground items; the owner's stall mark and action 4.
  void AddStall(int32_t Id, int32_t X, int32_t Y, uint8_t Style, uint8_t State, const std::string& Goods);
  // As AddStall with the pending sign fields; only the stall mark is set.
  void AddSignStall(int32_t Id, int32_t X, int32_t Y, uint8_t Style, uint8_t State, const std::string& Goods);
  // The stall, its goods and its owner's stall mark go.
  void RemoveStall(int32_t Id);
  // The speech bubbles of the window picture cache (left of the stall, right
  // of it), looked up on first need.
  int32_t BubblePicture(bool Right);
  int32_t FBubbleLeft = -2, FBubbleRight = -2;

 private:
  // The stall object and its goods; Sign copies the pending sign fields.
  void PlaceStall(int32_t Id, int32_t X, int32_t Y, uint8_t Style, uint8_t State, const std::string& Goods, bool Sign);
  void LoadSet(Tvr_MrgFile& Archive, const std::string& Name);
  // The kind's own set-up of a new object in Slot (campfire light, castle
  // phase and caption, the tree's age).
  void SetUpKind(TMarn_ItemNpc& Object, int32_t Slot);
  // A work area's draw origin, sort point (into Sort), anchors and step
  // delay from its resource kind (FState) and the point (X, Y).
  void SetUpWorkArea(TMarn_ItemNpc& Area, TSortPoint& Sort, int32_t X, int32_t Y) const;
};

// The placed-object table; none when the map has none.
extern TMarn_ItemNpcManager* vr_ItemNpcManager;
