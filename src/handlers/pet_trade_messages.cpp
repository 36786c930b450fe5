// Message 183, sub-codes 27..31: a Q-pet trade between two players, run in
// the pet trade window. The server opens it, reports the paying side's
// offer and both confirmations, and ends the trade; the pet itself moves
// afterwards by sub-codes 10 and 15.
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "handlers/handler_kit.h"
#include "handlers/pet_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "windows/social/qe_pet_trade_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace pet_trade_msgs {

// Gives an empty name when the player manager is missing or does not know the id, so a notice
// built from it then starts with its fixed text.
std::string TraderName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

// Yields 0 while no own role exists, so callers can compare ids without a null check.
int32_t OwnId() {
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

}  // namespace pet_trade_msgs

void HandlePetTradeOpen(Tvr_StageCtrl&, const std::string& Body) {
  using namespace pet_trade_msgs;
  // With the trade option off the message is dropped before any field is read, so even a short
  // body raises nothing.
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::QPetTrade) == 0) return;
  TPayloadReader r(Body);
  // One read per statement keeps the wire order, since C++ does not fix the order in which call
  // arguments are evaluated. The fields take 24 bytes in all.
  const int32_t ownerId = r.Int32();
  const int32_t partnerId = r.Int32();
  const uint8_t tameness = r.Byte();
  const int32_t growth = r.Int32();
  const uint8_t satiety = r.Byte();
  const uint8_t fatigue = r.Byte();
  const uint8_t learning = r.Byte();
  const uint8_t strength = r.Byte();
  const uint8_t stamina = r.Byte();
  const uint8_t speed = r.Byte();
  const uint8_t condition = r.Byte();
  const uint8_t state = r.Byte();
  const uint8_t growthPoints = r.Byte();
  const uint16_t kind = r.UInt16();
  const std::string ownerName = TraderName(ownerId);
  const std::string partnerName = TraderName(partnerId);
  // Fetched only after all reads, so a body that is too short leaves the window untouched.
  Tqe_PetTradeForm& form = handler_kit::FormOnFirstUse(vr_PetTradeForm);
  // Mode 1 is the pet owner's side, which also puts its own pet on offer; any other id opens mode
  // 2.
  if (ownerId == OwnId()) {
    form.OfferOwnPet();
    form.Open(1);
  } else {
    form.Open(2);
  }
  form.SetPet(kind, tameness, growth, satiety, fatigue, learning, strength, stamina, speed, condition, state,
              growthPoints, ownerName, partnerName);
}

void HandlePetTradeItems(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  // The value is unused, but reading it moves the reader on to the mode byte.
  r.Count32();
  const uint8_t mode = r.Byte();
  if (mode != 1 && mode != 2) return;
  // Each entry takes 6 bytes, so 12 bytes after the mode make two entries. A cut-off last entry
  // raises the range error after the earlier ones were applied.
  while (!r.AtEnd()) {
    const uint16_t itemId = r.UInt16();
    const uint16_t value = r.UInt16();
    const uint8_t durability = r.Byte();
    r.Skip(1);
    // Goes on reading without a window, so a malformed body is still detected.
    if (!vr_PetTradeForm) continue;
    if (mode == 1)
      vr_PetTradeForm->AddTradeEntry(itemId, value, std::string(), 0, durability);
    else
      vr_PetTradeForm->RemoveOfferedItem(itemId, value, durability);
  }
}

void HandlePetTradeMoney(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  r.Count32();
  // Negative amounts end the message here, so the cast below cannot wrap to a huge sum.
  const int32_t money = r.Count32();
  if (vr_PetTradeForm) vr_PetTradeForm->SetMoney(static_cast<uint32_t>(money));
}

void HandlePetTradeDone(Tvr_StageCtrl&, const std::string&) {
  if (vr_PetTradeForm) {
    vr_PetTradeForm->Settle();
    vr_PetTradeForm->Close();
  }
  vd::RaiseNotice(GBK("完成Q宝交易!"), 2);
}

void HandlePetTradeStatus(Tvr_StageCtrl&, const std::string& Body) {
  using namespace pet_trade_msgs;
  TPayloadReader r(Body);
  const uint8_t status = r.Byte();
  // Only statuses 0..3 carry an id; reading one for status 4 would fail on a body of one byte.
  const int32_t id = status <= 3 ? r.Int32() : 0;
  Tqe_PetTradeForm* form = vr_PetTradeForm;
  switch (status) {
    case 0:
      if (form) {
        form->Cancelled();
        form->Close();
      }
      vd::RaiseNotice(GBK("交易取消"), 0);
      return;
    case 1:
      // The own confirmation comes back too: only the other trader's counts.
      if (id == OwnId()) return;
      // Status 3 reverses exactly these two flags.
      if (form) {
        form->FEditing = 0;
        form->FPartnerConfirmed = 1;
      }
      vd::RaiseNotice(TraderName(id) + GBK("已经确认交易"), 0);
      return;
    case 2:
      if (form) form->Cancelled();
      vd::RaiseNotice(GBK("Server取消交易"), 0);
      return;
    case 3:
      // With no window there is no confirmation to take back, so the notice is left out too,
      // unlike status 1.
      if (!form) return;
      form->FEditing = 1;
      form->FPartnerConfirmed = 0;
      vd::RaiseNotice(TraderName(id) + GBK("已经取消交易"), 0);
      return;
    case 4:
      vd::RaiseNotice(GBK("对方可拥有的Q宝数量已满,无法进行Q宝交易"), 0);
      return;
    default:
      return;
  }
}
