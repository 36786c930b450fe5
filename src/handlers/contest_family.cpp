// Message 169, the contest family (sub-codes 3 to 10 and 12 to 24):
// sign-up and cancellation results, the query windows' schedules, results
// and histories, the prize window and the NPC contest's role picks.
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/contest_tables.h"
#include "handlers/contest_sub_families.h"
#include "handlers/contest_window_messages.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/wugon_race_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace contest_family_msgs {

// Contests picks one function per sub-code and hands it the whole payload, sub-code included, so
// each function does its own decoding, by fixed offset or by reading on from byte 1. Sign-up and
// cancel results become notices through ContestResultText and ContestResultNotice. Query replies
// are passed as raw bytes to a window that must already exist; none is created here, and without
// it the data is dropped. Sub-codes 22 and 24 share the scene's ContestPickSlots: 24 rebuilds the
// slots and 22 changes states in them by id.
constexpr size_t kPickEntryBytes = 5;
constexpr size_t kPickSlots = 10;

// The text of a result byte from a 1-based list; nullptr outside it.
const std::string* ContestResultText(const std::vector<std::string>& Texts, uint8_t Result, uint8_t First) {
  // The subtraction is done in int, so it cannot wrap. With First 1 and three texts, results 1 to
  // 3 give indexes 0 to 2, while 0 and 4 give nullptr.
  if (Result < First || Result - First >= static_cast<int>(Texts.size())) return nullptr;
  // The pointer refers into the caller's list, which therefore has to outlive it; the callers here
  // keep theirs static.
  return &Texts[static_cast<size_t>(Result - First)];
}

void ContestResultNotice(const std::string* Text) {
  // A result without a text is passed over silently.
  if (Text) handler_kit::Notice(*Text);
}

void MartialSignUp(const std::string& Payload) {
  // The martial messages carry their result at offset 2, the team ones at offset 1.
  const uint8_t result = TPayloadReader(Payload).ByteAt(2);
  static const std::vector<std::string> kTexts = {GBK("您的实战不满足要求, 报名失败"), GBK("目前未办比赛或报名结束"),
                                                   GBK("报名成功"), GBK("参赛名额已满"), GBK("已经报名过")};
  // This list starts at 0, so result 2 is the third text; the other result lists here start at 1.
  ContestResultNotice(ContestResultText(kTexts, result, 0));
}

void MartialCancel(const std::string& Payload) {
  const uint8_t result = TPayloadReader(Payload).ByteAt(2);
  static const std::vector<std::string> kTexts = {GBK("目前未办比赛或报名结束"), GBK("取消报名成功"),
                                                   GBK("你未参加比赛")};
  // Counted from 1, so result 0 shows nothing.
  ContestResultNotice(ContestResultText(kTexts, result, 1));
}

void MartialQuery(const std::string& Payload) {
  TPayloadReader r(Payload);
  const uint8_t kind = r.ByteAt(2);
  // Tested before the window, so the player gets this notice even when the race window is absent.
  if (kind == 0) return handler_kit::Notice(GBK("目前未办比赛或报名结束"));
  if (kind > 4 || !vr_WugonRaceForm) return;
  // Skips the sub-code, the byte behind it and the kind, leaving only the records for the window.
  r.Seek(3);
  const std::string rest = r.Rest();
  Tvr_WugonRaceForm& form = *vr_WugonRaceForm;
  switch (kind) {
    case 1: return form.ShowOwnSchedule(rest);
    case 2: return form.ShowPlayerSchedule(rest);
    case 3: return form.ShowTopEight(rest);
    // Only kind 4 gets here, as 0 and anything above 4 have returned already.
    default: return form.ShowResults(rest);
  }
}

void SchoolQuery(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint16_t school = r.UInt16();
  const uint8_t kind = r.Byte();
  const std::string rest = r.Rest();
  if (kind == 0) return handler_kit::Notice(GBK("未有比赛或查无此人"));
  // A reply for another school than the one the window stands at is dropped, so a late answer
  // cannot overwrite the current school's data.
  if (kind > 3 || !vr_FactionRaceForm || vr_FactionRaceForm->FSchoolId != school) return;
  Tvr_FactionRaceForm& form = *vr_FactionRaceForm;
  switch (kind) {
    case 1: return form.ShowOwnSchedule(rest);
    case 2: return form.ShowPlayerSchedule(rest);
    // Only kind 3 is left at this point.
    default: return form.ShowResults(rest);
  }
}

void TeamSignUp(const std::string& Payload) {
  const uint8_t result = TPayloadReader(Payload).ByteAt(1);
  static const std::vector<std::string> kTexts = {GBK("非报名时间"), GBK("报名成功"), GBK("报名额满"),
                                                   GBK("有队友已报过名"), GBK("资格不符小队非五人"),
                                                   GBK("小队名字已有人使用")};
  ContestResultNotice(ContestResultText(kTexts, result, 1));
}

void TeamDelete(const std::string& Payload) {
  const uint8_t result = TPayloadReader(Payload).ByteAt(1);
  static const std::vector<std::string> kTexts = {GBK("非报名时间"), GBK("删除成功"), GBK("找不到"), GBK("人数不对")};
  ContestResultNotice(ContestResultText(kTexts, result, 1));
}

void NpcRaceWindow(uint8_t Sub, const std::string& Payload) {
  if (!vr_NpcRaceForm) return;
  // Needs a payload of at least one byte, which holds because Contests took the sub-code from it.
  const std::string rest = Payload.substr(1);
  Tsivo_NpcRaceForm& form = *vr_NpcRaceForm;
  switch (Sub) {
    case 14: return form.ShowOwnSchedule(rest);
    case 15: return form.ShowOtherSchedule(rest);
    case 16: return form.ShowTopEight(rest);
    case 17: return form.ShowResults(rest);
    case 18: return form.ShowOwnTeam(rest);
    // Sub-code 19; Contests sends only 14 to 19 here.
    default: return form.ShowOtherTeam(rest);
  }
}

void NpcRaceSummary(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint16_t held = r.UInt16();
  const uint16_t second = r.UInt16();
  // The names have no count in front; they run to the end of the payload.
  std::vector<std::string> names;
  while (!r.AtEnd()) names.push_back(r.LText());
  if (!vr_NpcRaceForm) return;
  Tsivo_NpcRaceForm& form = *vr_NpcRaceForm;
  form.ClearList();
  form.AddLine(GBK("已经办 ") + std::to_string(held) + GBK("几届"));
  form.AddLine(GBK("  材") + std::to_string(second) + GBK("几届"));
  // Without names the heading for the top eight is left out as well.
  if (names.empty()) return;
  form.AddLine(GBK("前八强名单"));
  for (const std::string& n : names) form.AddLine(GBK("队员: ") + n);
}

// Sub-code 22: each entry's state goes to the first slot holding its id; an
// entry whose id no slot holds is consumed with nothing changed.
void PickStates(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    // Id and state are both read before the scene is tested, so the loop moves on through the
    // payload and ends even when there is no scene.
    const int32_t id = r.Count32();
    const uint8_t state = r.Byte();
    if (!vr_SceneCtrl) continue;
    for (Tvr_SceneCtrl::TContestPick& slot : vr_SceneCtrl->ContestPickSlots)
      if (slot.ManId == id) {
        slot.Role = state;
        // Leaves only the slot loop; a later slot with the same id keeps its state.
        break;
      }
  }
}

void RoleTaken(const std::string& Payload) {
  const uint8_t n = TPayloadReader(Payload).ByteAt(1);
  const TNpcContestRole* role = NpcContestRoleOf(n);
  // A number without a role throws before any notice is built, since the text needs the role's
  // name.
  if (!role) throw vd::RangeError("code 169/23: contest role outside 1..36");
  handler_kit::Notice(GBK("匡拒 ") + role->Name + GBK("失败,已有人使用"), 2);
}

// Sub-code 24: the ten slots cleared, then entry k into slot k.
void PicksReplaced(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  // One more byte behind the sub-code is passed over, so entries start at offset 2; three entries
  // make a payload of 2 + 3 * 5 = 17 bytes.
  r.Skip(1);
  if (!vr_SceneCtrl) return;
  // Slots beyond the last entry stay cleared, so a message without entries empties all of them.
  vr_SceneCtrl->ContestPickSlots = {};
  for (size_t k = 0; !r.AtEnd(); ++k) {
    // Tested before the slot is indexed, so an eleventh entry never writes past the array. The
    // first ten are already stored when it throws.
    if (k == kPickSlots) throw vd::RangeError("code 169/24: more than ten pick entries");
    // Asks for a whole entry, the four-byte id and the state byte, before either is read.
    r.Need(kPickEntryBytes);
    const int32_t id = r.Count32();
    const uint8_t state = r.Byte();
    vr_SceneCtrl->ContestPickSlots[k] = {id, state};
  }
}

}  // namespace contest_family_msgs

namespace contest_families {

void Contests(Tvr_StageCtrl& /*Controller*/, const std::string& Payload) {
  using namespace contest_family_msgs;
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  switch (sub) {
    case 3: return MartialSignUp(Payload);
    case 4: return MartialCancel(Payload);
    case 5: return MartialQuery(Payload);
    case 6: return contest_windows::MartialHistory(Payload);
    case 7: return contest_windows::PrizeChoice(Payload);
    case 8: return SchoolQuery(Payload);
    case 9: return contest_windows::SchoolHistory(Payload);
    case 10:
      // Uses nothing from the payload beyond the sub-code.
      if (vr_Role1) vr_Role1->RestoreAll();
      return;
    case 12: return TeamSignUp(Payload);
    case 13: return TeamDelete(Payload);
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    // These six share one function, which needs the sub-code again to choose the view.
    case 19: return NpcRaceWindow(sub, Payload);
    case 20: return NpcRaceSummary(Payload);
    case 21: return contest_windows::RosterAndRoleChoice(Payload);
    case 22: return PickStates(Payload);
    case 23: return RoleTaken(Payload);
    case 24: return PicksReplaced(Payload);
    default: return;
  }
}

}  // namespace contest_families
