/*
 * Extends the command-panel test world with the managers that further message handlers reach,
 * publishing its own members through globals and clearing those on destruction. A test prepares
 * items or a battle, sends a message through the dispatcher and reads the results.
 */
#include "support/own_msgs_world.h"

#include <exception>

#include "data/item_table.h"

namespace vdtest {

OwnMsgsWorld::OwnMsgsWorld() {
  vr_FactionManager = &factions;
  vr_OrgManager = &orgs;
  Keld_Work = &work;
  vr_HighLevelSkill = &professions;
  Form3 = &assistant;
  // An empty item table: every id is unknown (slot 0).
  UseItems({});
}

// Runs before the members are destroyed, so the globals set here do not outlive them.
OwnMsgsWorld::~OwnMsgsWorld() {
  QMFight = nullptr;
  Form3 = nullptr;
  vr_HighLevelSkill = nullptr;
  Keld_Work = nullptr;
  vr_OrgManager = nullptr;
  vr_FactionManager = nullptr;
  ItemTable.clear();
  ItemIdMap.fill(0);
}

bool OwnMsgsWorld::Send(uint8_t code, const std::string& payload) {
  try {
    stage.DispatchMessage(code, payload);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TQM_Fight& OwnMsgsWorld::StartBattle(const std::vector<std::pair<int32_t, std::string>>& others) {
  fight = std::make_unique<TQM_Fight>();
  QMFight = fight.get();
  Human& own = fight->PlayerTable[0];
  own.Present = 1;
  own.ManId = 5000;
  size_t i = 1;
  for (const auto& [id, name] : others) {
    Human& h = fight->PlayerTable[i++];
    h.Present = 1;
    h.ManId = id;
    h.Name = name;
  }
  // Counts the own fighter too: two others give 3.
  fight->PlayerCount = static_cast<uint8_t>(i);
  return *fight;
}

void OwnMsgsWorld::UseItems(const std::vector<NamedItem>& items) {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemIdMap.fill(0);
  // Slot 0 stays blank because unmapped ids lead to it, so items start at 1. For a repeated id the
  // later item wins the map.
  uint16_t slot = 1;
  for (const NamedItem& item : items) {
    ItemTable[slot].Name.assign(item.name);
    ItemTable[slot].ItemId = item.id;
    ItemTable[slot].Kind = item.kind;
    ItemIdMap[item.id] = slot;
    ++slot;
  }
}

std::string OwnMsgsWorld::LastNotice() const {
  const std::vector<std::string> all = Notices();
  return all.empty() ? std::string() : all.back();
}

}  // namespace vdtest
