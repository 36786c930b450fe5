// The battlefield's isometric cell geometry, which the house and
// headquarters interiors share: cells are diamonds 96 pixels wide and 32
// high; growing x goes down-left, growing y down-right.
#include "battle/client/qm.h"

void TQM::CellToScreen(int32_t CX, int32_t CY, int32_t VX, int32_t VY, int32_t W, int32_t H, int32_t& SX, int32_t& SY) {
  SX = W / 2 + 48 * (CY - CX) - 48 - VX;
  SY = 16 * (CX + CY) + 16 - H / 2 - VY;
}
