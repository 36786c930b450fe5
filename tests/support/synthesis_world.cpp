/*
 * Builds the surroundings of the synthesis windows and takes them down again. The forms are
 * members of the world, lent to the windows through global pointers, while the item table, the
 * compose time and PracticeFlag are globals reset at the end so that no test affects the next.
 */
#include "support/synthesis_world.h"

#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "platform/code_page.h"
#include "support/request_rows.h"
#include "ui/cursor_compose_time.h"
#include "ui/menu_handler.h"

namespace vdtest {

Item3Record SynthesisItem(uint16_t id, const std::string& utf8Name, uint8_t kind, uint8_t useClass, int32_t useValue,
                          uint8_t attr) {
  Item3Record r;
  r.ItemId = id;
  r.Name.assign(platform::Utf8ToGbk(utf8Name));
  r.Kind = kind;
  r.UseClass = useClass;
  r.UseValue = useValue;
  r.FullDurability = attr;
  return r;
}

SynthesisWorld::SynthesisWorld() {
  vr_ConfirmForm = &confirm;
  vr_MarnForm = &choice;
  vr_ItemInfoForm = &tooltip;
  ui.menus().RegisterForm(&confirm);
  ui.menus().RegisterForm(&choice);
  w.role.FSpirit = 100;
  vr_CursorLastComposeTime = 0;
  PracticeFlag = 0;
  ui.Frames(2);
  // Drops the requests queued while the world was set up.
  w.Take();
}

SynthesisWorld::~SynthesisWorld() {
  // Each window leaves the manager before it is deleted, so the manager keeps no pointer to a
  // freed form. Either one is null when the test did not open it.
  for (Tvr_GrBasic* f : {static_cast<Tvr_GrBasic*>(vr_ComChooseForm1), static_cast<Tvr_GrBasic*>(vr_ComChooseForm2)})
    if (f) ui.menus().UnregisterForm(f);
  delete vr_ComChooseForm1;
  delete vr_ComChooseForm2;
  vr_ComChooseForm1 = nullptr;
  vr_ComChooseForm2 = nullptr;
  ui.menus().ProcessQueues();
  FreeRecipeBook();
  ui.menus().UnregisterForm(&confirm);
  ui.menus().UnregisterForm(&choice);
  vr_ConfirmForm = nullptr;
  vr_MarnForm = nullptr;
  vr_ItemInfoForm = nullptr;
  vr_CursorLastComposeTime = 0;
  PracticeFlag = 0;
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemTopSlot = 0;
  BuildItemIdMap();
}

void SynthesisWorld::WriteBook(const std::vector<RecipeFields>& records) {
  WriteBookBytes(RecipeBookFile(records));
}

void SynthesisWorld::WriteBookBytes(const std::string& bytes) {
  w.outdoorData.Dir().WriteFile("dat\\cmpnent.dat", bytes);
  // Dropping the loaded book makes the next load read the new bytes.
  FreeRecipeBook();
}

void SynthesisWorld::Items(const std::vector<Item3Record>& records) {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  uint16_t slot = 0;
  // The increment comes first, so records start at slot 1 and slot ends as the top slot.
  for (const Item3Record& r : records) ItemTable[++slot] = r;
  ItemTopSlot = slot;
  BuildItemIdMap();
}

std::vector<std::string> SynthesisWorld::Notices() {
  std::vector<std::string> out = NoticeTexts(w);
  w.noteForm.FNotices.clear();
  return out;
}

void SynthesisWorld::PastComposeGate() {
  // 2,000 ms clears the 1,500 ms gate with 500 ms to spare.
  ui.Advance(2000);
}

}  // namespace vdtest
