#pragma once
// The inventory window in its game surroundings for tests: the own
// character's item rules world, a window manager driven in 20 ms frames with
// a recording canvas, the shared yes/no dialog and text prompt, the item
// tooltip, the professions state, the placed map objects and the ships, each
// installed in its global and removed again at the end. The window itself is
// made after the canvas knows its pictures, registered and shown on demand.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat_manager.h"
#include "support/item_rules_world.h"
#include "support/ui_driver.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/items/item_form.h"
#include "windows/items/item_info_form.h"

namespace vdtest {

class ItemWindowWorld : public ItemRulesWorld {
 public:
  explicit ItemWindowWorld(const std::vector<Item3Record>& Records);
  ~ItemWindowWorld();

  // Registers the window with the window manager and opens it as the items
  // button does; one frame follows.
  void OpenWindow();
  // Screen centre of bag slot k (0..19), of equipment position p and of
  // pouch slot j in the window's current layout.
  TPoint BagSlotPoint(int32_t k) const;
  TPoint EquipSlotPoint(int32_t Position) const;
  TPoint PouchSlotPoint(int32_t j) const;
  // N entries of ItemId appended to its list (value Value, byte Byte).
  void GiveMany(uint16_t ItemId, int32_t N, uint16_t Value = 0, uint8_t Byte = 1);
  // Entry Index of list List.
  BagEntry& EntryAt(int32_t List, int32_t Index);
  // The raw requests queued since the last call (transport queues emptied).
  std::vector<std::string> Requests() { return Take(); }

  UiDriver ui;
  Ttolv_HighLevelSkill professions;
  TMarn_BoatManager boats;
  TMarn_ItemNpcManager placed;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm textInput;
  Tvr_ItemInfoForm tooltip;
  // The window's pictures on the recording canvas.
  int32_t layout2Back = -1, layout1Back = -1;
  std::unique_ptr<Tvr_ItemForm> window;
};

// Item records of the window tests: a record of a bag kind with a name.
Item3Record MakeWindowItem(uint16_t Id, uint8_t Kind, uint8_t Weight = 0);

}  // namespace vdtest
