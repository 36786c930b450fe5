// The act step of the NPC battle AI: a driven NPC strikes its target when it
// stands in reach (preparing a plain attack, a special plain attack or a
// martial art and sending request 215), else walks toward it; an NPC without
// a target wanders a short random way.
#include <algorithm>
#include <cstdint>

#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "platform/random.h"
#include "world/own/role.h"

namespace {

bool ActTypeIn(int32_t T, int32_t Lo, int32_t Hi) {
  return T >= Lo && T <= Hi;
}

// Gives 0 to N - 1, and 0 without a draw when N is 0 or less, so callers may pass an empty list's
// count.
int32_t ActDraw(int32_t N) {
  return N > 0 ? static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(N))) : 0;
}

// Skill id and level of NPC record slot S (0..2).
void RecordSkillSlot(const NpcRecord& Rec, int32_t S, int32_t& Skill, int32_t& Level) {
  // The skill sits in the low 16 bits and the level in the high 16: 0x00640BBC is skill 3004 at
  // level 100. The unsigned type keeps the shift from copying a sign bit into the level.
  const auto v = static_cast<uint32_t>(Rec.Dwords123[static_cast<size_t>(S)]);
  Skill = static_cast<int32_t>(v & 0xFFFF);
  Level = static_cast<int32_t>(v >> 16);
}

// The battle kinds in which PrepareNpcAction lets safe zones hold back a strike.
bool ActZoneKind(uint8_t Kind) {
  switch (Kind) {
    case 5:
    case 11:
    case 13:
    case 15:
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 31:
      return true;
    default:
      return false;
  }
}

}  // namespace

// E has no meaning without N.TargetKind, which picks the table it indexes: 3 the siege objects, 4
// the placed objects, 1 and 2 the merged fighters. On false, Row and Col are left untouched.
bool TQM_Fight::TargetCell(const Human& N, int32_t E, int32_t& Row, int32_t& Col) const {
  if (N.TargetKind == 3) {
    if (E < 0 || E >= kSiegeObjects) return false;
    const SiegeObject& o = SiegeObjects[static_cast<size_t>(E)];
    Row = o.Row;
    Col = o.Col;
    return true;
  }
  if (N.TargetKind == 4) {
    if (E < 0 || E >= kPlacedObjects) return false;
    const PlacedObject& o = PlacedObjects[static_cast<size_t>(E)];
    Row = o.Row;
    Col = o.Col;
    return true;
  }
  if (N.TargetKind != 1 && N.TargetKind != 2) return false;
  if (E < 0 || E >= kMergedSize) return false;
  const Human& t = MergedTable[static_cast<size_t>(E)];
  Row = t.Row;
  Col = t.Col;
  return true;
}

void TQM_Fight::PrepareNpcAction(int32_t NpcIndex, int32_t E, int32_t& Distance) {
  Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  const int32_t t = f.TypeId;
  const int32_t count = std::min<int32_t>(MergedCount, kMergedSize);
  // A search that found nothing passes -1, which leaves the earlier target in place.
  const auto setTarget = [&](uint8_t Kind, int32_t M) {
    if (M < 0) return;
    f.TargetKind = Kind;
    f.TargetIndex = M;
  };
  // Index of the first present, living fighter that passes Test, or -1; the lowest index wins when
  // several match.
  const auto first = [&](auto&& Test) {
    for (int32_t m = 0; m < count; ++m) {
      const Human& e = MergedTable[static_cast<size_t>(m)];
      if (e.Present != 0 && e.Dead == 0 && Test(e)) return m;
    }
    return -1;
  };

  // 1. Scripted targets.
  if (BattleKind == 13 && MapId == 136 && f.Camp != 1 && t != 58130) setTarget(1, 0);
  if ((t == 60236 || t == 60237) && f.GuardReleased == 0)
    setTarget(1, first([&](const Human& e) { return e.ManId == f.OwnerId; }));
  // These two types drop a target of type 60445. With the index at -1, the distance passed in by
  // the caller is kept below.
  if ((t == 60442 || t == 60443) && (f.TargetKind == 1 || f.TargetKind == 2) && f.TargetIndex >= 0 &&
      f.TargetIndex < kMergedSize && MergedTable[static_cast<size_t>(f.TargetIndex)].TypeId == 60445)
    f.TargetIndex = -1;
  if (BattleKind == 23 || BattleKind == 31)
    setTarget(1, first([&](const Human& e) { return e.Untargetable == 0 && e.Camp != f.Camp && e.ManId < 100000000; }));
  // Goes for the camp 1 fighter with the highest Score. Scores 0, 5, 5, 7 pick the last one; on a
  // tie the earlier fighter stays, because the test is strict.
  if (BattleKind == 14 && f.Camp != 1 && (MapId == 380200 || MapId == 380300 || MapId == 380900)) {
    int32_t bestScore = 0;
    for (int32_t m = 0; m < count; ++m) {
      const Human& e = MergedTable[static_cast<size_t>(m)];
      if (e.Present == 0 || e.Dead != 0 || e.Untargetable != 0 || e.Camp != 1) continue;
      // A fighter of these types serves as target while no positive Score has been met; any scorer
      // found later replaces it.
      if (ActTypeIn(e.TypeId, 56963, 56968) && bestScore == 0) setTarget(2, m);
      if (e.Score > bestScore) {
        setTarget(1, m);
        bestScore = e.Score;
      }
    }
  }
  if (BattleKind == 14 && f.Camp != 1 && MapId == 1713400)
    setTarget(2, first([](const Human& e) {
                return e.Untargetable == 0 && e.Camp == 1 && ActTypeIn(e.TypeId, 60725, 60734);
              }));
  if (BattleKind == 3 && (MapId == 19002 || MapId == 19003) && f.Camp != 1)
    setTarget(1, first([](const Human& e) { return e.HoldsTally != 0; }));
  if (BattleKind == 14) {
    // The act step keeps the chases of map 1739900 to the target choice.
    if (const int32_t prey = ChasedTypeOf(MapId, t); prey != 0 && MapId != 1739900)
      setTarget(2, FindStandingFighterByType(prey));
    // The range test also keeps the index t - 60720 within 0 to 3.
    if (MapId == 1713200 && ActTypeIn(t, 60720, 60723)) {
      const int32_t prey = FAttackerTables[static_cast<size_t>(t - 60720)].Target;
      if (prey != 0) setTarget(1, first([&](const Human& e) { return e.TypeId == prey; }));
    }
  }

  // 2. The distance to the current target.
  int32_t targetRow = 0, targetCol = 0;
  // Measured again because a scripted rule may have moved the target. When no cell can be found,
  // the caller's distance stands.
  if (f.TargetIndex != -1 && TargetCell(f, f.TargetIndex, targetRow, targetCol))
    Distance = CellDistance(f.Row, f.Col, targetRow, targetCol);

  // 3. The strike test.
  const int32_t reach = f.Profile.StrikeRange();
  const int32_t d = Distance;
  // Shapes 0 and 5 strike at any angle within reach; other shapes need the target in the fighter's
  // own row or column.
  const int32_t shape = f.EffectKind;
  bool strike = false;
  bool zoneBlocked = false;
  // A distance of 0 does not count as a hit here, and a fleeing fighter does not strike through
  // this test.
  if (d > 0 && d <= reach && f.Fleeing == 0) {
    if (ActZoneKind(BattleKind)) {
      if (InSafeZone(f.Row)) zoneBlocked = true;
      // The target's row is looked up for fighters alone; kinds 3 and 4 do not index MergedTable.
      if (E != -1 && (f.TargetKind == 1 || f.TargetKind == 2) && E < kMergedSize &&
          InSafeZone(MergedTable[static_cast<size_t>(E)].Row))
        zoneBlocked = true;
    }
    if (!zoneBlocked && (shape == 0 || shape == 5)) strike = true;
  }
  if (!strike && d <= reach && shape != 0 && shape != 5 && f.TargetIndex >= 0 && f.TargetIndex < kMergedSize) {
    const Human& inLine = MergedTable[static_cast<size_t>(f.TargetIndex)];
    if (inLine.Col == f.Col || inLine.Row == f.Row) strike = true;
  }

  int32_t eRow = 0, eCol = 0;
  // Found before the branch because both the approach and the strike need E's cell.
  const bool eKnown = TargetCell(f, E, eRow, eCol);
  if (!strike) {
    // 5. The approach.
    if (f.Profile.HoldsPosition() != 0 || f.Profile.Rooted() != 0 || !eKnown) return;
    // Each draw gives -1, 0 or 1, so the walk heads for a cell in the 3 by 3 block around the
    // target instead of one fixed cell.
    const int32_t dc = ActDraw(3) - 1;
    const int32_t dr = ActDraw(3) - 1;
    // The clamp must come before the narrowing to uint8_t: row 0 with an offset of -1 would
    // otherwise become 255.
    const int32_t row = std::clamp(eRow + dr, 0, 255), col = std::clamp(eCol + dc, 0, 255);
    MoveNpcToward(static_cast<uint8_t>(NpcIndex), static_cast<uint8_t>(row), static_cast<uint8_t>(col));
    return;
  }

  // 4. The strike.
  const Human& own = PlayerTable[0];
  const bool ownCompanion = t == kCompanionFighterType && f.OwnerId == own.ManId;
  // Rule 0 always permits the attack, rule 1 permits it while ReactionCounter is not zero, and
  // other values forbid it.
  const bool attackAllowed = f.Profile.AttackRule() == 0 || (f.Profile.AttackRule() == 1 && f.ReactionCounter != 0);
  // An action that is still pending is not prepared again, but the facing and the request at the
  // end still run for it.
  if (f.Profile.NoAttack() == 0 && attackAllowed && f.PendingAction == 0) {
    const TableStructure& ownList = CommandBar[3];
    const int32_t ownCount = ownList.SkillCount;
    f.FrameCounter = 0;
    f.PendingAction = f.Profile.PreferredAction();
    // Without a preferred action, 2 (plain attack) and 3 (martial art) are drawn with equal
    // chance. The lines after this may each overwrite the choice, so their order is their
    // priority: a type 44003 fighter is set to 3 and then back to 2 if StatusCounters[2] is set.
    if (f.PendingAction == 0) f.PendingAction = static_cast<uint8_t>(ActDraw(2) + 2);
    if (NpcProfiles[static_cast<size_t>(NpcIndex)].StrikeRange() > 2 && d > 2 && f.TargetKind != 3) f.PendingAction = 3;
    if (t == 44001 || t == 44002) f.PendingAction = 2;
    if (ownCompanion) {
      const int32_t ownerForce = f.OwnerIndex >= 0 && f.OwnerIndex < kTableSize
                                     ? PlayerTable[static_cast<size_t>(f.OwnerIndex)].InnerForce
                                     : 0;
      if (ownCount == 0 || ownerForce <= 0) f.PendingAction = 2;
      // Draws 0, 1 and 2 out of 0 to 3 pass, so three times in four the companion uses a plain
      // attack.
      if (own.StatusCounters[10] != 0 && ActDraw(4) <= 2) f.PendingAction = 2;
    }
    if (ActTypeIn(t, 44003, 44999) || ActTypeIn(t, 41391, 41399)) f.PendingAction = 3;
    if (f.StatusCounters[2] != 0) f.PendingAction = 2;
    if (ownCompanion && ownCount == 0) f.PendingAction = 2;
    const NpcRecord* rec = f.NpcDefIndex >= 0 && f.NpcDefIndex < kNpcTableSlots
                               ? &::NpcTable[static_cast<size_t>(f.NpcDefIndex)]
                               : nullptr;
    int32_t slots = 0;
    if (rec)
      for (int32_t s = 0; s < 3; ++s) {
        int32_t skill = 0, level = 0;
        RecordSkillSlot(*rec, s, skill, level);
        // Counting stops at the first empty slot; a record whose slot 0 is empty counts as having
        // no arts and gets a plain attack.
        if (skill == 0) break;
        ++slots;
      }
    if (slots == 0) f.PendingAction = 2;

    bool artTaken = false;
    if (f.PendingAction == 3 && rec) {
      const bool ownArts = ownCompanion || (t == 38520 && f.OwnerId == own.ManId);
      // Tries up to three arts and stops at the first one accepted. Each try overwrites SkillSlot,
      // ActionId, ActionLevel and ActionTargetClass, so after a full miss they hold the last try's
      // values.
      for (int32_t slot = 0; slot < 3 && !artTaken; ++slot) {
        f.SkillSlot = static_cast<uint8_t>(slot);
        int32_t skill = 0, level = 0;
        if (ownArts) {
          const int32_t n = std::min<int32_t>(ownCount, 16);
          // The list is read from entry 1, so the draw 0 to n - 1 is moved up by one. An empty
          // list gives k = 1, but the skill then stays 0.
          const int32_t k = ActDraw(n) + 1;
          skill = n > 0 ? ownList.Skills[static_cast<size_t>(k)].ArtId : 0;
          const int32_t stage = vr_KFManager ? vr_KFManager->OwnEffectGrade(skill) : 0;
          // Art number times 100 plus stage, the same form as the timing table's ids: art 3004 at
          // stage 1 is 300401.
          f.ActionId = skill * 100 + stage;
          f.ActionLevel = static_cast<int16_t>(
              vr_Role1 && skill > 0 && skill <= 0xFFFF ? vr_Role1->SkillLevel(static_cast<uint16_t>(skill)) : 0);
        } else {
          const bool building = (ActTypeIn(t, 44003, 44999) && t != 44008) || ActTypeIn(t, 41391, 41399);
          if (!building) {
            RecordSkillSlot(*rec, slot, skill, level);
            // An empty slot falls back to slot 0, which the next read then fetches.
            if (skill == 0) f.SkillSlot = 0;
          }
          // Fighters counted as buildings use slot 0 on every try.
          RecordSkillSlot(*rec, building ? 0 : f.SkillSlot, skill, level);
          int32_t stage = vr_KFManager ? vr_KFManager->EffectGradeAt(skill, level) : 0;
          if (!building && OnSceneMap1750()) stage = 1;
          f.ActionId = skill * 100 + stage;
          f.ActionLevel = static_cast<int16_t>(level);
        }
        if (vr_KFManager) {
          int32_t pose = 0;
          vr_KFManager->StartSkillEffect(f.ActionId, pose, NpcIndex + 1000);
        }
        // Ids above 999999 belong to art numbers from 10000 up; they get class 1 without a lookup
        // in KFAttrTable.
        if (f.ActionId > 999999) {
          f.ActionTargetClass = 1;
        } else {
          const int32_t at = vr_KFManager ? vr_KFManager->IndexOfSkill(f.ActionId) : -1;
          f.ActionTargetClass = at >= 0 && static_cast<size_t>(at) < KFAttrTable.size()
                                    ? KFAttrTable[static_cast<size_t>(at)].BattleByte
                                    : 0;
        }
        artTaken = f.ActionId == 301001 || f.ActionTargetClass == 1;
      }
    }
    if (!artTaken) {
      // The record's attributes choose the plain attack's style.
      const int32_t a = rec ? rec->Words93[8] : 0, b = rec ? rec->Words93[13] : 0, c = rec ? rec->Words93[14] : 0;
      // The three tests run in order and a later match wins a tie. With all three values equal, a
      // type up to 56000 ends with 2 and a higher type with 4. A higher type whose b is strictly
      // the largest matches none and keeps its action.
      if (a >= b && a >= c) f.PendingAction = 5;
      if (c >= b && c >= a) f.PendingAction = 4;
      if (t <= 56000 && b >= a && b >= c) f.PendingAction = 2;
      switch (f.PendingAction) {
        case 2: {
          const bool ownWeapon = ownCompanion || (t == 38520 && f.OwnerId == own.ManId);
          const int32_t ownKind = OwnWeaponKindNow();
          // Own weapon kinds are lowered by 10, so 13 becomes 3, and kinds up to 10 become 0.
          f.ActionId = ownWeapon ? PlainAttackId(true, ownKind > 10 ? ownKind - 10 : 0)
                                 : PlainAttackId(true, rec ? rec->Bytes79[2] : 0);
          break;
        }
        case 4:
          f.ActionId = 801401;
          break;
        case 5:
          f.ActionId = 800901;
          break;
        case 6:
          f.ActionId = 801001;
          break;
        // Action 3 can arrive here after a full miss; it keeps the ActionId of the last art tried.
        default:
          break;
      }
    }
    PrepareActionReach(0, 1, NpcIndex);
    // RunNpcAi waits for a readiness of 43, so clearing it here spaces out the NPC's actions.
    f.Readiness = 0;
    f.ActionArmed = 1;
    if (eKnown) {
      f.TargetRow = f.AimRow = static_cast<uint8_t>(eRow);
      f.TargetCol = f.AimCol = static_cast<uint8_t>(eCol);
    }
    // A martial art is placed on the fighter's own cell, other attacks on the target's. TargetRow
    // and AimRow hold the target's cell in both cases.
    if (f.PendingAction == 3) {
      f.ActionRow = f.Row;
      f.ActionCol = f.Col;
    } else if (eKnown) {
      f.ActionRow = static_cast<uint8_t>(eRow);
      f.ActionCol = static_cast<uint8_t>(eCol);
    }
  }
  if (eKnown && (f.TargetKind == 3 || f.TargetKind == 4)) {
    // An object has no drawing point of its own: its cell's screen point,
    // against the fighter's cell point (his drawing point's offset undone).
    const BattleCellRecord& at = CellRecord(eRow, eCol);
    f.Facing = FacingBetween(at.ScreenX - ViewX, at.ScreenY - ViewY, f.DrawX + 81, f.DrawY + 91, f.Facing);
  } else if (eKnown && E < kMergedSize) {
    const Human& target = MergedTable[static_cast<size_t>(E)];
    f.Facing = FacingBetween(target.DrawX, target.DrawY, f.DrawX, f.DrawY, f.Facing);
  }
  // The range test leaves out 0, which remains when the profile or the attack rule forbade an
  // attack.
  if (f.PendingAction >= 2 && f.PendingAction <= 6) SendBattleRequest(215, 1, NpcIndex);
}

void TQM_Fight::NpcWander(int32_t NpcIndex) {
  Human& f = NpcTable[static_cast<size_t>(NpcIndex)];
  if (f.Profile.HoldsPosition() != 0 || f.Profile.Rooted() != 0 || f.Profile.MayWander() == 0) return;
  int32_t row = f.Row;
  // Type 50001 keeps its row and wanders along the columns alone.
  if (f.TypeId != 50001) {
    const int32_t step = ActDraw(f.MoveRange);
    row = f.Row + step * (ActDraw(3) - 1);
  }
  // With a MoveRange of 5 the step is 0 to 4, then multiplied by -1, 0 or 1. The fighter may
  // therefore be sent to its own cell.
  const int32_t step = ActDraw(f.MoveRange);
  const int32_t col = f.Col + step * (ActDraw(3) - 1);
  // These types replace the random row with a full MoveRange toward lower rows. RunNpcAi discards
  // any target of theirs, so this is how they advance.
  if (ActTypeIn(f.TypeId, 60725, 60734)) row = f.Row - f.MoveRange;
  MoveNpcToward(static_cast<uint8_t>(NpcIndex), static_cast<uint8_t>(std::clamp(row, 0, 255)),
                static_cast<uint8_t>(std::clamp(col, 0, 255)));
}
