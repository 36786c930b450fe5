#include "windows/social/org_merge_dissolve.h"

#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace {

std::string OwnOrgNameForMerge() {
  const Tvr_Player* own = Tvr_Role::OwnPlayer();
  if (!own || !vr_OrgManager) return {};
  const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(own->FOrgId));
  return org ? org->FName : own->FOrgName;
}

}  // namespace

void OnMergeName(bool OK, const std::string& Name) {
  if (!OK || Name.empty()) return;
  if (Name == OwnOrgNameForMerge()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("你耍我呀,自己的组织怎么合并?!"), 0);
    return;
  }
  ++OrgMergeDissolveCalls.Merges;
}

void OnDissolvePassword(bool OK, const std::string& Password) {
  if (!OK || Password.empty()) return;
  ++OrgMergeDissolveCalls.Dissolves;
}
