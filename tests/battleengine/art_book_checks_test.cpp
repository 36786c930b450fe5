// The martial-art book checks the item windows ask before a book is read,
// and what a unique art costs in battle.
#include "battle/engine/art_book_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/engine/battle_checks.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/request_world.h"

namespace art_book_checks_test {

// Basic-art indices of the own character's table.
constexpr size_t kSabre = 0, kSword = 2, kStaff = 4, kInner = 5, kBoxing = 11, kParry = 13;

// The fields left out of a designated initialiser stay 0, and those given must keep this order:
// `{.wit = 20, .con = 50}` compiles, the reverse does not.
struct Attrs {
  uint8_t str = 0, cou = 0, wit = 0, fortune = 0, com = 0, agi = 0, con = 0;
};

// One character for one table row. `role` is bound to this object's own `w`, so `w` must stay
// declared before it, and the set-up functions take the world by reference.
struct BookWorld {
  vdtest::RequestWorld w;
  Tvr_Role& role = w.role;
  // Fills the first free slot, one whose SkillId is 0, and raises the count with it. Nothing looks
  // for duplicates, so the same art learned twice takes two slots; with no slot free the call does
  // nothing and reports nothing.
  void Learn(uint16_t Art, uint16_t Level) {
    for (LearnedSkillEntry& e : role.FSkills)
      if (e.SkillId == 0) {
        e.SkillId = Art;
        e.Level = Level;
        ++role.FSkillCount;
        return;
      }
  }
  // Overwrites all seven attributes, those not named in A with 0. A row that changes a single
  // attribute must therefore do so after this call.
  void Set(const Attrs& A) {
    role.FStrength = A.str;
    role.FCourage = A.cou;
    role.FWit = A.wit;
    role.FFortune = A.fortune;
    role.FComposure = A.com;
    role.FAgility = A.agi;
    role.FConstitution = A.con;
  }
  void Basic(size_t Index, uint16_t Level) { role.FBasicSkills[Index].Level = Level; }
  // The sect's number is kept on the own player but the sect skill level on the role, so both are
  // written together here.
  void Sect(uint16_t Sect, uint8_t Level) {
    w.ownPlayer.FSchoolId = Sect;
    role.FSectSkillLevel = Level;
  }
};

// Each row starts from a character who meets every need of art 3809, and its change then takes one
// need away or adds what another art asks for.
TEST(ArtBookChecks, ArtBooksByTheirNeeds) {
  struct Row {
    const char* what;
    const char* art;
    // An empty function means the row uses the starting character unchanged.
    std::function<void(BookWorld&)> change;
    const char* refusal;
  };
  const std::vector<Row> rows = {
      {"3809 with every need", "3809", {}, ""},
      {"3809 with 基本剑法 99", "3809", [](BookWorld& s) { s.Basic(kSword, 99); }, "条件不足"},
      {"3809 too short online", "3809", [](BookWorld&) { vdtest::ReceivePlayTime(191999); }, "条件不足"},
      {"3879 after 3809 at 100", "3879", [](BookWorld& s) { s.Learn(3809, 100); }, ""},
      {"3879 without 3809", "3879", {}, "条件不足"},
      {"3879 castrated", "3879", [](BookWorld& s) { s.Learn(3809, 200), s.role.FCastrated = 1; }, "条件不足"},
      {"4019 with 基本刀法 130", "4019", [](BookWorld& s) { s.Basic(kSabre, 130); }, ""},
      {"4019 castrated", "4019", [](BookWorld& s) { s.Basic(kSabre, 130), s.role.FCastrated = 1; }, "条件不足"},
      {"4010 without 搏击格斗", "4010", {}, "条件不足"},
      {"4247 short of 江湖历练", "4247", [](BookWorld& s) { s.role.FWorldExp = 29999; }, "条件不足"},
      {"an art already known", "4019", [](BookWorld& s) { s.Learn(4019, 1); }, "身上已有此套武学"},
      {"16 arts at the default limit", "4019",
       [](BookWorld& s) {
         // 4019 itself and arts 1 to 15 make 16. The art is known and the limit is reached at
         // once, and the expected text is the one for full slots, so that refusal wins over the
         // one for an art already known.
         s.Learn(4019, 1);
         for (uint16_t a = 1; a < 16; ++a) s.Learn(a, 1);
       },
       "身上武功已满,不能习得"},
      {"a raised limit", "4020",
       [](BookWorld& s) {
         // The same number of arts as in the row before, 16, now passes because the limit is 30.
         // Art 4020 is not among them, and the staff level is there for its own need.
         s.w.controlBar.FWugonLimit = 30;
         s.Basic(kStaff, 130);
         for (uint16_t a = 1; a <= 16; ++a) s.Learn(a, 1);
       },
       ""},
  };
  for (const Row& r : rows) {
    BookWorld s;
    s.role.FCombatExp = 40000000;
    s.role.FWorldExp = 30000;
    // Comes before the row's change, so that a row can replace the play time with its own: 192000
    // is enough for 3809, 191999 is not.
    vdtest::ReceivePlayTime(192000);
    s.role.FFortune = 30;
    s.Basic(kSword, 100);
    s.Basic(kInner, 130);
    s.Basic(kParry, 130);
    // Calling an empty std::function throws, hence the test.
    if (r.change) r.change(s);
    // The string carries the art's number in and the refusal out, empty when the book may be read,
    // so each row needs a fresh one.
    std::string text = r.art;
    ArtBookRefusal(text);
    EXPECT_EQ(text, platform::Utf8ToGbk(r.refusal)) << r.what;
  }
}

// One character goes through all the steps of a row in turn: every need met, castrated, attributes
// lost, waiver in the bag, inner art one level short. Each step builds on the state the one before
// left behind.
TEST(ArtBookChecks, SpecialArtBooksAndTheirWaivers) {
  struct Row {
    uint16_t item;
    std::vector<std::pair<uint16_t, uint16_t>> learned;
    // Whether castration alone turns away a character who meets all the other needs.
    bool castrationBars;
    Attrs attrs;
    // The item that, carried in the bag, makes up for missing attributes.
    uint16_t waiver;
  };
  const std::vector<Row> rows = {
      {58652, {{3805, 100}, {3931, 60}, {3504, 60}}, true, {.wit = 20, .fortune = 45, .con = 50}, 28206},
      {58653, {}, true, {.wit = 70, .fortune = 50, .con = 48}, 28207},
      {58654, {}, true, {.wit = 65, .con = 50}, 28208},
      {58655, {{3809, 100}}, true, {.cou = 35, .con = 50}, 28209},
      {58656, {}, true, {.wit = 60, .fortune = 50}, 28210},
      {58657, {{2708, 150}}, true, {.str = 45, .fortune = 40, .com = 40}, 28211},
      {58658, {}, false, {.cou = 30, .fortune = 40, .agi = 40}, 28212},
      {58659, {}, false, {.cou = 28, .com = 40}, 28213},
      {58660, {}, true, {.str = 45, .wit = 60, .con = 45}, 28214},
      {58661, {{3843, 70}}, false, {.cou = 28, .wit = 50, .con = 45}, 28215},
  };
  const std::string refused = GBK("『条件不合，无法使用』！");
  for (const Row& r : rows) {
    BookWorld s;
    s.role.FCombatExp = 50000000;
    s.role.FWorldExp = 48000;
    s.Basic(kInner, 130);
    for (const auto& [art, level] : r.learned) s.Learn(art, level);
    s.Set(r.attrs);
    EXPECT_EQ(SpecialArtBookRefusal(r.item), "") << r.item;
    s.role.FCastrated = 1;
    EXPECT_EQ(SpecialArtBookRefusal(r.item), r.castrationBars ? refused : "") << r.item << " castrated";
    // Taken back so that the next refusal can come from the attributes alone.
    s.role.FCastrated = 0;
    // Leaves wit at 21 and sets the other six to 0. Each row names at least one attribute besides
    // wit, so each loses something it needs.
    s.Set(Attrs{.wit = 21});
    EXPECT_EQ(SpecialArtBookRefusal(r.item), refused) << r.item << " without its attributes";
    s.role.AddBagItem(r.waiver, 0, 0, 0);
    EXPECT_EQ(SpecialArtBookRefusal(r.item), "") << r.item << " with its waiver";
    // The waiver is still in the bag: it covers the attributes but not the inner art, where 130
    // passes and 129 does not.
    s.Basic(kInner, 129);
    EXPECT_EQ(SpecialArtBookRefusal(r.item), refused) << r.item << " with 基本内功 129";
  }
  // A new character without any basic art set: 58998 asks for no inner art level, which would have
  // refused the books above.
  BookWorld s;
  s.role.FCombatExp = 100000000;
  EXPECT_EQ(SpecialArtBookRefusal(58998), "") << "without the 基本内功 test";
  s.Learn(3801, 1);
  EXPECT_EQ(SpecialArtBookRefusal(58998), refused) << "art 3801 known already";
  TQM_Fight fight;
  // This character has none of the attributes 58653 asks for, yet the text expected is the one
  // about battle, so the battle is looked at before the needs.
  QMFight = &fight;
  EXPECT_EQ(SpecialArtBookRefusal(58653), GBK("战斗中不能使用此物品"));
  // The pointer is global and `fight` is local, so it must be cleared before the test ends. The
  // check above is an EXPECT, which lets the test run on to this line after a failure.
  QMFight = nullptr;
}

// The result is the level the book grants, 200, 180 or 150 in these rows, and 0 when no tier is
// met.
TEST(ArtBookChecks, UniqueArtBooksByTier) {
  struct Row {
    const char* what;
    uint16_t item;
    std::function<void(BookWorld&)> setUp;
    int32_t level;
  };
  // Must run first in a row, since its Set would undo a later change of strength. Strength 60 with
  // boxing 125 and art 3898 at 180 gives 200; at strength 55 with art 2514 at 170, boxing 125
  // gives 0 and 130 gives 150.
  const auto boxer = [](BookWorld& s) {  // item 58675, art 5504 of sect 25
    s.Sect(25, 0);
    s.Set({.str = 60, .fortune = 40, .con = 50});
    s.role.FWorldExp = 48000;
  };
  // Enough by itself for level 180; art 1107 at 180 lifts it to 200, and courage 32 instead of 33
  // drops it to 0.
  const auto general = [](BookWorld& s) {  // item 58668, art 5508
    s.Set({.str = 40, .cou = 33, .fortune = 60, .agi = 45, .con = 33});
    s.role.FCombatExp = 80000000;
    s.role.FWorldExp = 100000;
    s.Basic(kBoxing, 130);
  };
  const std::vector<Row> rows = {
      {"58675 tier 1 at 搏击格斗 125", 58675,
       [&](BookWorld& s) { boxer(s), s.Basic(kBoxing, 125), s.Learn(3898, 180); }, 200},
      {"58675 tier 3 needs 130", 58675,
       [&](BookWorld& s) { boxer(s), s.Basic(kBoxing, 125), s.Learn(2514, 170), s.role.FStrength = 55; }, 0},
      {"58675 tier 3", 58675,
       [&](BookWorld& s) { boxer(s), s.Basic(kBoxing, 130), s.Learn(2514, 170), s.role.FStrength = 55; }, 150},
      {"58675 another sect", 58675,
       [&](BookWorld& s) { boxer(s), s.Sect(26, 0), s.Basic(kBoxing, 130), s.Learn(3898, 180); }, 0},
      {"58668 tier 1", 58668, [&](BookWorld& s) { general(s), s.Learn(1107, 180); }, 200},
      {"58668 without the arts", 58668, general, 180},
      {"58668 胆识 32", 58668, [&](BookWorld& s) { general(s), s.role.FCourage = 32; }, 0},
      {"58669 悟性 at most 25", 58669,
       [](BookWorld& s) {
         // Wit 26 is one above the cap, which leaves only the level of 150.
         s.Sect(26, 100);
         s.Set({.str = 60, .wit = 26, .fortune = 50, .con = 55});
         s.role.FCombatExp = 50000000;
         s.role.FWorldExp = 50000;
         s.Basic(kBoxing, 130);
         s.Learn(2626, 200);
       },
       150},
      {"58676 castrated, 3810 and also 1523", 58676,
       [](BookWorld& s) {
         s.Set({.cou = 25, .wit = 30, .agi = 45});
         s.role.FCastrated = 1;
         s.role.FWorldExp = 48000;
         s.Basic(kSword, 130);
         s.Learn(3810, 150);
         s.Learn(1523, 170);
       },
       150},
      {"58676 not castrated", 58676,
       [](BookWorld& s) {
         // Higher attributes and a higher 3810 than in the row before still give 0, because
         // FCastrated is left at 0.
         s.Set({.cou = 30, .wit = 40, .agi = 50});
         s.role.FWorldExp = 48000;
         s.Basic(kSword, 130);
         s.Learn(3810, 200);
       },
       0},
      {"online-only book", 57977, [](BookWorld&) { vdtest::ReceivePlayTime(216000); }, 200},
      {"online-only book, 4499 hours", 57977, [](BookWorld&) { vdtest::ReceivePlayTime(215999); }, 0},
      {"57974 needs 自宫", 57974, [](BookWorld&) { vdtest::ReceivePlayTime(216000); }, 0},
      {"not a unique-art book", 58679, [](BookWorld&) { vdtest::ReceivePlayTime(216000); }, 0},
  };
  for (const Row& r : rows) {
    BookWorld s;
    // Called without a test for empty, so each row here must supply a function.
    r.setUp(s);
    EXPECT_EQ(UniqueArtBookLevel(r.item), r.level) << r.what;
  }
}

// Only the sect, its level and the learned arts are set, so the results rest on these alone. The
// tiers are not nested: for 5510 in sect 26, art 2621 at 80 meets tier 1 but not tier 3, which
// wants 2627 as well.
TEST(ArtBookChecks, UniqueArtPrerequisitesByTier) {
  struct Row {
    int32_t art, tier;
    uint16_t sect;
    uint8_t sectLevel;
    std::vector<std::pair<uint16_t, uint16_t>> learned;
    bool met;
  };
  const std::vector<Row> rows = {
      {5500, 1, 26, 100, {{2618, 180}}, true},
      {5500, 1, 26, 99, {{2618, 180}}, false},
      {5501, 1, 19, 100, {{1909, 180}}, false},
      {5501, 3, 19, 100, {{1909, 180}}, true},
      {5502, 1, 0, 0, {{2726, 200}}, true},
      {5503, 1, 0, 0, {{3810, 199}}, false},
      {5503, 3, 0, 0, {{3810, 150}}, false},
      {5503, 3, 0, 0, {{3810, 150}, {2311, 170}}, true},
      {5504, 3, 25, 0, {{2514, 170}}, true},
      {5504, 1, 25, 0, {{2514, 170}}, false},
      {5507, 1, 0, 0, {{3883, 200}, {3887, 200}}, true},
      {5507, 1, 0, 0, {{3883, 200}}, false},
      {5507, 3, 0, 0, {{3883, 100}, {3887, 100}}, false},
      {5507, 3, 0, 0, {{3883, 100}, {3887, 100}, {3207, 170}}, true},
      {5509, 1, 10, 100, {{1019, 200}}, true},
      {5510, 1, 36, 100, {{4020, 200}}, true},
      {5510, 1, 26, 100, {{2621, 80}}, true},
      {5510, 3, 26, 100, {{2621, 80}}, false},
      {5510, 3, 26, 100, {{2621, 80}, {2627, 200}}, true},
      {5511, 1, 0, 0, {{3305, 200}}, false},
      {5521, 1, 7, 0, {{3305, 200}}, true},
      {5521, 1, 33, 99, {{3305, 200}}, false},
      {5525, 1, 33, 100, {{3308, 180}}, true},
      {5525, 1, 32, 100, {{3308, 180}}, false},
      {5525, 1, 32, 100, {{3207, 170}}, true},
      {5529, 3, 13, 100, {{1334, 170}}, true},
  };
  for (const Row& r : rows) {
    BookWorld s;
    s.Sect(r.sect, r.sectLevel);
    for (const auto& [art, level] : r.learned) s.Learn(art, level);
    EXPECT_EQ(UniqueArtPrerequisites(r.art, r.tier), r.met) << r.art << " tier " << r.tier << " sect " << r.sect;
  }
}

TEST(ArtBookChecks, SlotsFull) {
  BookWorld s;
  // Stops at 49 arts, one short of full. That is far above the 16 at which ArtBookRefusal refuses
  // by default, so this check has a limit of its own.
  for (uint16_t a = 1; a < 50; ++a) s.Learn(a, 1);
  EXPECT_EQ(ArtSlotsFullRefusal(), "");
  s.Learn(50, 1);
  EXPECT_EQ(ArtSlotsFullRefusal(), GBK("身上武功已满,不能习得"));
  // The second argument is the lowest level that counts: art 50 is known at level 1, which
  // satisfies 0 but not 2.
  EXPECT_TRUE(HasArtAtLevel(50, 0));
  EXPECT_FALSE(HasArtAtLevel(50, 2));
}

TEST(UniqueArtCosts, RefusalsByLevelModeAndStatus) {
  struct Row {
    const char* what;
    int32_t art;
    uint16_t level;
    // What the player has, not what the art costs.
    int32_t force, aura;
    // Either switch at 1 cuts both costs to a tenth; the value 3 does not.
    uint8_t tenthA, tenthB;
    int16_t status23;
    const char* refusal;
  };
  // For 5500 the inner force needed rises from 200 at level 150 to 250 at level 200, and the aura
  // from 2000 to 6000. Level 120 is charged as 150, while level 0 is refused whatever the player
  // has. When both are short, the aura's text is the one returned.
  const std::vector<Row> rows = {
      {"5500 at 200: 250 and 6000", 5500, 200, 250, 6000, 0, 0, 0, ""},
      {"5500 at 200, 249 inner force", 5500, 200, 249, 6000, 0, 0, 0, "内力不足"},
      {"5500 at 200, 5999 煞气", 5500, 200, 250, 5999, 0, 0, 0, "煞气不足"},
      {"both short: the later text", 5500, 200, 0, 0, 0, 0, 0, "煞气不足"},
      {"level 0", 5500, 0, 9999, 99999, 0, 0, 0, "等级不符"},
      {"level 120 costs as 150", 5500, 120, 200, 2000, 0, 0, 0, ""},
      {"level 120, 199 inner force", 5500, 120, 199, 2000, 0, 0, 0, "内力不足"},
      {"5506 at 300", 5506, 300, 9999, 99999, 0, 0, 0, "等级不符"},
      {"5505 at 150, status 23: 262", 5505, 150, 261, 500, 0, 0, 1, "内力不足"},
      {"5505 at 150, status 23: 262 met", 5505, 150, 262, 500, 0, 0, 1, ""},
      {"5508 at 150, tenth: 17 and 300", 5508, 150, 17, 300, 1, 0, 0, ""},
      {"5508 at 150, tenth, 16", 5508, 150, 16, 300, 0, 1, 0, "内力不足"},
      {"5508 at 150, switch 3 is no tenth", 5508, 150, 17, 300, 3, 0, 0, "煞气不足"},
      {"5503 at 250", 5503, 250, 325, 5000, 0, 0, 0, ""},
  };
  for (const Row& r : rows) {
    vdtest::RequestWorld w;
    TQM_Fight fight;
    QMFight = &fight;
    // Inner force is read from the fighter's entry in the battle, the aura from the role, so a row
    // has to fill both places.
    fight.PlayerTable[0].InnerForce = r.force;
    w.role.FKillingAura = r.aura;
    w.role.FStatusCounters[23] = r.status23;
    w.stage.SkillCostFlagA = r.tenthA;
    w.stage.SkillCostFlagB = r.tenthB;
    EXPECT_EQ(UniqueArtCostRefusal(r.art, r.level), platform::Utf8ToGbk(r.refusal)) << r.what;
    // Cleared inside the loop because `fight` dies with each pass. The repeated call then returns
    // nothing even for the rows just refused: outside a battle no cost is asked.
    QMFight = nullptr;
    EXPECT_EQ(UniqueArtCostRefusal(r.art, r.level), "") << "no battle";
  }
  const TUniqueArtCostRule rule = UniqueArtCostRule(5527);
  // Gathered into a vector so that a single failure shows all five numbers.
  EXPECT_EQ((std::vector<int32_t>{rule.MinimumLevel, rule.BaseInnerForce, rule.InnerForcePerLevel, rule.BaseKillingAura,
                                  rule.KillingAuraPerLevel}),
            (std::vector<int32_t>{150, 225, 1, 1000, 40}));
}

}  // namespace art_book_checks_test
