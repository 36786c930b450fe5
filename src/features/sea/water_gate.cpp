#include "features/sea/water_gate.h"

#include <algorithm>
#include <array>

#include "world/scene/keld_draw.h"

namespace water_gate_detail {

constexpr int32_t kBlockCols = 12, kBlockRows = 11;

// A pattern row: up to two column spans (first, last), -1 for none.
struct TPatternRow {
  int8_t A0, A1, B0, B1;
};
using TPattern = std::array<TPatternRow, kBlockRows>;

constexpr TPatternRow kNone{-1, -1, -1, -1};

constexpr TPattern kClosed = {{{0, 1, -1, -1},
                               {0, 3, -1, -1},
                               {0, 3, -1, -1},
                               {0, 4, -1, -1},
                               {0, 6, -1, -1},
                               {2, 10, -1, -1},
                               {4, 11, -1, -1},
                               {6, 11, -1, -1},
                               {7, 11, -1, -1},
                               {9, 11, -1, -1},
                               kNone}};
constexpr TPattern kOpen = {{{0, 2, -1, -1},
                             {0, 4, -1, -1},
                             {0, 4, -1, -1},
                             {0, 4, -1, -1},
                             {0, 4, 10, 11},
                             {1, 3, 10, 11},
                             {10, 11, -1, -1},
                             {9, 11, -1, -1},
                             {9, 11, -1, -1},
                             {9, 11, -1, -1},
                             kNone}};
constexpr TPattern kDestroyed = {{kNone,
                                  {1, 1, -1, -1},
                                  {0, 2, -1, -1},
                                  {0, 2, -1, -1},
                                  {0, 2, -1, -1},
                                  {1, 2, -1, -1},
                                  kNone,
                                  {9, 11, -1, -1},
                                  {9, 11, -1, -1},
                                  {9, 11, -1, -1},
                                  kNone}};

bool InSpan(int32_t C, int8_t From, int8_t To) {
  return From >= 0 && C >= From && C <= To;
}

}  // namespace water_gate_detail

using namespace water_gate_detail;

void SetWaterGateState(int32_t State, int32_t X, int32_t Y) {
  TKeld_Draw* draw = vr_KeldDraw;
  if (!draw) return;
  const bool gate1 = X == 5344 && Y == 5584;
  const int32_t ox = gate1 ? 105 : 94, oy = gate1 ? 109 : 117;
  const TPattern* pattern = State == 1 ? &kClosed : State == 2 ? &kOpen : State == 0 ? &kDestroyed : nullptr;
  // The table holds 640 x 480 tiles whatever the map's size says.
  const int32_t cols = std::min(draw->MapWidth, TKeld_Draw::kMaxCols);
  const int32_t rows = std::min(draw->MapHeight, TKeld_Draw::kSeaRows);
  for (int32_t r = 0; r < kBlockRows; ++r)
    for (int32_t c = 0; c < kBlockCols; ++c) {
      const int32_t tx = ox + c, ty = oy + r;
      if (tx < 0 || ty < 0 || tx >= cols || ty >= rows) continue;
      uint8_t& byte = draw->SeaBlocks[static_cast<size_t>(tx / 8) * TKeld_Draw::kSeaRows + static_cast<size_t>(ty)];
      const auto bit = static_cast<uint8_t>(1u << (tx % 8));
      const TPatternRow& row = pattern ? (*pattern)[static_cast<size_t>(r)] : kNone;
      if (InSpan(c, row.A0, row.A1) || InSpan(c, row.B0, row.B1))
        byte = static_cast<uint8_t>(byte | bit);
      else
        byte = static_cast<uint8_t>(byte & ~bit);
    }
}
