// Gathering work and the farm plots: the result of a work step, the taken
// work spots, the sown, occupied and growing plots and the wear of tools.
#include <algorithm>
#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "base/text_helpers.h"
#include "data/element_items.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "tools/form3.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_work.h"
#include "world/scene/scene_ctrl.h"

namespace gathering_detail {

// The work results of these items come from the advanced professions and
// are not the gathering work's.
bool IsIgnoredResult(uint16_t Id) {
  return IsElementFamilyWeapon(Id);
}

constexpr std::array<uint16_t, 9> kAdvancedTools{45204, 45211, 45251, 45259, 45266, 45302, 45311, 45318, 45354};

// Text cut to at most Limit bytes, never inside a double-byte character.
std::string CutNotice(const std::string& Text, size_t Limit) {
  size_t i = 0;
  while (i < Text.size()) {
    const size_t step = static_cast<uint8_t>(Text[i]) >= 0x80 ? 2 : 1;
    if (i + step > Limit) break;
    i += step;
  }
  return Text.substr(0, std::min(i, Text.size()));
}

std::string ItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

uint8_t CursorBeltSlot() {
  return vr_Cursor ? vr_Cursor->BeltSlot : 255;
}

// The own work is over: no work kept, the arrow, no work pick, not working.
void ClearOwnWork() {
  if (Keld_Work) {
    Keld_Work->FSpot = -1;
    Keld_Work->FWorkKind = 0;
    Keld_Work->ResetWorkTimer();
  }
  if (vr_Cursor) vr_Cursor->SetKind(0);
  if (vr_KeldDraw) vr_KeldDraw->WorkPick = false;
  if (vr_Role1) vr_Role1->FWorkState = 0;
}

}  // namespace gathering_detail

// Code 100: uint16 item, byte count (0 failed), byte life skill, byte level,
// int32 experience.
void Tvr_StageCtrl::HandleWorkResult(const std::string& payload) {
  using namespace gathering_detail;
  TPayloadReader in(payload);
  const uint16_t item = in.UInt16();
  const uint8_t count = in.Byte();
  const uint8_t skill = in.Byte();
  const uint8_t level = in.Byte();
  const int32_t experience = in.Int32();
  if (IsIgnoredResult(item)) return;
  if (skill > 10) throw vd::RangeError("life skill out of range");
  if (count != 0) {
    handler_kit::Notice(CutNotice(GBK("得到 ") + ItemName(item), 69), 0);
    if (Keld_Work) Keld_Work->ApplyWorkResult(item, count, skill, level, experience);
    if (vr_Cursor && vr_Cursor->Kind == 0 && vr_Role1) vr_Role1->RefreshBeltSlot(vr_Cursor->BeltSlot);
    if (vr_Role1 && vr_Role1->FAutoWorkState == 1 && vr_Role1->FWorkState == 0) vr_Role1->ResumeAutoWork(1);
    return;
  }
  const uint8_t kind = Keld_Work ? Keld_Work->FWorkKind : 0;
  switch (kind) {
    case 1:
      handler_kit::Notice(GBK("好硬的木头,手都长水泡了..."), 0);
      break;
    case 2:
      handler_kit::Notice(GBK("鱼都不吃饵,等到快睡着..."), 0);
      break;
    case 3:
      handler_kit::Notice(GBK("好难挖,手都长水泡了..."), 0);
      break;
    case 4:
      if (vr_Cursor && vr_Cursor->WorkAreaKind == 4) {
        handler_kit::Notice(GBK("采集种子失败"), 0);
      } else {
        handler_kit::Notice(GBK("耕种失败"), 0);
        if (vr_Role1) {
          if (item == 44201)
            vr_Role1->CheckAutoWork(1);
          else
            vr_Role1->ResumeAutoWork(1);
        }
      }
      break;
    default:
      handler_kit::Notice(GBK("工作失败"), 0);
      if (Form3 && Form3->FAutoSynthProduct != 0) {
        ++Form3->FSynthFailures;
        Form3->FLbl11Caption = ToDisplayText(GBK("失败：") + std::to_string(Form3->FSynthFailures));
      }
      break;
  }
  if (Keld_Work) Keld_Work->ApplyWorkResult(0, 0, skill, level, experience);
}

// Code 101: 6-byte entries: byte area kind, byte spot, int32 occupant.
void Tvr_StageCtrl::HandleWorkSpots(const std::string& payload) {
  using namespace gathering_detail;
  TPayloadReader in(payload);
  while (!in.AtEnd()) {
    const uint8_t area = in.Byte();
    const uint8_t spot = in.Byte();
    const int32_t occupant = in.Int32();
    if (occupant < 0 || occupant > 65535) throw vd::RangeError("work spot occupant out of range");
    if (Keld_Work) Keld_Work->SetSpotState(area, spot, static_cast<uint16_t>(occupant));
    if (occupant != 0) continue;
    // A freed spot ends the own work, whoever held it.
    if (vr_Cursor) vr_Cursor->SetKind(0);
    if (vr_Role1) vr_Role1->FWorkState = 0;
    if (vr_KeldDraw) vr_KeldDraw->WorkPick = false;
    if (Keld_Work) Keld_Work->StopWork();
    if (vr_Role1 && vr_Role1->FAutoWorkState != 0) vr_Role1->CheckAutoWork(1);
    if (vr_Role1) vr_Role1->RefreshBeltSlot(CursorBeltSlot());
  }
}

// Code 109: groups of byte area kind, byte n and n pairs (spot, occupant).
void Tvr_StageCtrl::HandleWorkSpotState(const std::string& payload) {
  TPayloadReader in(payload);
  while (!in.AtEnd()) {
    const uint8_t area = in.Byte();
    const uint8_t n = in.Byte();
    for (uint8_t i = 0; i < n; ++i) {
      const uint8_t spot = in.Byte();
      const uint8_t occupant = in.Byte();
      if (Keld_Work) Keld_Work->SetSpotState(area, spot, occupant);
    }
  }
}

// Code 102: int32 worker, byte plot, uint16 crop, byte result.
void Tvr_StageCtrl::HandlePlotSown(const std::string& payload) {
  using namespace gathering_detail;
  TPayloadReader in(payload);
  const int32_t worker = in.Int32();
  const uint8_t plot = in.Byte();
  const uint16_t crop = in.UInt16();
  const uint8_t result = in.Byte();
  if (result == 1) {
    if (Keld_Work) Keld_Work->OccupySlot(worker, plot, crop);
    if (worker == OwnManId()) {
      if (vr_Role1) vr_Role1->ResumeAutoWork(2);
      handler_kit::Notice(CutNotice(GBK("种下") + ItemName(crop), 68), 0);
    }
  } else if (result == 3) {
    if (Keld_Work) Keld_Work->SetSlotDone(plot);
  } else {
    handler_kit::Notice(GBK("播种失败!"), 0);
  }
}

// Code 103: pairs of byte plot (1..20), byte occupied flag.
void Tvr_StageCtrl::HandlePlotStates(const std::string& payload) {
  TPayloadReader in(payload);
  while (!in.AtEnd()) {
    const uint8_t plot = in.Byte();
    const uint8_t flag = in.Byte();
    vd::CheckIndex(plot, 1, TKeld_Work::kPlots);
    if (Keld_Work) Keld_Work->SetSlotOccupied(plot, flag);
  }
}

// Code 108: 4-byte entries, entry k for plot k: byte state, uint16 crop,
// byte seconds left.
void Tvr_StageCtrl::HandlePlotGrowth(const std::string& payload) {
  TPayloadReader in(payload);
  for (int32_t plot = 1; !in.AtEnd(); ++plot) {
    const uint8_t state = in.Byte();
    const uint16_t crop = in.UInt16();
    const uint8_t seconds = in.Byte();
    vd::CheckIndex(plot, 1, TKeld_Work::kPlots);
    if (Keld_Work) Keld_Work->SetPlotGrowth(static_cast<uint8_t>(plot), state, crop, seconds);
  }
}

// Code 105: uint16 tool, uint16 value, byte old durability, byte new
// durability (0: the tool broke).
void Tvr_StageCtrl::HandleToolWorn(const std::string& payload) {
  using namespace gathering_detail;
  TPayloadReader in(payload);
  const uint16_t item = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint8_t oldDurability = in.Byte();
  const uint8_t newDurability = in.Byte();
  // 1.
  if (newDurability != 0) {
    if (vr_Role1) {
      vr_Role1->ChangeItemDurability(item, value, newDurability, oldDurability);
      vr_Role1->ChangeBeltDurability(item, value, newDurability, oldDurability);
    }
    return;
  }
  // 2.
  if (item == 48036) {
    if (vr_Role1) vr_Role1->RemoveBagItem(item, value, oldDurability, CursorBeltSlot() == 255 ? 0 : 20);
    if (vr_Cursor) {
      vr_Cursor->Reset();
      vr_Cursor->BeltSlot = 255;
    }
    return;
  }
  // 3.
  handler_kit::Notice(CutNotice(ItemName(item) + GBK(" 坏掉了!"), 72), 0);
  if (vr_Role1 && vr_Role1->RemoveBagItem(item, value, oldDurability, 4) == 0 &&
      vr_Role1->RemoveBagItem(item, value, oldDurability, 0) == 0)
    vr_Role1->RemoveBagItem(item, value, oldDurability, 20);
  if (vr_Role1) vr_Role1->FWorkState = 0;
  if (ItemRecordOfId(item).Kind == '#' && item != 45005 && vr_Cursor && vr_Cursor->WorkStep == 0) {
    vr_Cursor->Reset();
    vr_Cursor->BeltSlot = 255;
  }
  if (std::find(kAdvancedTools.begin(), kAdvancedTools.end(), item) != kAdvancedTools.end()) {
    uint16_t spareValue = 0;
    uint8_t spareByte = 0;
    if (vr_HighLevelSkill && vr_HighLevelSkill->FindBagItem(item, spareValue, spareByte)) {
      if (vr_Cursor) vr_Cursor->SetKind(63);
      if (vr_SceneCtrl) {
        vr_SceneCtrl->FActionTime = vr_NowTime;
        vr_SceneCtrl->FActionOn = 1;
      }
      vr_HighLevelSkill->StartWork(vr_HighLevelSkill->FWorkKind, vr_HighLevelSkill->FWorkAreaId, item, spareValue,
                                   spareByte);
    } else {
      ClearOwnWork();
      if (vr_HighLevelSkill) {
        vr_HighLevelSkill->SetWorkState(1);
        vr_HighLevelSkill->FRunning = 0;
      }
    }
    return;
  }
  if (vr_Cursor && vr_Cursor->WorkStep != 0) {
    if (!vr_Cursor->StartSkillWork(1)) vr_Cursor->WorkStep = 0;
    return;
  }
  if (vr_Role1 && vr_Role1->ResumeAutoWork(2)) return;
  ClearOwnWork();
}
