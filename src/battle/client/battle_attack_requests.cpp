// The attack request 215 of the own fighter and of the NPCs this client
// drives, and the hit reports 216 and 223 with the lists of the fighters an
// act reached.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/settings.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/command_codes.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace battle_request_detail {

namespace {

// Ids above this are taken as NPCs, so the owner substitution and the untargetable types apply to
// them and not to players.
constexpr int32_t kNpcIdBase = 100'000'000;
// NowDateTime counts in days; a difference of two times is multiplied by this to compare it with
// an interval in milliseconds.
constexpr double kMsPerDay = 86'400'000.0;
constexpr size_t kOwnWeaponSlot = 5;
// The heal item whose healing reaches one fighter alone.
constexpr uint16_t kHealItem = 28055;

using fighter_draw_rules::InSpan;

// Matches whole ids: 361101 counts, 361102 does not. SendOwnAttack sends a match as state 16.
bool IsFormationArt(int32_t Art) {
  static constexpr int32_t kArts[] = {101901, 111301, 121201, 190701, 212301, 223301, 230601, 261501, 361101};
  return std::find(std::begin(kArts), std::end(kArts), Art) != std::end(kArts);
}

// Items whose request goes out at once as the item action.
bool IsImmediateItem(uint16_t Item) {
  return Item == 28267 || Item == 28268 || Item == 28271 || Item == 28272 || Item == 28331 || Item == 30004;
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The own firearm's load word and the shots in it.
uint16_t FirearmLoad() {
  // Without a role the load reads 0, which OwnFirearmShot takes as no shots left.
  return vr_Role1 ? vr_Role1->FEquip[kOwnWeaponSlot].Value : 0;
}

// The own fighter is the own man holding a firearm of the span, with its
// firearm timer.
bool OwnFirearm(const Human& Own, int32_t Lo, int32_t Hi) {
  // FirearmState is tested here because the callers go on to dereference it without a check of
  // their own.
  return Own.ManId == BattleOwnManId() && Own.ManId < kNpcIdBase && Own.FirearmState && InSpan(Own.WeaponId, Lo, Hi);
}

// Starts pill timer T for Seconds with its notice; nothing while it runs.
bool StartPillTimer(KTime* T, int32_t Seconds, const std::string& Text) {
  // True means that this very call started the timer. TrainingPills relies on it, so a pill taken
  // while the timer runs does not switch on the automatic use.
  if (!T || T->FRunning != 0) return false;
  T->Mark();
  T->FStart = platform::NowDateTime();
  T->FLength = Seconds;
  T->FRunning = 1;
  Notice(Text);
  return true;
}

void TrainingPills(uint16_t Item) {
  if (!vr_Role1) return;
  Tvr_Role& r = *vr_Role1;
  if (Item == 28202) StartPillTimer(r.FAuraPillTimer.get(), Tvr_Role::kAuraPillSeconds, GBK("「煞气不减丹」药效开始"));
  if (Item == 28203 &&
      StartPillTimer(r.FTrainingPillTimer.get(), Tvr_Role::kTrainingPillSeconds, GBK("「练功丹」药效开始")) &&
      r.FTrainingPillBonus != 0) {
    r.FAutoTrainingPill = 1;
    Notice(GBK("开始,自动使用「练功丹」"));
  }
  if (Item == 28204 &&
      StartPillTimer(r.FInnerPillTimer.get(), Tvr_Role::kTrainingPillSeconds, GBK("「内力练功丹」药效开始")) &&
      r.FInnerPillBonus != 0) {
    r.FAutoInnerPill = 1;
    Notice(GBK("开始,自动使用「内力练功丹」"));
  }
}

// The 28 bytes of a 215 from the fighter's fields.
std::string ActionPayload(int32_t Id, const Human& H) {
  // The offsets agree with what the 215 handler reads: id at 0, state at 4, armed flag at 5,
  // action id at 6, effect at 10, the two cells at 11 to 14, facing at 15. Item, item value, item
  // byte, serial and level follow up to 27 bytes, and the check byte makes 28. Id is separate from
  // H because a companion's request carries the id from RequestFighterId.
  std::string body = PackPayloadDWord(Id);
  body += {static_cast<char>(H.PendingAction), static_cast<char>(H.ActionArmed)};
  body += PackPayloadDWord(H.ActionId);
  body += {static_cast<char>(H.EffectKind & 0xFF), static_cast<char>(H.ActionRow), static_cast<char>(H.ActionCol),
           static_cast<char>(H.TargetRow),         static_cast<char>(H.TargetCol), static_cast<char>(H.Facing)};
  body += PackPayloadWord(H.ArmedItem);
  body += PackPayloadWord(H.ArmedItemValue);
  body.push_back(static_cast<char>(H.ArmedItemByte));
  body += PackPayloadDWord(RequestSerial());
  body += PackPayloadWord(static_cast<uint16_t>(H.ActionLevel));
  return WithCheckByte(215, body);
}

// The complete requests of battle kind 19: 209/10 (a move with the act) and
// 209/7 (an art at the cells).
std::string ArenaActStandIn(int32_t Id, const Human& H) {
  return std::string{'\xD1', '\x0A'} + PackDWordLE(vd::Narrow<uint32_t>(Id)) + PackWordLE(H.TargetRow) +
         PackWordLE(H.TargetCol) + std::string(1, static_cast<char>(H.Facing));
}
std::string ArenaArtStandIn(const Human& H) {
  // The act goes without its last two digits, as 361101 becomes 3611, so that it fits a 16-bit
  // word.
  return std::string{'\xD1', '\x07'} + PackDWordLE(vd::Narrow<uint32_t>(H.ManId)) +
         PackWordLE(vd::Narrow<uint16_t>(H.ActionId / 100)) + PackWordLE(H.ActionRow) + PackWordLE(H.ActionCol) +
         PackWordLE(H.TargetRow) + PackWordLE(H.TargetCol);
}

void SetArenaMode(uint8_t Mode) {
  if (vr_Warkind19Form) vr_Warkind19Form->FOrderMode = Mode;
}

// With no act chosen, 801201 is filled in first; unless ContinuousOn is set, the view is then
// clicked and nothing is sent. State 3 with 801201 goes out as 209/10 and needs a granted turn,
// other arts go out as 209/7 without that test, and 801201 in another state falls back to the
// click.
void SendOwnArenaAttack(TQM_Fight& F) {
  Human& own = F.PlayerTable[0];
  if (own.ActionId == 0) {
    own.ActionId = 801201;
    own.EffectKind = 8;
    if (F.ContinuousOn == 0) {
      F.ClickBattleView(0, 0, 1);
      return SetArenaMode(0);
    }
    SetArenaMode(1);
  }
  if (own.PendingAction == 3 && own.ActionId == 801201) {
    if (IsTurnGrantBattle() && own.TurnGranted == 1) SendStandInRequest(ArenaActStandIn(own.ManId, own));
  } else if (own.ActionId != 801201 && own.ActionId != 0) {
    SendStandInRequest(ArenaArtStandIn(own));
  } else {
    F.ClickBattleView(0, 0, 1);
    SetArenaMode(0);
  }
}

// The firearm rules of the own attack; FirearmRounds is the shots left.
void OwnFirearmShot(TQM_Fight& F, Human& Own) {
  const double now = platform::NowDateTime();
  KTime& gun = *Own.FirearmState;
  F.EndOwnTurn(true);
  // The caller admits weapons 14901 to 14911. Up to 14908 the shots in the load word are counted;
  // the rest just stop and restamp the timer.
  if (Own.WeaponId <= 14908) {
    // The shots sit above the two lowest bits of the low byte: a load of 13 gives 13 >> 2 = 3
    // shots.
    const int32_t shots = (FirearmLoad() & 0xFF) >> 2;
    if (shots == 0) Notice(GBK("已无弹药,请装填.."));
    gun.FRunning = 0;
    gun.FStart = now;
    BattleSender.FirearmFollowUps = 0;
    const int32_t rounds = shots;
    // The comparison chosen depends on the weapon: 14905 with two shots already counts as its last
    // round, while the others do so at one or none. FirearmFollowUps then becomes 1, which starts
    // the count in SendHitReport that clears the reach marks.
    if (Own.WeaponId == 14905 && shots >= 2 ? rounds <= 2 : rounds <= 1) {
      F.Command.CommandMode = 0;
      F.FillCommandSkills();
      F.MarkReach(3, 0);
      ++BattleSender.FirearmFollowUps;
    }
  } else {
    gun.FRunning = 0;
    gun.FStart = now;
    BattleSender.FirearmFollowUps = 0;
  }
  if (Own.ActionId == 398001) {
    Own.EffectKind = 4;
    Own.ActionLevel = 1;
  }
}

// The repeat gate: false when the same art comes again too soon.
bool RepeatGatePasses(TQM_Fight& F) {
  const int32_t interval = F.OwnActionInterval();
  // An interval of 0 leaves the former duration in place; SendHitReport measures its earliest time
  // for a 216 by this value.
  if (interval != 0) BattleSender.SkillDurationMs = F.OwnMoveTime;
  const double now = platform::NowDateTime();
  BattleSender.AttackSentTime = now;
  if (BattleSender.LastAttackTime == 0) {
    BattleSender.LastAttackTime = now;
  } else {
    // A clock set back holds nothing back, as the battle timers do.
    const double elapsed = std::nearbyint((now - BattleSender.LastAttackTime) * kMsPerDay);
    // A held attack leaves LastAttackTime as it was, so repeated tries do not lengthen the wait.
    // AttackHeld also keeps SendHitReport from reporting hits for an act that was not sent.
    if (elapsed >= 0 && elapsed < interval) {
      BattleSender.AttackHeld = true;
      return false;
    }
    BattleSender.LastAttackTime = now;
  }
  BattleSender.AttackHeld = false;
  return true;
}

void SendOwnAttack(TQM_Fight& F) {
  Human& own = F.PlayerTable[0];
  // Kept because the state is rewritten below for the payload and put back after it is sent.
  const uint8_t start = own.PendingAction;
  if (IsFormationArt(own.ActionId)) own.PendingAction = 16;
  if (start == 27) own.PendingAction = 3;
  // An id ending in 00, 0 included, names no complete art, so the plain attack for the weapon in
  // hand takes its place.
  if (own.ActionId % 100 == 0)
    own.ActionId = F.PlainAttackId(false, vr_Role1 ? vr_Role1->FEquip[kOwnWeaponSlot].ItemId : 0);
  // The id 1 is exchanged for 390201 and nothing goes out in this call.
  if (own.ActionId == 1) {
    own.ActionId = 390201;
    return;
  }
  if (OwnFirearm(own, 14901, 14911) && own.FirearmState->FRunning == 1) OwnFirearmShot(F, own);
  if (!RepeatGatePasses(F)) return;
  RestoreTurnGrantSpeed();
  const uint16_t item = own.ArmedItem;
  // These items are bound to certain acts: 58179 and 58031 to 800901, 16020 to the arts 3607xx,
  // 3613xx and 3616xx. With another act the item is disarmed before the payload is built, so the
  // request carries item 0.
  if (((item == 58179 || item == 58031) && own.ActionId != 800901) ||
      (item == 16020 && own.ActionId / 100 != 3607 && own.ActionId / 100 != 3613 && own.ActionId / 100 != 3616)) {
    own.ArmedItem = own.ArmedItemIndex = own.ArmedItemValue = 0;
    own.ArmedItemByte = own.ArmedItemKind = own.ArmedCount = 0;
    F.SpecialItemArmed = 0;
  }
  TrainingPills(own.ArmedItem);
  const int32_t group = F.MapId / 100;
  if (F.BattleKind == 14 && (group == 3802 || group == 3803 || group == 3809)) ++own.MapActionCount;
  if (PassTurnGrantGate()) {
    // Item 28172 used on the own cell clears the status counters, except the one at index 17.
    if (own.ArmedItem == 28172 && own.ActionRow == own.Row && own.ActionCol == own.Col && vr_Role1)
      for (size_t k = 0; k < vr_Role1->FStatusCounters.size(); ++k)
        if (k != 17) vr_Role1->FStatusCounters[k] = 0;
    if (F.BattleKind == 5 && (own.Kind5Stage == 1 || own.Kind5Stage == 2) && own.PendingAction == 3) {
      own.PendingAction = 2;
      own.ActionId = 801201;
      own.EffectKind = 0;
      own.ActionLevel = 0;
    }
    // Comes after the kind 5 change, so an immediate item overrides that act and goes out as
    // 801001 in state 6.
    if (IsImmediateItem(own.ArmedItem)) {
      own.ActionId = 801001;
      own.PendingAction = 6;
      F.Command.CommandMode = 12;
    }
    if (GameMasterFlag != 0)
      Notice(" ID: " + std::to_string(own.ActionId) + " Style: " + std::to_string(own.EffectKind));
    SendBuilt(215, ActionPayload(own.ManId, own));
  }
  // The grant is spent even when the gate refused the request.
  own.TurnGranted = 0;
  // OwnHitList reads this state for the following report and knows 27 but not 16, so a formation
  // art left at 16 would list nobody.
  own.PendingAction = start;
}

// Request 215 of an NPC this client drives: its prepared action.
void SendNpcAttack(TQM_Fight& F, int32_t B) {
  vd::CheckIndex(B, 0, TQM_Fight::kTableSize - 1);
  Human& h = F.NpcTable[static_cast<size_t>(B)];
  // An id ending in 00 moves to the first of its group, 361100 to 361101. An id of 0 becomes 1
  // here and 390201 on the next line, and unlike the own attack it is still sent.
  if (h.ActionId % 100 == 0) ++h.ActionId;
  if (h.ActionId == 1) h.ActionId = 390201;
  const int32_t t = h.TypeId;
  if (t == 10014408) h.PendingAction = 3;
  if (InSpan(t, 44003, 44007) || InSpan(t, 44016, 44018) || InSpan(t, 41391, 41399)) return;
  if (F.BattleKind == 19) return SendStandInRequest(ArenaActStandIn(h.ManId, h));
  if (t != kCompanionFighterType) return SendBuilt(215, ActionPayload(h.ManId, h));
  // The own companion acts on the own fighter's turn.
  Human& own = F.PlayerTable[0];
  // The companion shares the own fighter's turn: without a grant it sends nothing, and its request
  // uses the grant up.
  if (RequestFighterId(F, h) != own.TypeId || !IsTurnGrantBattle() || own.TurnGranted == 0) return;
  SendBuilt(215, ActionPayload(RequestFighterId(F, h), h));
  own.TurnGranted = 0;
}

// The untargetable NPC types of an act (only NPC ids count).
bool Untargetable(const Human& T, uint8_t State, bool Healing, bool ByNpc) {
  // Players pass at once. For NPCs the answer depends on the act: healing excludes all of 44001 to
  // 44999, while a harmful act leaves some open. Type 44010, for example, can be hit by the own
  // fighter but not by an NPC, whose excluded span starts at 44009 instead of 44014.
  if (T.ManId <= kNpcIdBase) return false;
  const int32_t t = T.TypeId;
  if (InSpan(t, 41391, 41399)) return true;
  if (Healing) return InSpan(t, 44001, 44999);
  if (InSpan(t, 44003, 44007) || InSpan(t, ByNpc ? 44009 : 44014, 44999)) return true;
  return State == 5 && (t == 44001 || t == 44002);
}

bool SafeZoneKind(uint8_t Kind) {
  return Kind == 5 || Kind == 11 || Kind == 13 || Kind == 15;
}

// Lists target T: a companion by its owner, else by its own id.
void ListTarget(const Human& T, bool Listed, std::string& Ids, int32_t& Count) {
  // Count rises even when Listed is false, so it need not equal the number of ids in Ids.
  if (Listed) Ids += PackPayloadDWord(T.TypeId == kCompanionFighterType && T.ManId > kNpcIdBase ? T.OwnerId : T.ManId);
  ++Count;
}

}  // namespace

void SendAttack(TQM_Fight& F, uint8_t A, int32_t B) {
  // Kind 15 is settled before A is looked at, so neither the own fighter nor an NPC sends a 215
  // there.
  if (F.BattleKind == 15) {
    Human& own = F.PlayerTable[0];
    if (F.InSafeZone(own.Row)) return Notice(GBK("安全区域范围攻击无效"));
    if (own.ActionId == 800901 && own.TurnGranted == 1) {
      own.TurnGranted = 0;
      SendStandInRequest(
          std::string{'\x9B', '\x26', static_cast<char>(own.ActionRow), static_cast<char>(own.ActionCol)});
    }
    return;
  }
  // NPCs branch off before the kind 19 test because SendNpcAttack makes that distinction itself.
  if (A == 1) return SendNpcAttack(F, B);
  if (A != 0) return;
  if (F.BattleKind == 19) return SendOwnArenaAttack(F);
  SendOwnAttack(F);
}

void SendHitReport(TQM_Fight& F, uint8_t Code, uint8_t A, int32_t B) {
  if (F.BattleKind == 15 || F.BattleKind == 19) return;
  Human& own = F.PlayerTable[0];
  std::string ids;
  int32_t count = 0;
  int32_t attacker = 0;
  if (A == 0) {
    if (BattleSender.AttackHeld) return;
    if (Code == 216) {
      // Not before three quarters of the art's time (less 0.3 s) passed.
      const double seconds = (platform::NowDateTime() - BattleSender.AttackSentTime) * 86'400.0;
      // With a duration of 1500 ms the report waits 0.75 * (1.5 - 0.3) = 0.9 s after the attack. A
      // negative time, from a clock set back, does not hold it.
      if (seconds >= 0 && seconds < 0.75 * (BattleSender.SkillDurationMs / 1000.0 - 0.3)) return;
    }
    // State 6 makes OwnHitList treat weapon 14907 as healing, so it collects fighters of the own
    // camp.
    if (OwnFirearm(own, 14907, 14907)) {
      own.RangeSize = 2;
      own.PendingAction = 6;
    }
    attacker = own.ManId;
    const uint8_t s = own.PendingAction;
    if (own.Present != 0 && own.Dead == 0 && (InSpan(s, 2, 6) || s == 19 || s == 20 || s == 27 || InSpan(s, 171, 176)))
      count = OwnHitList(F, ids);
    // The clay figure's art (a unique art, 550001..552210) has struck: its
    // effect is over and the held commands, items and equipment are free
    // again. The own action keeps its values: nothing saved them when the
    // figure's art took their place.
    if (Code == 216 && F.ClayFigureActive != 0 && InSpan(own.ActionId, 550001, 552210)) F.ClayFigureActive = 0;
  } else if (A == 1) {
    vd::CheckIndex(B, 0, TQM_Fight::kTableSize - 1);
    const Human& n = F.NpcTable[static_cast<size_t>(B)];
    attacker = RequestFighterId(F, n);
    if (n.Present != 0 && n.Dead == 0 && InSpan(n.PendingAction, 2, 6)) count = NpcHitList(F, B, ids);
  }
  // The count starts at 1 in OwnFirearmShot, so two reports bring it to 3. The marks are cleared
  // after the hit list is built, since OwnHitList still reads them.
  if (OwnFirearm(own, 14901, 14911) && BattleSender.FirearmFollowUps != 0 && ++BattleSender.FirearmFollowUps >= 3) {
    // The second report after the firearm emptied clears the reach marks.
    const int32_t last = std::min<int32_t>(F.GridMax, TQM_Fight::kGridSide - 1);
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c) {
        BattleCellRecord& cell = F.CellRecord(r, c);
        cell.ReachMark2 = cell.ReachMark3 = 0;
      }
    BattleSender.FirearmFollowUps = 0;
  }
  // An NPC that reached nobody reports nothing, while the own fighter's report goes out even with
  // a count of 0.
  if (A > 1 || (A == 1 && count == 0)) return;
  // The heal item of the last item action reaches one fighter; the report
  // consumes it.
  if (A == 0 && own.PendingAction == 6 && own.LastItemUsed == kHealItem) {
    // OwnHitList replaces the id for each fighter it finds but keeps counting: three finds leave
    // one id and a count of 3. The count is set to 1 to fit.
    count = 1;
    // Cleared so that the next report in state 6 is not taken for this item again.
    own.LastItemUsed = 0;
  }
  std::string body = PackPayloadDWord(attacker);
  body.push_back(static_cast<char>(vd::Narrow<uint8_t>(count)));
  body += ids;
  body += PackPayloadDWord(RequestSerial());
  SendBuilt(Code, WithCheckByte(Code, body));
}

}  // namespace battle_request_detail

// Walks the merged table and filters by side, presence, area, type and safe zone, in that order.
// Ids receives four bytes for a listed fighter, and the return value is the count for the report.
int32_t OwnHitList(TQM_Fight& F, std::string& Ids) {
  using namespace battle_request_detail;
  Human& own = F.PlayerTable[0];
  const uint8_t s = own.PendingAction;
  const bool offensive = InSpan(s, 2, 5) || s == 19 || s == 20 || s == 27 || InSpan(s, 174, 176);
  const bool healing = s == 6 || InSpan(s, 171, 173);
  if (!offensive && !healing) return 0;
  const bool firearm = offensive && OwnFirearm(own, 14901, 14911);
  const bool healItem = healing && own.LastItemUsed == kHealItem;
  const uint8_t kind = F.BattleKind;
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kMergedSize);
  int32_t listed = 0;
  for (int32_t e = 0; e < count; ++e) {
    if (firearm) own.RangeSize = static_cast<uint8_t>(FirearmReach(own.WeaponId));
    const Human& t = F.MergedTable[static_cast<size_t>(e)];
    if (offensive) {
      // Entry 0 is the own fighter, which a harmful act skips but healing may reach.
      if (e == 0) continue;
      if (kind != 26) {
        if (t.TypeId == own.ManId) continue;
        // In kind 5, a tally held by either side makes the organisation decide instead of the
        // camp, so camp mates of different organisations can then hit each other.
        const bool byTally = kind == 5 && (own.HoldsTally != 0 || t.HoldsTally != 0);
        if (byTally ? t.OrgId == own.OrgId : t.Camp == own.Camp) continue;
      }
    } else if (t.Camp != own.Camp) {
      continue;
    }
    if (t.Present == 0 || t.Dead != 0 || t.Untargetable != 0) continue;
    if (t.ShapeCode == 0) {
      // The bounds are tested before CellRecord is asked for the cell.
      if (t.Row >= TQM_Fight::kGridSide || t.Col >= TQM_Fight::kGridSide) continue;
      if (F.CellRecord(t.Row, t.Col).ReachMark2 == 0 ||
          !F.InEffectArea(t.Row, t.Col, own.ActionRow, own.ActionCol, own.AimRow, own.AimCol, s, 1, 0))
        continue;
    } else if (t.InArea == 0) {
      // A fighter with a shape code is judged by its InArea flag instead of the marks of a single
      // cell.
      continue;
    }
    if (Untargetable(t, s, healing, false)) continue;
    if (offensive && SafeZoneKind(kind) && (F.InSafeZone(t.Row) || F.InSafeZone(own.Row))) continue;
    if (t.TypeId == kCompanionFighterType && t.ManId > kNpcIdBase) {
      ListTarget(t, kind != 26 || t.Camp != own.Camp, Ids, listed);
    } else if (healItem) {
      // The heal item reaches one fighter: the last one found, or the own
      // fighter at once.
      Ids = PackPayloadDWord(t.ManId);
      ++listed;
      if (e == 0) break;
    } else {
      ListTarget(t, true, Ids, listed);
    }
  }
  return listed;
}

// Follows the same filters as OwnHitList for the NPC in slot B, without the special sides of kinds
// 5 and 26.
int32_t NpcHitList(TQM_Fight& F, int32_t B, std::string& Ids) {
  using namespace battle_request_detail;
  vd::CheckIndex(B, 0, TQM_Fight::kTableSize - 1);
  const Human& n = F.NpcTable[static_cast<size_t>(B)];
  const uint8_t s = n.PendingAction;
  const bool healing = s == 6;
  if (!InSpan(s, 2, 6)) return 0;
  const int32_t reach = n.Profile.StrikeRange();
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kMergedSize);
  int32_t listed = 0;
  for (int32_t e = 0; e < count; ++e) {
    const Human& t = F.MergedTable[static_cast<size_t>(e)];
    if (t.Present == 0 || t.Dead != 0 || t.Untargetable != 0) continue;
    // Healing may include the NPC itself; a harmful act leaves out itself and its camp.
    if (healing ? t.Camp != n.Camp : (t.ManId == n.ManId || t.Camp == n.Camp)) continue;
    // A strike range above 2 is measured from the NPC's own cell, while healing and shorter
    // strikes use the effect area around the action cell.
    const bool inReach = !healing && reach > 2
                             ? CellDistance(t.Row, t.Col, n.Row, n.Col) <= reach
                             : F.InEffectArea(t.Row, t.Col, n.ActionRow, n.ActionCol, n.AimRow, n.AimCol, s, 2, B);
    if (!inReach || Untargetable(t, s, healing, true)) continue;
    if (!healing && SafeZoneKind(F.BattleKind) && (F.InSafeZone(t.Row) || F.InSafeZone(n.Row))) continue;
    ListTarget(t, true, Ids, listed);
  }
  return listed;
}
