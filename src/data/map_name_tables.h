#pragma once
// The constant text tables of map names: the map-name table (462 entries)
// and the region-name table (12 entries). Names are game data: the client
// ships the common words it builds names from and the few names it knows;
// every other entry is empty.
#include <array>
#include <string>

constexpr int kMapNameEntries = 462;
constexpr int kRegionNameEntries = 12;
// Entries of the map-name table that house names are built from.
constexpr int kMapNameVillage = 247;  // "村庄"
constexpr int kMapNameTown = 248;     // "城镇"

// GBK texts; filled on first use. Writable, so that a test can name the
// places it checks.
std::array<std::string, kMapNameEntries>& MapNameTable();
std::array<std::string, kRegionNameEntries>& RegionNameTable();

// Entries of the map-name table that hold the known common place words.
enum TMapNameEntry : int {
  kMapNameArena = 0,     // "擂台"
  kMapNameInn = 1,       // "客栈"
  kMapNameWharf = 2,     // "码头"
  kMapNameCaveMaze = 3,  // "山洞迷宫"
  kMapNameContest = 4,   // "比赛会场"
  kMapNameWoods = 5,     // "树林"
};
