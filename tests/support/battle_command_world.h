#pragma once
// A connected client with a battle manager and a 9 x 9 battle of kind Kind
// on map Map whose own fighter (man 4711, camp 1) stands ready on (4, 4)
// with the command bar open; a sword (12001, kind 1) and two hidden weapons
// (16005 and 16050, kind 6) in the item table. The item table, the battle
// state and the manager are put back when the world ends.
//
//   vdtest::BattleCommandWorld s;
//   s.Tick(3, 1201);             // command 3 offers art 1201
//   s.Run(3);                    // the player presses it
//   s.LastNotice();
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "platform/headless_host.h"
#include "support/request_world.h"

namespace vdtest {

struct BattleCommandWorld {
  static constexpr int32_t kOwnId = 4711;
  static constexpr uint16_t kSwordItem = 12001;
  static constexpr uint16_t kHiddenItem = 16005;
  static constexpr uint16_t kHerbItem = 16050;

  platform::ScopedHeadlessHost host;
  RequestWorld w;
  TQM qm;
  std::unique_ptr<TQM_Fight> f;
  TZeroedTable<Item3Record> savedItems = ItemTable;
  std::array<uint16_t, 65536> savedIdMap = ItemIdMap;

  explicit BattleCommandWorld(uint8_t Kind = 1, int32_t Map = 100);
  ~BattleCommandWorld();
  BattleCommandWorld(const BattleCommandWorld&) = delete;
  BattleCommandWorld& operator=(const BattleCommandWorld&) = delete;

  // Item Id of kind Kind in item-table slot Slot (below 40).
  void Item(uint16_t Id, uint16_t Slot, uint8_t Kind);
  Human& Own() { return f->PlayerTable[0]; }
  // Entry Cmd with one ticked art (none for Art 0).
  void Tick(uint8_t Cmd, int32_t Art, uint16_t Level = 50);
  void Learn(uint16_t Art, uint16_t Level);
  void Run(uint8_t Cmd, bool FromPlayer = true);
  std::vector<std::string> Notices();
  std::string LastNotice();
  // The event message's mark of kind Kind on the own fighter, set (sub-code
  // 79) or cleared with the own state byte (sub-code 85, mode 1).
  void Mark(uint8_t SubCode, uint8_t Kind);
};

}  // namespace vdtest
