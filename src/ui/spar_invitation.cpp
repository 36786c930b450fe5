#include "ui/spar_invitation.h"

#include <algorithm>
#include <array>

#include "app/stage_ctrl.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/note_form.h"
#include "windows/items/choice_spar.h"

TSparInvitation vr_SparInvitation;

namespace {
constexpr int32_t kInviteSubCode = 20;
constexpr int32_t kAnswerSeconds = 60;
// The map where a spar costs a life-and-death card.
constexpr int32_t kCardMap = 2807;

bool IsSpecialScene(int32_t map) {
  return (map >= 1741 && map <= 1743) || map == 6457;
}
bool IsNoSparMap(int32_t map) {
  static constexpr std::array<int32_t, 15> maps{1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                                4385, 5102, 5202, 6460, 6461, 6462, 17108};
  return std::find(maps.begin(), maps.end(), map) != maps.end();
}
bool IsMerchantFace(int32_t face) {
  return (face >= 11 && face <= 18) || (face >= 138 && face <= 145);
}
void SparNotice(const std::string& text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}
}  // namespace

std::string TSparInvitation::SoloPrompt(int32_t MapId) {
  return MapId == kCardMap ? GBK("等待对方回应中") + GBK("，需扣除一张生死帖") : GBK("等待对方回应中");
}

TSparResult TSparInvitation::Invite(int32_t TargetId) {
  const TSparContext c = GetContext ? GetContext() : TSparContext{};
  if (IsSpecialScene(c.MapId)) {
    SparNotice(GBK("特殊场景不能使用此指令"));
    return TSparResult::Refused;
  }
  if (IsNoSparMap(c.MapId)) {
    SparNotice(GBK("此场景不能使用此指令"));
    return TSparResult::Refused;
  }
  if (c.ActionBarred || c.GameWindowOpen || TargetId <= 0) return TSparResult::Refused;
  std::string prompt = SoloPrompt(c.MapId);
  if (c.InGroup) {
    if (!c.OwnManLeads) {
      SparNotice(GBK("你不是队长"));
      return TSparResult::Refused;
    }
    if (IsMerchantFace(c.TargetFaceCode)) {
      SparNotice(GBK("无法与商人进行切磋"));
      return TSparResult::Refused;
    }
    if (c.GroupHasMembers) {
      if (!c.TargetName.empty() && InviteToSparByName) InviteToSparByName(c.TargetName);
      return TSparResult::GroupInvite;
    }
    prompt = GBK("等待对方回应中");
  }
  if (vr_OKCancelForm) {
    vr_OKCancelForm->CountdownShown = 1;
    vr_OKCancelForm->ConfirmTimed(0, prompt, SparWaitAnswer, kAnswerSeconds);
    // Only the other side answers: the player can merely withdraw.
    if (vr_OKCancelForm->OkButton) vr_OKCancelForm->OkButton->SetVisible(false);
    vr_OKCancelForm->FButton2.SetLeft(70);
  }
  if (vr_MsgSender) vr_MsgSender->SendContestCommand(kInviteSubCode, PackDWordLE(static_cast<uint32_t>(TargetId)));
  if (vr_StageCtrl) vr_StageCtrl->SparWaiting = true;
  return TSparResult::Solo;
}
