// The element and ice totals of the own character's equipment, the stance
// bonus and the texts of the equipment window's stats panel.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "support/cursor_world.h"
#include "support/data_writers.h"
#include "support/own_value_messages.h"
#include "support/ui_recording_canvas.h"

namespace element_bonus_test {

// Checks how worn gear, carried items, learned arts, buffs and bonus levels add up to eight
// element and ice totals, and how the stats panel prints them. Rows prepare the role through the
// fixture's helpers, then Sum() runs the element sum followed by the ice sum and Totals() reads
// the results in one fixed order. The item records are made here, so the attribute values in the
// expectations come from this file. Upgrades travel packed in a slot value built by Slot(). The
// panel test sets the totals directly and reads back the drawn text with its position.
constexpr uint16_t kAllWeapon = 30001;  // weapon, 2601 = 10
constexpr uint16_t kSunArmour = 30002;  // armour, 2102 = 7
constexpr uint16_t kPlainWeapon = 30003;
constexpr uint16_t kPlainArmour = 30004;
constexpr uint16_t kTrinket = 30005;  // kind 30: neither weapon nor armour

// A class-11 slot value: grade in bits 2..3, upgrades in 12..15, 8..11, 4..7.
constexpr uint16_t Slot(int Grade, int U1, int U2, int U3) {
  // Slot(2, 5, 3, 0) gives 0x5308: 5 in the top four bits, 3 in the next four, and grade 2 shifted
  // to 8. Upgrades must stay within 0..15 and the grade within 0..3, or they spill into
  // neighbouring fields.
  return static_cast<uint16_t>(U1 << 12 | U2 << 8 | U3 << 4 | Grade << 2);
}

Item3Record Advanced(uint16_t Id, uint8_t Kind, std::vector<ItemAttrPair> Attrs = {}) {
  Item3Record r = vdtest::MakeKindItem(Id, Kind);
  r.TradeClass = 11;
  // A record takes three attributes here; further ones in the list are dropped.
  for (size_t i = 0; i < Attrs.size() && i < 3; ++i) r.Attrs[i] = Attrs[i];
  return r;
}

// The members are public because the row lambdas reach them through an ElementBonus reference,
// which would not compile from a derived test class if they were protected.
class ElementBonus : public ::testing::Test {
 public:
  // Kind 0 makes a weapon and kind 12 armour. The sun armour's second attribute, 47, adds to none
  // of the eight totals, as its row expects just 7 from the attributes.
  ElementBonus()
      : items_({Advanced(kAllWeapon, 0, {{2601, 10}}), Advanced(kSunArmour, 12, {{2102, 7}, {47, 3}}),
                Advanced(kPlainWeapon, 0), Advanced(kPlainArmour, 12), Advanced(kTrinket, 30),
                vdtest::MakeKindItem(58405, 20), vdtest::MakeKindItem(37147, 20)}) {}
  void Equip(size_t Slot1Based, uint16_t Id, uint16_t Value) { w_.role.FEquip[Slot1Based - 1] = {Id, Value, 0, 0}; }
  // Appends at FSkillCount, so setting that count to 0 is enough to forget the learned arts; later
  // calls overwrite the old entries.
  void Learn(uint16_t Art, uint16_t Level) {
    w_.role.FSkills[w_.role.FSkillCount++] = LearnedSkillEntry{0, Level, 0, Art};
  }
  // The remove flag reaches the element sum alone; the ice sum runs the same way either way.
  void Sum(uint8_t Remove = 0) {
    s().SumElementBonuses(Remove);
    s().SumIceBonuses();
  }
  Ttolv_HighLevelSkill& s() { return w_.professions; }
  std::array<int32_t, 8> Totals() {
    return {s().FSunAttack,   s().FMoonAttack,  s().FStarAttack, s().FSunDefence,
            s().FMoonDefence, s().FStarDefence, s().FIceAttack,  s().FIceDefence};
  }

  vdtest::ScopedItemRecords items_;
  vdtest::CursorWorld w_;
};

TEST_F(ElementBonus, EquipmentSumsAsTheTableSays) {
  struct Row {
    const char* what;
    std::function<void(ElementBonus&)> setup;
    uint8_t remove;
    std::array<int32_t, 8> totals;  // sun/moon/star attack, sun/moon/star defence, ice attack, ice defence
  };
  // The remove row works out as 10 - 5: attribute 2601 gives 10 to each attack, then the first
  // upgrade of 1, worth 5 sun attack, is taken off. The grade limits which element upgrades count:
  // grade 2 reads the first two, grade 1 ignores the second, and grade 3 reaches the third.
  const Row rows[] = {
      {"2601 raises every element attack and the ice attack",
       [](ElementBonus& t) { t.Equip(1, kAllWeapon, 0); },
       0,
       {10, 10, 10, 0, 0, 0, 10, 0}},
      {"a grade 3 weapon's third upgrade 6 adds sun attack and defence",
       [](ElementBonus& t) { t.Equip(1, kPlainWeapon, Slot(3, 0, 0, 6)); },
       0,
       {20, 0, 0, 100, 0, 0, 0, 0}},
      {"removed from totals of 0 it leaves nothing negative",
       [](ElementBonus& t) { t.Equip(1, kPlainWeapon, Slot(3, 0, 0, 6)); },
       1,
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"the remove flag subtracts from what the attributes gave",
       [](ElementBonus& t) { t.Equip(1, kAllWeapon, Slot(1, 1, 0, 0)); },
       1,
       {5, 10, 10, 0, 0, 0, 10, 0}},
      {"armour upgrades raise defences: U1 5 is +15 moon, U2 3 is +5 star",
       [](ElementBonus& t) { t.Equip(2, kSunArmour, Slot(2, 5, 3, 0)); },
       0,
       {0, 0, 0, 7, 15, 5, 0, 0}},
      {"a grade 1 item ignores its second upgrade",
       [](ElementBonus& t) { t.Equip(2, kPlainArmour, Slot(1, 0, 2, 0)); },
       0,
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"a kind neither weapon nor armour changes nothing",
       [](ElementBonus& t) { t.Equip(2, kTrinket, Slot(3, 1, 1, 1)); },
       0,
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"all seven of set 2 give 30 to each defence",
       [](ElementBonus& t) {
         const uint16_t set[] = {20083, 22092, 23044, 24041, 25081, 26096, 27170};
         for (size_t i = 0; i < 7; ++i) t.Equip(i + 1, set[i], 0);
       },
       0,
       {0, 0, 0, 30, 30, 30, 0, 0}},
      // The set rule of the own character counts slots: seven slots holding
      // pieces of the set are the full set, one piece worn twice included.
      {"seven slots of set 1 with one piece twice give 400 to each defence",
       [](ElementBonus& t) {
         const uint16_t set[] = {20056, 22065, 23042, 24039, 25054, 26069, 26069};
         for (size_t i = 0; i < 7; ++i) t.Equip(i + 1, set[i], 0);
       },
       0,
       {0, 0, 0, 400, 400, 400, 0, 0}},
      {"six of set 1 give nothing",
       [](ElementBonus& t) {
         // The list above without its repeated piece. Six filled slots drop the bonus from 400 to
         // 0, so there is no partial share.
         const uint16_t set[] = {20056, 22065, 23042, 24039, 25054, 26069};
         for (size_t i = 0; i < 6; ++i) t.Equip(i + 1, set[i], 0);
       },
       0,
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"held items 58405 and 37147",
       [](ElementBonus& t) {
         // These two are carried in the bag, not worn, and still count.
         t.w_.role.AddBagItem(58405, 0, 0, 0);
         t.w_.role.AddBagItem(37147, 0, 0, 0);
       },
       0,
       {0, 0, 0, 250, 250, 250, 0, 100}},
      // The first current art (4010 at level 105 would add 3) reaches the
      // client in no message: only the inner force counts.
      {"the inner force, the buffs and the bonus levels 1..3",
       [](ElementBonus& t) {
         // Sun is 40 from art 4025, 200 from its running buff and 100 for bonus level 1. Moon has
         // no buff, so its 200 comes from bonus level 2. The timers 5 and 7 both give 200, so a
         // buff counts by running, not by the time left.
         t.Learn(4010, 105);
         t.Learn(4025, 40);
         vdtest::ReceiveArtSlot(5, 4025);
         t.s().FBuffTimers = {5, 0, 7, 0};
         t.s().FBonusLevels = {1, 2, 3, 0};
       },
       0,
       {0, 0, 0, 40 + 200 + 100, 40 + 200, 40 + 200 + 300, 0, 0}},
      {"ice upgrades: slot 6 attacks, other slots defend, then level 4 and buff 4",
       [](ElementBonus& t) {
         // Ice upgrades count even at grade 0, unlike the element ones. The weapon's two give 15 +
         // 20 attack and the armour's two give 5 + 5 defence. The following row shows that buff 4
         // alone is worth 200, so the other 200 comes from bonus level 2.
         t.Equip(6, kPlainWeapon, Slot(0, 12, 0, 12));
         t.Equip(1, kPlainArmour, Slot(0, 0, 12, 11));
         t.s().FBuffTimers = {0, 0, 0, 9};
         t.s().FBonusLevels = {0, 0, 0, 2};
       },
       0,
       {0, 0, 0, 0, 0, 0, 15 + 20, 5 + 5 + 100 + 200 + 100}},
      {"an ice stop item in slot 2 ends the sum before slot 3 and level 4",
       [](ElementBonus& t) {
         t.Equip(2, 14094, 0);
         // This upgrade and bonus level 2 would both raise ice defence, but the item in slot 2
         // stops the sum first, and only the buff's 200 remains.
         t.Equip(3, kPlainArmour, Slot(0, 12, 0, 0));
         t.s().FBuffTimers = {0, 0, 0, 9};
         t.s().FBonusLevels = {0, 0, 0, 2};
       },
       0,
       {0, 0, 0, 0, 0, 0, 0, 200}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Clears every input a row may set, since the fixture is shared by all rows. An art slot is
    // emptied by receiving art 0.
    w_.role.FEquip = {};
    w_.role.ClearBags();
    w_.role.FSkillCount = 0;
    vdtest::ReceiveArtSlot(5, 0);
    s().FBuffTimers = {};
    s().FBonusLevels = {};
    r.setup(*this);
    // The totals are not reset between rows, so the sums must start from zero themselves: the
    // first row leaves moon attack at 10 and the second expects 0.
    Sum(r.remove);
    EXPECT_EQ(Totals(), r.totals);
  }
}

TEST_F(ElementBonus, BonusLevelsComeInPairsAndStanceBonusByLevel) {
  // Read as key and level pairs: 1 gets 2, 9 is out of range, 4 gets 3, and the last 2 has no
  // partner. Key 1 lands in index 0 and key 4 in index 3.
  s().SetBonusLevels(std::string("\x01\x02\x09\x05\x04\x03\x02", 7));
  EXPECT_EQ(s().FBonusLevels, (std::array<uint8_t, 4>{2, 0, 0, 3})) << "key 9 skipped, a lone key ignored";
  // The bonus moves in steps and has an upper end: art 4128 gives 50 at level 100, 70 at 101 and
  // 100 at 200, then 0 at 201.
  struct Row {
    uint16_t art, level;
    int32_t bonus;
  } rows[] = {{4128, 69, 0},    {4128, 100, 50}, {4128, 101, 70},  {4128, 160, 80},  {4128, 199, 90},
              {4128, 200, 100}, {4128, 201, 0},  {4127, 130, 210}, {4130, 200, 300}, {4127, 0, 0}};
  for (const Row& r : rows) {
    w_.role.FSkillCount = 0;
    // A level of 0 stands for an art that is not learned at all, so the list stays empty.
    // StanceBonus receives just the art and has to look its level up there.
    if (r.level) Learn(r.art, r.level);
    EXPECT_EQ(Ttolv_HighLevelSkill::StanceBonus(r.art), r.bonus) << r.art << " at " << r.level;
  }
}

TEST_F(ElementBonus, StatsPanelTextsAndStanceOverrides) {
  vdtest::RecordingCanvas canvas;
  s().FSunAttack = 12;
  s().FMoonDefence = 3456;
  s().FIceAttack = 7;
  s().FIceDefence = 40;
  w_.role.FWeaponStrength = 88;
  w_.role.FArmourStrength = 9;
  auto texts = [&canvas] {
    std::vector<std::string> out;
    for (const auto& op : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text))
      out.push_back(std::to_string(op.x) + "," + std::to_string(op.y) + " " + op.text);
    // Cleared after reading, so the next call returns the texts of the next DrawStats alone.
    canvas.Clear();
    return out;
  };
  s().DrawStats(100, 50, 1, true);
  // Element values are padded to four characters and the two strengths to five, while the ice
  // values are printed unpadded.
  const std::vector<std::string> want = {"182,125 " + GBK("日攻") + "  12", "182,153 " + GBK("日防") + "   0",
                                         "254,125 " + GBK("月攻") + "   0", "254,153 " + GBK("月防") + "3456",
                                         "327,125 " + GBK("星攻") + "   0", "327,153 " + GBK("星防") + "   0",
                                         "420,366 " + GBK("攻") + "   88",  "487,366 " + GBK("防") + "    9",
                                         "182,366 " + GBK("冰攻") + "7",    "254,366 " + GBK("冰防") + "40"};
  EXPECT_EQ(texts(), want);

  // Not shown, layout 2: the element lines move down, the ice lines up.
  s().DrawStats(0, 0, 2, false);
  const std::vector<std::string> hidden = texts();
  ASSERT_EQ(hidden.size(), 10u);
  // With the origin at 0,0, layout 1 would put this line at 82,75 and the ice line at 82,316;
  // layout 2 uses 338 and 110.
  EXPECT_EQ(hidden[0].substr(0, hidden[0].find(' ')), "82,338");
  EXPECT_EQ(hidden[8].substr(0, hidden[8].find(' ')), "82,110");

  // A stance of 4127 with a count of 2 shows defence + bonus + 6.
  TQM_Fight fight;
  QMFight = &fight;
  fight.PlayerTable[0].FormationReady = 1;
  // The art is in the leading digits: 412701 divided by 100 is 4127.
  fight.PlayerTable[0].SpecialFormation = 412701;
  fight.PlayerTable[0].FormationValue = 2;
  Learn(4127, 120);
  s().DrawStats(0, 0, 1, true);
  // Armour strength 9, a bonus of 210 for art 4127 at level 120, and 6 for the count make 225.
  EXPECT_EQ(texts()[7], "387,316 " + GBK("防") + "  225");
  // The fight object is local, so the global pointer is cleared before it goes out of scope.
  QMFight = nullptr;
}

}  // namespace element_bonus_test
