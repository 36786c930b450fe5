#pragma once
// The house interior drawer and furnishing editor (scene kinds 8 and 9).
//
// Placeholder: the interior's walk grid (cell conversions and blocked cells)
// that the camera's indoor walk tests read.
// TODO(housing): the rooms, their floor and objects, the editor.
#include <cstdint>
#include <string>
#include <vector>

#include "base/call_record.h"
#include "features/housing/interior_block_grid.h"
#include "features/housing/interior_drawing.h"
#include "features/housing/sivo_npc_module.h"

class TSIVO_KDraw : public TInteriorDrawing<TSIVO_NPCModule> {
 public:
  // The walk grid: cell (Col, Row) of a map point and back (the cell's centre).
  void PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(X, Y, Col, Row); }
  void CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const { FBlocks.CellToPixel(Col, Row, X, Y); }
  // True also outside the 300 x 300 grid.
  bool IsCellBlocked(int32_t Col, int32_t Row) const { return FBlocks.IsCellBlocked(Col, Row); }
  bool IsPixelBlocked(int32_t X, int32_t Y) const { return FBlocks.IsPixelBlocked(X, Y); }
  void SetCell(int32_t Col, int32_t Row, uint8_t Blocked) { FBlocks.SetCell(Col, Row, Blocked); }

  // Starts all blocked.
  TInteriorBlockGrid FBlocks;

  // Entering a house interior map and rebuilding its walk grid from the
  // placed objects. Placeholder: the map is kept and the calls recorded in
  // FCalls; the interior's size in pixels is what was set before.
  void EnterHouseMap(int32_t Map) {
    FHouseMap = Map;
    vd::RecordCall(FCalls, "EnterHouseMap " + std::to_string(Map));
  }
  void RebuildBlockMap() { vd::RecordCall(FCalls, "RebuildBlockMap"); }
  int32_t FHouseMap = 0;
  // The upper-floor door of the house shown (1 open, 2 closed), and the room
  // code: house type * 256 + room offset.
  uint8_t FDoorState = 0;
  int32_t FRoomCode = 0;
  uint8_t FHouseState = 0;  // the room state the house's grade gives
  int32_t FInteriorWidth = 0, FInteriorHeight = 0;
  std::vector<std::string> FCalls;

  // -- The furnishing editor (its calls recorded by the shared part) -------------
  // The cell of the click waiting for the editor: the walk grid's cell of its point.
  void ClickToCell(int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(FClickX, FClickY, Col, Row); }
};

// The house interior drawer; made by the world build.
extern TSIVO_KDraw* vr_SivoKDraw;
