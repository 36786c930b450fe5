// The NPC fighters' behaviour profiles: the defaults, the reach the NPC
// record gives, then the battle, map, type and mode rules in that order.
#include <cstdint>
#include <initializer_list>

#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "world/own/role.h"

namespace {

using P = NpcProfile;

// Listed by byte index. The strike range given here does not survive, as SetNpcAiProfile writes
// RecordReach over it at once.
constexpr std::array<uint8_t, 13> kProfileDefaults = {20, 1, 2, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100};

bool ProfileTypeIn(int32_t T, int32_t Lo, int32_t Hi) {
  return T >= Lo && T <= Hi;
}

// Sets the named bytes: {index, value} pairs.
void SetBytes(NpcProfile& Pr, std::initializer_list<std::pair<size_t, uint8_t>> Values) {
  // Bytes that are not named keep their value, which lets the rules stack on top of each other.
  for (const auto& [i, v] : Values) Pr.Bytes[i] = v;
}

// The whole of bytes 0..12 at once.
void SetProfile(NpcProfile& Pr, const std::array<uint8_t, 13>& Values) {
  for (size_t i = 0; i < Values.size(); ++i) Pr.Bytes[i] = Values[i];
}

// StrikeRange 1 or 2 by the value at offset 73; the grade of the art levels
// for strong fighters.
uint8_t RecordReach(int32_t NpcDefIndex) {
  // A fighter without a valid record gets reach 1.
  if (NpcDefIndex < 0 || NpcDefIndex >= kNpcTableSlots) return 1;
  const NpcRecord& rec = NpcTable[static_cast<size_t>(NpcDefIndex)];
  uint8_t reach = rec.Dwords57[4] >= 10000 ? 2 : 1;
  int32_t attrs = 0;
  for (uint16_t w : rec.Words93) attrs += w;
  int32_t levels = 0;
  for (size_t s = 0; s < 3; ++s) levels += static_cast<uint16_t>(static_cast<uint32_t>(rec.Dwords123[s]) >> 16);
  // Both averages are whole-number divisions: the attributes must add up to at least 450 and the
  // three levels to at least 390. One art at level 300 with two empty slots averages 100 and does
  // not qualify.
  if (attrs / 15 >= 30 && levels / 3 >= 130) reach = static_cast<uint8_t>(LevelBand(levels / 3, 1));
  return reach;
}

// The type table; true when a row matched.
bool ApplyTypeRule(TQM_Fight& F, Human& N, NpcProfile& Pr, const std::array<uint8_t, 3>& OwnSkillTail) {
  // The chain stops at the first matching row, so a special type must stand before a range that
  // contains it. Some rows also ask for a map or a state; when that fails, the type can reach the
  // end unmatched and keeps what the earlier rules set.
  const int32_t t = N.TypeId;
  const int32_t map = F.MapId;
  if (ProfileTypeIn(t, 39035, 39037)) {
    // With attack rule 1, PrepareNpcAction lets them attack only while ReactionCounter is not
    // zero.
    SetBytes(Pr, {{P::kTakesTargets, 0}, {P::kAttackRule, 1}});
    // NpcWander draws steps below MoveRange, so 2 means one cell at most.
    N.MoveRange = 2;
  } else if (t == 42102 || t == 60882) {
    SetBytes(Pr, {{P::kHoldsPosition, 1}, {P::kNoAttack, 1}});
  } else if ((ProfileTypeIn(t, 44003, 44999) && t != 44008) || ProfileTypeIn(t, 41391, 41399)) {
    // They cannot walk, so the long reach is their whole field of action; 44008 is left out
    // because it has a row of its own.
    SetBytes(Pr, {{P::kHoldsPosition, 1}, {P::kStrikeRange, 17}});
  } else if (t == 60272 || t == 60318 || t == 60319 || ProfileTypeIn(t, 60324, 60326)) {
    SetBytes(Pr, {{P::kMayWander, 1}, {P::kSightRange, 60}, {P::kStrikeRange, 5}, {P::kChaseRange, 30}, {12, 100}});
  } else if (ProfileTypeIn(t, 60450, 60455)) {
    SetBytes(Pr, {{P::kStrikeRange, 5}});
  } else if (ProfileTypeIn(t, 60328, 60332) || t == 60445 || ProfileTypeIn(t, 60677, 60680)) {
    // Passive on every count: ChooseNpcTarget rejects all targets, no attack is allowed and
    // neither walking nor wandering happens.
    SetBytes(Pr, {{P::kSightRange, 1}, {P::kMayWander, 0}, {P::kStrikeRange, 0}, {P::kNoAttack, 1},
                  {P::kTakesTargets, 0}, {P::kHoldsPosition, 1}, {P::kChaseRange, 1}});
  } else if (ProfileTypeIn(t, 40117, 40122)) {
    // The row counts as matched even without an owner, but then changes nothing.
    if (N.OwnerId != 0) SetBytes(Pr, {{P::kHoldsPosition, 1}, {P::kStrikeRange, 2}, {P::kAttackRule, 1}});
  } else if (t == 38520) {
    // The grade of the own level of the last art of the own list.
    Pr.Bytes[P::kStrikeRange] = OwnSkillTail[0];
  } else if (t == kCompanionFighterType) {
    SetBytes(Pr, {{P::kStrikeRange, 1}, {P::kSightRange, 30}});
  } else if (t == 38286) {
    SetBytes(Pr, {{P::kStrikeRange, 2}, {P::kSightRange, 30}});
  } else if (t == 39783) {
    SetBytes(Pr, {{P::kStrikeRange, 6}, {P::kSightRange, 30}, {P::kHoldsPosition, 1}});
  } else if ((t == 60236 || t == 60237) && N.GuardReleased == 0) {
    // Holds until the guard is released; from then on a new call matches no row for these types.
    SetBytes(Pr, {{P::kStrikeRange, 1}, {P::kSightRange, 30}, {P::kNoAttack, 1}});
  } else if (t == 60444) {
    SetBytes(Pr, {{P::kStrikeRange, 1}, {P::kSightRange, 30}, {P::kNoAttack, 1}});
  } else if (t == 60442 || t == 60443) {
    // NoAttack is absent here because ChooseNpcTarget switches it with the distance to the type
    // 60445 fighter.
    SetBytes(Pr, {{P::kStrikeRange, 8}, {P::kSightRange, 10}});
  } else if (t == 44001 || t == 44002) {
    SetBytes(Pr, {{P::kStrikeRange, 3}, {P::kSightRange, 60}, {P::kChaseRange, 10}});
  } else if (t == 44008) {
    SetBytes(Pr, {{P::kStrikeRange, 6}, {P::kSightRange, 60}, {P::kChaseRange, 10}});
  } else if (ProfileTypeIn(t, 47001, 49999)) {
    SetBytes(Pr, {{P::kStrikeRange, 1}, {P::kSightRange, 40}, {P::kChaseRange, 10}});
  } else if (t == 22074) {
    SetBytes(Pr, {{P::kStrikeRange, 12}, {P::kSightRange, 13}, {P::kMayWander, 0}, {P::kChaseRange, 30}});
  } else if (ProfileTypeIn(t, 22075, 22076)) {
    SetBytes(Pr, {{P::kStrikeRange, 12}, {P::kSightRange, 15}, {P::kMayWander, 0}, {P::kChaseRange, 30}});
  } else if (ProfileTypeIn(t, 22077, 22081)) {
    SetBytes(Pr, {{P::kStrikeRange, 10}, {P::kSightRange, 15}, {P::kMayWander, 0}, {P::kChaseRange, 30}});
  } else if (ProfileTypeIn(t, 22082, 22085)) {
    SetBytes(Pr, {{P::kStrikeRange, 12}, {P::kSightRange, 14}, {P::kMayWander, 0}, {P::kChaseRange, 30}});
  } else if (ProfileTypeIn(t, 22086, 22090)) {
    SetBytes(Pr, {{P::kStrikeRange, 10}, {P::kSightRange, 15}, {P::kMayWander, 0}, {P::kChaseRange, 30}});
  } else if (ProfileTypeIn(t, 22091, 22108)) {
    SetBytes(Pr, {{P::kSightRange, 40}, {P::kChaseRange, 20}});
  } else if ((t == 50001 || t == 50003) && map == 990200) {
    // The same types have different reach on the two maps; on other maps no row applies to them.
    SetBytes(Pr, {{P::kStrikeRange, 25}, {P::kSightRange, 25}, {P::kMayWander, 1}, {P::kChaseRange, 25}});
  } else if ((t == 50001 || t == 50003) && map == 990300) {
    SetBytes(Pr, {{P::kStrikeRange, 20}, {P::kSightRange, 22}, {P::kMayWander, 1}, {P::kChaseRange, 22}});
  } else if (t == 50002 && map == 990200) {
    SetBytes(Pr, {{P::kStrikeRange, 23}, {P::kSightRange, 23}, {P::kMayWander, 1}, {P::kChaseRange, 23}});
  } else if (t == 50002 && map == 990300) {
    SetBytes(Pr, {{P::kStrikeRange, 20}, {P::kSightRange, 20}, {P::kMayWander, 1}, {P::kChaseRange, 20}});
  } else {
    return false;
  }
  return true;
}

// Runs after the type rules, so a mode wins wherever both set the same byte. Modes 0 and 1 change
// nothing here, though mode 1 still steers the search in ChooseNpcTarget.
void ApplyModeRule(uint8_t Mode, NpcProfile& Pr) {
  switch (Mode) {
    case 2:
      SetBytes(Pr, {{P::kSightRange, 30}, {P::kMayWander, 1}, {P::kStrikeRange, 2}, {P::kTakesTargets, 1},
                    {P::kChaseRange, 30}});
      break;
    case 3:
      SetBytes(Pr, {{P::kSightRange, 5}, {P::kMayWander, 1}, {P::kStrikeRange, 1}, {P::kTakesTargets, 1},
                    {P::kChaseRange, 8}});
      break;
    case 4:
      // Sight and chase are left alone, so the NPC can still pick a target and walk toward it, but
      // not attack.
      SetBytes(Pr, {{P::kStrikeRange, 0}, {P::kNoAttack, 1}});
      break;
    case 5:
      SetBytes(Pr, {{P::kSightRange, 4}, {P::kStrikeRange, 1}, {P::kChaseRange, 4}});
      break;
    case 6:
      // Clearing HoldsPosition undoes a type rule that had fixed the NPC in place.
      SetBytes(Pr, {{P::kSightRange, 2}, {P::kMayWander, 1}, {P::kStrikeRange, 1}, {P::kHoldsPosition, 0},
                    {P::kAttackRule, 1}, {P::kChaseRange, 2}});
      break;
    case 7:
      // Without targets from ChooseNpcTarget such an NPC is left to wander; mode 8 differs in that
      // it may not wander either.
      SetBytes(Pr, {{P::kSightRange, 20}, {P::kMayWander, 1}, {P::kStrikeRange, 0}, {P::kNoAttack, 1},
                    {P::kTakesTargets, 0}, {P::kChaseRange, 20}});
      break;
    case 8:
      SetBytes(Pr, {{P::kSightRange, 20}, {P::kMayWander, 0}, {P::kStrikeRange, 0}, {P::kNoAttack, 1},
                    {P::kTakesTargets, 0}, {P::kChaseRange, 1}});
      break;
    default:
      break;
  }
}

}  // namespace

// Rebuilds the profile in NpcProfiles from scratch, so calling it again after a change of type,
// mode or map leaves no old bytes behind. Each stage overwrites the one before: defaults, record
// reach, battle and map, type, mode, and last battle kind 29. It may also change AiMode and
// MoveRange of the fighter itself.
void TQM_Fight::SetNpcAiProfile(int32_t NpcIndex) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  NpcProfile& pr = NpcProfiles[static_cast<size_t>(NpcIndex)];
  SetProfile(pr, kProfileDefaults);
  // Must follow SetProfile, which writes all 13 bytes, the strike range included.
  pr.Bytes[P::kStrikeRange] = RecordReach(n.NpcDefIndex);

  const int32_t t = n.TypeId;
  if (BattleKind == 14 && t == 58120) {
    // Only the mode is set here; ApplyModeRule turns it into profile bytes further down.
    n.AiMode = 8;
  } else if (BattleKind == 13) {
    if (ProfileTypeIn(t, 58058, 58059) || ProfileTypeIn(t, 58066, 58072) || ProfileTypeIn(t, 58088, 58097)) {
      // Replaces the whole profile, so the reach taken from the record is lost for these types.
      SetProfile(pr, {35, 1, 5, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100});
      n.AiMode = 1;
    }
    if (t == 57015 || t == 57017 || t == 57020) SetProfile(pr, {1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 100});
  }

  if (BattleKind == 14) {
    if (t == 60701 && MapId == 211600) SetBytes(pr, {{P::kHoldsPosition, 1}, {P::kNoAttack, 1}});
    if (MapId == 1713400) {
      if (ProfileTypeIn(t, 60725, 60734)) pr.Bytes[P::kNoAttack] = 1;
      if (ProfileTypeIn(t, 60735, 60738))
        SetBytes(pr, {{P::kStrikeRange, 5}, {P::kSightRange, 40}, {P::kChaseRange, 30}});
    }
    if (ProfileTypeIn(t, 58136, 58143)) {
      // Mode 0 keeps ApplyModeRule from overwriting the bytes set on the next line.
      n.AiMode = 0;
      SetBytes(pr, {{P::kHoldsPosition, 1}, {P::kSightRange, 20}, {P::kStrikeRange, 8}});
    }
  } else if (BattleKind == 19) {
    if (ProfileTypeIn(t, 60852, 60853)) SetBytes(pr, {{P::kHoldsPosition, 1}, {P::kNoAttack, 1}});
    if (ProfileTypeIn(t, 60880, 60881))
      SetBytes(pr, {{P::kSightRange, 1}, {P::kMayWander, 0}, {P::kStrikeRange, 0}, {P::kNoAttack, 1},
                    {P::kTakesTargets, 0}, {P::kHoldsPosition, 1}, {P::kChaseRange, 1}});
  }

  // The 1 is the fallback reach; type 38520 below replaces it.
  std::array<uint8_t, 3> ownTail{1, 0, 0};
  if (t == 38520) {
    const TableStructure& list = CommandBar[3];
    const int32_t count = std::min<int32_t>(list.SkillCount, 16);
    // Entries count from 1, so the last art stands at index count, not count - 1. A SkillCount of
    // 20 is cut to 16 and reads entry 16; an empty list gives art 0 and level 0.
    const int32_t last = count >= 1 ? list.Skills[static_cast<size_t>(count)].ArtId : 0;
    const int32_t level = vr_Role1 && last > 0 && last <= 0xFFFF ? vr_Role1->SkillLevel(static_cast<uint16_t>(last)) : 0;
    ownTail[0] = static_cast<uint8_t>(LevelBand(level, 0));
  }
  ApplyTypeRule(*this, n, pr, ownTail);
  ApplyModeRule(n.AiMode, pr);
  // Stands last so that no mode can narrow it: mode 5 sets sight and chase to 4, and in this
  // battle kind both still end at 40.
  if (BattleKind == 29) SetBytes(pr, {{P::kSightRange, 40}, {P::kChaseRange, 40}});
}
