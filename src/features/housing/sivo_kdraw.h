#pragma once
// The house interior drawer and furnishing editor (scene kinds 8 and 9).
//
// Placeholder: the interior's walk grid (cell conversions and blocked cells)
// that the camera's indoor walk tests read.
// TODO(housing): the rooms, their floor and objects, the editor.
#include <cstdint>

#include "features/housing/interior_block_grid.h"

class TSIVO_KDraw {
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
};

// The house interior drawer; made by the world build.
extern TSIVO_KDraw* vr_SivoKDraw;
