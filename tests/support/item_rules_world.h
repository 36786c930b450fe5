#pragma once
// The own character's item rules for tests: the request world plus the game
// settings (shortcut pages), the ground items, the remains, the cursor, the
// item window and the command panel, each installed in its global and
// removed again at the end; item records of the given kinds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "battle/engine/qm_fight.h"
#include "support/data_writers.h"
#include "support/request_world.h"
#include "ui/cursor.h"
#include "windows/control/command_form.h"
#include "windows/items/item_form.h"
#include "world/people/body_manager.h"
#include "world/people/gd_item_manager.h"

namespace vdtest {

class ItemRulesWorld : public RequestWorld {
 public:
  explicit ItemRulesWorld(const std::vector<Item3Record>& Records);
  ~ItemRulesWorld();

  // Opens (or closes) a battle: the battle state exists while open.
  void SetBattle(bool Open);
  // Opens a battle as its entry does: the scene's set-up of message 209 of
  // the kind on map Map over the battle state and, for kinds 4 and 9, the
  // battle map entry's reading of the map number (side, layout).
  void EnterBattle(uint8_t Kind, int32_t Map);
  // Appends an entry to the item's bag; its bag (1..5) and index.
  std::pair<int32_t, int32_t> Give(uint16_t ItemId, uint16_t Value = 0, uint8_t Durability = 1, uint8_t State = 0);
  // The texts of the notices shown since the last call (the log is emptied).
  std::vector<std::string> Notices();
  // Entries of the item in any bag in the state.
  int32_t EntriesIn(uint16_t ItemId, uint8_t State) const;

  ScopedItemRecords items;
  Tvr_GameSet gameSet;
  Tvr_GdItemManager ground;
  Tvr_BodyManager bodies;
  Tvr_Cursor cursor;
  Tvr_ItemForm itemForm;
  Tvr_CommandForm commandPanel;
  TQM_Fight fight;
};

// An item record with the bytes the item rules read: item id (130), kind
// (133), equipment slot (162), drop class (176), weight (183).
Item3Record MakeRuleItem(uint16_t Id, uint8_t Kind, uint8_t Slot = 0, uint8_t DropClass = 0, uint8_t Weight = 0);

}  // namespace vdtest
