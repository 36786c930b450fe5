// The end of a battle: the map's end rules decide a result code, which is
// reported to the server once it has stood long enough (at once for a few).
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "world/people/man_manager.h"
#include "world/own/role.h"

namespace {

// Until SharedTimer6 has passed this, the end is checked only when EndCheckWanted asks for it.
constexpr uint32_t kEndQuietMs = 5000;
constexpr uint32_t kEndStandMs = 15000;
// The shorter wait that applies while EndUpgrade is set.
constexpr uint32_t kEndUpgradeMs = 1000;

bool EndKindIn(uint8_t Kind, std::initializer_list<int32_t> Kinds) {
  for (int32_t k : Kinds)
    if (Kind == k) return true;
  return false;
}

bool EndKindRange(uint8_t Kind, int32_t Lo, int32_t Hi) {
  return Kind >= Lo && Kind <= Hi;
}

// Battle kind 19 sends no report while the own character is on one of these
// maps.
bool ArenaMapHoldsReport(int32_t Map) {
  return Map == 17128 || Map == 17129 || (Map >= 17164 && Map <= 17172) || Map == 17174 || Map == 17175 ||
         (Map >= 17316 && Map <= 17333) || (Map >= 17339 && Map <= 17341);
}

}  // namespace

// Both records are read at the same offsets, except for byte 1 of the own and byte 0 of the
// opposing one. Fields ending in 1 lead to the losing code 11, those ending in 2 to the winning
// code 22.
EndRules EndRulesOfCamps(const TCampSetup& Own, const TCampSetup& Foe) {
  EndRules r;
  // The own camp's record: how the own side loses.
  r.OwnDeath = Own.Byte(1);
  r.LoseType = Own.Word(2);
  r.TimeLose = Own.Word(5);
  r.GoalCol1 = Own.Byte(7);
  r.GoalRow1 = Own.Byte(8);
  r.WeakType1 = Own.Word(10);
  r.WeakLife1 = Own.DWord(12);
  // The opposing camp's record: how the own side wins.
  r.CampWipe = Foe.Byte(0);
  r.WinType = Foe.Word(2);
  r.TimeWin = Foe.Word(5);
  r.GoalCol2 = Foe.Byte(7);
  r.GoalRow2 = Foe.Byte(8);
  r.WeakType2 = Foe.Word(10);
  r.WeakLife2 = Foe.DWord(12);
  return r;
}

// Camps from 3 up share one counter; camp 0 is never alone.
bool TQM_Fight::OwnCampAlone() const {
  const uint8_t own = PlayerTable[0].Camp;
  if (own == 1) return PlayersCamp1 == 1 && PlayersCamp2 == 0 && PlayersOther == 0;
  if (own == 2) return PlayersCamp2 == 1 && PlayersCamp1 == 0 && PlayersOther == 0;
  if (own >= 3) return PlayersOther == 1 && PlayersCamp1 == 0 && PlayersCamp2 == 0;
  return false;
}

// Only another camp than the own one clears the code. The restarted timer makes a later code wait
// its full time again.
void TQM_Fight::ClearEndCode(uint8_t Camp) {
  if (EndCode == 0 || Camp == PlayerTable[0].Camp) return;
  EndCodeSeen = 0;
  EndCode = 0;
  EndTimer.Restart();
}

// Rules run in a fixed order and later ones overwrite earlier codes, so moving a rule can turn a
// win into a loss. A code set in one call stays for the next unless a rule replaces it.
void TQM_Fight::CheckBattleEnd() {
  // A reported code has 1000 added (22 becomes 1022), which stops further checks and a second
  // report.
  if (EndCode >= 1000) return;
  if (EndCheckWanted == 0 && SharedTimer6.ElapsedMs() <= kEndQuietMs) return;
  EndCheckWanted = 0;
  int32_t c1 = 0, c2 = 0, cOwn = 0, cOther = 0;
  CountLivingByCamp(c1, c2, cOwn, cOther);
  EndCodeSeen = static_cast<uint8_t>(EndCode & 0xFF);
  const Human& own = PlayerTable[0];
  const uint8_t kind = BattleKind;
  const bool noCountKind = EndKindIn(kind, {5, 7, 11, 13, 15});

  if (!noCountKind && ViewMode == 6 && cOther == 0 && (c1 == 0 || c2 == 0)) EndCode = 3;

  const auto wipedOut = [&] {
    return (own.Camp == 2 && c1 == 0 && cOther == 0) || (own.Camp == 1 && c2 == 0 && cOther == 0) ||
           (c1 == 0 && c2 == 0 && cOther == 0 && cOwn > 0);
  };
  // Two passes make the win prevail: when NPCs of both types are dead, 22 overwrites 11 whatever
  // their table order.
  const auto deadTypeRules = [&] {
    const int32_t count = std::min<int32_t>(NpcCount, kTableSize);
    for (int32_t i = 0; i < count; ++i) {
      const Human& n = NpcTable[static_cast<size_t>(i)];
      if (n.Present == 0 || n.Dead == 0) continue;
      if (EndRule.LoseType != 0 && n.TypeId == EndRule.LoseType) EndCode = 11;
    }
    for (int32_t i = 0; i < count; ++i) {
      const Human& n = NpcTable[static_cast<size_t>(i)];
      if (n.Present == 0 || n.Dead == 0) continue;
      if (EndRule.WinType != 0 && n.TypeId == EndRule.WinType) EndCode = 22;
    }
  };
  // The limits are in seconds: a TimeLose of 60 is due once 60000 ms are exceeded. Here the loss
  // prevails when both are due.
  const auto timeRules = [&] {
    const uint32_t ms = SharedTimer6.ElapsedMs();
    const bool loseDue = EndRule.TimeLose != 0 && ms > static_cast<uint32_t>(EndRule.TimeLose) * 1000;
    if (loseDue)
      EndCode = 11;
    else if (EndRule.TimeWin != 0 && ms > static_cast<uint32_t>(EndRule.TimeWin) * 1000)
      EndCode = 22;
  };
  // Only row 0 with column 0 means no goal; a goal with a single zero counts.
  const auto goalRules = [&] {
    if ((EndRule.GoalRow1 != 0 || EndRule.GoalCol1 != 0) && own.Row == EndRule.GoalRow1 && own.Col == EndRule.GoalCol1)
      EndCode = 11;
    if ((EndRule.GoalRow2 != 0 || EndRule.GoalCol2 != 0) && own.Row == EndRule.GoalRow2 && own.Col == EndRule.GoalCol2)
      EndCode = 22;
  };
  // Only NPCs with a running ReactionCounter are judged. In this single pass the last matching NPC
  // decides.
  const auto weakRules = [&] {
    const int32_t count = std::min<int32_t>(NpcCount, kTableSize);
    for (int32_t i = 0; i < count; ++i) {
      const Human& n = NpcTable[static_cast<size_t>(i)];
      if (n.Present == 0 || n.ReactionCounter == 0) continue;
      if (EndRule.WeakType1 != 0 && n.TypeId == EndRule.WeakType1 && n.Life <= EndRule.WeakLife1) EndCode = 11;
      if (EndRule.WeakType2 != 0 && n.TypeId == EndRule.WeakType2 && n.Life <= EndRule.WeakLife2) EndCode = 22;
    }
  };
  // Runs after the win rules and overrides them: if both camps 1 and 2 are empty, wipedOut may
  // give 22, but this makes it 11. On the two maps named, a living own character adds one to its
  // camp, so the camp does not count as gone.
  const auto ownCampGone = [&] {
    if (EndKindIn(kind, {5, 7, 28, 29})) return;
    int32_t k1 = c1, k2 = c2;
    if ((MapId == 16013 || MapId == 16014) && own.Dead == 0) {
      if (own.Camp == 1) ++k1;
      if (own.Camp == 2) ++k2;
    }
    if ((own.Camp == 1 && k1 == 0) || (own.Camp == 2 && k2 == 0) || (own.Camp >= 3 && own.Dead != 0)) EndCode = 11;
  };
  // The kind 29 step must precede the last two, or a loss with EndUpgrade set would become 101 or
  // 111 instead of 33.
  const auto upgrades = [&](bool Kind29) {
    if (EndCode == 22 && EndUpgrade != 0) EndCode = 222;
    if (Kind29 && kind == 29 && (EndCode == 1 || EndCode == 11)) EndCode = 33;
    if (EndUpgrade != 0 && EndCode == 1) EndCode = 101;
    if (EndUpgrade != 0 && EndCode == 11) EndCode = 111;
  };

  // With a KnockoutRule other than 0 or 1 neither rule set runs; only code 3 from above or a
  // standing code remains.
  if (KnockoutRule() == 0) {
    if (!EndKindIn(kind, {5, 7, 31}) && !EndKindRange(kind, 19, 21) && !EndKindRange(kind, 23, 29) &&
        EndRule.CampWipe != 0 && wipedOut())
      EndCode = 22;
    // The camp test comes first because it keeps the index into FGuardianIds at 0 or 1.
    const bool guardian = (own.Camp == 1 || own.Camp == 2) && own.ManId == FGuardianIds[own.Camp - 1u];
    if (kind == 11 && own.AtRest != 0 && guardian &&
        ((own.Camp == 1 && own.Row == 26 && own.Col == 66) || (own.Camp == 2 && own.Row == 83 && own.Col == 66))) {
      if (vr_MsgSender) vr_MsgSender->SendContestCommand(17, "");
      EndCode = 11;
    }
    if (!EndKindIn(kind, {5, 7, 11, 13, 15, 28, 29})) {
      deadTypeRules();
      timeRules();
      goalRules();
      weakRules();
    }
    if (EndRule.OwnDeath != 0 && own.Dead != 0) EndCode = 1;
    // Set before upgrades runs, so a loss in kind 25 becomes 101 or 111 in this same call and
    // needs only the short wait.
    if (kind == 25 && (EndCode == 1 || EndCode == 11)) EndUpgrade = 1;
    ownCampGone();
    upgrades(true);
  } else if (KnockoutRule() == 1 && !EndKindIn(kind, {5, 7, 11, 13, 15, 19, 31}) && !EndKindRange(kind, 22, 26)) {
    if (wipedOut()) EndCode = 22;
    deadTypeRules();
    timeRules();
    goalRules();
    weakRules();
    // Under this rule a life of 1 already counts as defeat.
    if (own.Life <= 1) EndCode = 1;
    ownCampGone();
    upgrades(false);
  }

  // Only the step from no code to a code starts the wait; a change from 22 to 11 keeps the time
  // already stood.
  if (EndCodeSeen == 0 && EndCode != 0) EndTimer.Restart();

  if (EndCode == 0) return;
  const uint32_t stood = EndTimer.ElapsedMs();
  const bool due = stood > kEndStandMs || (EndUpgrade != 0 && stood > kEndUpgradeMs) || EndCode == 6 || EndCode == 33;
  if (!due) return;
  // The code is left unreported rather than cleared, so a later call can send it from another map.
  if (kind == 19 && vr_Mans && vr_Mans->MyRole && ArenaMapHoldsReport(vr_Mans->MyRole->NowMap)) return;
  const auto codeIn = [&](std::initializer_list<int32_t> Codes) {
    for (int32_t c : Codes)
      if (EndCode == c) return true;
    return false;
  };
  // A player alone on the field reports with 229, otherwise 230 is used. Plain 11 is sent only by
  // this branch, and plain 1 by neither.
  if (!EndKindIn(kind, {5, 7, 11, 13, 15, 31}) && !EndKindRange(kind, 20, 29) && OwnCampAlone() &&
      codeIn({6, 11, 22, 101, 111, 222})) {
    SendBattleRequest(229, 0, 0);
    EndCode = static_cast<uint16_t>(EndCode + 1000);
  } else if (codeIn({3, 6, 22, 33, 101, 111, 222})) {
    EndUpgrade = 0;
    // Kept wins send nothing and stay below 1000, so later calls go on checking them, though
    // EndUpgrade is already cleared.
    const bool kept = (EndCode == 222 && kind == 13) || ((EndCode == 22 || EndCode == 222) && EndKindIn(kind, {14, 20, 27}));
    if (!kept) {
      SendBattleRequest(230, 0, 0);
      EndCode = static_cast<uint16_t>(EndCode + 1000);
    }
  }
}
