#include "ui/spar_invitation.h"

#include <algorithm>
#include <array>

#include "app/stage_ctrl.h"
#include "data/closed_maps.h"
#include "features/activities/marn_casino.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_spar.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {
constexpr int32_t kInviteSubCode = 20;
// The map where a spar costs a life-and-death card.
constexpr int32_t kCardMap = 2807;

bool IsSpecialScene(int32_t map) {
  return (map >= 1741 && map <= 1743) || map == 6457;
}
void SparNotice(const std::string& text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}

// The game-hall lobby, or the fish-fight arena or its room table on the screen.
bool GameWindowOpen() {
  if (vr_Casino) return true;
  if (!vr_SharkRaceMenu) return false;
  return vr_SharkRaceMenu->Visible || (vr_SharkRaceMenu->FTable && vr_SharkRaceMenu->FTable->Visible);
}

// Portrait code of the target when it is on the map, -1 otherwise.
int32_t TargetFaceCode(int32_t TargetId) {
  const int32_t slot = vr_Mans ? vr_Mans->IndexOfId(TargetId) : -1;
  const Tvr_Man* man = slot >= 0 ? vr_Mans->ManAt(slot) : nullptr;
  return man ? man->GetFaceCode() : -1;
}
}  // namespace

std::string SparSoloPrompt(int32_t MapId) {
  return MapId == kCardMap ? GBK("等待对方回应中") + GBK("，需扣除一张生死帖") : GBK("等待对方回应中");
}

TSparResult InviteToSpar(int32_t TargetId) {
  const int32_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  if (IsSpecialScene(map)) {
    SparNotice(GBK("特殊场景不能使用此指令"));
    return TSparResult::Refused;
  }
  if (IsClosedMap(map)) {
    SparNotice(GBK("此场景不能使用此指令"));
    return TSparResult::Refused;
  }
  // The scene tells the player itself why it bars sparring.
  if (vr_SceneCtrl && vr_SceneCtrl->IsActionBarred(2)) return TSparResult::Refused;
  if (GameWindowOpen() || TargetId <= 0) return TSparResult::Refused;
  std::string prompt = SparSoloPrompt(map);
  // The same test of a travelling group as the invitation by name.
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (own && own->FGroup) {
    const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
    const bool leads = group ? group->FLeaderId == own->FId : own->FGroupLeader != 0;
    if (!leads) {
      SparNotice(GBK("你不是队长"));
      return TSparResult::Refused;
    }
    if (IsMerchantCode(TargetFaceCode(TargetId))) {
      SparNotice(GBK("无法与商人进行切磋"));
      return TSparResult::Refused;
    }
    if (group && group->FCount > 0) {
      // The invitation by name does the group's checks and sends it.
      if (const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(TargetId) : nullptr)
        SparNameAnswer(true, player->GetName());
      return TSparResult::GroupInvite;
    }
    prompt = GBK("等待对方回应中");
  }
  if (vr_CommandForm) vr_CommandForm->FPendingSparKind = 0;
  if (vr_OKCancelForm) {
    vr_OKCancelForm->CountdownShown = 1;
    vr_OKCancelForm->ConfirmTimed(kSparWaitSingle, prompt, SparWaitAnswer, kSparWaitSeconds);
    // Only the other side answers: the player can merely withdraw.
    if (vr_OKCancelForm->OkButton) vr_OKCancelForm->OkButton->SetVisible(false);
    vr_OKCancelForm->FButton2.SetLeft(70);
  }
  if (vr_MsgSender) vr_MsgSender->SendContestCommand(kInviteSubCode, PackDWordLE(static_cast<uint32_t>(TargetId)));
  if (vr_StageCtrl) vr_StageCtrl->FChallengePending = 1;
  return TSparResult::Solo;
}
