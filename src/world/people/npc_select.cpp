// A click on a visible NPC: the cart and rate-limit refusals, the special
// windows of map 8000, the event and stage requests, the work NPCs, then the
// map event, the battle or the work window by cursor kind, and the statue
// pages of map 2800.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/events/sivo_laba_select2.h"
#include "features/growth/list_menus.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_services.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace npc_select_detail {

// The shortest time between two accepted clicks on one NPC.
constexpr uint32_t kNpcGap = 800;

std::string SelectAccount() {
  return vr_StageCtrl ? vr_StageCtrl->Account : std::string();
}

void SelectQueue(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

std::string Word16(int32_t Value) {
  const uint16_t v = vd::Narrow<uint16_t>(Value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

bool RoleHas(int32_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

bool IsEventNpcMap(uint16_t M) {
  return (M >= 1301 && M <= 1306) || (M >= 2801 && M <= 2803) || (M >= 3301 && M <= 3305) || M == 3307 ||
         (M >= 8101 && M <= 8106);
}

bool IsArenaStageMap(uint16_t M) {
  return M == 17174 || M == 17175 || (M >= 17316 && M <= 17333);
}

// The stage codes of kinds 60251..60257 on map 17004.
int32_t ArenaCode(uint16_t Kind) {
  static constexpr uint8_t kCodes[7] = {5, 4, 6, 3, 2, 7, 1};
  return Kind >= 60251 && Kind <= 60257 ? kCodes[Kind - 60251] : -1;
}

// The stage codes of the second arena's NPCs on map 17347.
int32_t SecondArenaCode(uint16_t Kind) {
  switch (Kind) {
    case 60797:
      return 0x29;
    case 60799:
      return 0x2A;
    case 60802:
      return 0x2B;
    case 60803:
      return 0x2C;
    case 60804:
      return 0x2D;
    case 60806:
      return 0x2E;
    case 60820:
      return 0x32;
    default:
      return -1;
  }
}

bool WithinReach(uint16_t Kind) {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own || !MenuHandler) return false;
  return own->InItemReach(Kind, MenuHandler->FMouseX, MenuHandler->FMouseY);
}

void TooFarNotice() {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("距离太远，无法合成物品"), 0);
}

}  // namespace npc_select_detail

void Tvr_NPC::DoSelect() {
  using namespace npc_select_detail;
  const uint32_t now = vr_NowTime;
  // 1. Nothing while riding a cart; the click does not count for the limit.
  if (vr_Role1 && vr_Role1->FGetOnCartID != 0) {
    WriteErrorLog(
        vd::Format("Tvr_NPC.DoSelect(vr_Role1.FGetOnCartID=%d)! account=%s", vr_Role1->FGetOnCartID, SelectAccount()));
    return;
  }
  // 2, 3. One accepted click per NPC in 800 ms; the difference is taken
  // modulo 2^32 like every tick, so a wrapped clock does not lock the NPC.
  if (now - FSelectTime < kNpcGap) {
    WriteErrorLog(vd::Format("Tvr_NPC.DoSelect(vr_NowTime=%d, FSelectTime=%d, vr_NPCGap=%d)! account=%s",
                             static_cast<int32_t>(now), static_cast<int32_t>(FSelectTime),
                             static_cast<int32_t>(kNpcGap), SelectAccount()));
    return;
  }
  FSelectTime = now;
  // 4.
  NpcServices.OpenTalkForNpc(FKind);
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const uint16_t m = own ? own->NowMap : 0;
  // 5. The match game and the tournament of map 8000.
  if (m == 8000) {
    if (FKind == 39003 && FNumber == 200) {
      if (RoleHas(63057))
        OpenLabaPrizeLists();
      else if (vr_NoteForm)
        vr_NoteForm->ShowNotice(GBK("需有苍岚对对碰代币才能玩!"), 0);
      return;
    }
    if (FKind == 39007 && FNumber == 199) {
      NpcServices.OpenTournamentPopup(2, 251);
      return;
    }
  }
  Tvr_ControlForm* bar = vr_ControlForm;
  // 6a. The NPCs of a running town event.
  if (bar && bar->FEventActive && FKind >= 60028 && FKind <= 60063 && IsEventNpcMap(m)) {
    if (bar->FEventKind == 3) {
      if (RoleHas(64548) && FInBattle == 0)
        SelectQueue(std::string{0x31, 0x7B} + Word16(FKind) + Word16(FHomeX) + Word16(FHomeY));
    } else if (RoleHas(51955)) {
      if (FKind >= 60032)
        SelectQueue(std::string{0x31, 0x33} + Word16(m) + Word16(FHomeX) + Word16(FHomeY) + Word16(FKind));
      const uint16_t homeX = vd::Narrow<uint16_t>(FHomeX), homeY = vd::Narrow<uint16_t>(FHomeY);
      if (FInBattle == 0)
        bar->StartEventNpcBattle(FKind, homeX, 0, homeY);
      else if (FKind <= 60031)
        bar->StartEventNpcBattle(FKind, homeX, 5, homeY);
    }
  }
  // 6b. The bar sends the event-kind-4 request later.
  if (bar && bar->IsOnEventKind4Map() && FKind >= 55001 && FKind <= 55004)
    bar->FPendingRequest = std::string{0x31, static_cast<char>(0xBA)} + Word16(FKind) + Word16(FHomeX) + Word16(FHomeY);
  const bool arenaFree = vr_Role1 && vr_Role1->FHeroChosen == 0;
  const std::string stage{static_cast<char>(0xD1), 0x02};
  // 6c.
  if (IsArenaStageMap(m) && FVisible && arenaFree && FKind == 60265) SelectQueue(stage + std::string{0x03, 0x00});
  // 6d.
  if (FKind == 41073 || FKind == 41074) {
    if (m == 15195 && bar) bar->ShuffleEventNpcs(2);
  } else if (FKind == 41231) {
    if (m >= 15462 && m <= 15468 && bar) bar->ShuffleEventNpcs(1);
  } else if (FKind >= 41262 && FKind <= 41267) {
    if (WithinReach(FKind))
      OpenComChooseForm2(FKind);
    else
      TooFarNotice();
    return;
  } else if (FKind == 41268) {
    if (WithinReach(FKind)) {
      if (vr_Cursor) vr_Cursor->SetKind(0);
      FillListMenu(0, 22, "");
    } else {
      TooFarNotice();
    }
    return;
  } else if ((FKind >= 60251 && FKind <= 60257) || FKind == 60265) {
    if (m == 17004 && FVisible && arenaFree)
      SelectQueue(stage + std::string{0x01, static_cast<char>(FKind == 60265 ? 0 : ArenaCode(FKind))});
    if (m == 17347 && FVisible && arenaFree && FKind == 60265) SelectQueue(stage + std::string{0x04, 0x00});
  } else if (SecondArenaCode(FKind) >= 0) {
    if (IsArenaStageMap(m) && FVisible && arenaFree)
      SelectQueue(stage + std::string{0x03, static_cast<char>(FKind - 60781)});
    if (m == 17347 && FVisible && arenaFree)
      SelectQueue(stage + std::string{0x04, static_cast<char>(SecondArenaCode(FKind))});
  }
  // 6e. By cursor kind.
  const int32_t cursor = vr_Cursor ? vr_Cursor->Kind : 0;
  if (cursor == 0) {
    // Held back only by a group he walks in and does not lead; a disbanded
    // group leaves its members their group id, not the group.
    const bool mayTalk = !own || !own->FGroup || own->FGroupLeader != 0;
    if (mayTalk) {
      if (Keld_Event) Keld_Event->Happen(FNumber, TKeld_EventSource(this));
    } else {
      WriteInfoLog(vd::Format("Tvr_NPC.DoSelect(vr_Cursor.Kind = %d)! account=%s", 0, SelectAccount()));
      return;
    }
  } else if ((cursor == 1 || cursor == 2) && FNpcClass >= 10 && FNpcClass <= 40) {
    if (vr_Cursor) vr_Cursor->Reset();
    if (FKind < 10000) {
      WriteErrorLog(vd::Format("Tvr_NPC.DoSelect(aid = %d)! account=%s", static_cast<int32_t>(FKind), SelectAccount()));
      return;
    }
    if (vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->StopMove();
    // The battle record needs the battlefield manager; without it nothing is asked.
    if (QM && vr_SceneCtrl && vr_MsgSender) {
      int32_t target = FKind;
      vr_SceneCtrl->SetBattleOrigin(target, 1, 1, 0, 1, 0);
      const TQM& q = *QM;
      SendBattleStart(target, {q.FReqAction, q.FReqOptB, q.FReqOptA, q.FReqKind, q.FReqFlagA, q.FReqFlagB},
                      q.FBattleMap, q.FReqSeed, 0, FNumber);
    }
  } else if (cursor == 25) {
    if (!WithinReach(FKind)) {
      WriteErrorLog(
          vd::Format("Tvr_NPC.DoSelect(vr_err0037 = %s)! account=%s", GBK("距离太远，无法合成物品"), SelectAccount()));
      TooFarNotice();
      return;
    }
    OpenComChooseForm2(FKind);
  }
  // 6f. The item pages of the champion statues.
  if (m == 2800 && FKind == 41288 && FNumber != 37 && FFigure >= 41379 && FFigure <= 41390)
    NpcServices.ShowStatueItemSet((FFigure - 41379) % 3 + 1);
}
