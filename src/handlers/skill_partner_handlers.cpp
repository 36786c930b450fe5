// Message 182, the second half: the invitations between the two creators of
// a combined martial art and the answer to one, the self-challenge steps, the
// reference skill, the light-effect preview and editing, the end of the
// scene's waiting and the sea headquarters editor's answer.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/activities/skills/main_wugon.h"
#include "features/sea/sea_zone_edit.h"
#include "handlers/handler_kit.h"
#include "handlers/skill_creation.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace skill_partner_detail {

// The battle request of a combined creation: its kind bytes for the invited
// and the inviting side, its battle number, and the range of its random value.
constexpr std::array<int32_t, 6> kInvitedBattle = {1, 1, 0, 9, 1, 3};
// Sent by the inviting side once the partner has said yes; the invited side sends kInvitedBattle
// from PairInviteAnswer, so each side files its own request for the same battle number.
constexpr std::array<int32_t, 6> kInvitingBattle = {1, 0, 1, 9, 2, 6};
constexpr int32_t kPairBattleNumber = 11002;
constexpr uint32_t kPairBattleRandom = 99999;
// How long the invited player's question stays open, handed to ConfirmTimed.
constexpr int32_t kInvitationSeconds = 30;
// What editing a light effect costs in study points.
constexpr int32_t kLightEditCost = 10000;

// An unknown id, or no player registry, gives an empty name, so callers that must not show a
// nameless text check PartnerKnown first.
std::string PartnerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

bool PartnerKnown(int32_t Id) {
  return vr_PlayerManager && vr_PlayerManager->PlayerOfId(Id) != nullptr;
}

// The answer to an invitation: the inviter's id and 1 (yes) or 2 (no).
void SendInvitationAnswer(int32_t InviterId, uint8_t Answer) {
  // The text is five bytes, the id in little-endian order and then the answer: inviter 258 with a
  // yes goes out as 2, 1, 0, 0, 1.
  if (vr_MsgSender)
    vr_MsgSender->SendCmd150Text(6, DWordToLEStr(static_cast<uint32_t>(InviterId)) + static_cast<char>(Answer));
}

// Sub-code 10 carries no data. It is sent when the own side gives up: on a refused invitation and
// on a failed self-challenge.
void SendCreationCancel() {
  if (vr_MsgSender) vr_MsgSender->SendCmd150Text(10, std::string());
}

void RequestPairBattle(int32_t Target, const std::array<int32_t, 6>& Kinds) {
  // The random value is drawn afresh for each request, so the two sides of a pair do not share it.
  const int32_t random = static_cast<int32_t>(vd::Rng().Next(kPairBattleRandom));
  SendBattleStart(Target, Kinds, kPairBattleNumber, random, 0, 0);
}

// Asks the own player whether to join the inviter's creation; PairInviteAnswer receives the
// choice, with the inviter's id as its tag.
void Invitation(TPayloadReader& In) {
  const int32_t inviter = In.Int32();
  if (vr_MainWugon) {
    // Already creating: refused at once.
    SendInvitationAnswer(inviter, 2);
    // Returning before the kind byte is read leaves FWugonKind alone, so the creation already
    // under way keeps its own kind.
    return;
  }
  const uint8_t kind = In.Byte();
  if (vr_CommandForm) vr_CommandForm->FWugonKind = kind;
  if (!PartnerKnown(inviter) || !vr_OKCancelForm) return;
  vr_OKCancelForm->ConfirmTimed(inviter, PartnerName(inviter) + GBK("想要邀你共创合体技武功"), PairInviteAnswer,
                                kInvitationSeconds);
}

// The inviter's side of the exchange: a yes leads straight to the battle request, and any other
// answer counts as a refusal and clears the kind chosen for the invitation.
void InvitationAnswered(TPayloadReader& In) {
  const int32_t partner = In.Int32();
  // The busy mark is dropped before the partner is looked up, so the role is released even when
  // the answer comes from a player the registry does not hold.
  if (vr_Role1) vr_Role1->FWugonBusy = 0;
  if (!PartnerKnown(partner)) return;
  const uint8_t answer = In.Byte();
  if (answer != 1) {
    if (vr_CommandForm) vr_CommandForm->FWugonKind = 0;
    handler_kit::Notice(PartnerName(partner) + GBK("不答应跟你共创合体技"));
    return;
  }
  // The partner is remembered until a failed second stage in ChallengeStep resets it to 0.
  if (vr_CommandForm) vr_CommandForm->FWugonPartner = partner;
  RequestPairBattle(partner, kInvitingBattle);
}

// Stage 1 is the own challenge, stage 2 the combined one; result 1 is success and 2 failure. Other
// pairs of values do nothing. What follows the two bytes depends on the pair, so each branch reads
// its own data.
void ChallengeStep(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const uint8_t stage = In.Byte();
  const uint8_t result = In.Byte();
  if (stage == 1 && result == 1) {
    if (vr_MainWugon) vr_MainWugon->AfterChallenge();
  } else if (stage == 1 && result == 2) {
    handler_kit::Notice(GBK("自我挑战失败"));
    if (vr_MainWugon) vr_MainWugon->Close();
    // The cancel goes out even when no creation window was open to be closed.
    SendCreationCancel();
  } else if (stage == 2 && result == 1) {
    // The eight bytes hold two ids. The first is decoded here to tell the sides apart, while
    // SetPartner gets the raw bytes with both.
    const std::string ids = In.Text(8);
    const int32_t inviter = TPayloadReader(ids).Int32();
    if (TMarn_MainWugon* old = vr_MainWugon) {
      // The hidden builder of the own challenge gives way to the combined one.
      old->FFinished = true;
      old->Close();
    }
    // The second argument is the side: 1 for the inviter, 2 for the invited player. With ids 70
    // and 80, player 70 opens with 1 and player 80 with 2.
    OpenMainWugon(4, inviter == Controller.OwnManId() ? 1 : 2)->SetPartner(ids);
  } else if (stage == 2 && result == 2) {
    // Both sides get this message with the same id. The player it names reads that the other one
    // failed; the other reads that he failed himself and is the only one to send the cancel.
    const int32_t inviter = In.Int32();
    if (inviter == Controller.OwnManId()) {
      handler_kit::Notice(GBK("对方自我挑战失败"));
    } else {
      handler_kit::Notice(GBK("自我挑战失败"));
      SendCreationCancel();
    }
    if (vr_CommandForm) vr_CommandForm->FWugonPartner = 0;
  }
}

// Reads 13 bytes: two ids, four light numbers and a sound number. The creator's preview replaces
// his light window and opens with mode 0; the other side hides its creation window and opens with
// mode 2.
void LightPreview(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const int32_t creator = In.Int32();
  const int32_t partner = In.Int32();
  std::array<uint8_t, 4> lights{};
  for (uint8_t& l : lights) l = In.Byte();
  const uint8_t sound = In.Byte();
  // A sound outside the table opens nothing and leaves the windows as they are.
  const std::string soundFile = WugonSoundFile(sound);
  if (creator == Controller.OwnManId()) {
    if (vr_LightForm) {
      vr_LightForm->SetVisible(false);
      // The modal state is lifted only if the light window holds it, so another window's modal
      // state survives.
      if (MenuHandler && MenuHandler->FModalForm == vr_LightForm) MenuHandler->SetModal(false, nullptr);
    }
    OpenLightPreview(creator, partner, soundFile, lights, 0);
    return;
  }
  if (vr_MainWugon) vr_MainWugon->HideForPreview();
  OpenLightPreview(creator, partner, soundFile, lights, 2);
}

void LightEditingAllowed(TPayloadReader& In) {
  if (In.Byte() != 1) {
    handler_kit::Notice(GBK("非创始者"));
    return;
  }
  // An open light window is kept, with the choices made in it, rather than joined by a second one.
  if (vr_LightForm) return;
  auto* set = new TMarn_BuildLight();
  // The skill level is set before the window opens; without a command form it falls back to 0.
  set->SetSkill(vr_CommandForm ? vr_CommandForm->FWugonBaseLevel : 0);
  OpenLightChoice(set);
}

void LightEdited(TPayloadReader& In) {
  if (In.Byte() != 1) {
    handler_kit::Notice(GBK("修改光影失败"));
    return;
  }
  handler_kit::Notice(GBK("修改光影成功"));
  if (!vr_Role1) return;
  // The subtraction is clamped before the cast back to 16 bits: 12000 points leave 2000, but 4000
  // would give -6000, which the cast alone would turn into 59536.
  vr_Role1->FStudyPoints = static_cast<uint16_t>(std::max<int32_t>(vr_Role1->FStudyPoints - kLightEditCost, 0));
  vr_Role1->FEssence = 0;
  vr_Role1->FSpirit = 0;
  vr_Role1->FInnerForce = 0;
}

// Only a result of 1 sets the sea war flag; any other clears it and leaves the windows open.
void SeaHeadquartersAnswer(TPayloadReader& In) {
  const uint8_t result = In.Byte();
  if (result != 1) {
    if (vr_CommandForm) vr_CommandForm->FSeaWarFlag = 0;
    return;
  }
  if (vr_CommandForm) vr_CommandForm->FSeaWarFlag = 1;
  if (!vr_SeaBuild) return;
  // Reached only while the building window is open: the zone command is sent first, then the
  // editor is released and the window closed.
  if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(3, std::string());
  if (vr_SeaZoneEdit) vr_SeaZoneEdit->Release();
  vr_SeaBuild->Close();
}

}  // namespace skill_partner_detail

// Runs when the invited player answers. A yes requests the battle with target 0 and then tells the
// inviter; a no sends both the refusal and the cancel, and clears the kind that Invitation stored.
void PairInviteAnswer(bool OK, int32_t Tag) {
  using namespace skill_partner_detail;
  if (OK) {
    RequestPairBattle(0, kInvitedBattle);
    SendInvitationAnswer(Tag, 1);
    return;
  }
  SendInvitationAnswer(Tag, 2);
  SendCreationCancel();
  if (vr_CommandForm) vr_CommandForm->FWugonKind = 0;
}

void HandleSkillPartnerMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload) {
  using namespace skill_partner_detail;
  // Reading starts at byte 1, behind the sub-code that the caller has already passed as SubCode.
  TPayloadReader in(Payload, 1);
  switch (SubCode) {
    case 5:
      Invitation(in);
      return;
    case 6:
      InvitationAnswered(in);
      return;
    case 7:
      ChallengeStep(Controller, in);
      return;
    case 8: {
      const std::string rest = in.Rest();
      // The length is checked before the window, so a payload with fewer than two bytes throws
      // even when no creation window is open.
      if (rest.size() < 2) throw vd::RangeError("code 182/8: no reference art");
      if (vr_MainWugon) vr_MainWugon->SetReference(rest);
      return;
    }
    case 9:
      LightPreview(Controller, in);
      return;
    case 12:
      LightEditingAllowed(in);
      return;
    case 13:
      LightEdited(in);
      return;
    case 17:
      if (vr_SceneCtrl) vr_SceneCtrl->EndBattleWait();
      return;
    case 20:
      SeaHeadquartersAnswer(in);
      return;
    default:
      return;
  }
}
