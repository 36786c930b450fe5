#pragma once
// The faction-battle mercenary list of the hiring window: the 20 fighters
// for hire, each a name and an id. The battle titles of scene maps 1750 and
// 1751 show a mercenary's name from it: a fighter whose title id div 100 is
// an entry's id.
#include <array>
#include <cstdint>
#include <string>

struct TFactionMercenary {
  std::string Name;  // GBK
  int32_t Id = 0;
};
// Made once from the hiring window's fighter table: fighter f (1..20) is
// entry f - 1 with his name and the NPC id he is hired as (57999 + f).
const std::array<TFactionMercenary, 20>& FactionMercenaryList();
