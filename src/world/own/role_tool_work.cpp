// The own character's side of tool work: arming a tool, the work click on
// the outdoor map, the automatic repetition of gathering work and its stop,
// and the click of a crafting tool on a crafting station.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "app/stage_ctrl.h"
#include "data/work_tools.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_work.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace role_tool_work_detail {

bool OneOf(uint16_t Id, std::initializer_list<uint16_t> Ids) {
  return std::find(Ids.begin(), Ids.end(), Id) != Ids.end();
}

// The automatic work type a cycle of this tool sets: 2 rods, 3 picks,
// 4 axes, 1 hoes; 0 leaves it as it was.
uint8_t AutoTypeOfTool(uint16_t Id) {
  switch (ToolResourceKind(Id)) {
    case kResourceWater:
      return 2;
    case kResourceRock:
      return 3;
    case kResourceTrees:
      return 4;
    case kResourceField:
      return 1;
    default:
      return 0;
  }
}

// The tools that serve each later cycle of type-2 work themselves: every
// gathering tool.
bool IsRepeatingTool(uint16_t Id) {
  return ToolResourceKind(Id) != kResourceNone;
}

// Without a note form the text is dropped, so callers need no check of their own.
void WorkNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void SetCursorKind(int32_t Kind) {
  if (vr_Cursor) vr_Cursor->SetKind(Kind);
}

// Without a cursor the kind is 0, which matches none of the kinds the click methods act on:
// OnWorkClick does nothing for it and OnItemTargetClick cancels.
int32_t CursorKind() {
  return vr_Cursor ? vr_Cursor->Kind : 0;
}

// The mouse point on the screen (the reach tests take it) and on the map.
int32_t MouseScreenX() {
  return MenuHandler ? MenuHandler->FMouseX : 0;
}
int32_t MouseScreenY() {
  return MenuHandler ? MenuHandler->FMouseY : 0;
}
// Adds the view's offset to the screen point: a mouse at 300 with the view at 1200 gives 1500 on
// the map.
void MouseMapPoint(int32_t& X, int32_t& Y) {
  X = MouseScreenX() + (vr_MapCtrl ? vr_MapCtrl->FViewX : 0);
  Y = MouseScreenY() + (vr_MapCtrl ? vr_MapCtrl->FViewY : 0);
}

bool OnOutdoorMap() {
  return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 0;
}

}  // namespace role_tool_work_detail

bool IsWorkMaterial(uint16_t ItemId) {
  // The work materials are the seeds of the gathering tables.
  return IsSeedItem(ItemId);
}

// Maps each tool id to its work kind; an id in none of the lists gives 0, which SetWorkKindByTool
// treats as no work tool.
uint8_t Tvr_Role::WorkKindOfTool(uint16_t ItemId) {
  using role_tool_work_detail::OneOf;
  if (OneOf(ItemId, {45001, 45002, 45018, 45033, 45037})) return 10;
  if (OneOf(ItemId, {45003, 45004, 45019})) return 11;
  if (OneOf(ItemId, {45006, 45020})) return 4;
  if (OneOf(ItemId, {45007, 45021, 45034, 45038})) return 6;
  if (ItemId == 45008) return 5;
  if (OneOf(ItemId, {45009, 45022})) return 3;
  if (OneOf(ItemId, {45010, 45023, 45035, 45039})) return 1;
  if (OneOf(ItemId, {45011, 45012, 45024})) return 2;
  if (OneOf(ItemId, {45013, 45025})) return 7;
  if (OneOf(ItemId, {45014, 45015, 45026, 45027, 45036, 45040})) return 9;
  if (OneOf(ItemId, {45401, 45421})) return 206;
  if (OneOf(ItemId, {45403, 45423})) return 201;
  if (OneOf(ItemId, {45405, 45425})) return 210;
  if (OneOf(ItemId, {45408, 45428})) return 209;
  return 0;
}

// Keeps the two fields in step: tool 45008 stores kind 5 and its id, while an item without a kind
// clears both.
void Tvr_Role::SetWorkKindByTool(uint16_t ItemId) {
  FWorkKind = WorkKindOfTool(ItemId);
  FWorkToolId = FWorkKind != 0 ? ItemId : 0;
}

namespace {

// Returns the armed work item's entry from its in-use state.
void ReturnWorkItem(Tvr_Role& Role) {
  // Materials and tools go back to different entry states, so the state is chosen from the armed
  // item's id. The entry is named by id, value and durability, which must still be those set when
  // it was armed.
  const uint8_t state = IsWorkMaterial(Role.FToolId) ? entry_state::kUseSent : entry_state::kBag3Free;
  Role.ClearEntryState(Role.FToolId, Role.FToolValue, Role.FToolByte, state);
}

}  // namespace

// Arms without starting a target pick: ResumeAutoWork calls this and then works at the stored
// point, so no click is awaited. It leaves the cursor at kind 20.
void Tvr_Role::ArmTool(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  SetWorkKindByTool(ItemId);
  FToolId = ItemId;
  FToolValue = Value;
  FToolByte = Durability;
  role_tool_work_detail::SetCursorKind(20);
  if (vr_KeldDraw) vr_KeldDraw->WorkPick = true;
}

void Tvr_Role::BeginToolWork(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  SetWorkKindByTool(ItemId);
  FToolId = ItemId;
  FToolValue = Value;
  FToolByte = Durability;
  if (vr_Cursor) {
    vr_Cursor->LoadToolCursors(ItemId);
    vr_Cursor->SetKind(20);
    // The callback looks up vr_Role1 at the time of the click instead of capturing this, so a
    // click after the role is gone does nothing.
    vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
      if (vr_Role1) vr_Role1->OnWorkClick();
    });
  }
  if (vr_KeldDraw) vr_KeldDraw->WorkPick = true;
}

// The target item has fields of its own, so picking a crafting target leaves the armed tool's
// fields alone. FTargetValue is signed: 40000 is held as -25536, and the casts back to uint16_t
// restore it.
void Tvr_Role::BeginItemTarget(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  FTargetItemId = ItemId;
  FTargetValue = static_cast<int16_t>(Value);
  FTargetDurability = Durability;
  if (!vr_Cursor) return;
  vr_Cursor->LoadTargetCursors(ItemId);
  vr_Cursor->SetKind(23);
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    if (vr_Role1) vr_Role1->OnItemTargetClick();
  });
}

// Cursor kind 21 starts the work, kind 20 gives the item back, and other kinds do nothing. A
// started tool also sets up the automatic repetition, first in the role's fields and then copied
// to the stage controller.
void Tvr_Role::OnWorkClick() {
  using namespace role_tool_work_detail;
  // A click on a placed object ends here with the item still armed.
  if (vr_Cursor && vr_Cursor->World.PlacedObjectAtMouse && vr_Cursor->World.PlacedObjectAtMouse()) return;
  int32_t mx = 0, my = 0;
  MouseMapPoint(mx, my);

  // The hoes this rule knows; the high-grade hoes 45036 and 45040 go on to
  // the work even on a taken plot.
  if (OneOf(FToolId, {45014, 45026, 45214, 45269, 45321, 45408, 45428}) && Keld_Work) {
    const TKeld_Plot* plot = Keld_Work->PlotAt(Keld_Work->FindArea(mx, my, TKeld_Work::kFarming));
    // With no high-level skill object the state counts as 1, for which neither refusal below
    // applies.
    const uint8_t profession = vr_HighLevelSkill ? vr_HighLevelSkill->FWorkState : 1;
    if (plot && plot->State != 0) {
      // On a taken plot state 3 refuses each hoe of this list, while state 2 lets 45214, 45269 and
      // 45321 through. Both refusals return with the hoe still armed.
      if (profession == 3) {
        if ((FToolId == 45408 || FToolId == 45428) && vr_HighLevelSkill) vr_HighLevelSkill->SetWorkState(1);
        WorkNotice(GBK("锄头工具不符"));
        return;
      }
      if (profession == 2 && !OneOf(FToolId, {45214, 45269, 45321})) {
        WorkNotice(GBK("锄头工具不符"));
        return;
      }
    }
  }
  if (!OnOutdoorMap()) {
    ReturnWorkItem(*this);
    return;
  }
  const int32_t kind = CursorKind();
  if (kind == 21) {
    // On the deck view at sea the reach is not tested. Elsewhere the own man must exist and reach
    // the mouse point, which is given in screen coordinates.
    const bool atSea = vr_BoatManager && vr_BoatManager->FAtSea && vr_BoatManager->FDeckView;
    Tvr_Man* own = OwnMan();
    if (!atSea && !(own && own->InToolReach(MouseScreenX(), MouseScreenY()))) {
      WorkNotice(GBK("距离太远，无法工作"));
      FWorkState = 0;
      ReturnWorkItem(*this);
      return;
    }
    // State 5 is set when a tool's work starts, so a further click during that work is ignored.
    if (FWorkState == 5) return;
    const bool started = Keld_Work && Keld_Work->StartWork(mx, my, FToolId, FToolValue, FToolByte);
    if (!started) {
      ReturnWorkItem(*this);
      FWorkState = 0;
      return;
    }
    // Starting with a material changes neither the work state nor the cursor. Its id is remembered
    // so that ResumeAutoWork(1) can take the same material again.
    if (IsWorkMaterial(FToolId)) {
      FMaterialItemId = FToolId;
      if (vr_StageCtrl) vr_StageCtrl->ResumeWork.MaterialId = FToolId;
      return;
    }
    FWorkState = 5;
    SetCursorKind(22);
    if (const uint8_t type = AutoTypeOfTool(FToolId)) FAutoWorkState = type;
    // A hoe's cycle is checked for its tool before each new sowing: the hoe
    // that started it is that tool, or the first check would cancel it.
    if (FAutoWorkState == 1) FAutoToolId = FToolId;
    // The map point is kept because ContinueWork repeats the work there, wherever the mouse is by
    // then.
    FWorkPointX = static_cast<uint16_t>(mx);
    FWorkPointY = static_cast<uint16_t>(my);
    FWorkTarget = vr_KeldDraw ? static_cast<uint8_t>(vr_KeldDraw->HoverWorkKind) : 0;
    // Read after StartWork has succeeded, which also means that Keld_Work is not null here.
    FAutoWorkSlot = Keld_Work->FSpot;
    FEssenceRefillMode = 2;
    if (vr_StageCtrl) {
      Tvr_StageCtrl::TResumeWork& r = vr_StageCtrl->ResumeWork;
      r.Type = FAutoWorkState;
      r.X = FWorkPointX;
      r.Y = FWorkPointY;
      r.Target = FWorkTarget;
      r.Slot = FAutoWorkSlot;
      r.RefillMode = FEssenceRefillMode;
      r.ToolId = FToolId;
      r.MaterialId = FMaterialItemId;
    }
    WorkNotice(GBK("自动做技能启动"));
  } else if (kind == 20) {
    ReturnWorkItem(*this);
    FWorkState = 0;
  }
}

// Starts the next automatic cycle: mode 1 uses the remembered material, mode 2 the tool. True
// means the cycle was attempted; ContinueWork may still have failed to start it.
bool Tvr_Role::ResumeAutoWork(int32_t Mode) {
  using namespace role_tool_work_detail;
  if (FAutoWorkState == 0 || FAutoWorkState > 4) return false;
  uint16_t value = 0;
  uint8_t durability = 0;
  uint16_t item = 0;
  if (Mode == 1) {
    // The tool must be saved before ArmTool runs, because arming the material overwrites FToolId.
    FAutoToolId = FToolId;
    item = FMaterialItemId;
  } else if (Mode == 2) {
    // If the armed item is not a gathering tool, the tool remembered earlier is used instead.
    if (IsRepeatingTool(FToolId)) FAutoToolId = FToolId;
    item = FAutoToolId;
  } else {
    return false;
  }
  if (!FindWorkItem(item, value, durability)) {
    // The item has run out, so the repetition is cancelled with a notice. With 0 CheckAutoWork
    // does not come back here, so the two calls cannot loop.
    CheckAutoWork(0);
    return false;
  }
  // The finished cycle left state 5, on which ContinueWork would return at once.
  if (Mode == 2) FWorkState = 0;
  ArmTool(item, value, durability);
  if (vr_KeldDraw) vr_KeldDraw->HoverWorkKind = FWorkTarget;
  // Must follow ArmTool, which sets kind 20; ContinueWork would take that as a cancel and return
  // the item.
  SetCursorKind(21);
  ContinueWork();
  return true;
}

// The counterpart of OnWorkClick for repeated work: it uses the stored point, tests no reach, and
// accepts scene kind 3 as well as 0.
void Tvr_Role::ContinueWork() {
  using namespace role_tool_work_detail;
  const bool workScene = vr_SceneCtrl && (vr_SceneCtrl->FSceneKind == 0 || vr_SceneCtrl->FSceneKind == 3);
  if (!workScene) {
    ReturnWorkItem(*this);
    return;
  }
  const int32_t kind = CursorKind();
  if (kind == 21) {
    if (FWorkState == 5) return;
    const bool started = Keld_Work && Keld_Work->StartWork(FWorkPointX, FWorkPointY, FToolId, FToolValue, FToolByte);
    if (started) {
      // A material leaves cursor and state alone, so state 5 does not block the step that follows
      // it.
      if (!IsWorkMaterial(FToolId)) {
        SetCursorKind(22);
        FWorkState = 5;
      }
    } else {
      ReturnWorkItem(*this);
      FWorkState = 0;
    }
  } else if (kind == 20) {
    ReturnWorkItem(*this);
    FWorkState = 0;
  }
}

// Decides whether the repetition goes on. Type 1 needs both the material and the remembered tool
// among the items; the other types need just the armed tool. A missing item stops the repetition.
void Tvr_Role::CheckAutoWork(int32_t GoOn) {
  using namespace role_tool_work_detail;
  // Clears the repetition here and in the stage controller, but leaves FToolId and FWorkState
  // alone. The stop message goes out only from work step 1 or 2, and the step is reset with it, so
  // a second stop does not send it again.
  auto stop = [this] {
    FAutoWorkState = 0;
    FWorkPointX = FWorkPointY = 0;
    FMaterialItemId = 0;
    FAutoToolId = 0;
    FAutoWorkSlot = 0;
    FEssenceRefillMode = 0;
    if (vr_StageCtrl) vr_StageCtrl->ClearResumeAction();
    FWorkKind = 0;
    if (vr_Cursor && (vr_Cursor->WorkStep == 1 || vr_Cursor->WorkStep == 2)) {
      vr_Cursor->WorkStep = 0;
      if (vr_MsgSender) vr_MsgSender->SendProfessionWork(0, 3, 0, 0, 0, 0, 0);
    }
  };
  // With no repetition running the leftovers are still cleared, without a notice.
  if (FAutoWorkState == 0) {
    stop();
    return;
  }
  if (GoOn == 0) {
    WorkNotice(GBK("取消自动"));
    stop();
    return;
  }
  if (FAutoWorkState == 1) {
    if (FMaterialItemId != 0 && CountItemEntries(FMaterialItemId) > 0) {
      if (FAutoToolId != 0 && CountItemEntries(FAutoToolId) > 0) {
        // Mode 1 puts the material in hand again; the hoe was checked first because the cycle
        // needs both.
        ResumeAutoWork(1);
      } else {
        WorkNotice(GBK("取消自动"));
        stop();
      }
    } else {
      stop();
    }
    return;
  }
  if (FToolId != 0 && CountItemEntries(FToolId) > 0)
    ResumeAutoWork(2);
  else
    stop();
}

// Gives the armed item back and clears the work kind; the item's id, value and durability stay in
// the fields.
void Tvr_Role::CancelToolWork() {
  ReturnWorkItem(*this);
  FWorkKind = 0;
}

// Cursor kind 24 is required; any other kind cancels the pick and returns the item. After the
// reach test, the tool and the station under the mouse decide which choice form opens.
void Tvr_Role::OnItemTargetClick() {
  using namespace role_tool_work_detail;
  if (CursorKind() != 24) {
    CancelItemTarget();
    return;
  }
  Tvr_Man* own = OwnMan();
  if (!(own && own->InCraftToolReach(MouseScreenX(), MouseScreenY()))) {
    CancelItemTarget();
    WorkNotice(GBK("距离太远，无法合成物品"));
    return;
  }
  const uint16_t tool = static_cast<uint16_t>(FTargetItemId);
  const int32_t station = vr_Cursor && vr_Cursor->World.HoverNpcKind ? vr_Cursor->World.HoverNpcKind() : 0;
  // Tested before the categories: 45013 on station 41008 opens the first form with 41002, while on
  // another station it falls through to category 41001 and the second form.
  if ((tool == 45013 || tool == 45025) && (station == 41002 || station == 41008 || station == 41026)) {
    OpenComChooseForm1(41002);
    return;
  }
  int32_t category = 0;
  if (tool == 45013 || tool == 45025) category = 41001;
  if (OneOf(tool, {45003, 45004, 45019})) category = 41010;
  if (tool == 45009 || tool == 45022) category = 41011;
  if (tool == 45012) category = 41037;
  // A tool without a category opens no form: 45012 has 41037, but 45011 has none.
  if (category == 0) return;
  OpenComChooseForm2(category);
}

// The casts restore the unsigned id and value, so the entry is looked up with the numbers
// BeginItemTarget was given.
void Tvr_Role::CancelItemTarget() {
  ClearEntryState(static_cast<uint16_t>(FTargetItemId), static_cast<uint16_t>(FTargetValue), FTargetDurability,
                  entry_state::kBag3Free);
}
