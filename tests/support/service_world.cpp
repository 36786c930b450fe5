/*
 * Installs a test's own cursor, forms and managers as the globals that the service handlers use,
 * and clears them at the end. Windows that handlers allocate on demand belong to the globals and
 * are deleted by the destructor. Helpers give test items names and durability in the shared item
 * table, and gather notices from the two places where they collect.
 */
#include "support/service_world.h"

#include "data/item_table.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/main_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "features/economy/pages/pell_normal_form.h"
#include "features/economy/stall/stall_window_kit.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/family/marn_stop_listen.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill_repair.h"
#include "features/professions/item_npc.h"
#include "features/professions/permit_worker_form.h"
#include "features/professions/radar.h"
#include "platform/code_page.h"

namespace vdtest {

namespace {

// Deleting null does nothing, so a window that a test never opened needs no check. The global
// keeps its pointer until the destructor has finished.
template <class T>
void FreeGlobal(T*& Global) {
  delete Global;
  Global = nullptr;
}

}  // namespace

ServiceWorld::TItemTableReady::TItemTableReady() {
  // A table that already has entries is left alone; an empty one gets blank records for every
  // slot, so lookups by slot have something to index.
  if (ItemTable.empty()) ItemTable.assign(kItemTableSlots, Item3Record{});
}

ServiceWorld::ServiceWorld() {
  vr_Cursor = &cursor;
  vr_ItemForm = &itemForm;
  vr_CommandForm = &command;
  vr_ControlForm = &controlBar;
  vr_OKCancelForm = &okCancel;
  QM = &qm;
  vr_KFManager = &kf;
}

ServiceWorld::~ServiceWorld() {
  // The on-demand windows go first, while the cursor, forms and managers installed by the
  // constructor are still in place.
  FreeGlobal(vr_Radar);
  FreeGlobal(vr_PermitWorkerForm);
  FreeGlobal(vr_HighLevelSkillRepair);
  FreeGlobal(vr_PellNormalForm);
  FreeGlobal(vr_StudyWugon);
  FreeGlobal(vr_StopListen);
  FreeGlobal(vr_MainWugon);
  FreeGlobal(vr_LightForm);
  FreeGlobal(vr_BuildLight);
  FreeGlobal(vr_EditLight);
  FreeGlobal(vr_KFDemo);
  FreeGlobal(vr_DrillWugon);
  FreeGlobal(vr_ItemNpcManager);
  FreeStallWindows();
  FreeGlobal(vr_GoldStoveForm);
  FreeRecipeBook();
  // From here on the globals point at members of this object, so they are nulled without a delete.
  vr_KFManager = nullptr;
  QM = nullptr;
  vr_OKCancelForm = nullptr;
  vr_ControlForm = nullptr;
  vr_CommandForm = nullptr;
  vr_ItemForm = nullptr;
  vr_Cursor = nullptr;
}

void ServiceWorld::UseNamedItems(const std::vector<TItem>& Items) {
  std::vector<std::pair<uint16_t, uint8_t>> kinds;
  for (const TItem& i : Items) kinds.push_back({i.Id, 0});
  // All ids are registered in one call before the loop below looks up their slots through
  // ItemIdMap.
  UseItems(kinds);
  for (const TItem& i : Items) {
    Item3Record& r = ItemTable[ItemIdMap[i.Id]];
    // Test names are written in UTF-8, while the table holds GBK.
    r.Name.assign(platform::Utf8ToGbk(i.Name));
    r.FullDurability = i.Byte;
  }
}

std::vector<std::string> ServiceWorld::Notices() const {
  std::vector<std::string> out;
  // The note form's notices come first and the recorded ones after, so the result does not show
  // the order in time between the two groups.
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  out.insert(out.end(), notices.begin(), notices.end());
  return out;
}

void ServiceWorld::ClearNotices() {
  // Both sources are emptied, since Notices joins them.
  noteForm.FNotices.clear();
  notices.clear();
}

}  // namespace vdtest
