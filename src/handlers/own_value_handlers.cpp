// The own character's values, skills and slots, the school leaving, the
// size-up result, the map-event choice, the game clock and the tick counter.
#include <algorithm>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/wugon_form.h"
#include "world/own/role.h"
#include "world/people/hunter_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace own_value_detail {

constexpr uint16_t kWarningLetter = 58119;
constexpr uint16_t kSchoolToken = 58137;

// Whole entries of Size bytes to the end of the payload; a cut entry at the
// end is a range error before anything is applied.
size_t EntryCount(const std::string& Payload, size_t Size) {
  if (Payload.size() % Size != 0) throw vd::RangeError("entry cut short");
  return Payload.size() / Size;
}

void LeaveSchoolRecord() {
  if (vr_Mans && vr_Mans->MyRole && vr_Mans->MyRole->FPlayer) {
    vr_Mans->MyRole->FPlayer->FSchoolId = 0;
    vr_Mans->MyRole->FPlayer->SetSchoolName(std::string());
  }
  if (!vr_Role1) return;
  vr_Role1->SetMyFactionId(0);
  vr_Role1->FSchoolValues.fill(0);
  vr_Role1->FOwnSectFlag = 0;
}

const char* const kSizeUpPhrases[9] = {
    " 简直就是不堪一击!",
    " 这种对手",
    " 要往哪里跑?",
    " 看起来好像很好欺负的样子",
    " 看起来比你弱小一些",
    " 看起来跟你旗鼓相当",
    "你需要些运气才能打败这样的敌人...",
    "看来你可能需要很多的运气跟一些超级装备!",
    "你为什么不干脆先帮自己挖好坟墓呢?",
};

}  // namespace own_value_detail

// Code 123: byte attribute code, flagged value.
void Tvr_StageCtrl::HandleOwnAttributes(const std::string& payload) {
  const size_t n = own_value_detail::EntryCount(payload, 6);
  TPayloadReader in(payload);
  std::vector<std::pair<uint8_t, int64_t>> entries;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t code = in.Byte();
    entries.push_back({code, in.Flagged()});
  }
  if (!vr_Role1) return;
  for (const auto& [code, value] : entries) vr_Role1->SetAttribute(code, value);
}

// Code 114: byte table (">" own values, "U" martial-art slots), byte index,
// flagged value.
void Tvr_StageCtrl::HandleOwnItemSlots(const std::string& payload) {
  const size_t n = own_value_detail::EntryCount(payload, 7);
  TPayloadReader in(payload);
  struct TEntry {
    uint8_t Table, Index;
    int64_t Value;
  };
  std::vector<TEntry> entries;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t table = in.Byte();
    const uint8_t index = in.Byte();
    entries.push_back({table, index, in.Flagged()});
  }
  for (const TEntry& e : entries) {
    if (vr_Role1) vr_Role1->SetSlotValue(e.Table, e.Index, e.Value);
    if (QMFight) QMFight->FillCommandSkills();
  }
}

// Code 118: byte table (100, 181, 190), byte slot, byte field, flagged value.
void Tvr_StageCtrl::HandleOwnSkillValues(const std::string& payload) {
  const size_t n = own_value_detail::EntryCount(payload, 8);
  TPayloadReader in(payload);
  struct TEntry {
    uint8_t Table, Slot, Field;
    int64_t Value;
  };
  std::vector<TEntry> entries;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t table = in.Byte();
    const uint8_t slot = in.Byte();
    const uint8_t field = in.Byte();
    entries.push_back({table, slot, field, in.Flagged()});
  }
  if (!vr_Role1) return;
  for (const TEntry& e : entries) vr_Role1->SetSkillValue(e.Table, e.Slot, e.Value, e.Field);
}

// Code 170: the own skill list anew, 8-byte entries (uint16 id, uint16 level,
// int32 experience); a tail shorter than an entry is ignored. The list holds
// 50 entries: more are dropped.
void Tvr_StageCtrl::HandleSkillList(const std::string& payload) {
  TPayloadReader in(payload);
  const size_t whole = payload.size() / 8;
  const size_t n = std::min<size_t>(whole, Tvr_Role::kLearnedSkillCount);
  std::vector<LearnedSkillEntry> entries;
  for (size_t i = 0; i < n; ++i) {
    LearnedSkillEntry e;
    e.SkillId = in.UInt16();
    e.Level = in.UInt16();
    e.Proficiency = in.Int32();
    entries.push_back(e);
  }
  if (!vr_Role1) return;
  vr_Role1->FSkills.fill(LearnedSkillEntry{});
  vr_Role1->FSkillCount = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) vr_Role1->FSkills[i] = entries[i];
}

// Code 110: byte slot, uint16 martial-art id.
void Tvr_StageCtrl::HandleSkillSwitch(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t slot = in.Byte();
  const uint16_t id = in.UInt16();
  vd::CheckIndex(slot, 0, Tvr_Role::kArtSlotCount - 1);
  if (vr_Role1) {
    if (vr_Role1->FArtSlots[slot] == id) handler_kit::Notice(GBK("武功切换失败, 请稍候再试"), 0);
    vr_Role1->FArtSlots[slot] = id;
  }
  if (vr_WugonForm) vr_WugonForm->RefreshSkills();
  if (QMFight) QMFight->FillCommandSkills();
}

// Code 119: item triple and a count, 6 bytes each.
void Tvr_StageCtrl::HandleMasterWarning(const std::string& payload) {
  const size_t n = own_value_detail::EntryCount(payload, 6);
  TPayloadReader in(payload);
  struct TEntry {
    uint16_t Item, Value;
    uint8_t Attribute, Count;
  };
  std::vector<TEntry> entries;
  for (size_t i = 0; i < n; ++i) {
    TEntry e{};
    e.Item = in.UInt16();
    e.Value = in.UInt16();
    e.Attribute = in.Byte();
    e.Count = in.Byte();
    entries.push_back(e);
  }
  for (const TEntry& e : entries) {
    if (vr_Role1)
      for (uint8_t k = 0; k < e.Count; ++k) vr_Role1->AddBagItem(e.Item, e.Value, e.Attribute, 0);
    if (e.Item == own_value_detail::kWarningLetter) handler_kit::Notice(GBK("你的师父寄警告函给你  "), 0);
  }
}

void Tvr_StageCtrl::RemoveSchoolItems() {
  if (!vr_Role1) return;
  for (uint16_t item = 53818; item <= 53842; ++item) vr_Role1->RemoveItemsInState(item, 0, 1);
}

// Code 124: byte result of leaving the school.
void Tvr_StageCtrl::HandleLeaveSchool(const std::string& payload) {
  using namespace own_value_detail;
  const uint8_t result = TPayloadReader(payload).ByteAt(0);
  switch (result) {
    case 1:
      if (vr_Role1) vr_Role1->RemoveItemsInState(kSchoolToken, 0, 4);
      handler_kit::Notice(GBK("你已经脱离门派"), 0);
      RemoveSchoolItems();
      if (vr_Role1) vr_Role1->ScaleSkills(1, 2);
      LeaveSchoolRecord();
      break;
    case 2:
      handler_kit::Notice(GBK("无法背叛门派"), 0);
      break;
    case 3:
      if (vr_Role1) {
        vr_Role1->ScaleSkills(4, 5);
        vr_Role1->FOwnSectFlag = 0;
      }
      break;
    case 4:
      if (vr_Role1) {
        vr_Role1->ScaleSkills(1, 2);
        vr_Role1->FOwnSectFlag = 0;
      }
      RemoveSchoolItems();
      handler_kit::Notice(GBK("你已经脱离门派"), 0);
      break;
    case 5:
      if (vr_Role1) vr_Role1->RemoveItemsInState(kSchoolToken, 0, 4);
      handler_kit::Notice(GBK("你已经脱离门派"), 0);
      RemoveSchoolItems();
      LeaveSchoolRecord();
      break;
    default:
      break;
  }
}

// Code 138: byte sub-code; 1 a wear step, 2 a recovery step; 3 then 8-byte
// entries (player id, value).
void Tvr_StageCtrl::HandleRoleTimedUpdate(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  if (sub == 1) {
    if (vr_Role1) vr_Role1->WearItems();
  } else if (sub == 2) {
    if (vr_Role1) vr_Role1->RecoveryStep();
  } else if (sub == 3) {
    if (in.Left() % 8 != 0) throw vd::RangeError("timed update entry cut short");
    std::vector<std::pair<int32_t, int32_t>> entries;
    while (!in.AtEnd()) {
      const int32_t id = in.Int32();
      entries.push_back({id, in.Int32()});
    }
    if (!vr_PlayerManager) return;
    for (const auto& [id, value] : entries)
      if (Tvr_Player* p = vr_PlayerManager->PlayerOfId(id)) p->FQiMax = value;
  }
}

// Code 117: byte result 1..9.
void Tvr_StageCtrl::HandleSizeUpResult(const std::string& payload) {
  using namespace own_value_detail;
  const uint8_t r = TPayloadReader(payload).ByteAt(0);
  if (r < 1 || r > 9) throw vd::RangeError("size-up result " + std::to_string(r));
  const std::string name = vr_CommandForm ? vr_CommandForm->FPlayerName : std::string();
  const std::string phrase = platform::Utf8ToGbk(kSizeUpPhrases[r - 1]);
  std::string text;
  if (r >= 7)
    text = phrase;
  else if (r == 2)
    text = GBK("你赤手空拳就可以打败 ") + name + phrase;
  else if (r == 3)
    text = GBK("嘿嘿! 这下看 ") + name + phrase;
  else
    text = name + phrase;
  handler_kit::Notice(text, 0);
}

// Code 129: byte answer to the waiting map event.
void Tvr_StageCtrl::HandleMapEventChoice(const std::string& payload) {
  const uint8_t answer = TPayloadReader(payload).ByteAt(0);
  if (!vr_SceneCtrl) return;
  if (answer == 1)
    vr_SceneCtrl->AnswerEventChoice(true);
  else if (answer == 2 || answer == 3)
    vr_SceneCtrl->AnswerEventChoice(false);
}

// Code 51: int32 game calendar count, int32 play time.
void Tvr_StageCtrl::HandleGameClock(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t count = in.Int32();
  const int32_t playTime = in.Int32();
  if (vr_SceneCtrl) vr_SceneCtrl->SetGameClockExact(count);
  FPlayTime = playTime;
  if (vr_HunterManager) vr_HunterManager->ResetAll();
}

int32_t Tvr_StageCtrl::TickCounterValue() const {
  if (!FTickCounterOn) return 0;
  const uint32_t steps = (vr_NowTime - FTickCounterBase) / protocol::kTickCounterIntervalMs;
  // The counter wraps as a 32-bit value would.
  return static_cast<int32_t>(static_cast<uint32_t>(FTickCounterStart) + steps);
}

// Code 137: byte sub-code; sub-code 1: int32 start value.
void Tvr_StageCtrl::HandleTickCounter(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  if (sub == 1) {
    FTickCounterStart = in.Int32();
    FTickCounterBase = vr_NowTime;
    FTickCounterOn = true;
  } else if (sub == 2) {
    // The server asks for the counter: request 26 carries it back.
    if (vr_MsgSender) vr_MsgSender->SendCmd26(TickCounterValue());
  }
}
