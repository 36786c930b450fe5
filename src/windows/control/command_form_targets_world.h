#pragma once
// What the command panel's picks and answers read of the world: the thing
// under the mouse at the click, the own man and character, the notices and
// the few shapes of requests they share. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace cmd_targets {

inline Tvr_Man* OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

inline int32_t OwnManId() {
  const Tvr_Man* own = OwnMan();
  return own ? own->FId : 0;
}

inline int32_t CurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

inline void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

inline void ResetCursor() {
  if (vr_Cursor) vr_Cursor->Reset();
}

// The cursor shows Kind and the next map click calls Handler.
inline void ArmPick(int32_t Kind, std::function<void(int32_t Button, uint32_t Shift)> Handler) {
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(Kind);
  vr_Cursor->StartTargetPick(std::move(Handler));
}

inline void SendRaw(const std::string& Request) {
  if (vr_MsgSender) vr_MsgSender->SendRaw(Request);
}

// Code byte(s) followed by a 32-bit id.
inline std::string WithId(std::string Head, int32_t Id) {
  return Head + Tvr_MsgSender::PackDWord(Id);
}

inline std::string Bytes2(int32_t A, int32_t B) {
  return std::string{static_cast<char>(A & 0xFF), static_cast<char>(B & 0xFF)};
}

// What the window manager found under the mouse in the last frame.
inline const void* HoverObject() {
  return MenuHandler ? MenuHandler->FHoverObject : nullptr;
}

// The hover as a man of the man table; only pointers the table holds are used.
inline Tvr_Man* ClickedMan() {
  const void* hover = HoverObject();
  if (!hover || !vr_Mans) return nullptr;
  if (vr_Mans->MyRole && vr_Mans->MyRole == hover) return vr_Mans->MyRole;
  for (int32_t slot = 0; slot < vr_Mans->Top(); ++slot) {
    Tvr_Man* man = vr_Mans->ManAt(slot);
    if (man && man == hover) return man;
  }
  return nullptr;
}

inline Tvr_NPC* ClickedNpc() {
  const void* hover = HoverObject();
  return hover && vr_NPCManager ? vr_NPCManager->AsNpc(hover) : nullptr;
}

inline Tvr_Hunter* ClickedHunter() {
  const void* hover = HoverObject();
  return hover && vr_HunterManager ? vr_HunterManager->AsHunter(hover) : nullptr;
}

// The hover as the cart of a man of the table.
inline Tvr_Car* ClickedCart() {
  const void* hover = HoverObject();
  if (!hover || !vr_Mans) return nullptr;
  for (int32_t slot = 0; slot < vr_Mans->Top(); ++slot) {
    Tvr_Man* man = vr_Mans->ManAt(slot);
    if (man && man->FCart && man->FCart.get() == hover) return man->FCart.get();
  }
  return nullptr;
}

// The clicked man unless he is the own man.
inline Tvr_Man* ClickedOtherMan() {
  Tvr_Man* man = ClickedMan();
  return man && man != OwnMan() && man->FId != OwnManId() ? man : nullptr;
}

// The mouse point of the click and the map point under it.
inline int32_t MouseX() {
  return MenuHandler ? MenuHandler->FMouseX : 0;
}
inline int32_t MouseY() {
  return MenuHandler ? MenuHandler->FMouseY : 0;
}
inline int32_t CameraX() {
  return vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
}
inline int32_t CameraY() {
  return vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
}

// The known player of that id; null when unknown.
inline Tvr_Player* KnownPlayer(int32_t Id) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
}

inline Tvr_Player* KnownPlayerNamed(const std::string& Name) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
}

// The own man's school (the school kind of his player record).
inline int32_t OwnSchool() {
  const Tvr_Man* own = OwnMan();
  return own && own->FPlayer ? own->FPlayer->FSchoolId : 0;
}

}  // namespace cmd_targets
