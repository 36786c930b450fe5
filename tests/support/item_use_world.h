#pragma once
// Item use from a bag slot for tests: the item rules world plus the window
// manager, the shared confirmation, the choice window, the text prompt, the
// advanced-profession state, the effect tables and the map view, each
// installed in its global and removed again at the end; records of the
// item-use rows (kind, bag, use class, effect and the art a book teaches).
#include <cstdint>
#include <string>
#include <vector>

#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "features/professions/high_level_skill.h"
#include "support/item_rules_world.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/items/marn_form.h"

namespace vdtest {

class ItemUseWorld : public ItemRulesWorld {
 public:
  explicit ItemUseWorld(const std::vector<Item3Record>& Records);
  ~ItemUseWorld();

  // Uses the entry as a right click on its bag slot does (the item window on
  // the entry's tab, scrolled so that the entry is slot 0 of the page).
  void RightClick(int32_t Tab, int32_t Index);
  // The same entry pressed with the left button (as a drag starts).
  void LeftClick(int32_t Tab, int32_t Index);
  // True when the item window was queued to be hidden since the last call
  // (the hide queue is emptied).
  bool HideQueued();
  // The open question's prompt ("" when none was asked since the last call).
  std::string Question();

  Tvr_MenuHandler menus;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm textInput;
  TMarn_Form choice;
  Ttolv_HighLevelSkill high;
  TEffectTBManager effectTable;
  TEffectManager effects;
};

// A record for item use: id, kind (the bag), weight, use class and its value
// (467, 468), the art a book teaches (174) and the equipment position (162).
Item3Record MakeUseItem(uint16_t Id, uint8_t Kind, uint8_t UseClass = 0, int32_t UseValue = 0, uint16_t Art = 0,
                        uint8_t Position = 0);

}  // namespace vdtest
