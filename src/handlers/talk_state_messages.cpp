// Message 169: the NPC talk window, skill-cost flags and single state
// updates of the own character, the men, the command panel and the
// transport (sub-codes 46, 47, 56, 59, 94, 109, 113, 115, 116, 120, 150,
// 186 to 189, 192, 193, 195, 206 and 208).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "features/family/marn_npc_talk.h"
#include "handlers/contest_sub_families.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/pell_functions.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace talk_state_msgs {

// Applies single state updates from the server to whichever global object holds the state: the own
// role, the men and players, the command panel, the scene, the connection or the controller.
// TalkAndStates reads the sub-code at byte 0 and hands the same reader to one helper, which reads
// its values from byte 1 on. The target objects may be missing, in which case the update is
// dropped. List messages are applied entry by entry, so an error in a later entry leaves the
// earlier ones in force.
constexpr size_t kOverlayEntryBytes = 5;
// Four bytes of id, one length byte and 15 bytes of text.
constexpr size_t kLabelEntryBytes = 20;
constexpr size_t kLabelRoom = 15;
constexpr size_t kDeityRecordBytes = 24;

// The story talk of a step of a chapter 1..10.
void ScriptedTalk(TPayloadReader& R) {
  const uint8_t n = R.ByteAt(1);
  const uint8_t group = R.ByteAt(2);
  if (vr_MarnNpcTalk) return;
  const int32_t kind = TMarn_NpcTalk::StoryKindOfStep(n, group);
  // Kind 0 means that the step has no story; it is logged and no window is made.
  if (kind == 0) {
    WriteErrorLog("code 169/46: no story talk for step " + std::to_string(n) + " of chapter " + std::to_string(group));
    return;
  }
  // The global is set before the form is registered and shown, and it is also what makes the next
  // message return early above.
  vr_MarnNpcTalk = new TMarn_NpcTalk(kind);
  if (MenuHandler) MenuHandler->RegisterForm(vr_MarnNpcTalk);
  vr_MarnNpcTalk->ShowTalk(std::string(), 0);
}

// Odd values set a flag and even ones clear it: 1 and 2 for A, 3 and 4 for B. Other values change
// nothing.
void SkillCostFlags(Tvr_StageCtrl& C, TPayloadReader& R) {
  switch (R.ByteAt(1)) {
    case 1:
      C.SkillCostFlagA = 1;
      return;
    case 2:
      C.SkillCostFlagA = 0;
      return;
    case 3:
      C.SkillCostFlagB = 1;
      return;
    case 4:
      C.SkillCostFlagB = 0;
      return;
    default:
      return;
  }
}

// All three values are read before the first is stored, so a cut message leaves the old ring
// whole.
void OwnRing(TPayloadReader& R) {
  R.Seek(1);
  const uint16_t id = R.UInt16();
  const uint16_t value = R.UInt16();
  const uint8_t byte = R.Byte();
  if (!vr_Role1) return;
  vr_Role1->FRingItemId = id;
  vr_Role1->FRingValue = value;
  vr_Role1->FRingByte = byte;
}

// Sub-codes 109, 187 and 188: one overlay byte of each man on the map.
void FigureOverlays(uint8_t Sub, TPayloadReader& R) {
  R.Seek(1);
  while (!R.AtEnd()) {
    // Asks for the whole entry first, so that a cut last entry is refused before any of it is
    // used.
    R.Need(kOverlayEntryBytes);
    const int32_t id = R.Count32();
    const uint8_t value = R.Byte();
    Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
    // The entry is already consumed here, so an unknown man costs only his own overlay.
    if (!man) continue;
    // The second is the guardian deity that follows the man (placed by his
    // facing); the third is the small icon above his head, whose kind picks
    // the picture.
    if (Sub == 109)
      man->FOverlayA = value;
    else if (Sub == 187)
      man->FOverlayB = value;
    else
      man->FIconKind = value;
  }
}

void PendingSceneEffect() {
  if (!vr_SceneCtrl) return;
  vr_SceneCtrl->PopPendingEffect();
  vr_SceneCtrl->FChangeAsked = 0;
}

void FixedBattleRequest() {
  // No request goes out while a battle exists.
  if (QMFight || !vr_MsgSender) return;
  SendBattleStart(0, {1, 1, 0, 3, 0, 1}, 17503, 0, 0, 0);
}

// Each art is stored as soon as it is read: a cut message keeps the first ones.
void AutoPracticeArts(TPayloadReader& R) {
  R.Seek(1);
  // The reads go on without the command panel, so a cut message is noticed either way.
  for (size_t i = 0; i < 3; ++i) {
    const uint16_t art = R.UInt16();
    if (vr_CommandForm) vr_CommandForm->FAutoPracticeArts[i] = art;
  }
}

void ReputationAndRank(TPayloadReader& R) {
  R.Seek(1);
  const int32_t reputation = R.Count32();
  // Stored before the rank is read: a message cut behind this value still updates the reputation.
  // Rank and lore points are stored only when both could be read.
  if (vr_Role1) vr_Role1->FReputation = reputation;
  const uint8_t rank = R.Byte();
  const int32_t further = R.Int32();
  if (!vr_Role1) return;
  vr_Role1->FOfficialRank = rank;
  // The value after the rank is the own 学识点数, which the character sheet
  // shows with the rank.
  vr_Role1->FLorePoints = further;
}

// Both records or nothing.
void GuardianDeities(Tvr_StageCtrl& C, TPayloadReader& R) {
  R.Seek(1);
  // Asks for all 48 bytes up front; without this a message cut in the second record would already
  // have replaced the first.
  R.Need(2 * kDeityRecordBytes);
  for (size_t k = 0; k < 2; ++k) {
    const std::string rec = R.Text(kDeityRecordBytes);
    // A reader of its own over the 24 bytes keeps the fields of one record from running into the
    // next.
    TPayloadReader f(rec);
    Tvr_StageCtrl::TGuardianDeityRecord& d = C.GuardianDeityRecords[k];
    d.Kind = f.Byte();
    d.Level = f.Byte();
    for (uint8_t& p : d.Points) p = f.Byte();
    d.Experience = f.Byte();
    d.Devotion = f.Byte();
    d.FreePoints = f.Byte();
    d.Flowers = f.Byte();
    d.OfferedAt = f.Double();
    d.Possession = f.Int32();
  }
}

void BattleMode(TPayloadReader& R) {
  const uint8_t mode = R.ByteAt(1);
  // The choice is stored before the battle refreshes its mode label.
  if (vr_CommandForm) vr_CommandForm->FBattleModeChoice = mode;
  if (QMFight) QMFight->SetModeLabel();
}

// Whole 20-byte entries only; the current label ends as the last known
// player's.
void ContestLabels(TPayloadReader& R) {
  R.Seek(1);
  while (!R.AtEnd()) {
    R.Need(kLabelEntryBytes);
    const int32_t id = R.Count32();
    const std::string field = R.Text(kLabelEntryBytes - 4);
    // The first byte of the field is the text length. A length of 200 is taken as 15, which keeps
    // the text inside the 16-byte field.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(field[0]), kLabelRoom);
    const std::string text = field.substr(1, length);
    Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
    if (!player) continue;
    player->FLabel = text;
    vr_PlayerManager->FCurrentLabel = text;
  }
}

void SecondServerMode() {
  if (!vr_Commute) return;
  vr_Commute->FAltServerMode = true;
}

void RemainingTime(TPayloadReader& R) {
  R.Seek(1);
  const int32_t n = R.Count32();
  // Each unit counts 5.1 seconds, rounded to whole ones: 100 units are 510 seconds, 1 unit is 5.
  const double seconds = std::nearbyint(static_cast<double>(n) * 5.1);
  // Tested before the cast, since converting a double too large for the integer type is undefined.
  // 2000000000 units would be 10.2 billion seconds.
  if (seconds > 4294967295.0) throw vd::RangeError("code 169/206: remaining time past 32 bits");
  handler_kit::Notice(GBK("剩余有效时间 ") + Pell::DurationText(static_cast<uint32_t>(seconds)));
}

void HiddenTitles(Tvr_StageCtrl& C, TPayloadReader& R) {
  R.Seek(1);
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    // The ids are added to those of earlier messages, as nothing here empties the list, so the
    // limit holds for the total. Ids added before the error stay.
    if (C.FListedIds.size() >= Tvr_StageCtrl::kListedIdsMax)
      throw vd::RangeError("code 169/208: more than 200 listed ids");
    C.FListedIds.push_back(id);
  }
}

}  // namespace talk_state_msgs

namespace contest_families {

// The sub-code is read by position, and helpers that read in sequence begin with Seek(1) to step
// over it. A new helper must do the same, or it takes the sub-code for data. Unknown sub-codes are
// ignored.
void TalkAndStates(Tvr_StageCtrl& Controller, const std::string& Payload) {
  using namespace talk_state_msgs;
  TPayloadReader r(Payload);
  const uint8_t sub = r.ByteAt(0);
  switch (sub) {
    case 46:
      return ScriptedTalk(r);
    case 47:
      return SkillCostFlags(Controller, r);
    case 56:
      // Sends a default-made entry; nothing from the message goes into it.
      if (vr_MsgSender) vr_MsgSender->SendDropItem(TGroundEntry{});
      return;
    case 59: {
      const uint16_t tally = r.UInt16At(1);
      if (vr_Role1) vr_Role1->FKillTally15 = tally;
      return;
    }
    case 94:
      return OwnRing(r);
    case 109:
    case 187:
    case 188:
      return FigureOverlays(sub, r);
    case 113:
      return PendingSceneEffect();
    case 115:
      return FixedBattleRequest();
    case 116:
      return AutoPracticeArts(r);
    case 120:
      if (vr_Role1) vr_Role1->RequestUnequip(3);
      return;
    case 150:
      return ReputationAndRank(r);
    case 186:
      return GuardianDeities(Controller, r);
    case 189:
      return BattleMode(r);
    case 192: {
      const uint16_t tally = r.UInt16At(1);
      if (vr_Role1) vr_Role1->FKillTally26 = tally;
      return;
    }
    case 193:
      return ContestLabels(r);
    case 195:
      return SecondServerMode();
    case 206:
      return RemainingTime(r);
    case 208:
      return HiddenTitles(Controller, r);
    default:
      return;
  }
}

}  // namespace contest_families
