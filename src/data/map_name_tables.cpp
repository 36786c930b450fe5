// The map-name and region-name tables with the entries the client knows.
#include "data/map_name_tables.h"

#include "platform/code_page.h"

// The lambda runs once, at the first call; later calls return the same array, so a caller's change
// stays for the rest of the run.
std::array<std::string, kMapNameEntries>& MapNameTable() {
  static std::array<std::string, kMapNameEntries> table = [] {
    std::array<std::string, kMapNameEntries> t{};
    t[kMapNameArena] = GBK("擂台");
    t[kMapNameInn] = GBK("客栈");
    t[kMapNameWharf] = GBK("码头");
    t[kMapNameCaveMaze] = GBK("山洞迷宫");
    t[kMapNameContest] = GBK("比赛会场");
    t[kMapNameWoods] = GBK("树林");
    t[kMapNameVillage] = GBK("村庄");
    t[kMapNameTown] = GBK("城镇");
    return t;
  }();
  return table;
}

std::array<std::string, kRegionNameEntries>& RegionNameTable() {
  // No region name is set here; an entry reads empty until written through the returned reference.
  static std::array<std::string, kRegionNameEntries> table{};
  return table;
}
