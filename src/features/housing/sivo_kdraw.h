#pragma once
// The house interior drawer (scene kinds 8 and 9): the object tables and the
// current furniture template, the furniture categories, the room's walk grid
// with its door and stair cells, and the object pictures.
//
// Placeholder: entering a room and the drawing lists.
// TODO(housing): the rooms, their floor and objects, the editor.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/call_record.h"
#include "features/housing/interior_block_grid.h"
#include "features/housing/interior_drawing.h"
#include "features/housing/interior_object_tables.h"
#include "features/housing/sivo_npc_module.h"
#include "resources/mem8bit.h"

class TKSIVO_CachePic;

// A house furniture category: its first template id, how many variants
// follow it and how many pieces the occupant owns.
struct RFurnitureCategory {
  uint16_t FirstId = 0;
  uint16_t Variants = 0;
  uint16_t Owned = 0;
};

class TSIVO_KDraw : public TInteriorDrawing<TSIVO_NPCModule> {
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

  // Entering a house interior map. Placeholder: the map is kept and the call
  // recorded in FCalls; the interior's size in pixels is what was set before.
  void EnterHouseMap(int32_t Map) {
    FHouseMap = Map;
    vd::RecordCall(FCalls, "EnterHouseMap " + std::to_string(Map));
  }
  int32_t FHouseMap = 0;
  // The upper-floor door of the house shown (1 open, 2 closed), and the room
  // code: house type * 256 + room offset.
  uint8_t FDoorState = 0;
  int32_t FRoomCode = 0;
  uint8_t FHouseState = 0;  // the room state the house's type gives
  int32_t FInteriorWidth = 0, FInteriorHeight = 0;
  std::vector<std::string> FCalls;

  // -- The furnishing editor (its calls recorded by the shared part) -------------
  // The cell of the click waiting for the editor: the walk grid's cell of its point.
  void ClickToCell(int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(FClickX, FClickY, Col, Row); }

 private:
  // The house map whose rules apply: the own man's.
  uint16_t RoomMap() const;
  void ApplyDoorCells(uint16_t Map);
  void ApplyEditCells(uint16_t Map);
  TInteriorObjectTables FTables{true};
  std::unique_ptr<TKSIVO_CachePic> FPictures;
};

// The house interior drawer; made by the world build.
extern TSIVO_KDraw* vr_SivoKDraw;
