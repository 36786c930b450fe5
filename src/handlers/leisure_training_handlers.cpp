// Server message 184: manual practice and study points, the disguise looks
// of men and children, the waist pack and the medicine chest, the battle gain
// number and the refused item action. The sub-code's body starts after the
// sub-code byte.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "features/activities/skills/study_wugon.h"
#include "handlers/handler_kit.h"
#include "handlers/leisure_sub_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_guess_timeout.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace leisure_training_detail {

constexpr size_t kDisguiseRecordBytes = 6;
constexpr int32_t kChildIdOffset = 30000000;
constexpr uint32_t kGuessMs = 5000;
// The map where no disguise still shows a look of its own.
constexpr uint16_t kMaskMap = 3345;
constexpr uint16_t kMaskMapLook = 10102;

int32_t OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

void SetOwnPanelDisguise(uint16_t Look) {
  if (!vr_CommandForm) return;
  vr_CommandForm->FOwnDisguiseLook = Look;
  vr_CommandForm->FOwnDisguise = 1;
}

void StartPractice() {
  if (!vr_Cursor) return;
  Tvr_Cursor& cursor = *vr_Cursor;
  const int32_t kind = cursor.Kind;
  if (kind == 47 || kind == 65 || kind == 67) {
    if (kind == 65) cursor.StudyState = 2;
    cursor.LoadCursorFile(2, kind, "cursor\\cur50_02.ani");
  }
  cursor.StartTick = vr_NowTime;
  if (cursor.World.FocusChatEditor) cursor.World.FocusChatEditor();
}

void PracticeProgress(const std::string& Body) {
  TPayloadReader in(Body);
  const uint16_t skill = in.UInt16(), level = in.UInt16();
  const int32_t proficiency = in.Int32();
  if (vr_Role1) vr_Role1->SetSkillValues(skill, level, proficiency);
  const std::string name = vr_KFManager ? vr_KFManager->GetSkillName(skill) : std::string();
  handler_kit::Notice(GBK("修练「") + name + GBK("」，等级：") + std::to_string(level) + GBK("，熟练度：") +
                      std::to_string(proficiency));
}

}  // namespace leisure_training_detail

uint16_t DisguiseLookOf(uint16_t Code) {
  switch (Code) {
    case 40022:
    case 41011:
    case 41012:
    case 41028:
    case 41038:
    case 41051:
      return 41087;
    default:
      break;
  }
  if (Code <= 10000) {
    static constexpr std::array<uint16_t, 14> kLooks = {0, 1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
    return Code < kLooks.size() ? kLooks[Code] : Code;
  }
  // An NPC's id: the look of its record.
  return NpcRecordInSlot(NpcIdMap[Code]).TalkValue;
}

void HandleManDisguise(Tvr_StageCtrl& Controller, const std::string& Body) {
  using namespace leisure_training_detail;
  TPayloadReader in(Body);
  const int32_t ownId = OwnManId();
  while (!in.AtEnd()) {
    const int32_t id = in.Int32();
    const uint16_t look = DisguiseLookOf(in.UInt16());
    // One byte after a record is that record's own-guess flag.
    const uint8_t ownGuess = in.Left() == 1 ? in.Byte() : 0;
    if (id == ownId && ownGuess == 1) {
      // The player guesses his own disguise: the look waits for the pick.
      Controller.FPendingDisguiseLook = look;
      if (vr_Cursor) {
        vr_Cursor->LoadSlotFile(103, "cursor\\cur40_02.ani");
        vr_Cursor->StartTimer(kGuessMs, [](int32_t) { GuessWrongTimeout(); });
      }
      return;
    }
    if (id == ownId) SetOwnPanelDisguise(look);
    Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
    if (!man) continue;
    if (look == 41107 || look == 41109 || look == 41111) man->FSpecialLookTime = vr_NowTime;
    man->FSpecialLook = 1;
    man->FSpecialLookId = look;
    if (look == 0) {
      const bool maskMap = vr_SceneCtrl && vr_SceneCtrl->FMapId == kMaskMap;
      man->FSpecialLook = maskMap ? 1 : 0;
      man->FSpecialLookId = maskMap ? kMaskMapLook : 0;
    }
  }
}

void HandleChildDisguise(Tvr_StageCtrl&, const std::string& Body) {
  using namespace leisure_training_detail;
  TPayloadReader in(Body);
  const int32_t ownId = OwnManId();
  while (!in.AtEnd()) {
    const int32_t owner = in.Int32();
    const uint16_t look = DisguiseLookOf(in.UInt16());
    if (owner == ownId) SetOwnPanelDisguise(look);
    const int32_t childId = vd::Narrow<int32_t>(int64_t{owner} + kChildIdOffset);
    TMarn_ChildMan* child =
        vr_ChildManager ? vr_ChildManager->ChildAt(vr_ChildManager->IndexOfChild(childId)) : nullptr;
    if (!child) continue;
    child->FCostume = look == 0 ? 0 : 1;
    child->FCostumeCode = look;
  }
}

void HandleQuickPointEnd(Tvr_StageCtrl&, const std::string&) {
  if (vr_CommandForm) vr_CommandForm->FQuickPointState = 0;
  handler_kit::Notice(GBK("你的快速消点状态 已经结束了"));
}

void HandleStudyCursor(Tvr_StageCtrl&, const std::string&) {
  // Only the learning window's frame ends the study cursor: without the
  // window it would hold every click for the rest of the run.
  if (!vr_StudyWugon) {
    WriteInfoLog("code 184/171 without a learning window: no study cursor");
    return;
  }
  if (vr_CommandForm) vr_CommandForm->FStudyStart = vr_NowTime;
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(11);
  vr_Cursor->SetActionMode(true);
}

void HandlePillPointsUsed(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t points = in.Int32();
  // The pill whose quick point-removal state the points were spent in; the
  // panel's remembered item of other uses may have changed since.
  const uint16_t item = vr_CommandForm ? vr_CommandForm->FQuickPointItem : 0;
  std::string pill;
  if (item == 28165)
    pill = GBK("你的生生造化丹消了");
  else if (item == 28201)
    pill = GBK("你的神佑丹消了");
  else if (item == 63555)
    pill = GBK("你的特级神佑丹消了");
  // Without a pill the box still shows, empty.
  handler_kit::Message(pill.empty() ? pill : pill + std::to_string(points) + GBK("学点"));
}

void HandleBattleGainText(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader in(Body);
  const int32_t fighter = in.Int32();
  const uint16_t gain = in.UInt16();
  if (!QM) return;
  QM->FGainTypeId = fighter;
  QM->FGainText = std::to_string(gain);
  QM->FGainActive = 1;
  QM->FGainTick = vr_NowTime;
  QM->FGainRise = 0;  // a new gain rises afresh
}

void HandleLeisureTraining(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_training_detail;
  switch (SubCode) {
    case 7:
      StartPractice();
      break;
    case 8:
      handler_kit::Notice(GBK("修练武学秘笈时，被PK走火入魔"));
      if (vr_Cursor) vr_Cursor->Reset();
      if (vr_SceneCtrl) vr_SceneCtrl->FActionOn = 0;
      break;
    case 9:
      PracticeProgress(Body);
      break;
    case 10:
      if (vr_SceneCtrl) vr_SceneCtrl->ShowEventTalk();
      break;
    case 17:
    case 18:
    case 19:
    case 151:
    case 152:
    case 153:
    case 154:
      if (vr_Role1) vr_Role1->ReadPackOrStoreMessage(SubCode, Body);
      break;
    case 210: {
      TPayloadReader in(Body);
      const uint8_t reason = in.Byte();
      if (vr_Cursor) vr_Cursor->UseResult(reason);
      break;
    }
    default:
      break;
  }
}
