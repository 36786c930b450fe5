// The NPC battle AI: whether a driven NPC acts in this step, rests, and which
// fighter it goes for. Every chance is drawn from the game's random source.
#include <algorithm>
#include <cstdint>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/random.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kAiPlayerIdLimit = 100000000;

bool AiTypeIn(int32_t T, int32_t Lo, int32_t Hi) {
  return T >= Lo && T <= Hi;
}

// 0..N - 1 (0 for N below 1).
int32_t AiDraw(int32_t N) {
  return N > 0 ? static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(N))) : 0;
}

bool IsBuildingFamily(int32_t T) {
  return T == 44001 || T == 44002 || T == 44008;
}

}  // namespace

// The first matching row gives the type to hunt, 0 meaning none. The map matters: type 58189 hunts
// 58191 on map 127501 but 58197 on map 127502.
int32_t ChasedTypeOf(int32_t MapId, int32_t TypeId) {
  struct Chase {
    int32_t map, lo, hi, prey;
  };
  static constexpr Chase kChases[] = {
      {127501, 58189, 58189, 58191}, {127501, 58191, 58191, 58192}, {127501, 58192, 58192, 58190},
      {127502, 58189, 58189, 58197}, {127502, 58204, 58204, 58197}, {127502, 58203, 58203, 58198},
      {127505, 58189, 58189, 58198}, {211600, 60703, 60703, 60696}, {211600, 60704, 60706, 60698},
      {211600, 60712, 60716, 60701}, {1739900, 25038, 25038, 34024}, {1739900, 34024, 34024, 25038}};
  for (const Chase& c : kChases)
    if (MapId == c.map && AiTypeIn(TypeId, c.lo, c.hi)) return c.prey;
  return 0;
}

// One AI step for one NPC. Gates come first, then rest, then the choice of a target, and last
// either PrepareNpcAction or NpcWander. A rest ends the step, so an NPC never rests and strikes in
// the same call.
void TQM_Fight::RunNpcAi(int32_t NpcIndex) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return;
  Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  if (f.NoAi != 0 || f.TypeId == 42102 || EndCode == 6) return;
  const Human& own = PlayerTable[0];
  const bool companion = f.TypeId == kCompanionFighterType;
  // A client that does not drive the NPCs still runs the companion, and the next test limits that
  // to its own companion while the own fighter has more than 1 life.
  if (DrivesNpcs != 1 && !companion) return;
  if (companion && (f.OwnerId != own.ManId || own.Life <= 1)) return;
  if (KnockoutRule() > 1) return;
  if (KnockoutRule() == 1 && (f.Life <= 1 || EndCode == 11 || EndCode == 22 || EndCode == 111 || EndCode == 222))
    return;
  // Readiness is tested first, so an NPC that is not ready uses up no random draw.
  if (f.Readiness < 43 || !NpcActsThisStep(NpcIndex)) return;
  if (CompanionWantsRest(NpcIndex) || NpcWantsRest(NpcIndex)) {
    NpcRest(NpcIndex);
    return;
  }
  int32_t distance = 0;
  int32_t e = -1;
  const int32_t t = f.TypeId;
  // The order of the searches is the preference: these types look for objects first and turn to
  // fighters if there are none, and types 47001 to 49999 do the reverse.
  if (IsBuildingFamily(t)) {
    e = NearestEnemyObject(NpcIndex, distance);
    if (e == -1) e = ChooseNpcTarget(NpcIndex, distance);
  } else if (AiTypeIn(t, 47001, 49999)) {
    e = ChooseNpcTarget(NpcIndex, distance);
    if (e == -1) e = NearestEnemyObject(NpcIndex, distance);
  } else if (AiTypeIn(t, 50001, 50005)) {
    e = NearestObjectTarget(NpcIndex, distance);
    if (e == -1) e = ChooseNpcTarget(NpcIndex, distance);
  } else {
    e = ChooseNpcTarget(NpcIndex, distance);
  }
  // Whatever was found is dropped, which sends these types to NpcWander and its fixed advance.
  if (AiTypeIn(t, 60725, 60734)) e = -1;
  if (e != -1)
    PrepareNpcAction(NpcIndex, e, distance);
  else
    NpcWander(NpcIndex);
  // Stored after the action on purpose: PrepareNpcAction still sees the earlier index while it
  // runs, and its scripted changes to the index are replaced here.
  f.TargetIndex = e;
}

bool TQM_Fight::NpcActsThisStep(int32_t NpcIndex) {
  const Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  const int32_t t = f.TypeId;
  if (BattleKind == 14) {
    if (MapId == 1739900 && t == 38779) return false;
    // Two values out of eight pass, a chance of one in four.
    if (MapId == 1713400 && AiTypeIn(t, 60735, 60738)) return AiDraw(8) < 2;
    if (MapId == 1713400 && AiTypeIn(t, 60725, 60734)) return AiDraw(3) < 2;
  } else if (BattleKind == 19) {
    if (t == 60266 || t == 60268 || t == 60272) return AiDraw(8) < 2;
    if (AiTypeIn(t, 60318, 60326)) return AiDraw(20) < 2;
  } else if (BattleKind == 20 || BattleKind == 27) {
    if (AiTypeIn(t, 60393, 60399) || t == 60979) return AiDraw(8) < 2;
  } else if (BattleKind == 21) {
    if (AiTypeIn(t, 60450, 60455)) return AiDraw(8) < 2;
  } else if (BattleKind == 29) {
    // No draw here: type 60991 acts in every step that reaches this test, and other types do not
    // act.
    return t == 60991;
  }
  // The more NPCs there are, the less often each one acts: 2 in 5 with fewer than ten, 2 in 9 with
  // 40.
  return AiDraw(NpcCount / 10 + 5) < 2;
}

bool TQM_Fight::NpcWantsRest(int32_t NpcIndex) {
  const Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  const int32_t t = f.TypeId;
  // These types never rest by this rule; the companion has its own in CompanionWantsRest.
  if (t == kCompanionFighterType || t == 48004 || AiTypeIn(t, 44003, 44007) || AiTypeIn(t, 44009, 44999) ||
      AiTypeIn(t, 41391, 41399) || AiTypeIn(t, 40000, 40999))
    return false;
  if (f.StatusCounters[2] != 0 || f.StatusCounters[8] != 0) return false;
  // Mode 3 goes straight to the life test; the others get there one time in six.
  if (f.AiMode != 3 && AiDraw(6) != 0) return false;
  const int32_t d = AiDraw(9);
  // Server life values are signed: no rest without a positive divisor.
  if (static_cast<int64_t>(f.Life) + 1 <= 0) return false;
  // The lower the life, the likelier the rest. With MaxLife 1000 and Life 199 the quotient is 5,
  // so 1 to 4 of the nine values pass. From about half life up the quotient is at most 1 and no
  // value passes.
  return d + 1 < f.MaxLife / (f.Life + 1);
}

bool TQM_Fight::CompanionWantsRest(int32_t NpcIndex) {
  const Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  if (f.TypeId != kCompanionFighterType) return false;
  const Human& own = PlayerTable[0];
  // While the own fighter's StatusCounters[10] is zero, the companion rests on every step it is
  // allowed, without a draw.
  if (f.OwnerId == own.ManId && f.OwnerIndex != -1 && own.StatusCounters[10] == 0) return true;
  if (own.StatusCounters[10] == 0) return false;
  if (AiDraw(10) != 0) return false;
  if (vr_Role1) {
    const Tvr_Role& r = *vr_Role1;
    // Below a fifth of essence or spirit the companion does not rest.
    if (static_cast<double>(r.FEssence) < 0.2 * r.FMaxEssence) return false;
    if (static_cast<double>(r.FSpirit) < 0.2 * r.FMaxSpirit) return false;
  }
  if (AiDraw(2) != 0) return false;
  const int32_t c = AiDraw(5) + 1;
  if (f.OwnerIndex < 0 || f.OwnerIndex >= kMergedSize) return false;
  const Human& owner = MergedTable[static_cast<size_t>(f.OwnerIndex)];
  if (static_cast<int64_t>(owner.Life) + 1 <= 0) return false;
  // The owner's life decides here, not the companion's. MaxLife 1000 and Life 199 give 5, so c
  // from 1 to 4 passes; with the draws of one in ten and one in two before it, that is 4 in 100.
  return c < owner.MaxLife / (owner.Life + 1);
}

void TQM_Fight::NpcRest(int32_t NpcIndex) {
  Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  Human& own = PlayerTable[0];
  if (f.TypeId == kCompanionFighterType) {
    // The companion's rest is sent as a command of the own fighter. The code is set just for the
    // request and cleared after it, and both fighters lose their readiness.
    own.CommandCode = 9;
    SendBattleRequest(222, 0, 0);
    own.CommandCode = 0;
    f.Readiness = 0;
    own.Readiness = 0;
    return;
  }
  // Nothing is sent and the readiness stays, but RunNpcAi still ends the step.
  if (IsBuildingFamily(f.TypeId) || BattleKind == 19) return;
  f.CommandCode = 9;
  SendBattleRequest(222, 1, NpcIndex);
  f.CommandCode = 0;
  f.Readiness = 0;
}

// Returns a MergedTable index or -1. One of three searches runs by type and AiMode, scripted rules
// may then replace its result, and the checks at the end may restore the earlier target or reject
// the choice. Sets f.TargetKind on success; f.TargetIndex is left for RunNpcAi, except that a dead
// target clears it.
int32_t TQM_Fight::ChooseNpcTarget(int32_t NpcIndex, int32_t& Distance) {
  Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  const int32_t t = f.TypeId;
  const int32_t count = std::min<int32_t>(MergedCount, kMergedSize);
  // Starts at the sight range and shrinks to the best distance so far, so one comparison covers
  // both limits.
  int32_t bound = f.Profile.SightRange();
  int32_t best = -1;
  // Camp 0 takes no part on either side. Under knockout rule 1 a fighter with 1 life or less is
  // already out.
  const auto eligible = [&](const Human& e) {
    return e.Present != 0 && e.Dead == 0 && e.Untargetable == 0 && e.Camp != f.Camp && e.Camp != 0 && f.Camp != 0 &&
           !InSafeZone(e.Row) && (KnockoutRule() != 1 || e.Life > 1);
  };
  const auto distanceTo = [&](const Human& e) { return CellDistance(f.Row, f.Col, e.Row, e.Col); };
  // Setting the target also sets the bound to its distance.
  const auto take = [&](int32_t m) {
    if (m < 0) return;
    best = m;
    bound = distanceTo(MergedTable[static_cast<size_t>(m)]);
  };

  if (IsBuildingFamily(t)) {
    // Runs from the end because the rows after the players come last in the merged table, which
    // gives them preference.
    for (int32_t m = count - 1; m >= 0; --m) {
      const Human& e = MergedTable[static_cast<size_t>(m)];
      if (!eligible(e)) continue;
      if (e.ManId > kAiPlayerIdLimit && (e.TypeId == kCompanionFighterType || e.TypeId == 38286)) continue;
      if (AiTypeIn(e.TypeId, 44003, 44007) || AiTypeIn(e.TypeId, 44009, 44999) || AiTypeIn(e.TypeId, 41391, 41399))
        continue;
      const int32_t d = distanceTo(e);
      if (d <= bound) {
        bound = d;
        best = m;
      }
      // Once an eligible row at or below PlayerCount has been looked at and a target is held, the
      // scan ends without measuring the remaining players.
      if (m <= PlayerCount && best != -1) break;
    }
  } else if (f.AiMode != 1 && f.AiMode != 2) {
    for (int32_t m = 0; m < count; ++m) {
      const Human& e = MergedTable[static_cast<size_t>(m)];
      if (!eligible(e) || IsLineBarrierCell(e.Row, e.Col)) continue;
      int32_t d = distanceTo(e);
      // The deduction makes these types more attractive and visible from farther off: one at
      // distance 12 competes as 4. The lowered figure also becomes the bound.
      if (e.TypeId == 50001 || e.TypeId == 50002) d -= 8;
      if (e.TypeId == 50003) d -= 3;
      // Equal distances pass, so the later index wins a tie.
      if (d <= bound) {
        bound = d;
        best = m;
      }
    }
  } else {
    // Mode 1 looks for low life and mode 2 for high life, starting from the opposite extreme.
    int64_t bestLife = f.AiMode == 1 ? 999999999 : 0;
    for (int32_t m = 0; m < count; ++m) {
      const Human& e = MergedTable[static_cast<size_t>(m)];
      if (!eligible(e)) continue;
      const int32_t d = distanceTo(e);
      const bool lifeFits = f.AiMode == 1 ? e.Life <= bestLife : e.Life >= bestLife;
      // Both conditions must hold against the last pick. In mode 1, life 500 at distance 3 is not
      // replaced by life 100 at distance 6, because the bound is already 3.
      if (d <= bound && lifeFits) {
        bound = d;
        bestLife = e.Life;
        best = m;
      }
    }
  }

  // The scripted rules override what the search found.
  const auto firstLiving = [&](auto&& Test) {
    for (int32_t m = 0; m < count; ++m) {
      const Human& e = MergedTable[static_cast<size_t>(m)];
      if (e.Present != 0 && e.Dead == 0 && Test(e)) return m;
    }
    return -1;
  };
  const int32_t ownType = PlayerTable[0].TypeId;
  if (BattleKind == 13 && MapId == 136 && f.Camp != 1 && t != 58130)
    take(firstLiving([&](const Human& e) { return e.Untargetable == 0 && e.TypeId == ownType; }));
  // Until released, these guards take their owner as target and so follow him.
  if ((t == 60236 || t == 60237) && f.GuardReleased == 0)
    take(firstLiving([&](const Human& e) { return e.ManId == f.OwnerId; }));
  if (BattleKind == 23 || BattleKind == 27 || BattleKind == 28 || BattleKind == 29 || BattleKind == 31)
    take(firstLiving([&](const Human& e) { return e.Camp != f.Camp && e.ManId <= 99999999; }));
  if (t == 60442 || t == 60443) {
    const int32_t k = FindStandingFighterByType(60445);
    if (k != -1) {
      NpcProfile& shared = NpcProfiles[static_cast<size_t>(NpcIndex)];
      // At distance 8 or less from the type 60445 fighter these types may attack what the search
      // found; from 9 on they are barred from attacking and go back to it. Both profile copies are
      // written, since PrepareNpcAction reads NoAttack from f.Profile.
      if (CellDistance(f.Row, f.Col, MergedTable[static_cast<size_t>(k)].Row, MergedTable[static_cast<size_t>(k)].Col) <
          9) {
        shared.Bytes[NpcProfile::kNoAttack] = 0;
        f.Profile.Bytes[NpcProfile::kNoAttack] = 0;
      } else {
        shared.Bytes[NpcProfile::kNoAttack] = 1;
        f.Profile.Bytes[NpcProfile::kNoAttack] = 1;
        take(k);
      }
    }
  }
  if (t == 60444) take(FindStandingFighterByType(60442));
  if (BattleKind == 14) {
    // Map 1739900 takes effect here, while PrepareNpcAction leaves it out.
    if (const int32_t prey = ChasedTypeOf(MapId, t); prey != 0) take(FindStandingFighterByType(prey));
    if ((MapId == 380200 || MapId == 380300 || MapId == 380900) && f.Camp != 1)
      for (int32_t m = 0; m < PlayerCount && m < count; ++m) {
        const Human& e = MergedTable[static_cast<size_t>(m)];
        // Each match replaces the one before, so the last player with a positive Score remains.
        if (e.Present != 0 && e.Dead == 0 && e.Untargetable == 0 && e.Score > 0) take(m);
      }
    if ((MapId == 645500 || MapId == 645600 || MapId == 819100) && (t == 58153 || t == 58158 || t == 58161) &&
        f.Camp != 1)
      take(FindStandingFighterByType(58143));
    if (MapId == 1713400 && AiTypeIn(t, 60725, 60734)) best = -1;
  }
  if (BattleKind == 3 && (MapId == 19002 || MapId == 19003) && f.Camp != 1)
    take(firstLiving([](const Human& e) { return e.HoldsTally != 0; }));

  // Set before the kept target is considered: if that one is used, this is still the sight range,
  // and PrepareNpcAction measures the true distance from f.TargetIndex.
  Distance = bound;
  if ((f.TargetKind == 1 || f.TargetKind == 2) && f.TargetIndex >= 0 && f.TargetIndex < kMergedSize) {
    const Human& kept = MergedTable[static_cast<size_t>(f.TargetIndex)];
    // A dead earlier target costs the NPC this step's choice as well, even if the search found
    // someone else.
    if (kept.Dead != 0) {
      f.TargetIndex = -1;
      best = -1;
    } else if (best == -1 && kept.Present != 0) {
      // With nothing new in sight the NPC holds on to its earlier target, subject to the chase
      // range below.
      best = f.TargetIndex;
    }
  }
  if (best != -1) {
    const Human& b = MergedTable[static_cast<size_t>(best)];
    // Applies to scripted targets too: a profile that takes no targets, or a target beyond the
    // chase range, turns the result into -1.
    if (f.Profile.TakesTargets() == 0 || CellDistance(f.Row, f.Col, b.Row, b.Col) > f.Profile.ChaseRange()) best = -1;
  }
  // Players fill the first PlayerCount rows of the merged table, so the index alone tells kind 1
  // from kind 2.
  if (best != -1) f.TargetKind = best < PlayerCount ? 1 : 2;
  return best;
}
