/*
 * Helpers that the organisation windows call for the player's organisation data, for fitting byte
 * strings into fixed boxes and for closing a window. The organisation getters build on one lookup
 * through the global manager and role, so the post and the name fall back together when either is
 * null. The text helpers count bytes, not characters, and keep no state between calls.
 */
#include "windows/social/org_window_kit.h"

#include "net/msg_sender.h"
#include "resources/plain_pic.h"
#include "ui/form.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"

namespace org_windows {

int32_t PairPicture(const std::string& Name) {
  return WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? Name + "s" : Name);
}

const Tvr_Organization* OwnOrganization() {
  if (!vr_OrgManager || !vr_Role1) return nullptr;
  return vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(vr_Role1->MyOrgId()));
}

int32_t OwnOrgPost() {
  const Tvr_Organization* org = OwnOrganization();
  if (!org) return -1;
  int32_t post = -1;
  // There is no early exit, so with two places holding the own id the later one in the list wins.
  for (const Tvr_Organization::TPlace& place : org->FPlaces)
    if (place.MemberId == vr_Role1->FMyId) post = place.Post;
  return post;
}

std::string OwnOrgName() {
  const Tvr_Organization* org = OwnOrganization();
  return org ? org->FName : std::string();
}

// For 10 bytes in a box of 100 the text is 80 wide and the offset is (100 - 80) / 2 = 10; 13 bytes
// need 104 and give 0, never a negative offset.
int32_t CentreOffset(int32_t N, int32_t W) {
  return 8 * N < W ? (W - 8 * N) / 2 : 0;
}

std::string TrimBlanks(const std::string& Text) {
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<unsigned char>(Text[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(Text[last - 1]) <= 0x20) --last;
  return Text.substr(first, last - first);
}

std::string TrimRightBlanks(const std::string& Text) {
  size_t last = Text.size();
  while (last > 0 && static_cast<unsigned char>(Text[last - 1]) <= 0x20) --last;
  return Text.substr(0, last);
}

int32_t DecimalWidth(int64_t Value) {
  return static_cast<int32_t>(std::to_string(Value).size());
}

// Steps from the front because a trailing byte cannot be told apart by its value alone. Three
// double-byte characters with Limit 5 stop at 4, since 4 + 2 exceeds 5. A lone lead byte at the
// very end is dropped too.
std::string CutAtChar(const std::string& Text, size_t Limit) {
  size_t end = 0;
  while (end < Text.size()) {
    const size_t step = static_cast<unsigned char>(Text[end]) >= 0x80 ? 2 : 1;
    if (end + step > Limit || end + step > Text.size()) break;
    end += step;
  }
  return Text.substr(0, end);
}

void CloseOrgWindow(Tvr_Form* Form) {
  if (!Form || !MenuHandler) return;
  MenuHandler->SetFormVisible(Form, false);
  MenuHandler->UnregisterForm(Form);
  MenuHandler->QueueFree(Form);
}

void SendDialogClosed() {
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 1);
}

}  // namespace org_windows
