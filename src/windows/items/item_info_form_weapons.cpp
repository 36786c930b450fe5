// The item tooltip's use conditions and its two weapon branches, which show
// a weapon-table entry instead of the ordinary lines.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "features/events/pw_online_laba.h"
#include "features/growth/weapon_attribute_text.h"
#include "platform/code_page.h"
#include "ui/label.h"
#include "windows/items/item_info_form.h"
#include "windows/items/item_info_texts.h"
#include "world/own/role.h"

namespace item_info_weapons_detail {

// Colours are 16-bit RGB 5-6-5: 0xF800 sets just the five red bits and 0x07FF the green and blue
// ones.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kCyan = 0x07FF;
constexpr uint16_t kRed = 0xF800;

// The own character's level of a learned martial art; -1 when it is not learned.
int32_t LearnedLevel(uint16_t SkillId) {
  // The result for "not learned" is -1 rather than 0, so an art the character lacks fails even a
  // condition of level 0.
  if (!vr_Role1 || SkillId == 0) return -1;
  // The count is capped at the array's size, so a count larger than the array cannot carry the
  // loop past its end.
  const size_t n = std::min<size_t>(vr_Role1->FSkillCount, vr_Role1->FSkills.size());
  for (size_t i = 0; i < n; ++i)
    if (vr_Role1->FSkills[i].SkillId == SkillId) return vr_Role1->FSkills[i].Level;
  return -1;
}

// Reads a little-endian word from two bytes, so 0x34 followed by 0x12 gives 0x1234. At + 1 must
// lie inside the record, since nothing is checked here.
uint16_t WordAt(const uint8_t* Record, size_t At) {
  return static_cast<uint16_t>(Record[At] | Record[At + 1] << 8);
}

void LineText(Tvr_FixedLabel* Line, const std::string& Text) {
  Line->SetCaption(Text);
}

}  // namespace item_info_weapons_detail

// -- Use conditions ---------------------------------------------------------------------------

void Tvr_ItemInfoForm::ShowRequirements() {
  using namespace item_info_weapons_detail;
  // The record comes from FItemId and not from a parameter, so the field must hold the item being
  // shown before this runs.
  const Item3Record& r = RecordOf(FItemId);
  // The condition lines stack downwards from b in steps of 18. It is taken from the current
  // Height, before the last step sets the height back.
  const int32_t b = Height - 20;
  // 1. The second art stands in for the first at level 60.
  uint16_t skill = r.NeedArt;
  int32_t level = r.NeedArtLevel;
  // Art 3616 replaces 3607 only while 3607 is below level 1 and 3616 is learned. The item's own
  // level is then dropped: with 3616 at level 45 the line asks for 60 and the item counts as
  // unusable.
  if (skill == 3607 && LearnedLevel(3607) < 1 && LearnedLevel(3616) >= 1) {
    skill = 3616;
    level = 60;
  }
  // 2.
  bool usable = true;
  int32_t e = 0;
  if (skill != 0) {
    usable = LearnedLevel(skill) >= level;
    const std::string name = vr_KFManager ? vr_KFManager->GetSkillName(skill) : std::string();
    LineText(FSkillNeed, GBK("使用条件 ") + name + " " + std::to_string(level) + GBK("级"));
    FSkillNeed->SetTop(b);
    // The offset of the next line. Without an art condition it stays 0 and the attribute condition
    // moves up into the first row.
    e = 18;
  } else {
    LineText(FSkillNeed, std::string());
  }
  // 3.
  const int32_t a = r.NeedKind;
  const int32_t v = r.NeedValue;
  // The running offset for the warnings: 0, 18 or 36, depending on how many condition lines are
  // filled.
  int32_t h = e;
  std::string need;
  if (a == 170) {
    need = GBK("使用条件 ") + GBK("读书识字 ") + std::to_string(v) + " " + GBK("级");
    if (!vr_Role1 || vr_Role1->FLiteracyLevel < v) usable = false;
  } else if (a == 172) {
    need = GBK("使用条件 ") + GBK("交易之道 ") + std::to_string(v) + " " + GBK("级");
    if (!vr_Role1 || vr_Role1->FTradingLevel < v) usable = false;
  } else if (a != 0) {
    // The code's last digit picks what is compared and the two digits before it pick the basic
    // skill; higher digits are ignored. Code 1031 gives k = 3 and m = 1, the level of skill 3,
    // while 1032 compares its proficiency.
    const int32_t k = (a / 10) % 100;
    const int32_t m = a % 10;
    std::string unit;
    // A basic skill outside the fifteen has neither a name nor a value to
    // compare: the line stays without a name and the item usable.
    const bool known = k >= 0 && k < Tvr_Role::kArtSlotCount && vr_Role1;
    if (m == 1) {
      unit = GBK("级");
      if (known && vr_Role1->FBasicSkills[static_cast<size_t>(k)].Level < v) usable = false;
    } else if (m == 2) {
      unit = GBK("点");
      if (known && vr_Role1->FBasicSkills[static_cast<size_t>(k)].Proficiency < v) usable = false;
    }
    need = GBK("使用条件 ") + item_info_texts::BasicSkillName(k) + " " + std::to_string(v) + " " + unit;
  }
  LineText(FAttrNeed, need);
  if (!need.empty()) {
    FAttrNeed->SetTop(b + e);
    h = e + 18;
  }
  // 4.
  if (r.NeedRoleType != 0 && (!vr_Role1 || r.NeedRoleType != vr_Role1->FGender)) usable = false;
  // 5.
  if (!usable) {
    LineText(FWarning1, GBK("无法使用此道具"));
    FWarning1->SetTop(b + h);
    h += 18;
  } else {
    LineText(FWarning1, std::string());
  }
  LineText(FWarning2, std::string());
  // 6. Food of the holy beasts.
  const int32_t bonus = r.Attrs[0].Code;
  // The code indexes kBeasts directly, 8002 giving row 1, so widening this range needs a further
  // row in the array.
  if (bonus >= 8001 && bonus <= 8004) {
    static constexpr const char* kBeasts[] = {"『日系』圣兽专用", "『月系』圣兽专用", "『星系』圣兽专用", "圣兽专用"};
    LineText(FWarning1, platform::Utf8ToGbk(kBeasts[bonus - 8001]));
    FWarning1->SetTop(b + h);
    h += 18;
  }
  // 7. The statue of an entrusted guardian shows the date-time of its custody.
  if (FItemId >= 37186 && FItemId <= 37191 && vr_StageCtrl) {
    // Item 37188 looks for the record of Kind 3. Records without a positive OfferedAt are passed
    // over, and the first match ends the search.
    for (const Tvr_StageCtrl::TGuardianDeityRecord& c : vr_StageCtrl->GuardianDeityRecords) {
      if (c.Kind + 37185 != FItemId || !(c.OfferedAt > 0)) continue;
      LineText(FWarning1, GBK("托管结束时间") + DateTimeToGBText(c.OfferedAt));
      FWarning1->SetTop(b + h);
      break;
    }
  }
  // Comes last because b was derived from the old height; the weapon branches then place their
  // lines from the height set here.
  SetHeight(kHeight);
}

// -- Weapon branches ------------------------------------------------------------------------------

void Tvr_ItemInfoForm::EmptyWeaponBranchLines(const Item3Record& R) {
  using item_info_weapons_detail::LineText;
  // The labels keep their captions from one tooltip to the next, so both weapon branches clear
  // them before searching their table. The name, price and right-hand lines are not touched here.
  LineText(FWeight, std::string());
  LineText(FState, std::string());
  for (Tvr_FixedLabel* l : FGem) LineText(l, std::string());
  LineText(FStat, std::string());
  for (Tvr_FixedLabel* l : FPoison) LineText(l, std::string());
  LineText(FStudy, std::string());
  for (Tvr_FixedLabel* l : FWeapon) LineText(l, std::string());
  // A weapon without its table entry shows no use conditions: nothing of the
  // item shown before may stay.
  LineText(FSkillNeed, std::string());
  LineText(FAttrNeed, std::string());
  LineText(FWarning1, std::string());
  LineText(FWarning2, std::string());
  FDescription = R.Description.str();
}

// Fills a column at x = 154 and then the use conditions. ShowRequirements writes both warning
// lines, so the callers must put their attribute texts there after this returns, or they would be
// overwritten.
void Tvr_ItemInfoForm::ShowWeaponEntry(const TWeaponView& W, const Item3Record& R) {
  using namespace item_info_weapons_detail;
  // E4. Strength, raised by an attribute of kind 15.
  int32_t strength = W.BaseStrength;
  // Only the first attribute of kind 15 counts, even if both have it. A base of 300 with Value1 =
  // 4 shows 300 + 4 * 50 = 500.
  if (W.Kind1 == 15)
    strength += W.Value1 * 50;
  else if (W.Kind2 == 15)
    strength += W.Value2 * 50;
  FWeapon[4]->SetFontColor(0xFFE0);
  LineText(FWeapon[4], GBK("武器强度   +") + std::to_string(strength));
  FWeapon[4]->SetLeft(154);
  FWeapon[4]->SetTop(130);
  // E5. Armour from an attribute of kind 16.
  std::string armour;
  // The same rule for kind 16, without a base: a value of 3 shows 150. With neither attribute the
  // text stays empty and the line's row is given to the weight.
  if (W.Kind1 == 16)
    armour = GBK("防具强度   +") + std::to_string(W.Value1 * 50);
  else if (W.Kind2 == 16)
    armour = GBK("防具强度   +") + std::to_string(W.Value2 * 50);
  FWeapon[6]->SetFontColor(0xFFE0);
  LineText(FWeapon[6], armour);
  FWeapon[6]->SetLeft(154);
  FWeapon[6]->SetTop(149);
  const bool hasArmour = !armour.empty();
  // E6. Durability: current / full.
  const int32_t row = hasArmour ? 187 : 168;
  // The caption holds only the label and the slash. The two numbers are separate labels laid over
  // its gaps, which lets each have its own colour.
  LineText(FWeapon[1], GBK("耐久度：    /"));
  FWeapon[1]->SetFontColor(kCyan);
  FWeapon[1]->SetLeft(154);
  FWeapon[1]->SetTop(row);
  LineText(FWeapon[2], std::to_string(W.Durability));
  FWeapon[2]->SetFontColor(kRed);
  // A number of four digits starts 4 pixels further left to stay centred in its gap: 999 at 219,
  // 1000 at 215.
  FWeapon[2]->SetLeft(W.Durability > 999 ? 215 : 219);
  FWeapon[2]->SetTop(row);
  LineText(FWeapon[3], std::to_string(W.FullDurability));
  FWeapon[3]->SetFontColor(0xFFE0);
  FWeapon[3]->SetLeft(W.FullDurability > 999 ? 258 : 262);
  FWeapon[3]->SetTop(row);
  // E7.
  LineText(FWeapon[5], GBK("重量 ") + std::to_string(R.Weight));
  FWeapon[5]->SetFontColor(kWhite);
  FWeapon[5]->SetLeft(154);
  FWeapon[5]->SetTop(hasArmour ? 168 : 149);
  // E8.
  ShowRequirements();
}

// Finds the table record whose first word equals Value and shows it. If no record matches, the
// popup still opens, with the weapon lines empty and the item's description set.
void Tvr_ItemInfoForm::ShowAttributeWeapon(const Item3Record& R, uint16_t Value) {
  using namespace item_info_weapons_detail;
  EmptyWeaponBranchLines(R);
  if (!vr_StageCtrl) return OpenAsPopup();
  const auto& table = vr_StageCtrl->AttributeWeaponTable;
  for (size_t i = 0; i < table.size(); ++i) {
    const uint8_t* e = table[i].data();
    if (WordAt(e, 0) != Value) continue;
    TWeaponView w;
    // The attribute text functions are given the entry counted from 1, so index 0 becomes entry 1.
    w.Entry = static_cast<int32_t>(i + 1);
    w.NameIndex = e[6];
    w.Flags = e[7];
    w.Kind1 = e[8];
    w.Value1 = e[9];
    w.Kind2 = e[10];
    w.Value2 = e[11];
    w.Durability = WordAt(e, 14);
    w.FullDurability = WordAt(e, 16);
    w.BaseStrength = WordAt(e, 20);
    // E3.
    LineText(FName, item_info_texts::WeaponName(w.NameIndex));
    ShowWeaponEntry(w, R);
    // E9.
    LineText(FWarning1, SmallWeaponAttributeText(w.Entry, 1));
    // Height is 288 again after ShowWeaponEntry, which puts the two attribute lines at 208 and
    // 228.
    FWarning1->SetTop(Height - 80);
    LineText(FWarning2, SmallWeaponAttributeText(w.Entry, 2));
    FWarning2->SetTop(Height - 60);
    // E10.
    LineText(FWeapon[7], (w.Flags & 2) != 0 ? GBK("已使用过还原粉") : std::string());
    FWeapon[7]->SetLeft(90);
    FWeapon[7]->SetTop(250);
    break;
  }
  OpenAsPopup();
}

// Works like ShowAttributeWeapon on the other table, but leaves the name line as it was, since
// this record supplies no name index.
void Tvr_ItemInfoForm::ShowAncientWeapon(const Item3Record& R, uint16_t Value) {
  using namespace item_info_weapons_detail;
  EmptyWeaponBranchLines(R);
  if (vr_StageCtrl) {
    const auto& table = vr_StageCtrl->AncientWeaponTable;
    for (size_t i = 0; i < table.size(); ++i) {
      const uint8_t* e = table[i].data();
      if (WordAt(e, 0) != Value) continue;
      TWeaponView w;
      w.Entry = static_cast<int32_t>(i + 1);
      // From the flags on, each field read here sits one byte later than in the attribute weapon
      // record: flags at 8 instead of 7, durability at 15 instead of 14. The offsets of the two
      // branches cannot be shared.
      w.Flags = e[8];
      w.Kind1 = e[9];
      w.Value1 = e[10];
      w.Kind2 = e[11];
      w.Value2 = e[12];
      w.Durability = WordAt(e, 15);
      w.FullDurability = WordAt(e, 17);
      w.BaseStrength = WordAt(e, 21);
      ShowWeaponEntry(w, R);
      LineText(FWarning1, WeaponAttributeText(w.Entry, 1));
      FWarning1->SetTop(Height - 80);
      LineText(FWarning2, WeaponAttributeText(w.Entry, 2));
      FWarning2->SetTop(Height - 60);
      // This table marks its extra line with bit 0 of the flags, the attribute weapon table with
      // bit 1.
      LineText(FWeapon[7], (w.Flags & 1) != 0 ? GBK("无毁水晶效果存在") : std::string());
      FWeapon[7]->SetLeft(90);
      FWeapon[7]->SetTop(250);
      break;
    }
  }
  // The slot machine lends its weapons at full strength.
  if (vr_OnlineLaba) {
    // Must follow the table search, because it replaces the strength and both durability numbers
    // written there. Only captions change; colours and positions stay.
    LineText(FWeapon[4], GBK("武器强度   +") + "610");
    LineText(FWeapon[2], "1000");
    LineText(FWeapon[3], "1000");
  }
  OpenAsPopup();
}
