/*
 * Installs the window manager and the shared forms over the handler world, so that messages sent
 * through it can open real windows. The shared forms are members here, whereas the windows
 * handlers make are on the heap, and the teardown treats the two kinds differently.
 */
#include "support/org_msg_world.h"

namespace vdtest {

OrgMsgWorld::OrgMsgWorld() {
  MenuHandler = &menus;
  vr_ConfirmForm = &confirm;
  vr_OKCancelForm = &timed;
  vr_TextInputForm = &prompt;
  vr_CommandForm = &command;
  menus.RegisterForm(&confirm);
  menus.RegisterForm(&timed);
  menus.RegisterForm(&prompt);
  PlaceOwn(kOwnId, 100, 100);
}

OrgMsgWorld::~OrgMsgWorld() {
  // Every window a handler made goes, newest and older ones alike.
  std::vector<Tvr_GrBasic*> made;
  for (size_t i = 0; i < menus.Forms().size(); ++i) {
    Tvr_GrBasic* form = menus.Forms()[i];
    // The shared forms are members, so queueing them for freeing would delete memory that was
    // never allocated on its own.
    if (form != &confirm && form != &timed && form != &prompt) made.push_back(form);
  }
  for (Tvr_GrBasic* form : made) {
    menus.UnregisterForm(form);
    menus.QueueFree(form);
  }
  // Carries out the queued frees while MenuHandler and the form globals are still set.
  menus.ProcessQueues();
  menus.UnregisterForm(&confirm);
  menus.UnregisterForm(&timed);
  menus.UnregisterForm(&prompt);
  vr_ConfirmForm = nullptr;
  vr_OKCancelForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_CommandForm = nullptr;
  MenuHandler = nullptr;
}

std::vector<std::string> OrgMsgWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  noteForm.FNotices.clear();
  return out;
}

Tvr_Organization& OrgMsgWorld::AddOrg(uint16_t id, const std::string& name, const std::vector<int32_t>& members) {
  Tvr_Organization& org = *orgs.OrgAt(orgs.AddOrg(id));
  org.SetName(name);
  // Index 0 is place 1. Everyone gets post 5, and ids beyond the last place are dropped.
  for (size_t i = 0; i < members.size() && i < org.FPlaces.size(); ++i) org.FPlaces[i] = {members[i], 5};
  return org;
}

}  // namespace vdtest
