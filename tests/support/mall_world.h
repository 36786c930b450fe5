#pragma once
// The game-point mall for tests: the stall world's surroundings (own
// character, request readback, window manager, number prompt, confirmation,
// tooltip, item table) with the mall's catalogue built from a short
// description, as message 93/9/2 carries it. The catalogue, the bulletins,
// the featured items and the mall window are emptied at the end.
//
//   vdtest::MallWorld m;
//   TPell_store& mall = m.Open({{"药品", {{"丹药", {{30010, 99}}}}}});
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/economy/mall/pell_store.h"
#include "support/stall_world.h"

namespace vdtest {

struct MallSeriesSpec {
  std::string Name;                                    // UTF-8
  std::vector<std::pair<uint16_t, uint16_t>> Items;  // item id, price
};
struct MallBracketSpec {
  std::string Name;  // UTF-8
  std::vector<MallSeriesSpec> Series;
};

// The catalogue as message 93/9/2 carries it after its two sub-codes.
std::string MallCataloguePayload(const std::vector<MallBracketSpec>& Brackets);

class MallWorld {
 public:
  MallWorld();
  ~MallWorld();
  MallWorld(const MallWorld&) = delete;
  MallWorld& operator=(const MallWorld&) = delete;

  // Reads the catalogue, makes the window with its pages as the catalogue
  // message does, opens it and drops the opening request.
  TPell_store& Open(const std::vector<MallBracketSpec>& Brackets);

  StallWorld s;
};

}  // namespace vdtest
