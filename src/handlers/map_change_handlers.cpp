// The own character's change of map (code 8): what belongs to the old map
// ends, the control bar takes its normal or arena layout, the own man is
// made again at the new position and the scene controller builds the map.
#include <algorithm>
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/economy/stall/stall_variant.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/events/guess_light_handler.h"
#include "features/events/let_cash_gift.h"
#include "features/events/sivo_pop_5.h"
#include "features/events/zr_king_box.h"
#include "features/growth/growth_checks.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/important_mes.h"
#include "features/professions/item_npc.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart_manager.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form2.h"
#include "ui/now_time.h"
#include "windows/control/channel_pop.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/info_form.h"
#include "windows/control/info_form2.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/control/sys_form.h"
#include "windows/items/item_form.h"
#include "world/own/child_manager.h"
#include "world/own/kid_manager.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/group_manager.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"
#include "world/scene/pell_gush_item_mrg.h"
#include "world/scene/scene_ctrl.h"

namespace map_change_detail {

// Shows or hides a window that may not exist.
void ShowForm(Tvr_GrBasic* Form, bool Visible) {
  if (Form) Form->SetVisible(Visible);
}

void EnterArena(int32_t Map) {
  ShowForm(vr_ControlForm, false);
  handler_kit::FormOnFirstUse(vr_Warkind19Form).SetVisible(true);
  if (MenuHandler && vr_ImportantMes) MenuHandler->QueueHide(vr_ImportantMes);
  if (vr_ChannelPop) vr_ChannelPop->Left = 510;
  ShowForm(vr_NoteForm2, false);
  if (vr_Role1) vr_Role1->FHeroChosen = 0;
  if (Map >= 17011 && Map <= 17090) {
    // The arenas where even the character windows give way.
    if (vr_InfoForm) {
      vr_InfoForm->SetVisible(false);
      vr_InfoForm->FPage = 0;
    }
    ShowForm(vr_InfoForm2, false);
    ShowForm(vr_CommandForm, false);
    ShowForm(vr_SysForm, false);
    ShowForm(vr_ItemForm, false);
    CancelPendingActions();
  }
}

void LeaveArena() {
  ClearArenaPlayers();
  if (vr_ControlForm) {
    vr_ControlForm->FArenaValue = 0;
    vr_ControlForm->SetVisible(true);
  }
  if (vr_Warkind19Form) {
    if (MenuHandler) MenuHandler->UnregisterForm(vr_Warkind19Form);
    delete vr_Warkind19Form;
    vr_Warkind19Form = nullptr;
  }
  if (MenuHandler && vr_ImportantMes) MenuHandler->QueueShow(vr_ImportantMes);
  if (vr_ChannelPop) vr_ChannelPop->Left = 160;
  if (vr_ControlForm && vr_ControlForm->FSecondLogState != 1 && vr_ControlForm->FSecondLogState != 2)
    ShowForm(vr_NoteForm2, true);
}

// Everything of the old map that does not carry over.
void ClearOldMap(Tvr_StageCtrl& Stage) {
  if (vr_AmmuManager) vr_AmmuManager->Clear();
  if (vr_ChildManager) vr_ChildManager->ClearOtherChildren();
  TPell_GushItemMrg::FreeGlobal();
  if (vr_SivoPop5 && (vr_SivoPop5->FKind == 3 || vr_SivoPop5->FKind == 4)) vr_SivoPop5->CloseWindow();

  Stage.FRegroup = true;
  if (vr_GroupManager) vr_GroupManager->Clear();
  if (vr_Mans) vr_Mans->ClearForMapChange();
  if (vr_CartManager) vr_CartManager->Clear();
  // The gifts of the old map go with it; the next throw makes a new owner.
  if (vr_LetCashGift) {
    vr_LetCashGift->Clear();
    delete vr_LetCashGift;
    vr_LetCashGift = nullptr;
  }
  if (ThrownItems) ThrownItems->Clear();
  if (vr_GuessLightHandler) vr_GuessLightHandler->Release();
  if (vr_ItemNpcManager) {
    vr_ItemNpcManager->Clear();
    delete vr_ItemNpcManager;
    vr_ItemNpcManager = nullptr;
  }
  // The old map's stalls are gone: their goods must not outlive them into the
  // next map's ground list.
  if (vr_GdItemManager) vr_GdItemManager->RemoveStallGoods();
}

// The own child comes along, 90 pixels from the own man where it can walk.
void PlaceOwnChild(uint16_t Map, int32_t X, int32_t Y, uint8_t Dir, int32_t Speed, uint32_t StepTime) {
  if (!vr_ChildManager || !vr_ChildManager->FOwnChild) return;
  TMarn_ChildMan& child = *vr_ChildManager->FOwnChild;
  if (child.FState != 0) return;
  vr_ChildManager->PlaceOwnChildOnMap(Map, X, Y, Dir, Speed);
  child.FStepTime = StepTime;
}

void LeaveStall(Tvr_StageCtrl&) {
  if (vr_Role1) vr_Role1->FWorkKind = 0;
  if (vr_GoldStoveForm) {
    vr_GoldStoveForm->Close();
    if (vr_Cursor) {
      vr_Cursor->SetKind(0);
      vr_Cursor->SetActionMode(false);
    }
  }
  CloseFirstStallFromOutside();
}

}  // namespace map_change_detail

void Tvr_StageCtrl::HandleMapChange(const std::string& payload) {
  using namespace map_change_detail;
  // Every field first: a short payload or a facing outside 0..7 changes nothing.
  TPayloadReader in(payload);
  const uint16_t map = in.UInt16();
  const uint16_t x = in.UInt16();
  const uint16_t y = in.UInt16();
  const uint8_t dir = in.Byte();
  if (dir > 7) throw vd::RangeError("map change: direction " + std::to_string(dir));
  if (!vr_SceneCtrl || !vr_Mans) return;
  Tvr_SceneCtrl& scene = *vr_SceneCtrl;

  // The auction stays on the old map; its pending results still arrive.
  if (vr_SellsHandle || vr_SellsMainForm) {
    FAuctionClosedByBattle = 1;
    TVQ_SellsMainForm::CloseAuction();
  }
  // An open appearance window does not follow the own man: it is hidden (which
  // ends its modality) and stays made for the next opener.
  if (vr_FaceOffForm && vr_FaceOffForm->Visible && MenuHandler) MenuHandler->QueueHide(vr_FaceOffForm);
  // 1. A running practice stops here, whatever its mode.
  if (vr_HighLevelSkill) vr_HighLevelSkill->EndPractice(true);
  // 2. The horse stays with its owner across map 8119.
  if (scene.FMapId == 8119 || map == 8119) vr_Mans->KeepOwnHorse();
  // 3..4.
  if (vr_ControlForm) vr_ControlForm->FArrivalTick = map == 2496 ? vr_NowTime : 0;
  if (map == 17347 && vr_Role1) vr_Role1->FHeroChosen = 0;
  // 5..6. The arena HUD stands in for the control bar on the arena maps.
  if (IsArenaMap(map))
    EnterArena(map);
  else
    LeaveArena();
  // 7. Leaving the fish-fight arena for its lobby.
  if (scene.FMapId == 8208 && map == 8206 && vr_SharkRaceMenu) vr_SharkRaceMenu->CloseLobby();
  // 8..10.
  if (scene.FSceneKind == 2) scene.LeaveBattle();
  ClearOldMap(*this);
  // 11..12. The own man anew at the new position.
  scene.CancelInteraction();
  vr_Mans->RestoreMyRole(x, y);
  Tvr_Man& own = *vr_Mans->MyRole;
  own.PlaceAt(x, y, dir);
  vr_Mans->FLegIndex = -1;
  own.SetMapId(map);
  // 13..14.
  PlaceOwnChild(map, x, y, dir, own.FSpeed, own.FStepTime);
  if (vr_Role1 && vr_Role1->FExpectingValue != 0) vr_Mans->SetExpectingMark(own.FId);
  // 15. The new map.
  scene.ChangeScene(map);
  // An item's action armed on the old map ends with it.
  if (vr_Cursor && vr_Cursor->EndActionLock()) vr_Cursor->Reset();
  if (MenuHandler) {
    MenuHandler->FHoverObject = nullptr;
    MenuHandler->FMapChangeTime = vr_NowTime;
  }
  // 16. The ship world lives only on the sea maps.
  if (map < 9800 || map > 9899) {
    if (vr_CtrlBoat) vr_CtrlBoat->Close();
    if (vr_BoatManager) {
      vr_BoatManager->ClearShips();
      delete vr_BoatManager;
      vr_BoatManager = nullptr;
    }
  } else if (vr_BoatManager) {
    vr_BoatManager->ClearShips();
  }
  // 17..20.
  if (vr_KidManager) vr_KidManager->PlaceRouteChildrenOfMap();
  if (map == 3345) {
    own.FSpecialLook = 1;
    own.FSpecialLookId = 10102;
  }
  if (vr_ZRKingBox) vr_ZRKingBox->CloseWindow();
  if (map == 66) LeaveStall(*this);
}
