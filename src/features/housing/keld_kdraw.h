#pragma once
// The headquarters interior drawer and decoration editor.
//
// Placeholder: the facility-in-use flag that the headquarters requests (147)
// set and read, the kind flag of the last cabinet clicked, and the interior's
// walk grid (cell conversions and blocked cells) that the camera's indoor
// walk tests read.
// TODO(headquarters): the interior map, its objects and the editor.
#include <cstdint>
#include <string>
#include <vector>

#include "base/call_record.h"
#include "features/housing/interior_block_grid.h"
#include "features/housing/interior_drawing.h"
#include "features/housing/keld_npc_module.h"

class TKeld_KDraw : public TInteriorDrawing<TKeld_NPCModule> {
 public:
  // 1 while the player uses a headquarters facility (a cabinet), 0 otherwise.
  uint8_t FFacilityInUse = 0;
  // 1 when the cabinet clicked last was of object kind 72 or 80, 0 after
  // kinds 73 and 74: the cabinet menu's take request tells the server which.
  uint8_t FCabinetKindFlag = 0;
  // The gate flag, cleared when a gate object (46001..46999) is hit in a
  // headquarters battle.
  uint8_t FGateFlag = 0;

  // The walk grid: cell (Col, Row) of a map point and back (the cell's centre).
  void PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(X, Y, Col, Row); }
  void CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const { FBlocks.CellToPixel(Col, Row, X, Y); }
  // True also outside the 300 x 300 grid.
  bool IsCellBlocked(int32_t Col, int32_t Row) const { return FBlocks.IsCellBlocked(Col, Row); }
  bool IsPixelBlocked(int32_t X, int32_t Y) const { return FBlocks.IsPixelBlocked(X, Y); }
  void SetCell(int32_t Col, int32_t Row, uint8_t Blocked) { FBlocks.SetCell(Col, Row, Blocked); }

  // Starts all blocked.
  TInteriorBlockGrid FBlocks;
  // Enters the interior of headquarters map Map and rebuilds the block map
  // from the placed objects. Placeholder: the calls are recorded in FCalls
  // ("EnterZoneMap 9604", "RebuildBlockMap").
  // TODO(headquarters): the interior maps and their objects.
  void EnterZoneMap(uint16_t Map) { vd::RecordCall(FCalls, "EnterZoneMap " + std::to_string(Map)); }
  void RebuildBlockMap() { vd::RecordCall(FCalls, "RebuildBlockMap"); }
  std::vector<std::string> FCalls;

  // The interior's size in pixels (placeholder: what was set before).
  int32_t FInteriorWidth = 0, FInteriorHeight = 0;

  // -- The objects of a headquarters battle ------------------------------------
  // Per placed object the battle's zone object bound to it, and the
  // animation counter the collapsing objects drive.
  std::vector<int32_t> FBattleObjectLinks;
  uint8_t FAnimCounter = 0;
  // Placed object Index, and the footprint piece at (Row, Col) of the object
  // bound to zone object Obj, for a view origin. Placeholder: recorded in
  // FCalls ("DrawPlacedObject 3", "DrawObjectCell 7 40 41").
  // TODO(headquarters): the object pictures.
  void DrawPlacedObject(int32_t /*VX*/, int32_t /*VY*/, int32_t Index, int32_t /*A*/, int32_t /*B*/) {
    vd::RecordCall(FCalls, "DrawPlacedObject " + std::to_string(Index));
  }
  void DrawObjectCell(int32_t /*VX*/, int32_t /*VY*/, int32_t Obj, int32_t Row, int32_t Col, int32_t /*A*/,
                      int32_t /*B*/) {
    vd::RecordCall(FCalls,
                   "DrawObjectCell " + std::to_string(Obj) + " " + std::to_string(Row) + " " + std::to_string(Col));
  }

  // -- The furnishing editor (its calls recorded by the shared part) -------------
  // The cell of the click waiting for the editor: the walk grid's cell of its point.
  void ClickToCell(int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(FClickX, FClickY, Col, Row); }
};

// The headquarters interior drawer; made by the scene controller.
extern TKeld_KDraw* vr_KDraw;
