// Server message 183: the pets and mercenaries. The sub-codes that drive the
// pet companion (its errands, its leaving and its return) are handled here;
// the man named by a message must be in the man table and have a pet. The
// mercenary list (3, 7) and the little devil (50, 51) go to their windows.
//
// Placeholder for the rest of the message: the errand notices of kinds 1..6
// and 99, the success notice of sub-code 34, the errand results of sub-code
// 38 and the Q-pet window sub-codes are not handled yet.
// TODO(server message handlers): the other sub-codes of message 183.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/now_time.h"
#include "windows/social/b_devil_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace pet_handlers_detail {

Tqe_Pet* OwnPetOfWorld() {
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->FPet ? own->FPet.get() : nullptr;
}

Tvr_Man* ManWithPet(int32_t Id) {
  if (!vr_Mans) return nullptr;
  const int32_t slot = vr_Mans->IndexOfId(Id);
  Tvr_Man* man = slot >= 0 ? vr_Mans->ManAt(slot) : nullptr;
  return man && man->FPet ? man : nullptr;
}

// The errand kind's mark on the pet: an activity flag for 1..6, both play
// flags for 99, hidden for 100 and above.
void MarkErrandKind(Tqe_Pet& Pet, uint8_t Kind) {
  if (Kind >= 1 && Kind <= 6)
    Pet.FActivity[static_cast<size_t>(Kind - 1)] = 1;
  else if (Kind == 99)
    Pet.FPlayFlags = {1, 1};
  else if (Kind >= 100)
    Pet.FHidden = 1;
}

void PetErrandStarted(TPayloadReader& R) {
  const uint32_t elapsed = R.UInt32();
  const uint8_t kind = R.Byte();
  Tqe_Pet* pet = OwnPetOfWorld();
  if (!pet) return;
  pet->FErrandElapsed = elapsed;
  if (vr_SceneCtrl) vr_SceneCtrl->FPetTime = vr_NowTime;
  MarkErrandKind(*pet, kind);
  if (kind >= 100) vd::RaiseNotice(GBK("你的宠物正在修行"), 0);
}

void PetTrainingResult(TPayloadReader& R) {
  const uint8_t result = R.Byte();
  Tqe_Pet* pet = OwnPetOfWorld();
  if (!pet) return;
  if (result != 1) vd::RaiseNotice(GBK("Q宝修行失败"), 0);
  pet->FHidden = 0;
  pet->FAway = 0;
}

void PetErrandResults() {
  Tqe_Pet* pet = OwnPetOfWorld();
  if (!pet) return;
  pet->FActivity.fill(0);
  pet->FPlayFlags = {0, 0};
}

void PetLeft(TPayloadReader& R) {
  const int32_t id = R.Int32();
  const uint16_t value = R.UInt16();
  if (Tqe_Pet* own = OwnPetOfWorld()) {
    bool busy = false;
    for (uint8_t f : own->FActivity) busy = busy || f != 0;
    if (!busy && own->FPlayFlags[0] != 0) {
      vd::RaiseNotice(GBK("Q宝出去游玩了......."), 0);
      own->FPlayFlags[1] = 1;
    }
  }
  Tvr_Man* man = ManWithPet(id);
  if (!man) return;
  if (value == 0)
    FreeManQPet(*man);
  else
    man->FPet->FAway = 1;
}

void PetCameBack(TPayloadReader& R) {
  const int32_t id = R.Int32();
  const uint16_t value = R.UInt16();
  Tvr_Man* man = ManWithPet(id);
  if (!man) return;
  if (value == 0) {
    FreeManQPet(*man);
    return;
  }
  man->FPet->FAway = 0;
  man->FPet->FNeedsPlacing = 1;
}

void PetAwayMode(TPayloadReader& R) {
  const int32_t id = R.Int32();
  const uint8_t mode = R.Byte();
  const uint8_t kind = mode == 1 ? R.Byte() : 0;
  Tvr_Man* man = ManWithPet(id);
  if (!man) return;
  Tqe_Pet& pet = *man->FPet;
  if (mode == 1) {
    pet.FAway = 1;
    pet.FGone = 1;
    MarkErrandKind(pet, kind);
  } else if (mode == 2) {
    pet.FAway = 0;
    pet.FGone = 0;
  }
}

}  // namespace pet_handlers_detail

void HandlePetAndMercenaryMessage(Tvr_StageCtrl&, const std::string& payload) {
  using namespace pet_handlers_detail;
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 3:
    case 7:
      HandleMercenaryList(payload);
      break;
    case 50:
    case 51:
      HandleDevilPetMessage(payload);
      break;
    case 33:
      PetErrandStarted(r);
      break;
    case 34:
      PetTrainingResult(r);
      break;
    case 38:
      PetErrandResults();
      break;
    case 40:
      PetLeft(r);
      break;
    case 41:
      PetCameBack(r);
      break;
    case 42:
      PetAwayMode(r);
      break;
    case 43:
      if (Tqe_Pet* pet = OwnPetOfWorld()) pet->FHidden = 1;
      break;
    default:
      break;
  }
}
