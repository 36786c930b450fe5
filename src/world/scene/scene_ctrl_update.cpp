// The scene's per-frame update: the time-outs of what the scene waits for,
// the overnight-rest refill, the timed cursor actions, the next pending
// effect and the work of the current scene kind.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/activities/events/build_light.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/housing/home_handle.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "features/housing/sivo_kdraw.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "features/sea/build_ship.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart_manager.h"
#include "net/msg_sender.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/hunter_manager.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/keld_work.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"

uint8_t vr_Resting = 0;
uint8_t vr_RestFilling = 0;

namespace scene_update_detail {

constexpr uint32_t kRequestWaitMs = 20000;   // scene change, world ready, battle start
constexpr uint32_t kEventWaitMs = 3000;      // the event pack's server verification
constexpr uint32_t kRestFillMs = 15000;      // the overnight rest's client-side refill
constexpr uint32_t kPracticePressMs = 5000;  // the game hall's press on the practice window
constexpr uint32_t kNoLimit = std::numeric_limits<uint32_t>::max();

// The limit of a timed cursor action by the cursor kind.
uint32_t TimedActionLimit(const Tvr_Cursor& Cursor) {
  const bool fast = Form1 && Form1->FFastMode != 0;
  const bool oil = vr_ConfirmForm && vr_ConfirmForm->FOilUsed != 0;
  uint32_t limit = 5000;
  switch (Cursor.Kind) {
    case 22:
      // Manual work (sub-mode 1) has no time limit; its finish does nothing.
      limit = Cursor.WorkStep == 2 ? 8000 : kNoLimit;
      break;
    case 47:
      limit = fast ? 180000 : 360000;
      break;
    case 48:
      limit = 2500;
      break;
    case 49:
      limit = 1500;
      break;
    case 53:
      limit = static_cast<uint32_t>(Cursor.EventActionLength);
      break;
    case 55:
    case 60:
      limit = 15000;
      break;
    case 63:
    case 78:
      limit = 8000;
      break;
    case 65:
      limit = fast ? 600000 : oil ? 120000 : 1200000;
      break;
    case 66:
      limit = 18000;
      break;
    case 67:
      limit = fast ? 450000 : 900000;
      break;
    case 102:
      limit = 10000;
      break;
    default:
      break;
  }
  if ((Cursor.Kind == 47 || Cursor.Kind == 65 || Cursor.Kind == 67) && Sp_Wugon_Open != 0)
    limit = static_cast<uint32_t>(Sp_Wugon_ProcessTime);
  return limit;
}

// Current + gain, never past Max: the step of the overnight rest.
template <class T>
void AddCapped(T& Current, T Max, int64_t Elapsed, int64_t Duration) {
  const int64_t gain = Elapsed * Max / Duration;
  const int64_t sum = int64_t{Current} + gain;
  Current =
      sum > Max
          ? Max
          : static_cast<T>(std::clamp<int64_t>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The step of the timed rest: a value below its maximum gains; one above it
// falls back to it. A 16-bit value stops at its maximum; a 32-bit one may
// pass it by the last gain and comes back on the next frame.
template <class T>
void AddBelowMax(T& Current, T Max, int64_t Elapsed, int64_t Duration, bool StopAtMax) {
  if (Current > Max) {
    Current = Max;
    return;
  }
  if (Current == Max) return;
  const int64_t sum = int64_t{Current} + Elapsed * Max / Duration;
  if (StopAtMax && sum > Max) {
    Current = Max;
    return;
  }
  Current = static_cast<T>(std::clamp<int64_t>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The tools that light the work cursor over a work tile of each work kind.
bool ToolSuitsWorkKind(int32_t Kind, uint16_t ItemId) {
  const uint8_t itemKind = TKeld_Work::WorkKindOfItem(ItemId);
  switch (Kind) {
    case 1:
      return itemKind == TKeld_Work::kItemAxe;
    case 2:
      return itemKind == TKeld_Work::kItemRod;
    case 3:
      return itemKind == TKeld_Work::kItemPick;
    case 4:
      return itemKind == TKeld_Work::kItemHoe || itemKind == TKeld_Work::kItemSeed;
    default:
      return false;
  }
}

// The headquarters arrangement while the mouse is held: the cell under the
// mouse, acted on by the toolbar's tool (0 place, 1 delete, 2 pick up, 3
// place the carried object once).
void ArrangeHeadquarters(TKeld_KDraw& Editor, uint8_t Tool) {
  if (!Editor.FPress.Held) return;
  int32_t col = 0, row = 0;
  Editor.ScreenToCell(Editor.FMouseX, Editor.FMouseY, col, row);
  switch (Tool) {
    case 0:
      Editor.PlaceAtCell(col, row);
      break;
    case 1:
      Editor.DeleteAt(col, row);
      break;
    case 2:
      Editor.PickUpAt(col, row);
      break;
    case 3:
      if (Editor.FPress.FirstPress) {
        Editor.PlaceAtCell(col, row);
        Editor.SelectTemplate(0);
      }
      break;
    default:
      break;
  }
  Editor.FPress.Acted();
}

}  // namespace scene_update_detail

void Tvr_SceneCtrl::Update() {
  using namespace scene_update_detail;
  ++FUpdates;
  const uint32_t now = vr_NowTime;

  // The firework particles move in every scene kind, also while the scene waits.
  if (ParticleSystem) ParticleSystem->Update();

  if (FChangeAsked && now - FAskTime > kRequestWaitMs) RechangeScene();
  // No world-ready message: act as if it had come.
  if (FWaitWorld && now - FMapTime > kRequestWaitMs && vr_StageCtrl) vr_StageCtrl->HandleWorldReady(std::string());
  if (FWaitWorld || FChangeAsked) return;

  if (FBattleAsked && !QMFight && now - FBattleAskTime > kRequestWaitMs) EndBattleWait();
  // The client holds the event pack's server verification for 3 s at most.
  if (Keld_Event && now - Keld_Event->WaitStart >= kEventWaitMs) Keld_Event->WaitingServer = false;
  if (!GameMasterFlag) CheckHeadquartersAccess();
  UpdateGameClock();
  UpdateDaylight();

  if (vr_Resting && vr_RestFilling) RestRefillStep();
  if (FActionOn) TimedActionStep();

  // A running practice repeats by itself while the player is in the game hall,
  // one press per 5 s: a press refused before the window reads its row leaves
  // the window's own start stamp alone, so the window alone would be pressed
  // (and refuse) every frame.
  if (vr_Cursor && vr_Cursor->SuspendMode == 1 && vr_DrillWugon && vr_DrillWugon->FIdle == 0 &&
      (!FPracticePressed || now - FPracticePressTime >= kPracticePressMs)) {
    FPracticePressed = 1;
    FPracticePressTime = now;
    vr_DrillWugon->RepeatClick();
  }

  if (!FEffectRunning && FEffectCount >= 1) RunEffect();

  switch (FSceneKind) {
    case 0:
    case 1:
    case 6:
    case 8:
      UpdateWorldFrame();
      break;
    case 2:
      if (QM && QM->BattleTick()) RestoreAfterBattle();
      break;
    case 3:
      UpdateStageFrame();
      break;
    case 5:
      if (vr_BuildShip) vr_BuildShip->AnimateBuilders();
      break;
    case 7:
      if (vr_KDraw && vr_ZoneWorkForm) ArrangeHeadquarters(*vr_KDraw, vr_ZoneWorkForm->ArrangeTool);
      break;
    case 9:
      if (vr_SivoKDraw) vr_SivoKDraw->UpdateArrangement();
      break;
    case 11:
      if (vr_BuildLight) vr_BuildLight->Animate();
      break;
    default:
      break;  // dice table, light-effect preview, sea-headquarters editing
  }
}

void Tvr_SceneCtrl::RestRefillStep() {
  using namespace scene_update_detail;
  if (!vr_Role1) return;
  Tvr_Role& r = *vr_Role1;
  const int64_t e = vr_NowTime - FRestTime;
  // The gain is the share of the whole rest so far, added again each frame:
  // the values are full long before the rest ends, the cap keeps them there.
  AddCapped(r.FEssence, r.FMaxEssence, e, kRestFillMs);
  AddCapped(r.FQi, r.FMaxQi, e, kRestFillMs);
  AddCapped(r.FSpirit, r.FMaxSpirit, e, kRestFillMs);
  AddCapped(r.FInnerForce, r.FMaxInnerForce, e, kRestFillMs);
  if (e <= kRestFillMs) return;
  vr_RestFilling = 0;
  // A group's rest ends once, through its leader.
  const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
  if ((!group || group->FLeaderId == r.FMyId) && vr_MsgSender) vr_MsgSender->SendCmd87_2();
}

void Tvr_SceneCtrl::TimedActionStep() {
  using namespace scene_update_detail;
  if (!vr_Cursor) return;
  const uint32_t limit = TimedActionLimit(*vr_Cursor);
  const uint32_t e = vr_NowTime - FActionTime;
  if (e > limit)
    vr_Cursor->FinishAction();  // again every frame until the action ends
  else
    vr_Cursor->ProgressTick();
  if (FActionOn && e < limit && vr_Cursor->Kind == 60) RefillDuringRest(FActionTime, static_cast<uint16_t>(limit));
}

void Tvr_SceneCtrl::RefillDuringRest(uint32_t Start, uint16_t Duration) {
  using namespace scene_update_detail;
  if (!vr_Role1 || Duration == 0) return;
  Tvr_Role& r = *vr_Role1;
  const int64_t e = vr_NowTime - Start;
  AddBelowMax(r.FEssence, r.FMaxEssence, e, Duration, true);
  AddBelowMax(r.FQi, r.FMaxQi, e, Duration, false);
  AddBelowMax(r.FSpirit, r.FMaxSpirit, e, Duration, true);
  AddBelowMax(r.FInnerForce, r.FMaxInnerForce, e, Duration, false);
}

void Tvr_SceneCtrl::UpdateWorldFrame() {
  // People and things.
  if (vr_Mans) vr_Mans->Update();
  if (vr_ChildManager) vr_ChildManager->Update();
  if (vr_NPCManager) vr_NPCManager->TickAll();
  if (vr_HunterManager) vr_HunterManager->TickAll();
  if (vr_CartManager) vr_CartManager->Update();
  if (vr_HighLevelSkill) vr_HighLevelSkill->Update();
  if (vr_AmmuManager) vr_AmmuManager->UpdateShells();
  if (vr_GoldStoveForm) vr_GoldStoveForm->AutoRepeat();
  if (vr_BoatManager) vr_BoatManager->Update();
  if (vr_ItemNpcManager) vr_ItemNpcManager->Update();

  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own) return;
  if (vr_MapCtrl) {
    int32_t x = own->GetX(), y = own->GetY();
    const TMarn_BoatManager* boat = vr_BoatManager;
    // The captain off deck is carried by his ship; on deck, and for the crew
    // once the ship has put to sea, the view runs ahead to where the man goes.
    if (vr_CtrlBoat && vr_CtrlBoat->Visible && boat && !(own->FId == boat->FOwnShipId && !boat->FDeckView)) {
      if (boat->FAtSea) {
        x = own->FTargetX;
        y = own->FTargetY;
      } else {
        x = boat->OwnShipX();
        y = boat->OwnShipY();
      }
    }
    vr_MapCtrl->Follow(x, y);
  }

  // A team member who does not lead: the leader's client acts for the team.
  // A disbanded group leaves its id with the former member, who acts for
  // himself again.
  if (own->FGroup && !own->FGroupLeader) return;

  if (vr_HomeHandle) vr_HomeHandle->FDoorHover = false;

  // Map objects under the mouse and under the own man.
  std::vector<int32_t> standing;
  int32_t answer = -1;
  if (Keld_Event) {
    const int32_t mx = (MenuHandler ? MenuHandler->FMouseX : 0) + (vr_MapCtrl ? vr_MapCtrl->FViewX : 0);
    const int32_t my = (MenuHandler ? MenuHandler->FMouseY : 0) + (vr_MapCtrl ? vr_MapCtrl->FViewY : 0);
    answer = Keld_Event->ObjectsAt(own->GetX(), own->GetY(), mx, my, standing);
  }

  // The hand over an active map object.
  if (vr_Cursor) {
    const bool hover = MenuHandler && MenuHandler->FHoverObject != nullptr;
    const bool locked = vr_Role1 && vr_Role1->FEventLock != 0;
    if (answer == -1 || hover || locked) {
      if (vr_Cursor->Kind == 4) vr_Cursor->SetKind(0);
    } else if (vr_Cursor->Kind == 0) {
      vr_Cursor->SetKind(4);
    }
  }

  // Step-on events of the areas the own man stands in, until one runs.
  const bool idle = !FEffectRunning && (!vr_Role1 || vr_Role1->FBusyWord == 0) && (!vr_Cursor || !vr_Cursor->Locked);
  if (idle && Keld_Event && Keld_ObjArray) {
    for (int32_t slot : standing) {
      TKeld_Object* object = Keld_ObjArray->At(slot);
      if (object && Keld_Event->Happen(slot, object)) break;
    }
  }

  if (vr_Role1 && vr_Role1->FWorkState == 5 && Keld_Work)
    Keld_Work->WorkStep(vr_Role1->FToolId, vr_Role1->FToolValue, vr_Role1->FToolByte);
  UpdateFarmAndToolCursor();
}

void Tvr_SceneCtrl::UpdateFarmAndToolCursor() {
  using namespace scene_update_detail;
  if (FMapId / 100 == 95 && Keld_Work) Keld_Work->UpdateCropGrowth();
  if (!vr_KeldDraw || !vr_Cursor) return;
  const int32_t kind = vr_KeldDraw->HoverWorkKind;
  if (kind == -1) {
    if (vr_Cursor->Kind == 21) vr_Cursor->SetKind(20);
  } else if (kind >= 1 && kind <= 4) {
    const uint16_t tool = vr_Role1 ? vr_Role1->FToolId : 0;
    if (vr_Cursor->Kind == 20 && ToolSuitsWorkKind(kind, tool)) vr_Cursor->SetKind(21);
  }
}

void Tvr_SceneCtrl::UpdateStageFrame() {
  UpdateStageGame();
  if (vr_GoldStoveForm) vr_GoldStoveForm->AutoRepeat();
  const uint8_t background = vr_Cursor ? vr_Cursor->SuspendMode : 0;
  if (background == 3 && vr_HighLevelSkill) vr_HighLevelSkill->Update();
  // The gathering work left outside goes on while the player is in the game hall.
  if (background != 2 || !vr_Role1 || vr_Role1->FWorkState != 5) return;
  if (Keld_Work) {
    Tvr_Role& r = *vr_Role1;
    if (r.FAutoWorkState == 1) {
      Keld_Work->FWorkKind = TKeld_Work::kFarming;
      Keld_Work->OwnPlotStep(r.FToolId, r.FToolValue, r.FToolByte);
    } else {
      Keld_Work->WorkStep(r.FToolId, r.FToolValue, r.FToolByte);
    }
  }
  UpdateFarmAndToolCursor();
}
