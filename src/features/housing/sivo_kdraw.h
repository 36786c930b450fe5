#pragma once
// The house interior drawer (scene kinds 8 and 9): the object tables and the
// current furniture template, the furniture categories, the room's walk grid
// with its door and stair cells, the object pictures, the two drawing lists
// of furniture pieces, the room set-up and the furniture arrangement editor.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/housing/arrange_press.h"
#include "features/housing/interior_block_grid.h"
#include "features/housing/interior_object_tables.h"
#include "features/housing/sivo_npc_module.h"
#include "resources/mem8bit.h"

class TKSIVO_CachePic;
class TSIVO_KBuildingNPC;
struct TPTPair;

// The room set-up of a house map: its scene and floor rectangle.
struct THouseRoomSetup {
  const char* Scene = nullptr;  // none: not a house map
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TSIVO_KDraw {
 public:
  static constexpr size_t kCategoryCount = 22;

  // Reads the object tables when Pic\Sivo_Kbjs.pkb exists, makes the picture
  // cache and loads the marker sheet; the walk grid starts all blocked.
  TSIVO_KDraw();
  ~TSIVO_KDraw();
  TSIVO_KDraw(const TSIVO_KDraw&) = delete;
  TSIVO_KDraw& operator=(const TSIVO_KDraw&) = delete;

  // -- Object tables and the current template ----------------------------------------
  void LoadObjectTables();
  const RObjectPicInfo& PicInfo(uint16_t PictureId) const { return FTables.PicInfo(PictureId); }
  void ReadTemplate(int32_t T) { FTables.ReadTemplate(T, FTemplate); }
  // Template T becomes the current one (0: none), with its category.
  void SelectTemplate(int32_t T);
  void InitCategories();
  // The category holding T becomes the current one (its first id; 0 none).
  void SetCategoryOf(int32_t T);
  // First id of the category holding T; 0 for none and off the house maps.
  uint16_t CategoryStartOf(int32_t T) const;
  // The same from the fixed steps of the categories.
  static uint16_t CategoryBaseOf(int32_t T);
  // The category (0..21) whose first id is FirstId; -1 for none.
  static int32_t CategoryIndexOfFirst(int32_t FirstId);
  // The name of category i (0..21), GBK; empty outside.
  static std::string CategoryName(int32_t I);
  std::array<RFurnitureCategory, kCategoryCount> FCategories{};
  uint16_t FTemplateId = 0;
  uint16_t FCategoryFirst = 0;
  RFurnitureTemplate FTemplate;

  // -- The walk grid --------------------------------------------------------------------
  void PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(X, Y, Col, Row); }
  void CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const { FBlocks.CellToPixel(Col, Row, X, Y); }
  void SnapToCell(int32_t X, int32_t Y, int32_t& SX, int32_t& SY) const { FBlocks.SnapToCell(X, Y, SX, SY); }
  // True also outside the 300 x 300 grid.
  bool IsCellBlocked(int32_t Col, int32_t Row) const { return FBlocks.IsCellBlocked(Col, Row); }
  bool IsPixelBlocked(int32_t X, int32_t Y) const { return FBlocks.IsPixelBlocked(X, Y); }
  void SetCell(int32_t Col, int32_t Row, uint8_t Blocked) { FBlocks.SetCell(Col, Row, Blocked); }
  // The grid of the room shown: its floor, its door and stair cells and the
  // footprints of the placed furniture.
  void RebuildBlockMap();
  // The same while arranging, from the arrangement buffer.
  void RebuildEditBlockMap();
  // The blocked-cell markers around the view (arranging only).
  void DrawBlockOverlay(int32_t VX, int32_t VY);
  TInteriorBlockGrid FBlocks;
  // The floor's inclusive cell bounds (the whole grid until a room sets
  // them) and the room kind (1, 4, 5 or 7).
  int32_t FFloorLeft = 0, FFloorTop = 0, FFloorRight = TInteriorBlockGrid::kCells - 1,
          FFloorBottom = TInteriorBlockGrid::kCells - 1;
  uint8_t FRoomKind = 0;

  // -- Object pictures ----------------------------------------------------------------------
  // The renderer's entry to the picture cache.
  void DrawPieceChecked(int32_t VX, int32_t VY, int32_t CellX, int32_t CellY, int32_t PictureId, uint8_t ListKind,
                        uint8_t Checker, uint8_t Tint, int32_t ObjectIndex);
  // The click target of placed object Index; none when it has none.
  void* ClickTargetOf(int32_t Index) const;
  void SetMousePoint(int32_t X, int32_t Y) {
    FMouseX = X;
    FMouseY = Y;
  }
  int32_t FMouseX = 0, FMouseY = 0;
  // Animation: the frame counter (0..99, once per drawn frame), the piece
  // counter (reset every drawn frame) and the pieces' random start phases.
  uint8_t FFrameCounter = 0;
  uint16_t FPieceCounter = 0;
  std::array<uint8_t, 1024> FPhases{};
  // Rows 33..65 the blocked-cell marker, 66..98 delete, 99..131 move.
  Tvr_Mem8bit FMarkerSheet;
  TKSIVO_CachePic& Pictures() { return *FPictures; }

  // -- The room ------------------------------------------------------------------------
  // The room kind of house type T (1, 4, 5 or 7); 0 for a type of none.
  static uint8_t RoomKindOfType(int32_t T);
  // The template room whose map objects a house of type T has on an odd or
  // an even map; 0 for a type of none.
  static uint16_t RoomSceneOfType(int32_t T, bool OddMap);
  // The scene and floor rectangle of a house map for a room kind.
  static THouseRoomSetup RoomSetupOf(int32_t Map, uint8_t RoomKind);
  // Sets the room of house map Map up: room kind, door, scene, floor, grid
  // size, then the drawing lists and the walk grid from the map's layout.
  void EnterHouseMap(int32_t Map);
  // The room's copy of the upper-floor door (0 none, 1 open, 2 closed).
  uint8_t FDoorState = 0;

  // -- Drawing lists ----------------------------------------------------------------------
  static constexpr int32_t kListSize = 2500;
  // Into list List (0 floor, 1 standing) in (depth key, x key) order; dropped
  // when the list is full.
  void AddPiece(int32_t PictureId, int32_t X, int32_t Y, int32_t ObjectIndex, int32_t List);
  // Every part of the current template at (X, Y) for object ObjectIndex.
  void AddTemplatePieces(int32_t X, int32_t Y, int32_t ObjectIndex);
  void ClearLists();
  int32_t ListCount(int32_t List) const { return FListCounts[static_cast<size_t>(List)]; }
  const RDrawPiece& Piece(int32_t List, int32_t I) const {
    return FLists[static_cast<size_t>(List)][static_cast<size_t>(I)];
  }
  // Whether template T stands in the standing layer and blocks.
  static bool IsBlockingTemplate(int32_t T) { return (T >= 0 && T <= 68) || (T >= 75 && T <= 77); }

  // -- Drawing ------------------------------------------------------------------------------
  // The normal interior: the ground, the floor layer and the closed doors;
  // Standing gets the standing-layer entries for the camera.
  void DrawRoom(int32_t VX, int32_t VY, std::vector<int32_t>& Standing);
  // One standing-layer entry by its placed object's state.
  void DrawObjectPiece(int32_t VX, int32_t VY, int32_t Entry);
  // Arranging: the room from the arrangement buffer, the cursor and overlay.
  void DrawArrangement(int32_t VX, int32_t VY);
  void EdgeScroll();
  // 1 up, 2 down, 3 left, 4 right.
  void ScrollView(int32_t Direction);
  void DrawCursor();
  // The category name over the object of Target.
  void DrawObjectLabel(const TSIVO_NPCModule& Target);
  // Target Obj when it is a click target of the room's objects.
  TSIVO_NPCModule* AsModule(const void* Obj) const;
  // The view origin of the arrangement scene.
  int32_t FViewX = 0, FViewY = 0;
  // The cell under the screen's top-left corner, kept every drawn frame.
  int32_t FCornerX = 0, FCornerY = 0;

  // -- The arrangement editor ---------------------------------------------------------------
  // [157, 1] when the own man stands in a house; a notice otherwise.
  void RequestArrangement(int32_t FurnitureNumber);
  void NextVariant();
  bool CanPlaceAt(int32_t X, int32_t Y);
  bool CollidesAt(int32_t X, int32_t Y, uint8_t Kind) const;
  void TryPlace(int32_t X, int32_t Y);
  void DeleteAt(int32_t X, int32_t Y);
  void PickUpAt(int32_t X, int32_t Y);
  void FindObjectsAt(int32_t X, int32_t Y);
  bool TakeFromStock(int32_t T);
  void ReturnToStock(int32_t FirstId);
  // The current template into the room's layout at (X, Y), with its pieces.
  void PlaceIntoLayout(int32_t X, int32_t Y);
  // Undo: the arrangement buffer and its copy exchanged, then shown.
  void SwapBackup();
  // [157, 2] and three bytes (template, x, y) per object of the buffer.
  void SaveArrangement();
  // Mouse input while arranging: a left press, its release, a right press.
  void ArrangePress();
  void ArrangeRelease();
  void ArrangeRightPress();
  // One scene update of the arrangement scene (the placing of a held press).
  void UpdateArrangement();
  uint8_t FArranging = 0;  // the arranging cursor is active
  TArrangePress FPress;    // the left button as the update sees it
  uint8_t FOverlay = 0;    // the blocked-cell overlay is shown
  uint8_t FVariant = 0;
  std::array<int32_t, 120> FHits{};
  int32_t FHitCount = 0;
  int32_t FPurchaseStalls = 0, FSellingStalls = 0;

 private:
  // The house map whose rules apply: the own man's.
  uint16_t RoomMap() const;
  void ApplyDoorCells(uint16_t Map);
  void ApplyEditCells(uint16_t Map);
  void DrawGroundAt(int32_t VX, int32_t VY);
  void DrawClosedDoor();
  void DrawMarker(int32_t CellX, int32_t CellY, int32_t Row);
  // The first object of the arrangement under cell (X, Y) that holds no
  // items; each one that does shows Refusal. -1 for none.
  int32_t FirstRemovableAt(int32_t X, int32_t Y, const char* Refusal);
  // The cell under the mouse point for the view origin held.
  void MouseCell(int32_t& X, int32_t& Y) const;
  std::vector<TPTPair> FGroundElements;
  TInteriorObjectTables FTables{true};
  std::unique_ptr<TKSIVO_CachePic> FPictures;
  std::unique_ptr<TSIVO_KBuildingNPC> FStore;
  std::array<std::array<RDrawPiece, kListSize>, 2> FLists{};
  std::array<int32_t, 2> FListCounts{};
  // The closed-door pictures "210902", "210903", "210904" and "210906".
  std::array<Tvr_Mem8bit, 4> FDoorSprites{};
  int32_t FRoomMap = 0;
};

// The house interior drawer; made by the world build.
extern TSIVO_KDraw* vr_SivoKDraw;
