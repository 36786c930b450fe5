#pragma once
// The headquarters interior drawer and decoration editor.
//
// Placeholder: the facility-in-use flag that the headquarters requests (147)
// set and read, the kind flag of the last cabinet clicked, and the interior's
// walk grid (cell conversions and blocked cells) that the camera's indoor
// walk tests read.
// TODO(headquarters): the interior map, its objects and the editor.
#include <cstdint>

#include "features/housing/interior_block_grid.h"

class TKeld_KDraw {
 public:
  // 1 while the player uses a headquarters facility (a cabinet), 0 otherwise.
  uint8_t FFacilityInUse = 0;
  // 1 when the cabinet clicked last was of object kind 72 or 80, 0 after
  // kinds 73 and 74: the cabinet menu's take request tells the server which.
  uint8_t FCabinetKindFlag = 0;

  // The walk grid: cell (Col, Row) of a map point and back (the cell's centre).
  void PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(X, Y, Col, Row); }
  void CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const { FBlocks.CellToPixel(Col, Row, X, Y); }
  // True also outside the 300 x 300 grid.
  bool IsCellBlocked(int32_t Col, int32_t Row) const { return FBlocks.IsCellBlocked(Col, Row); }
  bool IsPixelBlocked(int32_t X, int32_t Y) const { return FBlocks.IsPixelBlocked(X, Y); }
  void SetCell(int32_t Col, int32_t Row, uint8_t Blocked) { FBlocks.SetCell(Col, Row, Blocked); }

  // Starts all blocked.
  TInteriorBlockGrid FBlocks;
};

// The headquarters interior drawer; made by the scene controller.
extern TKeld_KDraw* vr_KDraw;
