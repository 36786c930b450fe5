#include "windows/social/org_merge_dissolve.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace {

// The own organisation's name from the table; the name the own player record
// carries when the table does not hold the organisation.
std::string OwnOrgNameForMerge() {
  const Tvr_Player* own = Tvr_Role::OwnPlayer();
  if (!own || !vr_OrgManager) return {};
  const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(own->FOrgId));
  return org ? org->FName : own->FOrgName;
}

}  // namespace

void OnMergeName(bool OK, const std::string& Name) {
  if (!OK) return;
  if (Name == OwnOrgNameForMerge()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("你耍我呀,自己的组织怎么合并?!"), 0);
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendOrgMerge(4, Name, 0);
}

void OnDissolvePassword(bool OK, const std::string& Password) {
  if (!OK) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd79_2(Password);
}
