/*
 * Supplies the item records, bag contents, own group and expected request that the activity
 * command rows need, and runs those rows. RunActivityRows wraps the set-up of each row, installs
 * the item records for the whole run and passes ActivityTearDown along to clean up. The own group
 * lives in file-level pointers, because the set-up that makes it returns long before the command
 * under test reads it.
 */
#include "support/activity_fixtures.h"

#include <gtest/gtest.h>

#include "app/game_set.h"
#include "base/settings.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/mall/pell_store.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/growth/sivo_exchange_point.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "platform/random.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/items/marn_form.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/tolv_sel_skill_form.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/npc_services.h"
#include "world/people/org_manager.h"

namespace vdtest {

namespace {

// Own the objects that vr_GroupManager and its FOwnGroup point to without owning them;
// ActivityTearDown frees them.
std::unique_ptr<Tvr_GroupManager> g_activityGroups;
std::unique_ptr<Tvr_Group> g_activityGroup;

// A window that is still modal is released first, since the menu handler would otherwise keep a
// pointer to a deleted form. The global is cleared last, so it still points to the window while
// that is unregistered and deleted.
template <class T>
void FreeActivityWindow(TriggerWorld& w, T*& global) {
  if (!global) return;
  if (w.ui.menus().FModalForm == global) w.ui.menus().SetModal(false, nullptr);
  w.ui.menus().UnregisterForm(global);
  delete global;
  global = nullptr;
}

}  // namespace

std::vector<Item3Record> ActivityItems() {
  std::vector<Item3Record> items;
  for (uint16_t id : {51869, 51870, 51934, 51953, 64011, 64012, 64019, 64020}) items.push_back(MakeKindItem(id, 40));
  for (uint16_t id : {58216, 58240, 63055, 58384, 44025, 44015, 44170}) items.push_back(MakeKindItem(id, 18));
  // Two weapons of the inlay's first group (first bag).
  for (uint16_t id : {11178, 12179}) items.push_back(MakeKindItem(id, 1));
  return items;
}

// Adds one entry per pass, so n = 3 calls AddBagItem three times and expects 1 each time. A failed
// assertion names the item and leaves only this function; the caller's set-up carries on.
void GiveItem(TriggerWorld& w, uint16_t id, int n, uint8_t byte) {
  for (int i = 0; i < n; ++i) ASSERT_EQ(w.role.AddBagItem(id, 0, byte, 0), 1) << id;
}

void SetOwnGroup(int32_t leaderId) {
  g_activityGroups = std::make_unique<Tvr_GroupManager>();
  g_activityGroup = std::make_unique<Tvr_Group>();
  g_activityGroup->FLeaderId = leaderId;
  g_activityGroups->FOwnGroup = g_activityGroup.get();
  vr_GroupManager = g_activityGroups.get();
}

// Draws from a fresh generator with seed 1, so the value matches only if the command makes the
// first draw of its own source with the same limit. A command that draws something else beforehand
// needs a different expectation.
NpcRequests TimedBattleRequest(uint32_t battle, uint8_t m, uint32_t limit) {
  const uint32_t r = vd::Random(1).Next(limit);
  return Patterns({P().Byte(48)
                       .DWord(0)
                       .Byte(1)
                       .Byte(1)
                       .Byte(0)
                       .Byte(m)
                       .Byte(0)
                       .Byte(0)
                       .DWord(battle)
                       .DWord(r)
                       .Word(0)
                       .Word(0)
                       .Serial()
                       .Check()});
}

// Needs the world still alive, because the windows are unregistered from its menus. The global
// manager pointer is cleared before the group and its manager are freed.
void ActivityTearDown(TriggerWorld& w) {
  vr_GroupManager = nullptr;
  g_activityGroup.reset();
  g_activityGroups.reset();
  FreeActivityWindow(w, vr_SelSkillForm);
  FreeActivityWindow(w, vr_NpcRaceForm);
  FreeActivityWindow(w, vr_SelectNumForm);
  FreeActivityWindow(w, vr_NumGiftForm);
  FreeActivityWindow(w, vr_MarnLaba);
  FreeActivityWindow(w, vr_DeleteRoleForm);
  FreeActivityWindow(w, vr_FactionRaceForm);
  FreeActivityWindow(w, vr_EminentFightSelectNpc);
  FreeActivityWindow(w, vr_ExchangePoint);
  FreeActivityWindow(w, vr_SharkMenu);
  FreeActivityWindow(w, vr_SharkRaceMenu);
  FreeActivityWindow(w, vr_PellStore);
  FreeActivityWindow(w, vr_PellInlay);
  FreeActivityWindow(w, vr_ApplyStrongBox);
  FreeActivityWindow(w, vr_ArenaStore);
  FreeActivityWindow(w, vr_MarnForm);
  FreeActivityWindow(w, vr_TextInputForm);
  // The game set and the org manager are deleted through their globals, so a row that sets them
  // has to allocate them with new. Deleting null does nothing, so rows that leave them unset are
  // fine.
  delete vr_GameSet;
  vr_GameSet = nullptr;
  delete vr_OrgManager;
  vr_OrgManager = nullptr;
  // Undoes the value 1 that RunActivityRows gives each row, so later tests start from 0.
  ChineseType = 0;
}

void RunActivityRows(const std::vector<NpcCommandRow>& rows) {
  // The rows run with traditional characters unless they say otherwise: the
  // simplified display leaves out some contests.
  std::vector<NpcCommandRow> wrapped = rows;
  // The capture copies the row's own set-up before the wrapper is assigned over it; reaching it
  // through r instead would make the wrapper call itself. The display type is set first so that
  // the row's set-up can still override it, and an empty set-up is skipped.
  for (NpcCommandRow& r : wrapped)
    r.setUp = [setUp = r.setUp](TriggerWorld& w) {
      ChineseType = 1;
      if (setUp) setUp(w);
    };
  // Has to stay a named local, so that the records remain installed until the last row has run.
  ScopedItemRecords items(ActivityItems());
  RunNpcCommandRows(wrapped, {}, ActivityTearDown);
}

}  // namespace vdtest
