#pragma once
// The camera of the world scene: the view origin (the map pixel shown at the
// top-left corner of the 800 x 600 screen), the size of the current map and
// the bounds that keep the view inside it, the camera centre, and the draw
// list that the managers of people and objects and the map drawers fill every
// frame in depth order. A screen point is the map point minus the view origin.
//
// The same object carries small services that share its storage: firework
// show slots, the wedding blessing animation, the local free-cell grid and the
// walk tests of house and headquarters interiors (map_ctrl_indoors.cpp).
//
// One instance exists while the world does (vr_MapCtrl). Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vq_time.h"
#include "platform/geometry.h"

class TMarn_Fire;
class Tvr_PlainPic;
class Tvr_Man;
class TMarn_ChildMan;
class Tvr_NPC;
class Tvr_Car;
class Tqe_Pet;
class Tvr_Horse;
class TPell_GushItem;
class TMarn_ItemNpc;
class Tvr_Hunter;
class TMarn_Cart;
class Tvr_GroundItem;
class Tvr_Body;
class TMarn_Boat;
class TMarn_NpcBoat;
class Ttolv_SeaZoneEqu;
class TMarn_GuessLight;
class Ttolv_WishLight;

// One entry of the draw list: the depth line KeyY (usually the y of the
// thing's foot point), then KeyX, then what to draw. Obj is a person or object
// of the map; nil for a piece of the map itself, whose index in the drawer of
// the scene kind is Element (0 for objects).
// What a draw-list entry is: the drawing passes draw each entry by the
// operation of its class. The typed AddToDrawList overloads set it; an entry
// queued untyped is a map piece when Obj is nil, else Other (never drawn).
enum class TDrawClass : uint8_t {
  Piece,
  Other,
  Man,
  Child,
  Npc,
  Hunter,
  Car,
  Pet,
  Horse,
  Cart,
  GroundItem,
  GushItem,
  Body,
  Boat,
  NpcBoat,
  ItemNpc,
  SeaZoneEqu,
  GuessLight,
  WishLight,
};

struct TDrawEntry {
  int32_t KeyX = 0;
  int32_t KeyY = 0;
  void* Obj = nullptr;
  int32_t Element = 0;
  TDrawClass Class = TDrawClass::Piece;
};

// One firework show slot.
struct TFireShowSlot {
  int8_t Spread = 0;  // random range added to the rockets' second row value
  uint8_t Kind = 0;   // firework kind 1..5; 0: the slot is free
  uint16_t RocketCount = 0;
  std::vector<TMarn_Fire*> Rockets;  // owned by the slot
};

class Tvr_MapCtrl {
 public:
  static constexpr int32_t kScreenWidth = 800;
  static constexpr int32_t kScreenHeight = 600;
  static constexpr int32_t kDrawListSize = 2000;
  static constexpr int32_t kShowSlots = 100;
  static constexpr int32_t kLocalGridSize = 101;

  Tvr_MapCtrl();
  virtual ~Tvr_MapCtrl();
  Tvr_MapCtrl(const Tvr_MapCtrl&) = delete;
  Tvr_MapCtrl& operator=(const Tvr_MapCtrl&) = delete;

  // -- The view ------------------------------------------------------------------------
  // Stores the map size in pixels; the bounds follow at the next CenterViewOn.
  void SetMapSize(int32_t Width, int32_t Height);
  // Sets the camera centre and its time, recomputes the bounds and places the
  // view centred on (X, Y) within them. A map narrower or lower than the
  // screen is centred on the screen instead (negative view origin).
  void CenterViewOn(int32_t X, int32_t Y);
  // Sets the camera centre only; the view and the time stay.
  void CenterOn(int32_t X, int32_t Y);
  // Once per frame: moves the view after the followed point, then advances
  // the firework slots. With the view-lead option off the point stays at the
  // screen's centre; with it on the view leads in the own man's walking
  // direction and the arrow keys or the mouse at the screen edge push it.
  void Follow(int32_t X, int32_t Y);
  void SetCenterTime(uint32_t Value) { FCenterTime = Value; }
  void SetCenterX(float Value) { FCenterX = Value; }
  void SetCenterY(float Value) { FCenterY = Value; }
  float GetCenterX() const { return FCenterX; }
  float GetCenterY() const { return FCenterY; }
  // The view-lead option (per-character option byte 89): the view leads in the
  // walking direction and the arrow keys scroll it.
  static bool ViewLeadOn();

  // -- The draw list -----------------------------------------------------------------
  // Inserts one entry in depth order: by KeyY, then KeyX; a new entry equal
  // to existing ones goes before them, except when they start the list, then
  // right after the first. A frame that queues more than 2000 entries loses
  // the extra ones.
  void AddToDrawList(void* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, Obj ? TDrawClass::Other : TDrawClass::Piece);
  }
  void AddToDrawList(void* Obj, int32_t Element, int32_t KeyX, int32_t KeyY, TDrawClass Class);
  // The typed entries of the things of the map, and the map's own pieces.
  void AddToDrawList(std::nullptr_t, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(nullptr, Element, KeyX, KeyY, TDrawClass::Piece);
  }
  void AddToDrawList(Tvr_Man* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Man);
  }
  void AddToDrawList(TMarn_ChildMan* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Child);
  }
  void AddToDrawList(Tvr_NPC* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Npc);
  }
  void AddToDrawList(Tvr_Car* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Car);
  }
  void AddToDrawList(Tqe_Pet* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Pet);
  }
  void AddToDrawList(Tvr_Horse* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Horse);
  }
  void AddToDrawList(TPell_GushItem* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::GushItem);
  }
  void AddToDrawList(TMarn_ItemNpc* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::ItemNpc);
  }
  void AddToDrawList(Tvr_Hunter* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Hunter);
  }
  void AddToDrawList(TMarn_Cart* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Cart);
  }
  void AddToDrawList(Tvr_GroundItem* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::GroundItem);
  }
  void AddToDrawList(Tvr_Body* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Body);
  }
  void AddToDrawList(TMarn_Boat* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::Boat);
  }
  void AddToDrawList(TMarn_NpcBoat* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::NpcBoat);
  }
  void AddToDrawList(Ttolv_SeaZoneEqu* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::SeaZoneEqu);
  }
  void AddToDrawList(TMarn_GuessLight* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::GuessLight);
  }
  void AddToDrawList(Ttolv_WishLight* Obj, int32_t Element, int32_t KeyX, int32_t KeyY) {
    AddToDrawList(Obj, Element, KeyX, KeyY, TDrawClass::WishLight);
  }
  // The class of the entry whose thing is Obj (the hovered thing's plate);
  // Other when the list does not hold it.
  TDrawClass ClassOfDrawn(const void* Obj) const;
  // Entry Index (0 .. FDrawCount - 1) in depth order, front to back.
  const TDrawEntry& DrawEntry(int32_t Index) const { return FDrawList[FDrawOrder[static_cast<size_t>(Index)]]; }
  void ClearDrawList() { FDrawCount = 0; }

  // -- The drawing passes (map_ctrl_draw.cpp, map_ctrl_draw_overlays.cpp) -------------------
  // One frame of the map of the scene kind and everything on it: the ground,
  // the managers' queues and the map's upright pieces in depth order, then
  // the late passes. Other kinds draw nothing; the pending ground item is
  // drawn and cleared except on the frames that end early.
  virtual void Draw();
  // The view while the own man rides a public cart (at (0, 0)) or ferry (at
  // the view origin), and while he sails.
  void DrawRideView(int32_t X, int32_t Y);
  void DrawShipView();
  // Effects, speech, marks and name plates over every body, the firework
  // shows, the lanterns' top layer, thrown gifts and the wedding.
  void DrawOverlays();
  // Every man's caption above his head.
  void DrawCaptions();
  // The element code a ship-view piece is drawn by: its name read as a
  // decimal number, modulo 1000; -1 when the name is not a number. Mode
  // receives the first drawing mode; false when the piece is not drawn
  // while the ship panel is in PanelMode.
  static bool ShipViewPieceMode(int32_t Code, uint8_t PanelMode, uint8_t& Mode);
  static int32_t ShipPieceCode(const std::string& Name);

  // -- Firework shows (map_ctrl_fireworks.cpp) ---------------------------------------------
  // Starts one show of Kind 1..5 and Style 1..5 at the screen point (X, Y)
  // in the first free slot; nothing when all 100 are busy or the kind or
  // style lies outside 1..5.
  void LaunchFireworks(int32_t X, int32_t Y, uint8_t Kind, uint8_t Style);
  // One frame of every running show, while FShowActive and FShowCounter >= 1;
  // FShowActive turns false once every slot is idle.
  void TickFireworks();
  // Draws the rockets of the running shows.
  void DrawFireworks();
  // One automatic launch with random kinds (the opening shot first when
  // FFirstShot), or with the fixed kinds of Style 1..3.
  void AutoShowStep();
  void StyledShowStep(uint8_t Style);
  // The overlay pass's show step: while FShowActive and FShowCounter < 75,
  // one automatic launch (FShowStyle 1..3 styled, else random), and the
  // counter grows once more than 300 ms have passed since FShowTickTime.
  void ShowLaunchStep();
  // Frees every show's rockets and idles every slot.
  void ResetFireworks();

  // -- The wedding blessing (map_ctrl_wedding.cpp) -------------------------------------------
  // The sprites back at their start positions.
  void ResetWedding();
  // One frame of the three-phase animation; the animation ends (FWeddingOn
  // cleared) once the last phase's sprites and echoes have left the screen.
  void DrawWedding();
  // The phase-2 crossing of the pair A (second sheet) and B (first sheet).
  void MoveWeddingPair(int32_t& AX, int32_t& AY, int32_t& BX, int32_t& BY);
  // The straight motion of member 1..8: phase-1 pairs 0..4, phase-3 pairs 0..2.
  void MoveWeddingSprites(int32_t Member);
  // The blessing text firework and its particle burst, when a text-firework
  // slot is free.
  void LaunchWeddingText();
  // The overlay pass's wedding step: the animation while FWeddingOn, else
  // its start values kept.
  void WeddingOverlayStep();

  // -- Outdoor free blocks (map_ctrl_free_block.cpp) ----------------------------------------
  // A point on a blocked 16-pixel walk block of the tile map moves to the
  // centre of the first free block among 28 neighbours, nearest first; a
  // point on a free block, or with none free around it, stays as it is.
  void SnapToFreeBlock(int32_t& X, int32_t& Y) const;

  // -- Free cells around a point (map_ctrl_free_cell.cpp) -------------------------------------
  // Cells are 16-pixel walk blocks on the tile map (scene kind 0) and 20-pixel
  // walk cells in scenes (kind 1). The local grid covers 101 x 101 map cells
  // from its origin: 0 free, -1 blocked, -2 a man stands there, -3 reserved
  // for a group member. A cell off the map counts as blocked.
  static constexpr int16_t kCellFree = 0, kCellBlocked = -1, kCellMan = -2, kCellReserved = -3;
  // Fills the grid with origin map cell (OX, OY): the men of the own map,
  // then the blocked cells; all free in other scene kinds.
  void BuildGridAround(int32_t OX, int32_t OY);
  // The same around the own man's cell (origin 50 cells up and left), without
  // marking the own man himself.
  void BuildGridAroundOwnMan();
  // The first free local cell of the square ring of radius R around map cell
  // (X, Y): FRingCount 1 and FRingCells[0] when found, else FRingCount 0.
  void SearchRing(int32_t X, int32_t Y, int32_t R);
  // Moves the map pixel (X, Y) to the nearest free cell of rings 1..Rings,
  // keeping its place inside the cell; false (point kept) when none is free.
  // Outside scene kinds 0 and 1: true, the point kept.
  bool MoveToFreeCell(uint16_t& X, uint16_t& Y, int32_t Rings);
  bool MoveToFreeCellNear(uint16_t& X, uint16_t& Y, int32_t Rings);
  // Against the grid the caller built around the own man: keeps a point on a
  // free cell, else moves it to the nearest free ring cell, and reserves the
  // cell it ends on. Always true.
  bool ReserveFreeCell(uint16_t& X, uint16_t& Y, int32_t Rings);

  // -- Interior walk tests (map_ctrl_indoors.cpp) ------------------------------------------
  // Cells are (column, row) of the interior drawer of the scene kind: the house
  // drawer in kind 8, the headquarters drawer otherwise.
  // True when the second cell can be walked to from the first inside a 28 x 28
  // box around both (cells 28 or more rows or columns apart: false).
  bool CanWalkIndoors(int32_t Row1, int32_t Col1, int32_t Row2, int32_t Col2);
  // Keeps (X, Y) when its cell is reachable from the cell of (RefX, RefY)
  // within a 6 x 6 box, else moves it towards the nearest reachable cell;
  // false when the cells lie more than 5 apart or nothing was reached.
  bool SnapToReachableIndoors(uint16_t& X, uint16_t& Y, uint16_t RefX, uint16_t RefY);
  // Moves a point on a blocked cell to the centre of the nearest free
  // neighbour cell; a point on a free cell, or with no free neighbour, stays.
  void SnapToFreeCellIndoors(int32_t& X, int32_t& Y);

  // -- Fields ----------------------------------------------------------------------------
  int32_t FMinViewX = 0, FMinViewY = 0;
  // The local free-cell grid and its ring search (map_ctrl_free_cell.cpp).
  std::array<TPoint, 400> FRingCells{};
  int32_t FRingCount = 0;
  int32_t FGridOriginX = 0, FGridOriginY = 0;
  std::array<std::array<int16_t, kLocalGridSize>, kLocalGridSize> FLocalGrid{};
  // The camera centre: the followed point plus 0.3 in x and 0.6 in y, and the
  // frame tick when it was last set.
  uint32_t FCenterTime = 0;
  float FCenterX = 0;
  float FCenterY = 0;
  std::array<TFireShowSlot, kShowSlots> FShowSlots;
  std::array<int16_t, kShowSlots> FSlotTimers{};  // 0 idle, 1..99 running, 100 finished
  uint32_t FShowTickTime = 0;
  // The wedding sheets ("vrbd001", "vrbd002"; picture-cache ids looked up on
  // every drawn frame) and the 36 sprite coordinates.
  int32_t FWeddingPic1 = -1;
  int32_t FWeddingPic2 = -1;
  std::array<int32_t, 36> FWeddingCoords{};
  TvqTime FFrameTimer;  // 100 ms frames of the wedding sprites
  bool FWeddingPhase2 = false;
  bool FWeddingPhase3 = false;
  int32_t FViewX = 0, FViewY = 0;
  int32_t FMapWidth = 0, FMapHeight = 0;
  int32_t FMaxViewX = 0, FMaxViewY = 0;
  int32_t FDrawCount = 0;
  // The entries in the order they were queued; FDrawOrder lists them in depth
  // order, with their sort keys beside it in FDrawKeys. Keeping the keys and
  // 16-bit indices in their own arrays makes an insertion's block move small.
  std::array<TDrawEntry, kDrawListSize> FDrawList{};
  std::array<uint64_t, kDrawListSize> FDrawKeys{};
  std::array<uint16_t, kDrawListSize> FDrawOrder{};
  // A ground item that asked to be drawn once more on top.
  void* FPendingItem = nullptr;
  // Keyboard scroll: 0 none, 1 down, 2 right, 3 up, 4 left (set by the key
  // handler while an arrow key is held and the view-lead option is on).
  int32_t FScrollDir = 0;
  bool FShowActive = false;
  bool FFirstShot = false;  // the next automatic launch is the opening shot
  int16_t FShowCounter = 0;
  // The wedding animation runs: set by a wedding whose couple has a bird
  // companion, cleared once its last sprites have left the screen.
  bool FWeddingOn = false;
  TRect FFrameRect{};
  int32_t FFrameIndex = 0;  // wedding sprite frame 0..4
  uint8_t FShowStyle = 0;   // 0 random, 1..3 fixed
};

// The camera; none outside the game stage.
extern Tvr_MapCtrl* vr_MapCtrl;
