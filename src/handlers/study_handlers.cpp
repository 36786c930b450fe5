// The own gauges and skills kept in step while the player studies, uses his
// inner force and practises: gauge maxima (99), a study step (104), an
// inner-force step (111), a practice result (112) and the result of using
// internal force (143). The attribute reset (176) is in
// attribute_reset_handlers.cpp.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "data/kf_manager.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace study_detail {

constexpr int32_t kStudyCursor = 15;
constexpr int32_t kPracticeCursor = 45;
constexpr uint16_t kReadingSkill = 1007;
constexpr uint16_t kOwnNoticeArt = 2501;
// The equipped art of the inner-force category is the art in use.
constexpr size_t kInnerForceSlot = 5;

// A cursor file as screen cursor Kind in action mode, and the scene's timed
// action started.
void StartCursorAction(int32_t Kind, const char* File) {
  if (vr_Cursor) {
    vr_Cursor->LoadSlotFile(Kind, File);
    vr_Cursor->SetKind(Kind);
    vr_Cursor->SetActionMode(true);
  }
  if (vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
}

std::string SkillName(uint16_t Id) {
  std::string name = vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string();
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

LearnedSkillEntry* FindLearned(Tvr_Role& Role, uint16_t Id) {
  for (LearnedSkillEntry& e : Role.FSkills)
    if (e.SkillId == Id) return &e;
  return nullptr;
}

}  // namespace study_detail

void Tvr_StageCtrl::HandleGaugeMaxima(const std::string& payload) {
  TPayloadReader r(payload);
  const uint16_t essence = r.UInt16();
  const int32_t qi = r.Count32();
  const uint16_t spirit = r.UInt16();
  const uint8_t byte = r.Byte();
  if (!vr_Role1) return;
  vr_Role1->SetAttribute(21, essence);
  vr_Role1->SetAttribute(23, qi);
  vr_Role1->SetAttribute(25, spirit);
  vr_Role1->SetAttribute(251, byte);
}

void Tvr_StageCtrl::HandleSkillStudy(const std::string& payload) {
  using namespace study_detail;
  TPayloadReader r(payload);
  const uint16_t skill = r.UInt16();
  const uint16_t level = r.UInt16();
  const uint32_t experience = r.UInt32();
  const uint16_t points = r.UInt16();
  const uint16_t essence = r.UInt16();
  const std::string text = std::to_string(skill) + "@" + std::to_string(level) + "@" + std::to_string(experience) +
                           "@" + std::to_string(points) + "@" + std::to_string(essence) + "@";
  if (vr_StudyWugon) {
    vr_StudyWugon->ApplyLearnResult(text);
    return;
  }
  // The own character's result tells the study in the log.
  if (vr_Role1) vr_Role1->ApplyStudyResult(text, false);
  StartCursorAction(kStudyCursor, skill == kReadingSkill ? "cursor\\cur36_02.ani" : "cursor\\cur29_02.ani");
}

void Tvr_StageCtrl::HandleInnerPower(const std::string& payload) {
  using namespace study_detail;
  TPayloadReader r(payload);
  const int32_t qi = r.Count32();
  const int32_t force = r.Count32();
  const int32_t maxForce = r.Count32();
  if (vr_Role1) {
    vr_Role1->SetAttribute(24, qi);
    vr_Role1->SetAttribute(27, force);
    vr_Role1->SetAttribute(28, maxForce);
  }
  // Anything behind the three values is status counter 4, a whole uint16: a
  // lone byte is a cut message, refused after the values are stored.
  if (r.Left() >= 1) {
    const uint16_t counter = r.UInt16();
    if (counter >= 32768) throw vd::RangeError("code 111: status counter 4 above 32767");
    if (vr_Role1) vr_Role1->FStatusCounters[4] = static_cast<int16_t>(counter);
  }
  handler_kit::Notice(GBK("内力:") + std::to_string(force), 0);
  StartCursorAction(kStudyCursor, "cursor\\cur33_02.ani");
}

void Tvr_StageCtrl::HandleDrillLevel(const std::string& payload) {
  using namespace study_detail;
  TPayloadReader r(payload);
  const uint16_t points = r.UInt16();
  const uint16_t essence = r.UInt16();
  const uint16_t skill = r.UInt16();
  const uint16_t level = r.UInt16();
  const int32_t proficiency = r.Count32();
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  // Stored without the refill that a new 精 value would start: the
  // practice window decides that below.
  role.SetAttribute(40, points);
  role.FEssence = essence;
  if (TMarn_DrillWugon* drill = vr_DrillWugon) {
    for (size_t i = 0; i < drill->FSkillIds.size(); ++i) {
      if (drill->FSkillIds[i] != skill) continue;
      if (i < drill->FSkillLevelList.size()) drill->FSkillLevelList[i] = level;
      if (i < drill->FSkillExp.size()) drill->FSkillExp[i] = proficiency;
      break;
    }
    if (drill->FAutoJing && EssenceLow(role.FMaxEssence, role.FEssence)) role.AutoRefillEssence();
  }
  if (skill >= 8001 && skill <= 8015) {
    Tvr_Role::TBasicSkill& b = role.FBasicSkills[static_cast<size_t>(skill - 8001)];
    b.Level = level;
    b.Proficiency = proficiency;
  } else if (LearnedSkillEntry* e = FindLearned(role, skill)) {
    e->Level = level;
    e->Proficiency = proficiency;
  }
  if (skill == kOwnNoticeArt) {
    handler_kit::Notice(GBK("你潜心修练") + SkillName(skill) + GBK("，等级：") + std::to_string(level) +
                            GBK("，熟练度：") + std::to_string(proficiency),
                        0);
    return;
  }
  if (!vr_DrillWugon) return;
  // While the game hall holds the practice aside, its cursor comes back only
  // when the hall closes.
  if (vr_DrillWugon->FIdle == 0 && !(vr_Cursor && vr_Cursor->SuspendMode == 1)) {
    if (vr_Cursor) {
      vr_Cursor->LoadSlotFile(kPracticeCursor, "cursor\\cur36_02.ani");
      vr_Cursor->SetKind(kPracticeCursor);
      vr_Cursor->SetActionMode(true);
    }
  }
  if (vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
}

void Tvr_StageCtrl::HandleSkillEffectResult(const std::string& payload) {
  using namespace study_detail;
  TPayloadReader r(payload);
  const uint16_t essence = r.UInt16();
  const int32_t qi = r.Count32();
  const uint16_t spirit = r.UInt16();
  const int32_t force = r.Count32();
  const int32_t proficiency = r.Count32();
  const uint16_t level = r.UInt16();
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  role.SetAttribute(27, force);
  if (essence != role.FEssence) handler_kit::Notice(GBK("施展结果  精回复到") + std::to_string(essence), 0);
  if (qi != role.FQi) handler_kit::Notice(GBK("施展结果  气回复到") + std::to_string(qi), 0);
  if (spirit != role.FSpirit) handler_kit::Notice(GBK("施展结果  神回复到") + std::to_string(spirit), 0);
  role.FEssence = essence;
  role.SetAttribute(24, qi);
  role.SetAttribute(26, spirit);
  const uint16_t art = role.FArtSlots[kInnerForceSlot];
  LearnedSkillEntry* e = art != 0 ? FindLearned(role, art) : nullptr;
  if (!e) return;
  e->Proficiency = proficiency;
  e->Level = level;
  handler_kit::Notice(
      SkillName(art) + GBK("等级") + std::to_string(level) + GBK("熟练度") + std::to_string(proficiency), 0);
}
