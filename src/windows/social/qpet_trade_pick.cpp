/*
 * Turns the object under the mouse into a Q-pet trade request or a notice. The hover pointer has
 * no type, so it is matched by address against the man table first, and only when no man matches
 * is the NPC manager asked about it. A matched man ends the pick in one of three ways: silently,
 * with a refusal, or with the request sent.
 */
#include "windows/social/qpet_trade_pick.h"

#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"

namespace {

void QPetTradeNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The man of the man table the hover object is; only pointers the table
// holds count, so a stale hover never reads a freed man.
Tvr_Man* QPetTradeHoverMan(const void* Hover) {
  if (!vr_Mans) return nullptr;
  if (vr_Mans->MyRole && vr_Mans->MyRole == Hover) return vr_Mans->MyRole;
  for (int32_t slot = 0; slot < vr_Mans->Top(); ++slot)
    if (Tvr_Man* man = vr_Mans->ManAt(slot); man && man == Hover) return man;
  return nullptr;
}

}  // namespace

void PickQPetTradePartner() {
  const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  if (!hover) return;
  if (Tvr_Man* man = QPetTradeHoverMan(hover)) {
    const int32_t id = man->GetTargetableId();
    // vr_Mans needs no null check here, because QPetTradeHoverMan finds a man only when the table
    // exists.
    if (id == -1 || vr_Mans->IndexOfId(id) == -1) return;
    if (man->FPet && man->FPet->FKind > 0) {
      QPetTradeNotice(GBK("无法与身上已有Q宝的玩家进行交易"));
    } else if (vr_MsgSender) {
      vr_MsgSender->SendCmd151_21(id);
    }
    if (vr_Cursor) vr_Cursor->Reset();
    return;
  }
  if (vr_NPCManager && vr_NPCManager->AsNpc(hover)) QPetTradeNotice(GBK("欲进行Q宝交易请点选玩家"));
}
