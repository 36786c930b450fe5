#pragma once
// What the rows of the activity NPC commands (70 to 159) set up around the
// trigger world: the item records they test, items in the bags, the own
// group, the timed battle request they expect, and the windows they make
// (freed again at the end of each row).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/item_table.h"
#include "support/npc_command_rows.h"
#include "support/trigger_world.h"

class Tvr_Group;
class Tvr_GroupManager;

namespace vdtest {

// The markers of bag 5 (kind 40) and the tickets and materials of bag 3
// (kind 18) that the activity commands test.
std::vector<Item3Record> ActivityItems();

// N entries of the item, each with that byte (the marker's minutes / 5).
void GiveItem(TriggerWorld& w, uint16_t id, int n = 1, uint8_t byte = 1);

// The own group: its leader's id; the table holds it as the own group until
// the row's tear-down.
void SetOwnGroup(int32_t leaderId);

// The timed battle request of battle B with the kind byte M: target 0, kinds
// 1, 1, 0, M, 0, 0, the first value of the world's random source (seed 1)
// below Limit, two zeros, the serial and the check byte.
NpcRequests TimedBattleRequest(uint32_t battle, uint8_t m = 14, uint32_t limit = 113465536);

// Frees every window the activity commands make, the own group, and resets
// the online time, the display type and the shared services' records.
void ActivityTearDown(TriggerWorld& w);

// The rows in worlds with ActivityItems installed and ActivityTearDown after
// each row.
void RunActivityRows(const std::vector<NpcCommandRow>& rows);

}  // namespace vdtest
