// What the cursor's pending actions do when the player clicks the map (left:
// ClickAction, right: CancelAction, right on the empty map: ResumeAction),
// the start of profession work, the server's answer to a use request and
// the end of an action's time.
#include <cmath>
#include <string>

#include "app/game_set.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/sea_geometry.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kThrowIntervalMs = 1000;
constexpr int32_t kCampfireReach = 100;
constexpr int32_t kSnowmanObject = 4, kSandCastleObject = 6;

void ActionNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The shared choice window's remembered entry: the bag-3 index of the item
// whose use opened the running menu or cursor action (0 none). Item use sets
// it; a click that ends or cancels the action forgets it.
int32_t ChoiceEntryIndex() {
  return vr_MarnForm ? vr_MarnForm->FActionValue : 0;
}

// Only the low eight bits survive, so -1 goes out as 0xFF and 300 as 44.
std::string Byte(int32_t V) {
  return std::string(1, static_cast<char>(V & 0xFF));
}

int32_t OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

}  // namespace

bool Tvr_Cursor::InSafeZone(int32_t X, int32_t Y) const {
  return InSafeArea(X, Y);
}

// Runs the pick callback first, then acts by Kind. A case that breaks goes on to CloseClick, which
// sets kinds other than 22 and 63 back to 0; a case that returns skips that, either because its
// kind must outlive the click or because it has already cleaned up.
void Tvr_Cursor::ClickAction(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  // The click is what an item use's locked action waited for.
  EndActionLock();
  // A copy is called, so a callback that assigns OnPick anew does not destroy the function still
  // running.
  if (OnPick) {
    auto pick = OnPick;
    pick(Button, Shift);
  }
  // Related kinds fold into the first of their group, so a resume starts over: 21 and 22 are
  // remembered as 20, and 24 as 23.
  LastActionKind = (Kind >= 20 && Kind <= 22) ? 20 : (Kind == 24 ? 23 : Kind);
  // Adding the view origin turns the window point into a map point: with X at 300 and FViewX at
  // 1000, mapX is 1300.
  const int32_t mapX = X + (vr_MapCtrl ? vr_MapCtrl->FViewX : 0);
  const int32_t mapY = Y + (vr_MapCtrl ? vr_MapCtrl->FViewY : 0);
  TMarn_ItemNpc* placed = World.PlacedObjectAtMouse ? World.PlacedObjectAtMouse() : nullptr;
  // With LastActionKind at 0, ResumeAction returns at once, so an action ended this way cannot be
  // taken up again.
  auto endPick = [this] {
    SetKind(0);
    LastActionKind = 0;
  };

  switch (Kind) {
    // Without an object the break reaches CloseClick, which leaves kind 22 and the pending use
    // alone, so gathering goes on.
    case 22:  // gathering: a placed object under the mouse takes the click
      if (placed) {
        placed->Click();
        return;
      }
      break;
    case 44:
      endPick();
      if (vr_CommandForm) vr_CommandForm->FireworkAt(ActionParam1, ActionParam2, ActionParam3);
      break;
    case 46: {  // cannon
      // The gun is freed before the zone test, so a refused shot does not leave it busy.
      if (vr_CtrlBoat) vr_CtrlBoat->FGunBusy = 0;
      endPick();
      if (InSafeZone(mapX, mapY)) {
        ActionNotice(GBK("安全区域不能炮击"));
      } else if (vr_MsgSender) {
        // A default boat fills in when vr_CtrlBoat is null, so the message keeps the same sequence
        // of fields. The deck code is sent less 9: 10 goes out as 1.
        const TMarn_CtrlBoat empty;
        const TMarn_CtrlBoat& boat = vr_CtrlBoat ? *vr_CtrlBoat : empty;
        vr_MsgSender->SendSeaCommand(31, Tvr_MsgSender::PackDWord(vr_BoatManager ? vr_BoatManager->FOwnShipId : 0) +
                                             Byte(boat.FGunDeckCode - 9) + Tvr_MsgSender::PackWord(mapX) +
                                             Tvr_MsgSender::PackWord(mapY) + Byte(boat.FElevation) +
                                             Byte(boat.FGunClass));
      }
      break;
    }
    case 52: {  // a campfire within reach
      endPick();
      Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
      // The own position is moved from map to window coordinates to match X and Y; without an own
      // role it counts as the window corner (0, 0).
      const int32_t ownX = own ? own->GetX() - (vr_MapCtrl ? vr_MapCtrl->FViewX : 0) : 0;
      const int32_t ownY = own ? own->GetY() - (vr_MapCtrl ? vr_MapCtrl->FViewY : 0) : 0;
      const double distance = std::nearbyint(std::hypot(double(ownX - X), double(ownY - Y)));
      // The rounded distance counts: 100.4 is still in reach, while 100.6 becomes 101 and brings
      // the notice. The pick is over either way, since endPick ran first.
      if (distance <= kCampfireReach) {
        if (placed) placed->ClickCampfire();
      } else {
        ActionNotice(GBK("距离太远"));
      }
      break;
    }
    case 56:
    case 58:
    case 63:
      if (placed) placed->Click();
      // Kind 63 outlives its click, and returning here also keeps LastActionKind at 63 for
      // ResumeAction.
      if (Kind == 63) return;
      endPick();
      break;
    case 57:  // ammunition: one throw a second
      // Exactly 1,000 ms is still too early. A click that comes too soon sends nothing and leaves
      // LastActionKind at 57, but CloseClick still ends the kind; ResumeAction can bring it back
      // unless a choice entry is set.
      if (vr_NowTime - LastThrowTick > kThrowIntervalMs) {
        try {
          EnsureAmmuManager();
        } catch (const vd::RangeError& e) {
          // The throw still goes out; its flight will not be shown.
          WriteErrorLog(std::string("snowball throw: ") + e.what());
        }
        if (vr_MsgSender)
          vr_MsgSender->SendActivityCommand(160, Tvr_MsgSender::PackWord(mapX) + Tvr_MsgSender::PackWord(mapY));
        endPick();
        LastThrowTick = vr_NowTime;
      }
      break;
    case 59:     // a snowman
    case 102: {  // a sand castle
      const bool snowman = Kind == 59;
      // An object under the mouse takes the click. Otherwise one is built only while the manager
      // finds none of that type for the own man (-1); a missing manager counts as none.
      if (placed) {
        placed->Click();
      } else if (!vr_ItemNpcManager ||
                 vr_ItemNpcManager->IndexOfObject(OwnManId(), snowman ? kSnowmanObject : kSandCastleObject) == -1) {
        if (vr_CommandForm) {
          if (snowman)
            vr_CommandForm->BuildSnowman(X, Y);
          else
            vr_CommandForm->BuildSandCastle(X, Y);
        }
      }
      endPick();
      return;
    }
    // This click leads into a second pick, whose callback is handed to StartTargetPick. It must
    // return, because CloseClick would set the kind back to 0 at once; case 101 does the same.
    case 61:
      LoadSlot(61, "cursor\\Cur25_02.ani");
      SetKind(61);
      StartTargetPick([](int32_t B, uint32_t S) {
        if (vr_CommandForm) vr_CommandForm->SendLoveMessage(B, S);
      });
      return;
    case 64:  // a work place for the own child (the pick callback used the point)
      Reset();
      if (vr_KeldDraw) vr_KeldDraw->ChildPick = vr_KeldDraw->ChildPicked = false;
      if (vr_ChildManager) vr_ChildManager->FWorkKind = 0;
      break;
    case 70:
    case 71: {
      endPick();
      const int32_t man = World.HoverManId ? World.HoverManId() : 0;
      if (man != 0 && man != OwnManId() && vr_Role1) {
        const Item3Record* item = FindItemRecord(ItemId);
        const uint8_t durability = item ? item->FullDurability : 0;
        vr_Role1->UseItemOn(man, Kind == 70 ? 11 : 18, durability);
        vr_Role1->ClearBeltSlot(BeltSlot);
        vr_Role1->RemoveBagItem(ItemId, 0, durability, 0);
        return;
      }
      break;
    }
    case 101:
      LoadSlot(101, "cursor\\Cur24_02.ani");
      SetKind(101);
      ItemId = 101;
      StartTargetPick([](int32_t B, uint32_t S) {
        if (vr_CommandForm) vr_CommandForm->OfferItemTarget(B, S);
      });
      return;
    default:
      break;
  }
  CloseClick();
}

// Kinds 22 and 63 keep both the cursor and the pending use, 24 keeps the pending use but loses the
// cursor, and other kinds lose both. A set choice entry also rules out a resume by zeroing
// LastActionKind.
void Tvr_Cursor::CloseClick() {
  if (Kind != 22 && Kind != 24 && Kind != 63 && vr_Role1) vr_Role1->FPendingUse = 0;
  if (Kind != 22 && Kind != 63) {
    SetKind(0);
    if (vr_Role1) vr_Role1->RefreshBeltSlot(BeltSlot);
  }
  if (ChoiceEntryIndex() != 0) LastActionKind = 0;
}

// Remembers the kind as it is, without the folding of ClickAction, so that it can be resumed;
// cases that set LastActionKind to 0 give that up. Whatever the case did, the kind ends at 0 and
// the pending use is dropped.
void Tvr_Cursor::CancelAction() {
  EndActionLock();
  LastActionKind = Kind;
  if (BeltSlot < 8 && vr_Role1 && vr_Role1->FBelt[BeltSlot].KindFlag) vr_Role1->RefreshBeltSlot(BeltSlot);
  switch (Kind) {
    case 20:
    case 21:
      if (vr_Role1) vr_Role1->CancelToolWork();
      break;
    case 23:
    case 24:
      if (vr_Role1) vr_Role1->CancelItemTarget();
      break;
    case 6:
      if (World.ShowShipInvitation) World.ShowShipInvitation();
      break;
    // Cancelling calls FireworkAt too, with the same three parameters as a click.
    case 44:
      LastActionKind = 0;
      if (vr_CommandForm) vr_CommandForm->FireworkAt(ActionParam1, ActionParam2, ActionParam3);
      break;
    case 46:
      LastActionKind = 0;
      if (vr_CtrlBoat) vr_CtrlBoat->FGunBusy = 0;
      break;
    case 50:
      if (vr_ConfirmForm) vr_ConfirmForm->Confirm(0, GBK("请邀请合体技对象"), World.CombinedSkillAnswer);
      break;
    case 61:
      LastActionKind = 0;
      if (vr_MsgSender) vr_MsgSender->SendCommand163(11, std::string());
      break;
    case 64:
      // The child's work-place pick ends: the map no longer marks work
      // areas nor shows the pick's cursors.
      LastActionKind = 0;
      if (vr_KeldDraw) vr_KeldDraw->ChildPick = vr_KeldDraw->ChildPicked = false;
      break;
    case 67:
      // Over a work place the child's pick shows kind 67, which is also a
      // practice kind: only a running child pick is ended here.
      if (vr_KeldDraw && vr_KeldDraw->ChildPick) {
        LastActionKind = 0;
        vr_KeldDraw->ChildPick = vr_KeldDraw->ChildPicked = false;
      }
      break;
    case 101:
      LastActionKind = 0;
      break;
    default:
      break;
  }
  SetKind(0);
  if (vr_Role1) vr_Role1->FPendingUse = 0;
  if (ChoiceEntryIndex() != 0) LastActionKind = 0;
}

void Tvr_Cursor::ResumeAction() {
  if (LastActionKind == 0) return;
  SetKind(LastActionKind);
  PickPending = 1;
  if (BeltSlot < 8 && vr_Role1) {
    Tvr_Role::TBeltEntry& entry = vr_Role1->FBelt[BeltSlot];
    // The entry is emptied only if it belongs to the current ShortcutPage; one from another page
    // stays.
    if (vr_GameSet && entry.Page == vr_GameSet->ShortcutPage) entry = Tvr_Role::TBeltEntry{};
  }
  if (LastActionKind == 20 && vr_KeldDraw) vr_KeldDraw->WorkPick = true;
  if (LastActionKind != 63 && vr_Role1) vr_Role1->SetWorkKindByTool();
}

// Starts work (Start 1) or carries it on (other values) and returns whether it goes on. Request 1
// starts, 2 continues and 3 gives up. Carrying on does not set WorkStep here, so while it is 2
// AfterAction keeps coming back until energy or tool fails.
bool Tvr_Cursor::StartSkillWork(int32_t Start) {
  if (vr_SceneCtrl) vr_SceneCtrl->FActionTime = vr_NowTime;
  // A missing skill object counts as enough energy, while a missing role counts as an unfit tool.
  const bool energy = !vr_HighLevelSkill || vr_HighLevelSkill->HasWorkEnergy();
  uint16_t value = 0;
  uint8_t byte = 0;
  const bool fits = vr_Role1 && (vr_Role1->ToolFitsWorkArea(value, byte) || WorkAreaKind == 4);
  if (energy && fits) {
    if (Start == 1) {
      vr_Role1->SendWorkRequest(1);
      if (vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
      SetKind(22);
      WorkStep = 1;
    } else {
      vr_Role1->SendWorkRequest(2);
    }
    return true;
  }
  if (vr_Role1) vr_Role1->SendWorkRequest(3);
  // Lack of energy takes precedence: if the tool is unfit as well, the energy notice is the one
  // shown.
  ActionNotice(energy ? GBK("取消做技能") : GBK("(精力不足)无法工作"));
  WorkStep = 0;
  if (vr_Role1) vr_Role1->FWorkState = 0;
  Reset();
  return false;
}

// Each call pops a pending effect, so it should run once per action.
void Tvr_Cursor::EndAction() {
  if (vr_SceneCtrl) {
    vr_SceneCtrl->FActionOn = 0;
    vr_SceneCtrl->PopPendingEffect();
  }
  SetActionMode(false);
}

// The order of the tests matters: WorkStep 2 continues the work even when Kind is 48. WorkStep 1
// and kind 48 leave the action on, and the rest ends it.
void Tvr_Cursor::AfterAction() {
  if (WorkStep == 2) {
    StartSkillWork(0);
    return;
  }
  if (WorkStep == 1 || Kind == 48) return;
  EndAction();
}

// Result 1 resets the practice counters for three kinds only; with other kinds it passes without a
// notice. Whatever the result, AfterAction then decides whether the action ends.
void Tvr_Cursor::UseResult(int32_t Result) {
  if (Result == 1 && (Kind == 47 || Kind == 65 || Kind == 67)) {
    ActionNotice(GBK("黄金PK时间不能使用"));
    Counter = 0;
    StudyState = 0;
  } else if (Result == 2) {
    ActionNotice(GBK("条件不符，使用失败"));
  }
  AfterAction();
}

// Does what is due for the kind when its time is up, then lets AfterAction continue or end the
// action. Cases 48 and 63 can return early because they have settled that themselves.
void Tvr_Cursor::FinishAction() {
  auto practiceStep = [] {
    if (vr_DrillWugon && vr_DrillWugon->FIdle == 0) vr_DrillWugon->RepeatClick();
  };
  switch (Kind) {
    case 15:
      if (MenuHandler && World.ItemWindow)
        if (Tvr_GrBasic* items = World.ItemWindow()) MenuHandler->QueueHide(items);
      break;
    case 40:
    case 41:
    case 60:
    case 66: {
      const int32_t sub = Kind == 40 ? 11 : Kind == 41 ? 22 : Kind == 60 ? 7 : 5;
      if (vr_MsgSender) vr_MsgSender->SendCommand148(sub, 0, 0, std::string());
      break;
    }
    case 45:
      practiceStep();
      break;
    case 47:
    case 65:
    case 67:
      ActionNotice(GBK("元神归一，大功告成..."));
      if (vr_MsgSender) vr_MsgSender->SendActivityCommand(6, std::string());
      Counter = 0;
      StudyState = 0;
      break;
    case 48:
      // While repeating, the remembered bag entry is used again before AutoStep; with index 0 only
      // AutoStep runs. AfterAction then leaves the action on because Kind is 48.
      if (vr_ComChooseForm2 && vr_ComChooseForm2->FAutoRepeat) {
        const int32_t index = ChoiceEntryIndex();
        if (index != 0 && vr_Role1) vr_Role1->UseBagEntry(3, index);
        vr_ComChooseForm2->AutoStep();
        break;  // the series goes on
      }
      // Ended here once: the common end below would end it (and drop a
      // pending scene effect) a second time.
      EndAction();
      return;
    case 63: {
      Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
      const uint16_t tool = vr_Role1 ? vr_Role1->FToolId : 0;
      const uint16_t value = vr_Role1 ? vr_Role1->FToolValue : 0;
      const uint8_t byte = vr_Role1 ? vr_Role1->FToolByte : 0;
      // With energy left, the timer restarts and the return bypasses AfterAction, so another round
      // runs. A missing skill object leads to the stop below, unlike in StartSkillWork, where it
      // counts as energy.
      if (skill && skill->HasWorkEnergy()) {
        if (vr_SceneCtrl) vr_SceneCtrl->FActionTime = vr_NowTime;
        skill->ContinueWork(skill->FWorkKind, skill->FWorkAreaId, tool, value, byte);
        return;
      }
      if (skill) {
        skill->StopWork(skill->FWorkKind, skill->FWorkAreaId, tool, value, byte);
        skill->SetWorkState(1);
      }
      SetKind(0);
      PickPending = 0;
      if (vr_SceneCtrl) vr_SceneCtrl->FActionOn = 0;
      ActionNotice(GBK("(精力不足)好..累..喔...."));
      break;
    }
    case 78:
      if (vr_CommandForm) {
        if (vr_MsgSender) vr_MsgSender->SendCommand148(3, vr_CommandForm->FPendingId, 0, std::string());
        // Cleared even when there was no sender, so a later finish does not send this id.
        vr_CommandForm->FPendingId = 0;
      }
      break;
    case 0:
      if (SuspendMode == 0) practiceStep();
      break;
    default:
      break;
  }
  AfterAction();
}
