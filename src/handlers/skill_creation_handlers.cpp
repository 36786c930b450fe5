// Message 182, the self-made martial arts: the entry of every message, the
// answers to the martial-art queries, the pages of the custom skill list with
// the practice start, single records, the men's skill levels that pace their
// effects and the results of a creation.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "data/kf_manager.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/activities/events/light_form.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/main_wugon.h"
#include "handlers/handler_kit.h"
#include "handlers/skill_creation.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/marn_ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace skill_creation_detail {

// The custom skill list arrives in pages of this many records.
constexpr int32_t kPageRecords = 2700;
constexpr uint8_t kFirstPageCode = 3;
constexpr uint8_t kPageBase = 20;
constexpr uint8_t kLastPageCode = 27;
// The practice's option bits that hire the book boy, and his price.
constexpr uint8_t kBookBoyOptions = 0x16;
constexpr uint32_t kBookBoyMoney = 1000;
// What learning a created art costs in study points.
constexpr int32_t kLearnCost = 65200;
// Self-made art sets a character may have.
constexpr int32_t kSkillSets = 3;

void CloseCreationWindows() {
  if (vr_MainWugon) vr_MainWugon->Close();
  EndLightChoice();
  if (vr_KFDemo) vr_KFDemo->Leave();
}

void ClearCreating() {
  if (vr_Role1) vr_Role1->FWugonBusy = 0;
}

// Records of the custom skill list from the cursor on, whole ones only.
std::vector<TKFCustomSkill> ReadCustomRecords(TPayloadReader& In) {
  std::vector<TKFCustomSkill> out;
  while (In.Has(TKFCustomSkill::kSize)) {
    const std::string bytes = In.Text(TKFCustomSkill::kSize);
    out.push_back(TKFCustomSkill::FromBytes(reinterpret_cast<const uint8_t*>(bytes.data())));
  }
  return out;
}

void StartPractice(Tvr_StageCtrl& Controller) {
  if (Controller.FPracticeKind != 1 || vr_DrillWugon) return;
  vr_DrillWugon = new TMarn_DrillWugon();
  vr_DrillWugon->FillSkillList(0);
  if (!vr_DrillWugon) return;
  vr_DrillWugon->StartAutoJing(Controller.FResumeAutoJing);
  if (!vr_Role1) return;
  // The switch came back on: the 精 refill runs again as after the player's
  // own switch-on (the attribute messages of 精 read the refill mode).
  if (vr_DrillWugon->FAutoJing && vr_Role1->FEssenceRefillMode == 0) vr_Role1->FEssenceRefillMode = 1;
  if ((Controller.FPracticeOptions & kBookBoyOptions) == 0) return;
  if (vr_Role1->FMoney >= kBookBoyMoney) {
    if (vr_MsgSender) vr_MsgSender->SendCmd158_55(1);
    vr_Role1->FBookBoy = 1;
  } else {
    handler_kit::Notice(GBK("金钱不足 无法雇用书僮"));
  }
}

void CustomPage(Tvr_StageCtrl& Controller, uint8_t Sub, TPayloadReader& In) {
  std::vector<TKFCustomSkill> page = ReadCustomRecords(In);
  const int32_t first = Sub == kFirstPageCode ? 0 : (Sub - kPageBase) * kPageRecords;
  const int32_t count = first + static_cast<int32_t>(page.size());
  if (vr_KFManager) {
    std::vector<TKFCustomSkill> list = vr_KFManager->CustomSkills();
    if (Sub == kFirstPageCode) list.clear();
    list.resize(static_cast<size_t>(count));
    std::copy(page.begin(), page.end(), list.begin() + first);
    vr_KFManager->SetCustomSkills(std::move(list), count);
  }
  if (Sub == kFirstPageCode) StartPractice(Controller);
}

void CustomRecord(TPayloadReader& In) {
  TKFCustomSkill r;
  r.SkillId = In.UInt16();
  r.Slot = In.Byte();
  r.Byte3 = In.Byte();
  for (uint8_t& c : r.EffectParts) c = In.Byte();
  r.SoundNo = In.Byte();
  r.Name.assign(In.Rest());
  if (!vr_KFManager) return;
  std::vector<TKFCustomSkill> list = vr_KFManager->CustomSkills();
  int32_t count = vr_KFManager->CustomSkillCount();
  list.resize(static_cast<size_t>(count));
  auto it = std::find_if(list.begin(), list.end(), [&](const TKFCustomSkill& e) { return e.SkillId == r.SkillId; });
  if (it != list.end()) {
    *it = r;
  } else {
    list.push_back(r);
    ++count;
  }
  vr_KFManager->SetCustomSkills(std::move(list), count);
}

// Men's skill levels: (man id, skill id, level) entries for the effect speed
// list, where a man's level of skill 3004 paces the effects he starts.
void EffectSpeedEntries(TPayloadReader& In) {
  // The entries a full list refuses are counted and logged once per message.
  size_t refused = 0;
  try {
    while (!In.AtEnd()) {
      In.Need(8);
      TVQ_KFManager::TEffectSpeed e;
      e.ManId = In.UInt32();
      e.SkillId = In.Int16();
      e.Level = In.UInt16();
      if (vr_KFManager && !vr_KFManager->AddEffectSpeed(e)) ++refused;
    }
  } catch (const std::exception&) {
    if (vr_KFManager) vr_KFManager->NoteEffectSpeedRefusals(refused);
    throw;
  }
  if (vr_KFManager) vr_KFManager->NoteEffectSpeedRefusals(refused);
}

std::string RefusalText(uint8_t Reason) {
  switch (Reason) {
    case 1:
      return GBK("被邀请人条件不符");
    case 3:
      return GBK("实战经验不足");
    case 4:
      return GBK("基本内功不足");
    case 5:
      return GBK("名声不足");
    case 6:
      return GBK("江湖历练不足");
    case 7:
      return GBK("悟性不足");
    case 8:
      return GBK("学习点数不足");
    case 9:
      return GBK("精不足");
    case 10:
      return GBK("神不足");
    case 11:
      return GBK("内力不足");
    case 12:
      return GBK("没有此种类的武功");
    case 13:
      return GBK("对方在自创武功状态");
    case 14:
      return GBK("基本武功不符或等级不足");
    case 15:
      return GBK("线上同时创合体技人数过多");
    default:
      return std::string();
  }
}

void CreationRefused(uint8_t Reason) {
  ClearCreating();
  const std::string text = RefusalText(Reason);
  if (!text.empty()) handler_kit::Notice(text);
  if (Reason < 3 || Reason > 14 || !vr_CommandForm || vr_CommandForm->FWugonInviting == 0) return;
  if (vr_MainWugon) vr_MainWugon->AskPartnerAgain();
  vr_CommandForm->FWugonInviting = 0;
}

// The reason a set's requirement gives (1..6).
std::string SetReasonText(int32_t Reason) {
  switch (Reason) {
    case 1:
      return GBK("实战经验不足");
    case 2:
      return GBK("基本内功不足");
    case 3:
      return GBK("名声不足");
    case 4:
      return GBK("江湖历练不足");
    case 5:
      return GBK("悟性不足");
    case 6:
      return GBK("学习点数不足");
    default:
      return std::string();
  }
}

void AnotherSet(uint8_t Owned) {
  if (Owned >= kSkillSets) {
    handler_kit::Notice(GBK("自创武功套数已满，每个人最多3套"));
    return;
  }
  int32_t allowed = kSkillSets;
  int32_t reason = 0;
  for (int32_t set = 1; set <= kSkillSets; ++set) {
    reason = Tvr_CommandForm::CheckWugonSet(set);
    if (reason != 0) {
      allowed = set - 1;
      break;
    }
  }
  if (allowed >= 1 && Owned < allowed) {
    if (vr_CommandForm) vr_CommandForm->FWugonSet = Owned + 1;
    if (!vr_MainWugon) OpenMainWugon(1, 0);
    vr_MainWugon->SetPartner(std::string());
    return;
  }
  const std::string text = SetReasonText(reason);
  if (!text.empty()) handler_kit::Notice(text);
}

void ArtLearned(TPayloadReader& In) {
  const uint16_t id = In.UInt16();
  const uint16_t level = In.UInt16();
  if (!vr_Role1) return;
  vr_Role1->SetSkill(id, level, 0);
  vr_Role1->FStudyPoints = static_cast<uint16_t>(std::max<int32_t>(vr_Role1->FStudyPoints - kLearnCost, 0));
  vr_Role1->FEssence = 1;
  vr_Role1->FSpirit = 1;
  vr_Role1->FInnerForce = 1;
}

}  // namespace skill_creation_detail

void Tvr_StageCtrl::HandleSkillCreationMessage(const std::string& payload) {
  using namespace skill_creation_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  if (QM) {
    QM->FLastSkillSubCode = sub;
    if (sub <= 2) QM->FGmAnswers[sub] = 0;
  }
  if (sub > kLastPageCode) return;
  switch (sub) {
    case 0: {
      const uint8_t answer = in.Byte();
      if (QM) QM->FGmAnswers[0] = answer;
      return;
    }
    case 1:
      // The headquarters whose war runs, one byte each.
      if (QM) QM->FHqWarRunning.fill(0);
      while (!in.AtEnd()) {
        const uint8_t flag = in.Byte();
        if (flag >= 9) throw vd::RangeError("code 182/1: flag outside 0..8");
        if (QM) QM->FHqWarRunning[flag] = 1;
      }
      return;
    case 2: {
      const uint16_t answer = in.UInt16();
      if (QM) QM->FGmAnswers[2] = answer;
      return;
    }
    case 3:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
      CustomPage(*this, sub, in);
      return;
    case 4:
      handler_kit::Notice(in.Byte() == 1 ? GBK("自创一般武学成功") : GBK("自创一般武学失败"));
      return;
    case 10:
      ClearCreating();
      handler_kit::Notice(in.Byte() == 1 ? GBK("自创合体技成功") : GBK("自创合体技失败"));
      CloseCreationWindows();
      return;
    case 11: {
      ClearCreating();
      const uint8_t why = in.Byte();
      if (why == 1) handler_kit::Notice(GBK("自创者取消，自创武功失败"));
      if (why == 2) handler_kit::Notice(GBK("对方离线，自创武功失败"));
      CloseCreationWindows();
      return;
    }
    case 14:
      CreationRefused(in.Byte());
      return;
    case 15:
      ArtLearned(in);
      return;
    case 16:
      CustomRecord(in);
      return;
    case 18:
      AnotherSet(in.Byte());
      return;
    case 19:
      EffectSpeedEntries(in);
      return;
    default:
      HandleSkillPartnerMessage(*this, sub, payload);
      return;
  }
}
