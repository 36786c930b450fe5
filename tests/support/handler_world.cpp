/*
 * Connects the fixture's own managers and forms to the globals that the handlers read, and
 * detaches them again at the end. A test fills the item table and players, sends messages through
 * the stage controller and reads the logs back. The item table is global too, so it is emptied
 * with the rest.
 */
#include "support/handler_world.h"

#include <exception>

#include "data/item_table.h"

namespace vdtest {

HandlerWorld::HandlerWorld() {
  vr_GdItemManager = &ground;
  vr_BodyManager = &bodies;
  vr_GameSet = &gameSet;
  vr_NoteForm = &noteForm;
  vr_NoteForm2 = &noteForm2;
  vr_HighLevelSkill = &professions;
  vr_KidManager = &kids;
  gameSet.ChannelSwitches.fill(1);
  gameSet.SetSpecial(TSpecialOption::ShowEmotes, 1);
}

HandlerWorld::~HandlerWorld() {
  vr_GdItemManager = nullptr;
  vr_BodyManager = nullptr;
  vr_GameSet = nullptr;
  vr_NoteForm = nullptr;
  vr_NoteForm2 = nullptr;
  vr_HighLevelSkill = nullptr;
  vr_KidManager = nullptr;
  ItemTable.clear();
  ItemIdMap.fill(0);
}

bool HandlerWorld::Send(uint8_t code, const std::string& payload) {
  // Only exceptions derived from std::exception become false; others reach the test.
  try {
    stage.DispatchMessage(code, payload);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void HandlerWorld::UseItems(const std::vector<std::pair<uint16_t, uint8_t>>& kinds) {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemIdMap.fill(0);
  // Slot 0 stays a blank record, because ids that are not listed map to 0. The kinds for ids 100
  // and 200 land in slots 1 and 2; for a repeated id the later slot wins.
  uint16_t slot = 1;
  for (const auto& [id, kind] : kinds) {
    ItemTable[slot].Kind = kind;
    ItemIdMap[id] = slot;
    ++slot;
  }
}

Tvr_Player& HandlerWorld::AddPlayer(int32_t id, const std::string& name) {
  Tvr_Player& p = *players.PlayerAt(players.AddPlayer(id));
  p.SetName(name);
  return p;
}

std::vector<std::string> HandlerWorld::LogLines() const {
  std::vector<std::string> out;
  for (int32_t i = 0; i < noteForm.FMessageCount; ++i) out.push_back(noteForm.Message(i));
  return out;
}

std::vector<std::string> HandlerWorld::Log2Lines() const {
  return noteForm2.FRowTexts;
}

}  // namespace vdtest
