// Two services of the outdoor map for the scene controller: the battle-ground
// code of the ground around a battle, and the safe tiles of the six world
// maps where a walk-blocked arrival is moved.
#include <algorithm>
#include <cstdint>

#include "world/scene/keld_draw.h"

namespace keld_ground_detail {

// Terrain classes of the battle ground, in the order they are tried.
constexpr int32_t kClassCount = 5;
// Sorts a terrain code into one of the five classes. The result is used as an index into the class
// counters and as the last digit of the battle-ground code, so renumbering a class changes both.
// Codes outside the list give -1 and are not counted.
int32_t GroundClassOf(uint8_t Code) {
  switch (Code) {
    case 0:
    case 4:
    case 8:
    case 24:
      return 0;
    case 12:
      return 1;
    case 40:
    case 44:
    case 48:
    case 52:
    case 54:
      return 2;
    case 60:
    case 62:
    case 64:
      return 3;
    case 30:
    case 34:
    case 38:
      return 4;
    default:
      return -1;
  }
}

// Map pictures whose presence decides the battle ground by themselves.
struct TSpecialObject {
  // First and Last are both inclusive. The ranges do not overlap, so a picture matches at most one
  // entry.
  uint32_t First;
  uint32_t Last;
  uint16_t Term;
};
// Term goes on top of the base code: picture 3290 falls in 3286..3301 and turns 10000 into 10314.
constexpr TSpecialObject kSpecialObjects[] = {
    {3286, 3301, 314}, {3302, 3309, 313}, {3310, 3333, 312}, {3250, 3269, 311}, {3270, 3285, 310},
};

// Safe tiles (column, row) of the world maps 1000..6000, by region row, then
// column.
struct TSafeTile {
  int16_t Col;
  int16_t Row;
};
using TSafeTable = TSafeTile[5][6];
// Indexed by map, region row, region column, while RescueTables numbers its regions column by
// column.
constexpr TSafeTable kSafeTiles[6] = {
    // 1000
    {{{25, 21}, {55, 15}, {93, 15}, {146, 19}, {180, 22}, {235, 22}},
     {{16, 58}, {73, 57}, {108, 54}, {145, 51}, {167, 49}, {227, 51}},
     {{19, 89}, {61, 94}, {105, 95}, {139, 104}, {177, 103}, {233, 100}},
     {{25, 153}, {68, 143}, {102, 142}, {129, 135}, {182, 134}, {235, 123}},
     {{25, 171}, {74, 173}, {106, 179}, {134, 185}, {168, 185}, {230, 178}}},
    // 2000
    {{{27, 21}, {71, 18}, {101, 32}, {127, 33}, {188, 28}, {243, 15}},
     {{20, 55}, {66, 57}, {95, 64}, {138, 62}, {189, 63}, {239, 64}},
     {{16, 81}, {69, 84}, {97, 99}, {145, 97}, {174, 99}, {233, 100}},
     {{4, 145}, {43, 142}, {99, 151}, {142, 143}, {176, 153}, {233, 137}},
     {{16, 185}, {55, 179}, {98, 183}, {139, 173}, {173, 176}, {226, 176}}},
    // 3000
    {{{11, 20}, {68, 22}, {99, 21}, {127, 20}, {185, 23}, {224, 23}},
     {{20, 51}, {63, 66}, {103, 65}, {126, 65}, {185, 62}, {236, 70}},
     {{22, 108}, {58, 103}, {102, 108}, {143, 109}, {182, 110}, {226, 111}},
     {{22, 136}, {54, 136}, {99, 151}, {91, 140}, {145, 141}, {219, 142}},
     {{8, 177}, {70, 172}, {109, 192}, {140, 183}, {194, 193}, {228, 180}}},
    // 4000
    {{{20, 20}, {53, 30}, {98, 24}, {150, 21}, {181, 15}, {227, 16}},
     {{19, 61}, {61, 76}, {107, 58}, {131, 52}, {175, 62}, {241, 55}},
     {{11, 100}, {48, 99}, {92, 101}, {143, 103}, {171, 110}, {220, 103}},
     {{20, 113}, {64, 134}, {109, 132}, {136, 133}, {200, 128}, {217, 139}},
     {{30, 183}, {64, 184}, {100, 176}, {136, 173}, {175, 172}, {235, 183}}},
    // 5000
    {{{28, 18}, {63, 21}, {108, 23}, {156, 23}, {198, 26}, {242, 20}},
     {{21, 64}, {74, 65}, {114, 59}, {153, 57}, {198, 58}, {243, 58}},
     {{16, 102}, {65, 92}, {116, 104}, {160, 105}, {200, 105}, {237, 102}},
     {{29, 140}, {59, 149}, {106, 144}, {156, 146}, {190, 144}, {239, 132}},
     {{24, 176}, {70, 178}, {120, 178}, {136, 173}, {195, 181}, {233, 175}}},
    // 6000
    {{{28, 18}, {63, 21}, {110, 23}, {152, 25}, {198, 26}, {242, 20}},
     {{21, 64}, {74, 65}, {114, 59}, {157, 58}, {198, 58}, {243, 61}},
     {{16, 102}, {59, 103}, {116, 105}, {160, 105}, {200, 99}, {237, 102}},
     {{29, 140}, {59, 140}, {106, 144}, {156, 146}, {185, 144}, {239, 132}},
     {{20, 173}, {74, 175}, {120, 178}, {136, 173}, {197, 173}, {233, 175}}},
};

// A region is 44 x 40 tiles of 48 pixels.
constexpr int32_t kRegionWidth = 2112;
constexpr int32_t kRegionHeight = 1920;
// The sixth column ends 144 pixels later than the regular width would give (5 * 2112 + 2111 =
// 12671), so it is three tiles wider than the others.
constexpr int32_t kLastRegionRight = 12815;

}  // namespace keld_ground_detail

// Fills the tables that RescuePoint searches, so it has to run before the first rescue. Regions
// are stored column by column at c * 5 + r, and both methods must keep that formula.
void TKeld_Draw::BuildRescueTables() {
  using namespace keld_ground_detail;
  for (size_t map = 0; map < RescueTables.size(); ++map) {
    for (int32_t c = 0; c < 6; ++c) {
      for (int32_t r = 0; r < 5; ++r) {
        TKeld_RescueRegion& region = RescueTables[map][static_cast<size_t>(c * 5 + r)];
        const int32_t left = c * kRegionWidth;
        const int32_t top = r * kRegionHeight;
        // The rectangle's right and bottom edges are its last pixels; the
        // containment test leaves them out.
        region.Area = Rect(left, top, c == 5 ? kLastRegionRight : left + kRegionWidth - 1, top + kRegionHeight - 1);
        region.SafeCol = kSafeTiles[map][r][c].Col;
        region.SafeRow = kSafeTiles[map][r][c].Row;
      }
    }
  }
}

// Replaces a pixel position with the top-left pixel of its region's safe tile. On map 1000 the
// point (3000, 2000) lies in column 1, row 1, whose tile (73, 57) gives (3504, 2736). Other map
// numbers, and points that no region contains, leave X and Y unchanged.
void TKeld_Draw::RescuePoint(int32_t MapNumber, int32_t& X, int32_t& Y) const {
  if (MapNumber % 1000 != 0 || MapNumber < 1000 || MapNumber > 6000) return;
  const auto& table = RescueTables[static_cast<size_t>(MapNumber / 1000 - 1)];
  for (int32_t r = 0; r < 5; ++r) {
    for (int32_t c = 0; c < 6; ++c) {
      const TKeld_RescueRegion& region = table[static_cast<size_t>(c * 5 + r)];
      if (region.Area.Contains(X, Y)) {
        X = region.SafeCol * 48;
        Y = region.SafeRow * 48;
        return;
      }
    }
  }
}

// Looks in the first placement list for a special picture within one tile of (TX, TY). The first
// match in list order adds its term to BattleGround, so the base value must be set before the
// call.
bool TKeld_Draw::SpecialObjectNear(int32_t TX, int32_t TY) {
  using namespace keld_ground_detail;
  const int32_t count = std::min<int32_t>(PlacementCount[0], static_cast<int32_t>(Placements[0].size()));
  for (int32_t k = 0; k < count; ++k) {
    const TKeld_Placement& p = Placements[0][static_cast<size_t>(k)];
    if (p.Col < TX - 1 || p.Col > TX + 1 || p.Row < TY - 1 || p.Row > TY + 1) continue;
    for (const TSpecialObject& s : kSpecialObjects) {
      if (p.Picture >= s.First && p.Picture <= s.Last) {
        BattleGround = static_cast<uint16_t>(BattleGround + s.Term);
        return true;
      }
    }
  }
  return false;
}

// Builds the code as a sum: 10000, plus 1000 when Dir is outside 1..4, then either a special
// object's term alone or a mountain or water term plus the terrain class. Direction 2 with
// mountains only and class 2 gives 10102.
void TKeld_Draw::BattleGroundAt(uint16_t X, uint16_t Y, uint8_t Dir) {
  using namespace keld_ground_detail;
  // The battle tile rounds up: a point inside a tile counts as the next one.
  const int32_t tx = X / 48 + (X % 48 != 0 ? 1 : 0);
  // For example, 96 gives tile 2 and 97 gives tile 3.
  const int32_t ty = Y / 48 + (Y % 48 != 0 ? 1 : 0);
  BattleGround = 10000;
  if (Dir < 1 || Dir > 4) BattleGround = static_cast<uint16_t>(BattleGround + 1000);
  // A special object settles the code, so the surroundings are not counted.
  if (SpecialObjectNear(tx, ty)) return;

  // The windows below can reach past the map's edges, so each cell is checked before it is read.
  const auto inside = [this](int32_t c, int32_t r) { return c >= 0 && c < MapWidth && r >= 0 && r < MapHeight; };
  // Counts codes 80 and 90 in a 6 x 6 block centred on the top-left corner of the battle tile.
  int32_t water = 0;
  for (int32_t c = tx - 3; c <= tx + 2; ++c)
    for (int32_t r = ty - 3; r <= ty + 2; ++r)
      if (inside(c, r) && (Cell(c, r)[0] == 80 || Cell(c, r)[0] == 90)) ++water;
  // Mountain tiles are those with a nonzero fourth cell byte, counted over 9 x 13 tiles.
  int32_t mountain = 0;
  for (int32_t c = tx - 4; c <= tx + 4; ++c)
    for (int32_t r = ty - 6; r <= ty + 6; ++r)
      if (inside(c, r) && Cell(c, r)[3] != 0) ++mountain;
  int32_t classes[kClassCount] = {};
  for (int32_t c = tx - 5; c <= tx + 5; ++c) {
    for (int32_t r = ty - 5; r <= ty + 5; ++r) {
      if (!inside(c, r)) continue;
      const int32_t k = GroundClassOf(Cell(c, r)[0]);
      if (k >= 0) ++classes[k];
    }
  }

  // With both present the larger count wins and a tie goes to water. The counts are compared as
  // they are, although the mountain window is larger.
  if (mountain != 0 && water != 0)
    BattleGround = static_cast<uint16_t>(BattleGround + (water < mountain ? 100 : 200));
  else if (mountain != 0)
    BattleGround = static_cast<uint16_t>(BattleGround + 100);
  else if (water != 0)
    BattleGround = static_cast<uint16_t>(BattleGround + 200);

  // Class 1 is also the fallback when no class dominates.
  int32_t chosen = 1;
  for (int32_t k = 0; k < kClassCount; ++k) {
    // 121 is the full 11 x 11 window, even where part of it lies off the map. The division
    // truncates, so a class needs 74 tiles: 7400 / 121 gives 61, while 73 tiles give only 60. That
    // is over half the window, so at most one class can pass.
    if (classes[k] * 100 / 121 > 60) {
      chosen = k;
      break;
    }
  }
  BattleGround = static_cast<uint16_t>(BattleGround + chosen);
}
