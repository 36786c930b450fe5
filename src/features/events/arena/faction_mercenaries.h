#pragma once
// The faction-battle mercenary list of the hiring window: 20 entries, each a
// name and an id. The battle titles of scene maps 1750 and 1751 show a
// mercenary's name from it.
// TODO(faction battle hiring window): filled by the hiring window's
// messages; every entry is empty until then.
#include <array>
#include <cstdint>
#include <string>

struct TFactionMercenary {
  std::string Name;  // GBK
  int32_t Id = 0;
};
std::array<TFactionMercenary, 20>& FactionMercenaryList();
