/*
 * Decides whether the own character may learn from an art book, by holding vr_Role1 and the online
 * time against tables of needs. Plain and special-art books answer with a refusal text, where
 * empty means allowed; unique-art books answer with a level, where 0 means refused. Needs are
 * lists of TReq checked by AllMet, and learned arts are looked up through HasArtAtLevel, which
 * also carries the prerequisite rules. The role, the stage control, the control form and the fight
 * are shared globals that this code reads and does not change.
 */
#include "battle/engine/art_book_checks.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace art_book_checks {

// The own character's values a book needs.
enum class TNeed : uint8_t {
  Strength,      // 臂力
  Courage,       // 胆识
  Wit,           // 悟性
  WitAtMost,     // 悟性, at most
  Fortune,       // 福缘
  Composure,     // 定力
  Agility,       // 机敏
  Constitution,  // 根骨
  CombatExp,     // 实战经验
  WorldExp,      // 江湖历练
  Online,        // online time in units of 75 seconds
  Castrated,     // the 自宫 flag set
  NotCastrated,
  Basic,  // a basic art (Index) at Value
};

// Indices of the basic arts.
constexpr uint8_t kSabre = 0, kSpear = 1, kSword = 2, kWhip = 3, kStaff = 4, kInner = 5, kStab = 6, kBoxing = 11,
                  kParry = 13;

// One need. The defaults let the flag kinds be written as {NotCastrated}; Index has a meaning for
// Basic alone.
struct TReq {
  TNeed Kind;
  uint32_t Value = 0;
  uint8_t Index = 0;
};
using TReqs = std::vector<TReq>;

// An hour is 3600 / 75 = 48 units, so 4000 hours give 192000 and 4500 hours 216000.
constexpr uint32_t kLongOnline = 192000;    // 4000 hours
constexpr uint32_t kLongerOnline = 216000;  // 4500 hours
// The number of learned arts allowed when there is no control form to give the limit.
constexpr int32_t kDefaultArtLimit = 16;

const char* const kFullText = "身上武功已满,不能习得";
const char* const kUnfitText = "『条件不合，无法使用』！";

// A missing stage control or a negative play time counts as 0; cast directly, a negative value
// would become a huge unsigned one and meet every online need.
uint32_t OnlineUnits() {
  return vr_StageCtrl && vr_StageCtrl->FPlayTime > 0 ? static_cast<uint32_t>(vr_StageCtrl->FPlayTime) : 0;
}

// Tests one need. Limits are inclusive, so a value equal to the need passes, for WitAtMost as
// well.
bool Met(const Tvr_Role& R, const TReq& N) {
  switch (N.Kind) {
    case TNeed::Strength:
      return R.FStrength >= N.Value;
    case TNeed::Courage:
      return R.FCourage >= N.Value;
    case TNeed::Wit:
      return R.FWit >= N.Value;
    case TNeed::WitAtMost:
      return R.FWit <= N.Value;
    case TNeed::Fortune:
      return R.FFortune >= N.Value;
    case TNeed::Composure:
      return R.FComposure >= N.Value;
    case TNeed::Agility:
      return R.FAgility >= N.Value;
    case TNeed::Constitution:
      return R.FConstitution >= N.Value;
    case TNeed::CombatExp:
      return R.FCombatExp >= N.Value;
    case TNeed::WorldExp:
      return R.FWorldExp >= N.Value;
    case TNeed::Online:
      return OnlineUnits() >= N.Value;
    case TNeed::Castrated:
      return R.FCastrated == 1;
    case TNeed::NotCastrated:
      // The exact opposite of the case above: a flag value other than 1 counts as not set.
      return R.FCastrated != 1;
    case TNeed::Basic:
      // Index goes straight into FBasicSkills without a range check, so a need must use one of the
      // basic-art constants.
      return R.FBasicSkills[N.Index].Level >= N.Value;
  }
  return false;
}

// All needs must hold. Without a character the answer is false even for an empty list; with one,
// an empty list is met.
bool AllMet(const TReqs& Needs) {
  if (!vr_Role1) return false;
  for (const TReq& n : Needs)
    if (!Met(*vr_Role1, n)) return false;
  return true;
}

// Takes the index first, while TReq stores the level before it; using this helper keeps the two
// numbers from being swapped.
TReq BasicAt(uint8_t Index, uint32_t Level) {
  return TReq{TNeed::Basic, Level, Index};
}

// -- The art books --------------------------------------------------------------

TReqs ArtBookNeeds(int32_t Art) {
  using enum TNeed;
  // These two arts have a complete list of their own and skip the common needs below: sword 100 is
  // asked, but neither inner nor parry. For 3879 ArtBookRefusal also asks art 3809.
  if (Art == 3809 || Art == 3879)
    return {{CombatExp, 40000000}, {Online, kLongOnline}, {Fortune, 30}, BasicAt(kSword, 100), {NotCastrated}};
  // The five needs shared by the other arts. The switch adds to them, so 3827 ends with seven:
  // these, whip 130 and the unset flag.
  TReqs n = {
      {CombatExp, 40000000}, {WorldExp, 30000}, {Online, kLongOnline}, BasicAt(kInner, 130), BasicAt(kParry, 130)};
  const auto add = [&n](std::initializer_list<TReq> More) { n.insert(n.end(), More); };
  switch (Art) {
    case 3827:
      add({BasicAt(kWhip, 130), {NotCastrated}});
      break;
    case 4010:
      add({BasicAt(kBoxing, 130)});
      break;
    case 4018:
      add({BasicAt(kSword, 130), {NotCastrated}});
      break;
    case 4019:
      add({BasicAt(kSabre, 130), {NotCastrated}});
      break;
    case 4020:
      add({BasicAt(kStaff, 130), {NotCastrated}});
      break;
    case 4021:
      add({BasicAt(kBoxing, 130), {NotCastrated}});
      break;
    case 4247:
      add({BasicAt(kSpear, 130)});
      break;
    // A number without a case keeps the five common needs; it is not refused for being unknown.
    default:
      break;
  }
  return n;
}

// -- The special-art books ------------------------------------------------------

struct TArtAt {
  // An art with the lowest level that counts. The same pair serves the special books and the
  // prerequisite clauses.
  uint16_t Art;
  uint16_t Level;
};

// One special-art book. FirstStageMet checks the experience, the flag and the learned arts;
// Attributes come later in SpecialArtBookRefusal.
struct TSpecialBook {
  uint16_t Item;
  uint16_t Art;  // taught; must not be learned yet
  uint32_t CombatExp;
  uint32_t WorldExp;
  bool NotCastrated;
  std::vector<TArtAt> Learned;
  bool AnyLearned;  // one of Learned is enough
  TReqs Attributes;
  // The item that stands in for Attributes when the character holds it; it replaces none of the
  // other needs.
  uint16_t Waiver;
};

const std::vector<TSpecialBook>& SpecialBooks() {
  using enum TNeed;
  // Built once on the first call. Rows are filled by position, so their order must follow the
  // struct. Book 58652 teaches 4023 and asks for 50000000 combat and 48000 world experience and
  // all three arts; 58661 is content with either 3803 at 60 or 3843 at 70.
  static const std::vector<TSpecialBook> kBooks = {
      {58652,
       4023,
       50000000,
       48000,
       true,
       {{3805, 100}, {3931, 60}, {3504, 60}},
       false,
       {{WitAtMost, 20}, {Fortune, 45}, {Constitution, 50}},
       28206},
      {58653, 4024, 48000000, 45000, true, {}, false, {{Wit, 70}, {Fortune, 50}, {Constitution, 48}}, 28207},
      {58654, 4025, 44000000, 35000, true, {}, false, {{Wit, 65}, {Constitution, 50}}, 28208},
      {58655, 4026, 44000000, 43000, true, {{3809, 100}}, false, {{Courage, 35}, {Constitution, 50}}, 28209},
      {58656, 4027, 45000000, 40000, true, {}, false, {{Wit, 60}, {Fortune, 50}}, 28210},
      {58657,
       4028,
       45000000,
       36000,
       true,
       {{2708, 150}},
       false,
       {{Strength, 45}, {Fortune, 40}, {Composure, 40}},
       28211},
      {58658, 4029, 38000000, 33000, false, {}, false, {{Courage, 30}, {Fortune, 40}, {Agility, 40}}, 28212},
      {58659, 4030, 45000000, 38000, false, {}, false, {{Courage, 28}, {Composure, 40}}, 28213},
      {58660, 4031, 40000000, 34000, true, {}, false, {{Strength, 45}, {Wit, 60}, {Constitution, 45}}, 28214},
      {58661,
       4032,
       43000000,
       36000,
       false,
       {{3803, 60}, {3843, 70}},
       true,
       {{Courage, 28}, {Wit, 50}, {Constitution, 45}},
       28215},
      {58998, 3801, 100000000, 0, false, {}, false, {}, 0},
  };
  return kBooks;
}

// Checks the needs that the waiver item cannot replace.
bool FirstStageMet(const TSpecialBook& B) {
  // Minimum level 0 turns the lookup into a test for having learned the art at all.
  if (HasArtAtLevel(B.Art, 0)) return false;
  if (!AllMet({{TNeed::CombatExp, B.CombatExp}, {TNeed::WorldExp, B.WorldExp}})) return false;
  if (B.NotCastrated && !AllMet({{TNeed::NotCastrated}})) return false;
  if (B.Learned.empty()) return true;
  // Both answers are collected in one pass and AnyLearned picks one. For book 58661, art 3843 at
  // 75 without 3803 gives any true and all false, which passes.
  bool any = false, all = true;
  for (const TArtAt& a : B.Learned) {
    const bool held = HasArtAtLevel(a.Art, a.Level);
    any = any || held;
    all = all && held;
  }
  return B.AnyLearned ? any : all;
}

// -- The unique-art books -------------------------------------------------------

struct TUniqueBook {
  // One unique-art book with two sets of needs: meeting Tier1 leads to level 200, Tier3 to level
  // 150. The basic art is kept apart and appended by UniqueArtBookLevel before the check.
  uint16_t Item;
  int32_t Art;
  uint8_t BasicArt;
  // Used for tier 1; the tier 3 check asks a fixed 130 of the same basic art.
  uint32_t Tier1Basic;
  TReqs Tier1;
  TReqs Tier3;
};

const std::vector<TUniqueBook>& UniqueBooks() {
  using enum TNeed;
  // Filled by position like the special books. Tier 3 asks the same kinds of need with equal or
  // looser values. For WitAtMost looser means higher, so book 58669 allows up to 25 at tier 1 and
  // up to 28 at tier 3.
  static const std::vector<TUniqueBook> kBooks = {
      {33613,
       5524,
       kBoxing,
       130,
       {{Strength, 60}, {Fortune, 55}, {Constitution, 55}, {WorldExp, 60000}},
       {{Strength, 50}, {Fortune, 50}, {Constitution, 45}, {WorldExp, 60000}}},
      {33615,
       5525,
       kBoxing,
       130,
       {{Strength, 60}, {Wit, 50}, {Fortune, 35}, {Constitution, 40}, {WorldExp, 60000}},
       {{Strength, 50}, {Wit, 40}, {Fortune, 30}, {Constitution, 40}, {WorldExp, 60000}}},
      {33705,
       5526,
       kSword,
       130,
       {{Strength, 60}, {Fortune, 50}, {Agility, 45}, {WorldExp, 45000}},
       {{Strength, 55}, {Fortune, 40}, {Agility, 40}, {WorldExp, 45000}}},
      {33707,
       5527,
       kBoxing,
       130,
       {{Strength, 60}, {Wit, 50}, {Composure, 40}, {Constitution, 50}, {WorldExp, 60000}},
       {{Strength, 55}, {Wit, 45}, {Composure, 30}, {Constitution, 45}, {WorldExp, 60000}}},
      {33709,
       5528,
       kWhip,
       130,
       {{Strength, 55}, {Courage, 30}, {Fortune, 35}, {Agility, 60}, {WorldExp, 60000}},
       {{Strength, 45}, {Courage, 20}, {Fortune, 30}, {Agility, 45}, {WorldExp, 60000}}},
      {33819,
       5529,
       kBoxing,
       130,
       {{Strength, 55}, {Wit, 30}, {Fortune, 35}, {Agility, 60}, {WorldExp, 60000}},
       {{Strength, 45}, {Wit, 20}, {Fortune, 30}, {Agility, 50}, {WorldExp, 60000}}},
      {57978,
       5522,
       kSpear,
       130,
       {{Strength, 60}, {Wit, 55}, {Composure, 35}, {Constitution, 50}, {WorldExp, 50000}},
       {{Strength, 55}, {Wit, 45}, {Composure, 30}, {Constitution, 50}, {WorldExp, 50000}}},
      {57980,
       5523,
       kBoxing,
       130,
       {{Strength, 60}, {Fortune, 50}, {Constitution, 40}, {WorldExp, 60000}},
       {{Strength, 50}, {Fortune, 40}, {Constitution, 35}, {WorldExp, 60000}}},
      {58668,
       5508,
       kBoxing,
       130,
       {{Strength, 40},
        {Courage, 30},
        {Fortune, 60},
        {Agility, 45},
        {Constitution, 30},
        {CombatExp, 80000000},
        {WorldExp, 100000}},
       {{Strength, 40},
        {Courage, 30},
        {Fortune, 50},
        {Agility, 45},
        {Constitution, 30},
        {CombatExp, 80000000},
        {WorldExp, 100000}}},
      {58669,
       5500,
       kBoxing,
       130,
       {{Strength, 60}, {WitAtMost, 25}, {Fortune, 50}, {Constitution, 55}, {CombatExp, 50000000}, {WorldExp, 50000}},
       {{Strength, 50}, {WitAtMost, 28}, {Fortune, 40}, {Constitution, 45}, {CombatExp, 50000000}, {WorldExp, 50000}}},
      {58670,
       5501,
       kSword,
       130,
       {{Courage, 35}, {Wit, 65}, {Fortune, 45}, {Composure, 35}, {WorldExp, 50000}},
       {{Courage, 30}, {Wit, 60}, {Fortune, 40}, {Composure, 30}, {WorldExp, 50000}}},
      {58671,
       5502,
       kStab,
       130,
       {{Wit, 60}, {Fortune, 55}, {Composure, 35}, {Agility, 50}, {WorldExp, 50000}},
       {{Wit, 55}, {Fortune, 45}, {Composure, 30}, {Agility, 50}, {WorldExp, 50000}}},
      {58672,
       5510,
       kStaff,
       130,
       {{Courage, 28}, {Wit, 60}, {Fortune, 40}, {Agility, 50}, {CombatExp, 45000000}, {WorldExp, 50000}},
       {{Courage, 28}, {Wit, 50}, {Fortune, 30}, {Agility, 45}, {CombatExp, 45000000}, {WorldExp, 50000}}},
      {58673,
       5507,
       kSabre,
       130,
       {{Strength, 60}, {Wit, 50}, {Fortune, 35}, {Agility, 40}, {CombatExp, 45000000}, {WorldExp, 50000}},
       {{Strength, 50}, {Wit, 40}, {Fortune, 30}, {Agility, 40}, {CombatExp, 45000000}, {WorldExp, 50000}}},
      {58674,
       5509,
       kWhip,
       130,
       {{Strength, 55}, {Courage, 25}, {Composure, 35}, {Agility, 55}, {CombatExp, 45000000}, {WorldExp, 50000}},
       {{Strength, 45}, {Courage, 20}, {Composure, 30}, {Agility, 40}, {CombatExp, 45000000}, {WorldExp, 50000}}},
      {58675,
       5504,
       kBoxing,
       125,
       {{Strength, 60}, {Fortune, 40}, {Constitution, 50}, {WorldExp, 48000}},
       {{Strength, 50}, {Fortune, 40}, {Constitution, 45}, {WorldExp, 48000}}},
      {58676,
       5503,
       kSword,
       130,
       {{Courage, 30}, {Wit, 40}, {Agility, 50}, {WorldExp, 48000}, {Castrated}},
       {{Courage, 25}, {Wit, 30}, {Agility, 45}, {WorldExp, 48000}, {Castrated}}},
      {58677,
       5521,
       kStaff,
       130,
       {{Strength, 55},
        {Courage, 25},
        {Wit, 50},
        {Fortune, 35},
        {Agility, 45},
        {CombatExp, 45000000},
        {WorldExp, 50000}},
       {{Strength, 45},
        {Courage, 25},
        {Wit, 50},
        {Fortune, 35},
        {Agility, 45},
        {CombatExp, 45000000},
        {WorldExp, 50000}}},
      {58678,
       5505,
       kSword,
       130,
       {{Strength, 60}, {Fortune, 50}, {Agility, 45}, {WorldExp, 45000}},
       {{Strength, 55}, {Fortune, 40}, {Agility, 40}, {WorldExp, 45000}}},
  };
  return kBooks;
}

// These books depend on online time and have no row in UniqueBooks. The range stops at 57977
// because 57978 is a book with a row there, and 57979 is therefore listed alone.
bool OnlineOnlyBook(uint16_t Item) {
  return Item == 33612 || Item == 33614 || Item == 33704 || Item == 33706 || Item == 33708 || Item == 33818 ||
         (Item >= 57967 && Item <= 57977) || Item == 57979;
}

// -- Unique-art prerequisites ---------------------------------------------------

// Met when any learned-art entry holds one of the arts at its level or above.
using TAnyOf = std::vector<TArtAt>;
// Every clause met, each by any entry.
using TAllOf = std::vector<TAnyOf>;
// Any alternative met.
using TRule = std::vector<TAllOf>;

// Puts one level on a group of arts: At(180, {1420, 1421}) means either art at 180 or above.
TAnyOf At(uint16_t Level, std::initializer_list<uint16_t> Arts) {
  TAnyOf r;
  for (uint16_t a : Arts) r.push_back({a, Level});
  return r;
}

// Merges groups into one clause. Every added group is another way to meet it, not a further
// demand; demands that must hold together go into TAllOf as separate clauses.
TAnyOf Join(std::initializer_list<TAnyOf> Lists) {
  TAnyOf r;
  for (const TAnyOf& p : Lists) r.insert(r.end(), p.begin(), p.end());
  return r;
}

// One alternative of one clause.
TRule Any(TAnyOf Arts) {
  // The common shape, in which a single art out of the whole list is enough.
  return TRule{TAllOf{std::move(Arts)}};
}

// Reads the rule as alternatives of clauses of arts: one alternative with all its clauses met is
// enough. A rule without alternatives gives false, which is how PrerequisiteRule refuses a sect or
// an unknown art.
bool RuleMet(const TRule& Rule) {
  for (const TAllOf& alternative : Rule) {
    bool all = true;
    for (const TAnyOf& clause : alternative) {
      bool any = false;
      for (const TArtAt& a : clause) any = any || HasArtAtLevel(a.Art, a.Level);
      all = all && any;
    }
    if (all) return true;
  }
  return false;
}

// True when the sect is listed and the sect skill has reached 100; a level of 99 fails whatever
// the sect, and so does a missing character.
bool SectAtLevel(uint16_t Sect, std::initializer_list<uint16_t> Sects) {
  if (!vr_Role1 || vr_Role1->FSectSkillLevel < 100) return false;
  for (uint16_t s : Sects)
    if (s == Sect) return true;
  return false;
}

// The rule of the art at the tier for the own sect; empty when the sect gate
// fails or the art has none.
TRule PrerequisiteRule(int32_t Art, int32_t Tier) {
  // Without a character the sect is 0, which matches none of the sect numbers compared below.
  const uint16_t sect = vr_Role1 ? vr_Role1->MyFactionId() : 0;
  // Callers pass 1 or 3; a value other than 1 takes the tier 3 branch.
  const bool t1 = Tier == 1;
  switch (Art) {
    case 5500:
      return SectAtLevel(sect, {26}) ? Any(Join({At(180, {2618}), At(200, {2626})})) : TRule{};
    case 5501:
      if (!SectAtLevel(sect, {15, 19})) return {};
      // Tier 3 keeps both tier 1 arts and adds more, so a character with a tier 1 art also passes
      // here at tier 3.
      return t1 ? Any(Join({At(180, {3869}), At(200, {1526})}))
                : Any(Join({At(180, {3869, 1909, 1521}), At(200, {1526, 1527, 1914}), At(170, {1523})}));
    case 5502:
      // No sect gate, and the same arts for both tiers.
      return Any(Join({At(180, {2708, 2724}), At(200, {2725, 2726})}));
    case 5503:
      if (t1) return Any(At(200, {3810}));
      // Two clauses that must both hold: art 3810 at 150, plus one art out of the joined list.
      // 3810 alone is not enough here, whatever its level.
      return TRule{TAllOf{At(150, {3810}), Join({At(180, {3874, 3869, 1521, 2309}),
                                                 At(200, {1526, 1527, 1914, 2314, 2518}), At(170, {1523, 2311})})}};
    case 5504:
      // Compares the sect directly, so the sect skill level of 100 that SectAtLevel asks for plays
      // no part in this case.
      if (sect != 25) return {};
      return t1 ? Any(Join({At(180, {3898}), At(200, {2517})}))
                : Any(Join({At(180, {3898}), At(200, {2517}), At(170, {2514})}));
    case 5505:
      return Any(
          Join({At(180, {3874, 3869, 1521, 2309, 1420, 1421, 2126, 2724}),
                At(200, {1526, 1527, 1914, 2314, 2518, 1422, 1423, 2128, 2726, 4018}), At(170, {1523, 2311, 1424})}));
    case 5507: {
      const TAnyOf others = Join({At(180, {3205}), At(200, {3210}), At(170, {3207})});
      // Two alternatives: 3883 and 3887 both at 200, or one of the others. With 3883 at 200 and
      // 3887 at 199 the first fails, and an art such as 3205 at 180 is needed.
      if (t1) return TRule{TAllOf{At(200, {3883}), At(200, {3887})}, TAllOf{others}};
      // One alternative with three clauses: both arts at 100 and, in addition, one of the others.
      return TRule{TAllOf{At(100, {3883}), At(100, {3887}), others}};
    }
    case 5508:
      return Any(Join({At(180, {1107, 3607, 2618, 1040, 1209, 3898, 3800, 2605, 1210}),
                       At(200, {1054, 1129, 1217, 1218, 2315, 2517, 2626, 2628, 3313, 3616}),
                       At(170, {1050, 1125, 1214, 2514, 3613})}));
    case 5509:
      return SectAtLevel(sect, {10}) ? Any(At(200, {1019})) : TRule{};
    case 5510:
      // Sects 21 and 36 share one list for both tiers; sect 26 has its own rules below, split by
      // tier.
      if (SectAtLevel(sect, {21, 36}))
        return Any(Join({At(200, {4020}), At(180, {3607, 2126, 2125}), At(200, {3616, 2128, 2129})}));
      if (!SectAtLevel(sect, {26})) return {};
      if (t1) return Any(At(80, {2621}));
      return TRule{TAllOf{At(80, {2621}), Join({At(180, {2620}), At(200, {2627}), At(170, {2623})})}};
    case 5521:
      // Only sect 33 has to show the sect skill level. Another sect goes straight to the test for
      // art 3305 at 200, while sect 33 at level 99 gets the empty rule.
      return sect != 33 || SectAtLevel(sect, {33}) ? Any(At(200, {3305})) : TRule{};
    case 5522:
      return SectAtLevel(sect, {23}) ? Any(Join({At(180, {3800, 2309}), At(200, {2315, 2314, 4247})})) : TRule{};
    case 5523:
      return SectAtLevel(sect, {22}) ? Any(Join({At(180, {2224, 2234}), At(200, {2235, 2236})})) : TRule{};
    case 5524:
      return SectAtLevel(sect, {10}) ? Any(Join({At(180, {1040}), At(200, {1054}), At(170, {1050})})) : TRule{};
    case 5525:
      // The two sects have separate lists, so 3308 at 180 counts for sect 33 and not for sect 32.
      if (SectAtLevel(sect, {33})) return Any(Join({At(200, {4019, 3313}), At(180, {3308}), At(170, {3314})}));
      if (SectAtLevel(sect, {32})) return Any(Join({At(180, {3205}), At(200, {3210, 4019}), At(170, {3207, 3314})}));
      return {};
    case 5526:
      return SectAtLevel(sect, {14}) ? Any(Join({At(180, {1420, 1421}), At(200, {1422, 1423})})) : TRule{};
    case 5527:
      return SectAtLevel(sect, {11}) ? Any(Join({At(180, {1107}), At(200, {1129}), At(170, {1125})})) : TRule{};
    case 5528:
      return SectAtLevel(sect, {12}) ? Any(Join({At(180, {1209, 1210}), At(200, {1217, 1218, 3827})})) : TRule{};
    case 5529:
      return SectAtLevel(sect, {13})
                 ? Any(Join({At(180, {1331, 1332, 1333}), At(200, {1337, 1338, 1339}), At(170, {1334})}))
                 : TRule{};
    // An empty rule, which RuleMet turns into a refusal.
    default:
      return {};
  }
}

}  // namespace art_book_checks

// An entry with SkillId 0 is a free slot, and a single one is enough for the empty answer, meaning
// no refusal.
std::string ArtSlotsFullRefusal() {
  if (!vr_Role1) return {};
  for (const LearnedSkillEntry& e : vr_Role1->FSkills)
    if (e.SkillId == 0) return {};
  return GBK(art_book_checks::kFullText);
}

// Art carries the art number in as decimal text and the refusal out; empty on return means no
// refusal.
void ArtBookRefusal(std::string& Art) {
  using namespace art_book_checks;
  // Must be read before Art is cleared. strtol stops at the first character that is no digit, and
  // text without a number gives 0.
  const int32_t art = static_cast<int32_t>(std::strtol(Art.c_str(), nullptr, 10));
  Art.clear();
  if (!vr_Role1) return;
  int32_t learned = 0;
  for (const LearnedSkillEntry& e : vr_Role1->FSkills) {
    // Free slots are skipped, so they neither count towards the limit nor match an art number of
    // 0.
    if (e.SkillId == 0) continue;
    ++learned;
    // The loop runs on after a match because the count must be complete for the limit test below.
    if (e.SkillId == art) Art = GBK("身上已有此套武学");
  }
  const int32_t limit = vr_ControlForm ? vr_ControlForm->FWugonLimit : kDefaultArtLimit;
  // Tested after the loop, so the full text replaces the one for an art already known. With the
  // limit at 16, the sixteenth learned art already refuses the next book.
  if (learned >= limit) Art = GBK(kFullText);
  if (!Art.empty()) return;
  // Reached when no earlier text was set. Art 3879 builds on 3809 and needs it at level 100 on top
  // of its list.
  if (!AllMet(ArtBookNeeds(art)) || (art == 3879 && !HasArtAtLevel(3809, 100))) Art = GBK("条件不足");
}

std::string SpecialArtBookRefusal(uint16_t ItemId) {
  using namespace art_book_checks;
  // Comes before the table lookup, so during a battle even an unknown item gets this text.
  if (QMFight) return GBK("战斗中不能使用此物品");
  const TSpecialBook* book = nullptr;
  for (const TSpecialBook& b : SpecialBooks())
    if (b.Item == ItemId) book = &b;
  if (!book || !vr_Role1) return GBK(kUnfitText);
  const bool first = FirstStageMet(*book);
  // This book is done after the first stage: its row has no attributes and no waiver, and the
  // inner art is not asked either.
  if (first && book->Item == 58998) return {};
  if (!first || !AllMet({BasicAt(kInner, 130)})) return GBK(kUnfitText);
  // The waiver item replaces the attributes alone. For book 58654 a Wit of 60 misses the 65, but
  // holding item 28208 lets the book through; the first stage and inner art 130 were still
  // required above.
  if (AllMet(book->Attributes) || vr_Role1->HasItemCount(book->Waiver, 0, 1)) return {};
  return GBK(kUnfitText);
}

// Looks for a learned entry of the art at the level or above. The test for SkillId 0 keeps a free
// slot from matching when art 0 is asked.
bool HasArtAtLevel(int32_t Art, int32_t Level) {
  if (!vr_Role1) return false;
  for (const LearnedSkillEntry& e : vr_Role1->FSkills)
    if (e.SkillId != 0 && e.SkillId == Art && e.Level >= Level) return true;
  return false;
}

// Tries the levels from the highest down, so the first match is the best one the character can
// get: 200, then 180 for one book, then 150, else 0.
int32_t UniqueArtBookLevel(uint16_t ItemId) {
  using namespace art_book_checks;
  using enum TNeed;
  if (OnlineOnlyBook(ItemId)) {
    // This one book also needs the flag set; it is tested before the online time.
    if (ItemId == 57974 && !AllMet({{Castrated}})) return 0;
    return AllMet({{Online, kLongerOnline}}) ? 200 : 0;
  }
  for (const TUniqueBook& b : UniqueBooks()) {
    if (b.Item != ItemId) continue;
    // Copied because the table is shared and constant, and the basic-art need is appended for this
    // check.
    TReqs tier1 = b.Tier1;
    tier1.push_back(BasicAt(b.BasicArt, b.Tier1Basic));
    if (AllMet(tier1) && UniqueArtPrerequisites(b.Art, 1)) return 200;
    // A middle step for this one book. It does not ask for prerequisite arts, so a character whose
    // tier 1 check failed on those can still get 180, but Courage and Constitution must be 33
    // where tier 1 asks 30.
    if (ItemId == 58668 && AllMet({{Strength, 40},
                                   {Courage, 33},
                                   {Fortune, 60},
                                   {Agility, 45},
                                   {Constitution, 33},
                                   {CombatExp, 80000000},
                                   {WorldExp, 100000},
                                   BasicAt(kBoxing, 130)}))
      return 180;
    TReqs tier3 = b.Tier3;
    tier3.push_back(BasicAt(b.BasicArt, 130));
    if (AllMet(tier3) && UniqueArtPrerequisites(b.Art, 3)) return 150;
    // The row for the item was found and no tier fits, so the rows after it are not searched.
    return 0;
  }
  return 0;
}

bool UniqueArtPrerequisites(int32_t Art, int32_t Tier) {
  // The rule is built anew on each call for the current sect, so a change of sect takes effect at
  // once.
  return art_book_checks::RuleMet(art_book_checks::PrerequisiteRule(Art, Tier));
}
