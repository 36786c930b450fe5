// The element and ice totals of the own character's equipment and the stats
// panel of the equipment window that shows them.
#include <array>

#include "battle/engine/qm_fight.h"
#include "data/item_lists.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace high_level_skill_bonuses_detail {

// Items whose equipping ends the ice sum at once.
constexpr std::array<uint16_t, 6> kIceStopItems = {11179, 12180, 13104, 14094, 15118, 18119};
// Arts that raise the three element defences while they are the current art and stand above level
// 100. AddSkillDefences adds once per matching entry, so an id listed twice would count twice.
constexpr std::array<uint16_t, 7> kFirstArtDefences = {3827, 4010, 4018, 4019, 4020, 4021, 4247};

// False without an own character, so SumElementBonuses can ask it outside its block on vr_Role1.
bool BonusHeld(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

// The own character's full equipment set rule (seven of the nine slots
// holding pieces of the set).
bool SetWorn(int32_t Set) {
  return vr_Role1 && vr_Role1->WearsFullSet(Set);
}

// Bits of a class-11 slot value.
int32_t SlotGrade(uint16_t V) {
  // Worked example: 0x5238 ends in the digit 8, binary 1000, so bits 2 and 3 give grade 2. SlotU1,
  // SlotU2 and SlotU3 read 5, 2 and 3 from the digits above it.
  return (V >> 2) & 3;
}
int32_t SlotU1(uint16_t V) {
  return (V >> 12) & 15;
}
int32_t SlotU2(uint16_t V) {
  return (V >> 8) & 15;
}
int32_t SlotU3(uint16_t V) {
  return (V >> 4) & 15;
}

// "%-4s" and the like, padded by bytes.
std::string PadRight(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}
std::string PadLeft(const std::string& Text, size_t Width) {
  // Text at or over the width comes back whole, so a long number widens the line instead of losing
  // digits.
  return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}

}  // namespace high_level_skill_bonuses_detail

using namespace high_level_skill_bonuses_detail;

// The totals are rebuilt from zero, so a repeated call does not pile up. Worn items come first,
// then the fixed bonuses for sets and held items, then AddSkillDefences. Remove 1 changes the sign
// of the class-11 upgrades alone.
void Ttolv_HighLevelSkill::SumElementBonuses(uint8_t Remove) {
  FSunAttack = FMoonAttack = FStarAttack = 0;
  FSunDefence = FMoonDefence = FStarDefence = 0;
  FAttackBonus = FDefenceBonus = 0;
  if (vr_Role1) {
    for (const EquipSlot& slot : vr_Role1->FEquip) {
      if (slot.ItemId == 0 || SpecialItemGroup(slot.ItemId) == 1) continue;
      const Item3Record* item = FindItemRecord(slot.ItemId);
      if (!item) continue;
      for (const ItemAttrPair& a : item->Attrs) {
        switch (a.Code) {
          case 2101:
            FSunAttack += a.Value;
            break;
          case 2102:
            FSunDefence += a.Value;
            break;
          case 2201:
            FMoonAttack += a.Value;
            break;
          case 2202:
            FMoonDefence += a.Value;
            break;
          case 2301:
            FStarAttack += a.Value;
            break;
          case 2302:
            FStarDefence += a.Value;
            break;
          // Codes 2401 and 2601 raise all three attacks, 2402 and 2602 all three defences.
          // SumIceBonuses counts 2601 and 2602 as well, so those two reach the ice totals too.
          case 2401:
          case 2601:
            FSunAttack += a.Value;
            FMoonAttack += a.Value;
            FStarAttack += a.Value;
            break;
          case 2402:
          case 2602:
            FSunDefence += a.Value;
            FMoonDefence += a.Value;
            FStarDefence += a.Value;
            break;
          case 47:
            FAttackBonus += a.Value;
            break;
          case 48:
            FDefenceBonus += a.Value;
            break;
          default:
            break;
        }
      }
      // Only class 11 has its slot value read as upgrade bits.
      if (item->TradeClass == 11) ApplySlotUpgrades(slot.ItemId, slot.Value, Remove);
    }
  }
  auto addDefences = [this](int32_t N) {
    FSunDefence += N;
    FMoonDefence += N;
    FStarDefence += N;
  };
  // The conditions are independent and add up: items 58404, 58405 and 58406 held together give 200
  // + 250 + 300 = 750 to each defence.
  if (SetWorn(1)) addDefences(400);
  if (SetWorn(2)) addDefences(30);
  if (BonusHeld(58396)) FSunDefence += 100;
  if (BonusHeld(58397)) FMoonDefence += 100;
  if (BonusHeld(58398)) FStarDefence += 100;
  if (BonusHeld(58404)) addDefences(200);
  if (BonusHeld(58405)) addDefences(250);
  if (BonusHeld(58406)) addDefences(300);
  // It adds to the running totals without a reset, so it belongs after the zeroing above and must
  // run once per sum.
  AddSkillDefences();
}

void Ttolv_HighLevelSkill::ApplySlotUpgrades(uint16_t ItemId, uint16_t SlotValue, uint8_t Remove) {
  const Item3Record* item = FindItemRecord(ItemId);
  if (!item) return;
  // Kinds below 10 raise attacks and kinds 10 to 17 raise defences; other kinds leave the totals
  // alone.
  const bool weapon = item->Kind < 10;
  const bool armour = item->Kind >= 10 && item->Kind <= 17;
  if (!weapon && !armour) return;
  std::array<int32_t*, 3> attacks = {&FSunAttack, &FMoonAttack, &FStarAttack};
  std::array<int32_t*, 3> defences = {&FSunDefence, &FMoonDefence, &FStarDefence};
  const int32_t sign = Remove == 1 ? -1 : 1;
  // Element 1..3 of the attack or defence the item raises.
  auto raise = [&](int32_t Element, int32_t Amount) {
    int32_t* total = (weapon ? attacks : defences)[static_cast<size_t>(Element - 1)];
    *total += sign * Amount;
  };
  // The grade opens the upgrades in turn: 1 for the first, 2 for the second too, 3 for the third
  // too. For a weapon with 0x5238, grade 2 gives moon attack 15 from u1 = 5 and 5 from u2 = 2,
  // while u3 = 3 is ignored.
  const int32_t grade = SlotGrade(SlotValue);
  if (grade >= 1) {
    const int32_t u1 = SlotU1(SlotValue);
    if (u1 >= 1 && u1 <= 3) raise(u1, 5);
    // Values 4 to 6 name the same three elements as 1 to 3, but with 15 points.
    if (u1 >= 4 && u1 <= 6) raise(u1 - 3, 15);
  }
  if (grade >= 2) {
    const int32_t u2 = SlotU2(SlotValue);
    if (u2 >= 1 && u2 <= 3) raise(u2, 5);
  }
  if (grade >= 3) {
    const int32_t u3 = SlotU3(SlotValue);
    if (u3 >= 1 && u3 <= 3) raise(u3, 5);
    // The strong third upgrade exists for weapons alone and raises the defence of its element
    // along with the attack.
    if (weapon && u3 >= 6 && u3 <= 8) {
      *attacks[static_cast<size_t>(u3 - 6)] += sign * 20;
      *defences[static_cast<size_t>(u3 - 6)] += sign * 100;
    }
  }
  // The clamp works on the totals summed so far, before later slots and the fixed bonuses are
  // added.
  if (Remove == 1)
    for (int32_t* total : {&FSunAttack, &FMoonAttack, &FStarAttack, &FSunDefence, &FMoonDefence, &FStarDefence})
      if (*total < 0) *total = 0;
}

void Ttolv_HighLevelSkill::AddSkillDefences() {
  if (vr_Role1) {
    const uint16_t first = vr_Role1->FCurrentArt;
    for (uint16_t art : kFirstArtDefences) {
      if (first != art) continue;
      const int32_t level = vr_Role1->SkillLevel(art);
      if (level > 100) {
        // One point for every two levels begun above 100: levels 101 and 102 give 1, level 103
        // gives 2, level 200 gives 50.
        const int32_t n = (level - 101) / 2 + 1;
        FSunDefence += n;
        FMoonDefence += n;
        FStarDefence += n;
      }
    }
    // The inner force art adds its full level, with no threshold, and on top of what the current
    // art gave.
    const uint16_t second = vr_Role1->InnerForceArt();
    if (second == 2202 || second == 3843 || (second >= 4023 && second <= 4032)) {
      const int32_t level = vr_Role1->SkillLevel(second);
      FSunDefence += level;
      FMoonDefence += level;
      FStarDefence += level;
    }
  }
  // Only a non-zero start tick is tested here; how long a buff lasts is not judged. The fourth
  // timer, ice, is read by SumIceBonuses.
  if (FBuffTimers[0] != 0) FSunDefence += 200;
  if (FBuffTimers[1] != 0) FMoonDefence += 200;
  if (FBuffTimers[2] != 0) FStarDefence += 200;
  FSunDefence += 100 * FBonusLevels[0];
  FMoonDefence += 100 * FBonusLevels[1];
  FStarDefence += 100 * FBonusLevels[2];
}

// Attributes are summed in a first pass over the equipment and slot upgrades in a second, because
// a stop item ends the second pass but must leave the attribute sum standing.
void Ttolv_HighLevelSkill::SumIceBonuses() {
  FIceAttack = FIceDefence = 0;
  if (!vr_Role1) return;
  for (const EquipSlot& slot : vr_Role1->FEquip) {
    const Item3Record* item = slot.ItemId != 0 ? FindItemRecord(slot.ItemId) : nullptr;
    if (!item) continue;
    for (const ItemAttrPair& a : item->Attrs) {
      if (a.Code == 2501 || a.Code == 2601) FIceAttack += a.Value;
      if (a.Code == 2502 || a.Code == 2602) FIceDefence += a.Value;
    }
  }
  if (BonusHeld(37147)) FIceDefence += 100;
  if (FBuffTimers[3] != 0) FIceDefence += 200;
  for (size_t n = 0; n < vr_Role1->FEquip.size(); ++n) {
    const EquipSlot& slot = vr_Role1->FEquip[n];
    const int32_t group = SpecialItemGroup(slot.ItemId);
    // The group test comes before the stop test, so an item of groups 1 to 3 is skipped and cannot
    // end the sum.
    if (group >= 1 && group <= 3) continue;
    // A stop item leaves the function, not just the loop: the upgrades of later slots and the
    // bonus level at the end are then not added.
    for (uint16_t stop : kIceStopItems)
      if (slot.ItemId == stop) return;
    if (slot.ItemId == 0) continue;
    // The sixth slot turns its upgrades into ice attack, the others into ice defence. With u1 =
    // 12, u2 = 12 and u3 = 11 the amount is 15 + 5 + 5 = 25.
    const bool slot6 = n == 5;
    const int32_t u1 = SlotU1(slot.Value), u2 = SlotU2(slot.Value), u3 = SlotU3(slot.Value);
    int32_t amount = 0;
    if (u1 == 11) amount += 5;
    if (u1 == 12) amount += 15;
    if (u2 == 12) amount += 5;
    if (u3 == 11) amount += 5;
    (slot6 ? FIceAttack : FIceDefence) += amount;
    if (u3 == 12 && slot6) {
      FIceAttack += 20;
      FIceDefence += 100;
    }
  }
  FIceDefence += 50 * FBonusLevels[3];
}

void Ttolv_HighLevelSkill::SetBonusLevels(const std::string& Pairs) {
  // A last byte without a partner is ignored. The bytes 1, 3, 4, 2 set level 3 for key 1 and level
  // 2 for key 4. The totals follow only when the sums are run again.
  for (size_t i = 0; i + 1 < Pairs.size(); i += 2) {
    const auto key = static_cast<uint8_t>(Pairs[i]);
    if (key >= 1 && key <= 4) FBonusLevels[key - 1u] = static_cast<uint8_t>(Pairs[i + 1]);
  }
}

int32_t Ttolv_HighLevelSkill::StanceBonus(uint16_t Art) {
  // Levels below 70 or above 200 give 0. Level 150 gives 80, or 240 for arts 4127 and 4130.
  const int32_t level = vr_Role1 ? vr_Role1->SkillLevel(Art) : 0;
  const bool strong = Art == 4127 || Art == 4130;
  int32_t base = 0;
  if (level >= 70 && level <= 100)
    base = 50;
  else if (level >= 101 && level <= 130)
    base = 70;
  else if (level >= 131 && level <= 160)
    base = 80;
  else if (level >= 161 && level <= 199)
    base = 90;
  else if (level == 200)
    base = 100;
  return strong ? base * 3 : base;
}

void Ttolv_HighLevelSkill::DrawStats(int32_t Left, int32_t Top, uint8_t Layout, bool Shown) {
  int32_t attack = vr_Role1 ? vr_Role1->FWeaponStrength : 0;
  int32_t defence = vr_Role1 ? vr_Role1->FArmourStrength : 0;
  // The stance bonuses go into these copies, so drawing every frame does not raise the stored
  // totals.
  std::array<int32_t, 3> attacks = {FSunAttack, FMoonAttack, FStarAttack};
  std::array<int32_t, 3> defences = {FSunDefence, FMoonDefence, FStarDefence};
  if (QMFight && QMFight->StanceFlag() != 0) {
    const int32_t s = QMFight->StanceCount();
    // With art 4127 at level 120 and a stance count of 4, defence gains 70 * 3 + 3 * 4 = 222.
    // Under stance 412801 each element defence would gain 70 + 4 = 74.
    if (QMFight->StanceId() == 412701) defence = StanceBonus(4127) + defence + 3 * s;
    if (QMFight->StanceId() == 412801)
      for (int32_t& d : defences) d = StanceBonus(4128) + d + s;
    if (QMFight->StanceId() == 413001) attack = StanceBonus(4130) + attack + 3 * s;
  }
  // Offsets of the three layouts: layout 1, else shown, else not shown.
  const int32_t v = Layout == 1 ? 0 : Shown ? 1 : 2;
  constexpr std::array<int32_t, 3> kAttackY = {75, 82, 338}, kDefenceY = {103, 110, 366};
  constexpr std::array<int32_t, 3> kLineY = {316, 361, 361};
  constexpr std::array<int32_t, 3> kIceY = {316, 338, 110};
  constexpr std::array<int32_t, 3> kElementX = {82, 154, 227};
  constexpr std::array<int32_t, 3> kElementColour = {0x001F, 0xFFFF, 0x07E0};
  const std::array<std::string, 3> attackLabels = {GBK("日攻"), GBK("月攻"), GBK("星攻")};
  const std::array<std::string, 3> defenceLabels = {GBK("日防"), GBK("月防"), GBK("星防")};
  Tvr_WidgetCanvas& c = WidgetCanvas();
  auto text = [&](int32_t X, int32_t Y, int32_t Colour, int32_t Wrap, const std::string& S) {
    c.DrawText(0, Left + X, Top + Y, 0, Colour, 0, Wrap, 16, S, true);
  };
  for (size_t k = 0; k < 3; ++k) {
    const int32_t colour = kElementColour[k];
    // The width follows the label's byte length: two GBK characters are 4 bytes, so 20 * 4 = 80.
    // The single-character labels below reach the same 80 with 40 * 2.
    text(kElementX[k], kAttackY[static_cast<size_t>(v)], colour, 20 * static_cast<int32_t>(attackLabels[k].size()),
         PadRight(attackLabels[k], 4) + PadLeft(std::to_string(attacks[k]), 4));
    text(kElementX[k], kDefenceY[static_cast<size_t>(v)], colour, 20 * static_cast<int32_t>(defenceLabels[k].size()),
         PadRight(defenceLabels[k], 4) + PadLeft(std::to_string(defences[k]), 4));
  }
  const std::string attackLabel = GBK("攻"), defenceLabel = GBK("防");
  text(320, kLineY[static_cast<size_t>(v)], 0xF800, 40 * static_cast<int32_t>(attackLabel.size()),
       PadRight(attackLabel, 2) + PadLeft(std::to_string(attack), 5));
  text(387, kLineY[static_cast<size_t>(v)], 0xFFE0, 40 * static_cast<int32_t>(defenceLabel.size()),
       PadRight(defenceLabel, 2) + PadLeft(std::to_string(defence), 5));
  text(82, kIceY[static_cast<size_t>(v)], 0x07FF, 150, GBK("冰攻") + std::to_string(FIceAttack));
  text(154, kIceY[static_cast<size_t>(v)], 0x07FF, 150, GBK("冰防") + std::to_string(FIceDefence));
}
