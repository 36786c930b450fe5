// Message 169, the battle HUD of the control bar and the own character:
// kill and score counters, the piece puzzle and its pair tables, boss
// phases, announcements and notices, tracked martial arts, the own kill
// value and the kill ranking (sub-codes 121 to 129, 133 to 138, 140 to 148,
// 181, 182, 194, 204 and 214). None needs a running battle.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/battle_event_tables.h"
#include "data/kf_manager.h"
#include "handlers/contest_sub_families.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace battle_hud_msgs {

using TPairTable = std::array<std::array<uint8_t, 3>, 15>;
// The two bytes together are the key of a table row: columns 0 and 1 hold D and F, column 2 the
// flag. A row with both keys 0 counts as free.
struct TPair {
  uint8_t D, F;
};

// Indexes into FPuzzleTables. Sub-code 125 adds to A and 126 removes from it; 127 empties A and C
// and adds its pair to B; 128 adds to C; 129 empties B.
constexpr size_t kTableA = 0, kTableB = 1, kTableC = 2;

// The first entry with the keys gets flag 1; else the first free entry
// takes the pair; a full table stays as it is.
void AddPair(TPairTable& Table, TPair P) {
  // The search for the keys runs over the whole table before a free row is taken, because sub-code
  // 126 can free a row in the middle. With row 2 free and the keys in row 5, a single merged loop
  // would store the pair twice.
  for (auto& e : Table)
    if (e[0] == P.D && e[1] == P.F) {
      e[2] = 1;
      return;
    }
  for (auto& e : Table)
    if (e[0] == 0 && e[1] == 0) {
      e = {P.D, P.F, 1};
      return;
    }
}

// Reads from offset 1, behind the sub-code, to the end: a payload of 5 bytes gives two pairs. The
// callers get a finished list, so a read that throws leaves their tables as they were.
std::vector<TPair> PairsToEnd(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  std::vector<TPair> pairs;
  while (!r.AtEnd()) {
    r.Need(2);
    const uint8_t d = r.Byte();
    pairs.push_back({d, r.Byte()});
  }
  return pairs;
}

TPair OnePair(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t d = r.Byte();
  return {d, r.Byte()};
}

// The pairs replace the former reveal flags instead of joining them. Phase is 1 for sub-code 134
// and 2 for 137.
void BossPairs(Tvr_ControlForm& Bar, const std::string& Payload, uint8_t Phase) {
  const std::vector<TPair> pairs = PairsToEnd(Payload);
  Bar.FRevealFlags = {};
  Bar.FCountdownState = 0;
  // The phase is set inside the loop, so a message without pairs leaves the flags empty and the
  // state at 0, while KingTarget and KingTime keep their old values.
  for (const TPair& p : pairs) {
    AddPair(Bar.FRevealFlags, p);
    Bar.FCountdownState = Phase;
    Bar.KingTarget = Phase;
    Bar.KingTime = vr_NowTime;
  }
}

// One banner is held at a time: text, length and start time are overwritten together by the next
// announcement. Sub-code 135 also ends the reveal that BossPairs set up.
void Announcement(Tvr_ControlForm& Bar, uint8_t Sub) {
  if (Sub == 135) {
    Bar.FRevealFlags = {};
    Bar.FCountdownState = 0;
  }
  Bar.FBannerText = BossAnnouncementText(Sub);
  Bar.FBannerSeconds = 2;
  Bar.FBannerTick = vr_NowTime;
}

// Updates the slot that already holds the id, else fills the first slot whose Value is 0. Slots
// are not cleared first, so arts missing from the message stay listed.
void TrackedArts(Tvr_ControlForm& Bar, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    // An entry is 4 + 2 + 4 bytes: id, level and proficiency.
    r.Need(10);
    const int32_t id = r.Count32();
    const uint16_t level = r.UInt16();
    const int32_t proficiency = r.Int32();
    Tvr_ControlForm::TSkillRecord* slot = nullptr;
    for (auto& s : Bar.FSkillRecords)
      if (s.Value == id) {
        slot = &s;
        break;
      }
    if (!slot)
      for (auto& s : Bar.FSkillRecords)
        if (s.Value == 0) {
          slot = &s;
          break;
        }
    // With no slot left the entry is dropped. Its 10 bytes are already read, so the cursor stands
    // on the next entry, which may still update a slot of its own.
    if (!slot) continue;
    slot->Value = id;
    slot->Level = level;
    slot->Proficiency = proficiency;
    slot->Name = vr_KFManager ? vr_KFManager->GetSkillName(id) : std::string();
  }
}

// Sub-code 214, read with the lenient cursor: entries stop at the first k
// outside 1..5 or value above 65,535 (a range error), those before stay.
void KillRanking(const std::string& Payload) {
  TNetCommon_Read in;
  in.SetMessage(Payload, 2);
  const uint8_t count = in.ReadByte();
  for (uint8_t n = 0; n < count; ++n) {
    const uint8_t k = in.ReadByte();
    const int32_t value = in.ReadInt();
    const std::string name = in.ReadString();
    if (k < 1 || k > 5) throw vd::RangeError("code 169/214: ranking entry outside 1..5");
    if (value > 65535) throw vd::RangeError("code 169/214: ranking value above 65535");
    // Ranks 1..5 go to indexes 0..4, and ranks the message does not name keep their old entry. The
    // checks above run without a role too.
    if (vr_Role1) vr_Role1->FSlayerRanks[k - 1u] = {name, static_cast<uint16_t>(value)};
  }
}

void BossNotice(uint8_t Sub) {
  static const std::array<std::string, 7> kNotices = {GBK("玄武施展气疗术"),   GBK("朱雀施展重生术"),
                                                      GBK("白虎施展狂怒吼"),   GBK("青龙施展金钟铁甲"),
                                                      GBK("麒麟施展定身术"),   GBK("风怪无敌开始"),
                                                      GBK("风怪无敌时间结束")};
  // Sub-codes 142..148 map to indexes 0..6, so 145 takes the fourth text. The other two that
  // arrive here, 181 and 182, get their text from BossInvincibilityText.
  const std::string text = Sub >= 142 && Sub <= 148 ? kNotices[Sub - 142u] : BossInvincibilityText(Sub);
  handler_kit::Notice(text, 1);
}

}  // namespace battle_hud_msgs

namespace contest_families {

void BattleHud(Tvr_StageCtrl& /*Controller*/, const std::string& Payload) {
  using namespace battle_hud_msgs;
  // The cast matters where char is signed: 181 would otherwise compare as -75. An empty payload
  // reads as 0 here and falls through to the default case.
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  if ((sub >= 142 && sub <= 148) || sub == 181 || sub == 182) return BossNotice(sub);
  if (sub == 214) return KillRanking(Payload);
  if (sub == 204) {
    const uint16_t value = TPayloadReader(Payload).UInt16At(1);
    if (vr_Role1) vr_Role1->FSlayerValue = value;
    return;
  }
  Tvr_ControlForm* bar = vr_ControlForm;
  switch (sub) {
    case 121: {
      // The value is read before the bar is tested, so a payload the reader rejects fails the same
      // way with or without a bar. The cases up to 128 keep this order.
      const uint8_t v = TPayloadReader(Payload).ByteAt(1);
      if (bar) bar->FKillCounter = v;
      return;
    }
    case 122: {
      const uint8_t v = TPayloadReader(Payload).ByteAt(1);
      if (bar) bar->FScoreThreshold = v;
      return;
    }
    case 123: {
      const uint16_t v = TPayloadReader(Payload).UInt16At(1);
      if (bar) bar->FScore = v;
      return;
    }
    case 124: {
      const uint8_t mode = TPayloadReader(Payload).ByteAt(1);
      if (!bar) return;
      bar->FRevealStopped = 0;
      bar->FPuzzleTables[kTableA] = {};
      bar->FPuzzleTables[kTableB] = {};
      bar->FPuzzleTables[kTableC] = {};
      bar->FRevealActive = mode;
      // Other modes leave the stop flag at 0 and keep the former puzzle value and number.
      if (mode == 1) {
        bar->FRevealStopped = 1;
        bar->FPuzzleValue = 0;
        bar->FPuzzleNumber = static_cast<uint8_t>(1 + vd::Rng().Next(20));
      }
      return;
    }
    case 125: {
      const std::vector<TPair> pairs = PairsToEnd(Payload);
      if (bar)
        for (const TPair& p : pairs) AddPair(bar->FPuzzleTables[kTableA], p);
      return;
    }
    case 126: {
      const TPair p = OnePair(Payload);
      if (!bar) return;
      for (auto& e : bar->FPuzzleTables[kTableA])
        if (e[0] == p.D && e[1] == p.F) {
          // A zeroed row is free again for AddPair; the rows behind it do not move up.
          e = {};
          return;
        }
      return;
    }
    case 127: {
      const TPair p = OnePair(Payload);
      if (!bar) return;
      bar->FPuzzleTables[kTableA] = {};
      bar->FPuzzleTables[kTableC] = {};
      AddPair(bar->FPuzzleTables[kTableB], p);
      return;
    }
    case 128: {
      const TPair p = OnePair(Payload);
      if (bar) AddPair(bar->FPuzzleTables[kTableC], p);
      return;
    }
    case 129:
      if (!bar) return;
      bar->FPuzzleTables[kTableB] = {};
      bar->FRevealTick = vr_NowTime;
      bar->FRevealStopped = 0;
      return;
    case 133:
    case 135:
    case 136:
    case 140:
    case 141:
      if (bar) Announcement(*bar, sub);
      return;
    case 134:
    case 137: {
      // Without a bar the pairs are still read, so that a malformed payload does not pass
      // unnoticed.
      if (bar) BossPairs(*bar, Payload, sub == 134 ? 1 : 2);
      else PairsToEnd(Payload);
      return;
    }
    case 138:
      if (bar) bar->FCountdownTick = vr_NowTime;
      return;
    case 194:
      if (bar) TrackedArts(*bar, Payload);
      return;
    default:
      return;
  }
}

}  // namespace contest_families
