// Message 189, the service family: the switch by the sub-code, and the
// branches of resource exploration and work areas, advanced skills, item
// restoring, the repair of advanced gear between two players, battle status
// records, the alchemy furnace and the server's probe. The small state
// messages and the personal stalls are in service_states.cpp and
// stall_handlers.cpp.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/engine/battle_checks.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/high_level_skill_repair.h"
#include "features/professions/item_npc.h"
#include "features/professions/permit_worker_form.h"
#include "features/professions/radar.h"
#include "handlers/handler_kit.h"
#include "handlers/service_messages.h"
#include "net/commute.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace service_handlers_detail {

// Bag entry states of the restored item: in the bag, else on the belt.
constexpr uint8_t kInBag = 0;
constexpr uint8_t kOnBelt = 20;
// The restore list holds at most this many entries.
constexpr int32_t kRestoreEntries = 500;
// Below this much 精 the automatic practice of an advanced skill stops.
constexpr uint16_t kPracticeEssence = 40;
// The resource area objects and their worker slots.
constexpr int32_t kAreaObjectKind = 21;

// Used for messages that are dropped because their window does not exist. Without a log the text
// is lost silently.
void ServiceLog(const std::string& Text) {
  if (WarningLog) WarningLog->WriteLine("code 189: " + Text, true);
}

// The registry name of a player; empty when he is unknown.
std::string ServicePlayerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

// Asked before ServicePlayerName where an unknown player would otherwise give a notice or a list
// entry with an empty name.
bool ServicePlayerKnown(int32_t Id) {
  return vr_PlayerManager && vr_PlayerManager->PlayerOfId(Id) != nullptr;
}

// -- Resource exploration and work areas ------------------------------------------

void ExplorationResult(TPayloadReader& In) {
  const uint8_t result = In.Byte();
  // Only result 1 carries further fields. They are all read before the radar is fetched, so a read
  // that fails leaves the radar untouched.
  if (result == 1) {
    const uint8_t level = In.Byte();
    const uint8_t direction = In.Byte();
    const uint16_t resource = In.UInt16();
    Ttolv_Radar& radar = handler_kit::FormOnFirstUse(vr_Radar);
    // Both times are set to the same moment, so a radar left from an earlier exploration starts
    // again instead of running on from its old times.
    radar.FLastFrame = vr_NowTime;
    radar.FStart = vr_NowTime;
    radar.FDistanceLevel = level;
    radar.FResourceId = resource;
    radar.ShowDirection(direction);
  } else if (result == 2) {
    handler_kit::Notice(GBK("已经没有资源可探勘了"));
  } else if (result == 3) {
    handler_kit::Notice(GBK("你目前的资源区已经有3个了 不能在探勘了"));
  }
}

// Id, result and area are read for every result, though only result 1 uses the id and only the own
// player's grant uses the area.
void WorkAreaGrant(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const int32_t id = In.Int32();
  const uint8_t result = In.Byte();
  const uint16_t area = In.UInt16();
  switch (result) {
    case 1:
      if (id == Controller.OwnManId()) {
        if (vr_Role1) vr_Role1->FWorkAreaId = area;
        handler_kit::Notice(GBK("你已被授权在此资源区工作"));
      } else if (ServicePlayerKnown(id)) {
        handler_kit::Notice(ServicePlayerName(id) + GBK("已被授权使用此资源区"));
      }
      return;
    case 2:
      handler_kit::Notice(GBK("人数已满 授权失败"));
      return;
    case 3:
      handler_kit::Notice(GBK("被授权人技能不足 授权失败"));
      return;
    case 4:
      handler_kit::Notice(GBK("对方在别的资源区已被授权 一个人只能被授权一个工作区"));
      return;
    default:
      return;
  }
}

// After the area id the payload is nothing but 32-bit worker ids up to its end; there is no count
// field. The object may be missing, and then only the window is filled.
void AreaWorkers(TPayloadReader& In) {
  const uint16_t area = In.UInt16();
  TMarn_ItemNpc* object = vr_ItemNpcManager ? vr_ItemNpcManager->ObjectOfId(area, kAreaObjectKind) : nullptr;
  Ttolv_PermitWorkerForm& form = handler_kit::FormOnFirstUse(vr_PermitWorkerForm);
  // The list and the slots show this message's workers only.
  form.FNames.clear();
  // Slots the message does not reach must read as empty: two ids leave slots 2 and 3 at 0.
  if (object) object->FWorkers.fill(0);
  size_t slot = 0;
  while (!In.AtEnd()) {
    const int32_t id = In.Int32();
    // An area has four worker slots; further ids are listed but not kept.
    if (object && slot < object->FWorkers.size()) object->FWorkers[slot] = id;
    // Counts every id, also those of unknown players, so a slot's index equals the id's place in
    // the message. An unknown player's id is kept in the slot but gets no name in the window.
    ++slot;
    if (ServicePlayerKnown(id)) form.AddName(ServicePlayerName(id));
  }
  form.ShowModal();
}

// -- Advanced skills ----------------------------------------------------------------

void AdvancedSkillTable(TPayloadReader& In) {
  size_t n = 0;
  while (!In.AtEnd()) {
    // One record is 1 + 1 + 2 + 4 = 8 bytes. Asking for it whole, before the entry is chosen,
    // keeps a cut-off record from filling an entry halfway.
    In.Need(8);
    if (!vr_Role1) return;
    // The bound is tested before n indexes the table. Entries behind the last record keep what
    // they held: three records write entries 0 to 2.
    if (n >= vr_Role1->FWorkSkillsB.size()) throw vd::RangeError("code 189/4: more than 16 advanced skills");
    Tvr_Role::TCraftSkill& e = vr_Role1->FWorkSkillsB[n++];
    e.Group = In.Byte();
    e.Code = In.Byte();
    e.Level = In.UInt16();
    e.Experience = In.Int32();
  }
}

// Updates one skill the role already has. The message is read completely before the role is
// tested, and nothing on the role changes if a read fails.
void AdvancedSkillGain(TPayloadReader& In) {
  const uint8_t profession = In.Byte();
  const uint8_t tier = In.Byte();
  const uint8_t level = In.Byte();
  const int32_t experience = In.Int32();
  const uint16_t jing = In.UInt16();
  if (!vr_Role1) return;
  for (Tvr_Role::TCraftSkill& e : vr_Role1->FWorkSkillsB) {
    // Group and code together identify a skill. The first match is updated and ends the search;
    // without a match no entry is added.
    if (e.Group != profession || e.Code != tier) continue;
    e.Level = level;
    e.Experience = experience;
    break;
  }
  vr_Role1->SetAttribute(22, jing);
  // The limit itself still allows practice: 39 clears the tick, 40 does not. The notice appears
  // even when the skill window does not exist.
  if (vr_Role1->FEssence < kPracticeEssence) {
    if (vr_HighLevelSkill) vr_HighLevelSkill->FPracticeTick = 0;
    handler_kit::Notice(GBK("精不足 无法修炼"));
  }
  // Independent of the check above, so one message can show both the shortage and this notice.
  if (vr_Cursor && vr_Cursor->Kind != 0) handler_kit::Notice(GBK("进阶技能 修练中..."));
}

void BasicWorkSkills(TPayloadReader& In) {
  constexpr size_t kRecords = 11, kRecord = 5;
  // 11 records of 5 bytes make 55. They are demanded before the table is cleared, so that a short
  // message does not wipe the old levels.
  In.Need(kRecords * kRecord);
  if (!vr_Role1) return;
  vr_Role1->FWorkSkillsC.fill(Tvr_Role::TWorkLevel{});
  // The loop runs over the table, not over kRecords, so the table's size and kRecords have to
  // agree for the length check above to fit the reads.
  for (Tvr_Role::TWorkLevel& e : vr_Role1->FWorkSkillsC) {
    e.Level = In.Byte();
    e.Value = In.Int32();
  }
}

// The payload is the result byte and then a list of items to add, up to its end. The item to take
// away is not in the message; it comes from the choice kept in the skill window.
void RestoreResult(TPayloadReader& In) {
  const uint8_t result = In.Byte();
  // The chosen entry is checked before anything changes.
  const Ttolv_HighLevelSkill::TRestoreEntry* chosen = nullptr;
  // A negative choice means that no entry is selected; then nothing is removed, but the listed
  // items are still added.
  if (vr_HighLevelSkill && vr_HighLevelSkill->FRestoreChoice >= 0) {
    const int32_t k = vr_HighLevelSkill->FRestoreChoice;
    // Both the fixed limit and the real length are tested. Index 500 is refused even if the list
    // were longer, and index 3 is refused when the list holds three entries.
    if (k >= kRestoreEntries || static_cast<size_t>(k) >= vr_HighLevelSkill->FRestoreList.size())
      throw vd::RangeError("code 189/10: restore entry outside the list");
    chosen = &vr_HighLevelSkill->FRestoreList[static_cast<size_t>(k)];
  }
  // The result decides only the wording. The removal and the additions below run for either
  // result, as the message lists what is to be added.
  handler_kit::Notice(result == 1 ? GBK("还原成功") : GBK("还原失败"));
  // The bag is tried first, and the belt only when that call returns 0, so at most one of the two
  // places is asked successfully.
  if (vr_Role1 && chosen && vr_Role1->RemoveBagItem(chosen->ItemId, chosen->Value, chosen->Byte, kInBag) == 0)
    vr_Role1->RemoveBagItem(chosen->ItemId, chosen->Value, chosen->Byte, kOnBelt);
  // Each item takes 2 + 2 + 1 = 5 bytes, so ten remaining bytes add two items. Without a role the
  // records are still read through.
  while (!In.AtEnd()) {
    const uint16_t id = In.UInt16();
    const uint16_t value = In.UInt16();
    const uint8_t byte = In.Byte();
    if (vr_Role1) vr_Role1->AddBagItem(id, value, byte, kInBag);
  }
}

// -- Repairs between two players ----------------------------------------------------

using TRepairItem = Ttolv_HighLevelSkillRepair::TRepairItem;

// Shared by sub-codes 12 to 15. The fields are read in separate statements because their order is
// the order in the payload.
TRepairItem ReadRepairItem(TPayloadReader& In) {
  TRepairItem item;
  item.ItemId = In.UInt16();
  item.Value = In.UInt16();
  item.Byte = In.Byte();
  return item;
}

// The common end of sub-codes 12, 13 and 15 when their result is not 1.
void RepairCancelled() {
  handler_kit::Notice(GBK("对方已取消要修复"));
  Ttolv_HighLevelSkillRepair::CloseFromServer();
}

// Mirrors the other side's repair steps into this side's window. Sub-code 11 opens it, 12 to 16
// change its contents only while it exists, and 17 may close it. FTargetUsed of the skill window
// decides which side's wording sub-code 17 shows.
void RepairMessage(Tvr_StageCtrl& Controller, uint8_t Sub, TPayloadReader& In) {
  switch (Sub) {
    case 11: {
      const int32_t id = In.Int32();
      // Read past only; the branch does not use the value.
      In.Count32();
      // Another player repairs: this side is the owner, whatever a repair of
      // its own left in the two flags (a finished repair clears neither on
      // the repairer's side).
      if (id != Controller.OwnManId() && vr_HighLevelSkill) {
        vr_HighLevelSkill->FTargetUsed = 0;
        vr_HighLevelSkill->FTargetSelf = 0;
      }
      if (id != Controller.OwnManId() && ServicePlayerKnown(id))
        handler_kit::Notice(ServicePlayerName(id) + GBK("要修复你的物品"));
      // Opened for either side, also when the id is the own player's and no notice was shown.
      Ttolv_HighLevelSkillRepair::Open().ShowModal();
      return;
    }
    case 12:
    case 13: {
      const TRepairItem item = ReadRepairItem(In);
      const uint8_t result = In.Byte();
      // The result stands behind the item in the payload, so the item is read first and simply
      // dropped on a refusal.
      if (result != 1) {
        RepairCancelled();
        return;
      }
      if (!vr_HighLevelSkillRepair) return;
      if (Sub == 12)
        vr_HighLevelSkillRepair->MirrorItem(item);
      else
        vr_HighLevelSkillRepair->MirrorCrystal(item);
      return;
    }
    case 14: {
      // This step has no result byte and so cannot end the repair.
      const TRepairItem item = ReadRepairItem(In);
      if (vr_HighLevelSkillRepair) vr_HighLevelSkillRepair->RemoveCrystal(item);
      return;
    }
    case 15: {
      // Here a kind byte precedes the item; the result byte follows it as in sub-codes 12 and 13.
      const uint8_t kind = In.Byte();
      const TRepairItem item = ReadRepairItem(In);
      const uint8_t result = In.Byte();
      if (result != 1) {
        RepairCancelled();
        return;
      }
      if (vr_HighLevelSkillRepair) vr_HighLevelSkillRepair->MirrorGiven(kind, item);
      return;
    }
    case 16: {
      const int32_t n = In.Int32();
      if (vr_HighLevelSkillRepair) vr_HighLevelSkillRepair->ShowAmount(n);
      return;
    }
    case 17: {
      const int32_t id = In.Int32();
      const uint8_t result = In.Byte();
      const bool own = id == Controller.OwnManId();
      // Nonzero means this side is the one to do the repair. It is taken before the branches
      // because the agreement branch may clear the flag.
      const bool invited = vr_HighLevelSkill && vr_HighLevelSkill->FTargetUsed != 0;
      if (result == 1) {
        if (invited) {
          handler_kit::Notice(GBK("对方已同意要你修复"));
        } else {
          handler_kit::Notice(GBK("对方已同意要修复"));
          if (vr_HighLevelSkill) {
            vr_HighLevelSkill->FTargetUsed = 0;
            vr_HighLevelSkill->FTargetSelf = 0;
          }
        }
      } else if (result == 2) {
        // The side that is not repairing gets the cancel notice whichever id is sent. The
        // repairing side gets the refusal notice only for another player's id, so its own
        // withdrawal closes the window without a text.
        if (!invited)
          handler_kit::Notice(GBK("对方已取消要修复"));
        else if (!own)
          handler_kit::Notice(GBK("对方已拒绝要你修复"));
        Ttolv_HighLevelSkillRepair::CloseFromServer();
      } else if (result == 3) {
        if (!own) handler_kit::Notice(GBK("对方断线 停止修复"));
        Ttolv_HighLevelSkillRepair::CloseFromServer();
      }
      return;
    }
    default:
      return;
  }
}

// -- The alchemy furnace ----------------------------------------------------------------

void FurnaceState(TPayloadReader& In) {
  const uint8_t servant = In.Byte();
  // The level is 16 bits in the payload and one byte on the role. It is narrowed while reading,
  // before any role field is written.
  const uint8_t level = vd::Narrow<uint8_t>(In.UInt16());
  const int32_t experience = In.Count32();
  if (!vr_Role1) return;
  vr_Role1->FServantKind = servant;
  vr_Role1->FAlchemyLevel = level;
  vr_Role1->FAlchemyExp = experience;
}

// The item is added one piece at a time, count times. A count of 0 adds nothing, yet the furnace
// form is still told the id.
void RefiningResult(TPayloadReader& In) {
  const uint16_t id = In.UInt16();
  const uint16_t value = In.UInt16();
  const uint8_t byte = In.Byte();
  const uint8_t count = In.Byte();
  if (vr_Role1)
    for (uint8_t k = 0; k < count; ++k) vr_Role1->AddBagItem(id, value, byte, kInBag);
  Ttolv_GoldStoveForm::RefiningResult(id);
}

void ProbeAnswer(Tvr_StageCtrl& Controller) {
  // The braces select the character list: two bytes, 61 and 7. With round brackets the same
  // arguments would make 61 copies of byte 7.
  std::string answer{61, 7};
  answer += protocol::kServiceProbeText;
  // Appended by count, because a literal made of zero bytes would end at its first zero.
  answer.append(6, '\0');
  Controller.Commute().QueueMessage(answer);
}

}  // namespace service_handlers_detail

// The handlers take their input in three forms: the reader standing behind the sub-code, the body
// without the sub-code, or, for the stall and state procedures, the whole payload. A new branch
// must pass the form its handler expects.
void HandleServiceMessage(Tvr_StageCtrl& controller, const std::string& payload) {
  using namespace service_handlers_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  // The sub-code was read first, so the payload has at least one byte here; a payload of just the
  // sub-code gives an empty body.
  const std::string body = payload.substr(1);
  switch (sub) {
    case 1:
      ExplorationResult(in);
      return;
    case 2:
      if (!vr_ItemNpcManager) vr_ItemNpcManager = new TMarn_ItemNpcManager();
      vr_ItemNpcManager->LoadWorkAreas(body);
      return;
    case 3:
      WorkAreaGrant(controller, in);
      return;
    case 5: {
      const uint8_t level = in.Byte();
      // Unlike a successful exploration, a signal level does not create the radar.
      if (!vr_Radar) {
        ServiceLog("signal level without a radar, dropped");
        return;
      }
      vr_Radar->FDistanceLevel = level;
      return;
    }
    case 9:
      AreaWorkers(in);
      return;
    case 4:
      AdvancedSkillTable(in);
      return;
    case 6:
      if (vr_HighLevelSkill) vr_HighLevelSkill->OnWorkResult(body);
      return;
    case 7: {
      const uint8_t profession = in.Byte();
      const uint8_t tier = in.Byte();
      if (vr_Role1) vr_Role1->DeleteCraftSkill(profession, tier);
      return;
    }
    case 8:
      AdvancedSkillGain(in);
      return;
    case 19:
      if (vr_HighLevelSkill) vr_HighLevelSkill->OnPracticeResult(body);
      return;
    case 37:
      BasicWorkSkills(in);
      return;
    case 10:
      RestoreResult(in);
      return;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
      RepairMessage(controller, sub, in);
      return;
    case 20:
      ApplyFighterEffectList(body);
      return;
    case 34:
      FurnaceState(in);
      return;
    case 35:
      if (!vr_GoldStoveForm) {
        ServiceLog("furnace request time without a furnace window, dropped");
        return;
      }
      vr_GoldStoveForm->FLastRequestTime = vr_NowTime;
      return;
    case 36:
      RefiningResult(in);
      return;
    case 38:
      ProbeAnswer(controller);
      return;
    default:
      break;
  }
  // Only sub-codes without a case above get here. The gaps are deliberate in the conditions: 18,
  // 39, 40, 64 and 70 match no range and are ignored without a log line.
  if (sub >= 21 && sub <= 33) {
    HandleStallMessage(controller, sub, payload);
  } else if (sub >= 41 && sub <= 60) {
    HandleTimedStallMessage(controller, sub, payload);
  } else if ((sub >= 61 && sub <= 63) || (sub >= 65 && sub <= 69) || (sub >= 71 && sub <= 74)) {
    HandleServiceStateMessage(controller, sub, payload);
  }
}
