// The growth-weapon list menus (kinds 5, 6, 7, 23, 24) and the character
// sheet's weapon page and resistance-point buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/choice_growth_world.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "windows/control/add_button.h"
#include "windows/control/info_form.h"
#include "windows/items/choice_growth_weapons.h"
#include "windows/items/marn_form.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

constexpr uint16_t kSerial = 0x0A0B;

class GrowthWeaponChoices : public ::testing::Test {
 protected:
  GrowthWeaponChoices() { w.EquipWeapon(15903, kSerial); }

  // The attribute menu of kind 6 for the weapon serial.
  void AttributeMenu() {
    Lines lines;
    for (int n = 1; n <= 11; ++n) lines.push_back(std::to_string(n) + "." + WeaponAttributeName(n));
    w.FillMenu(lines, AskWeaponAttribute);
    f.FContext = kSerial;
  }
  ChoiceGrowthWorld w;
  TMarn_Form& f = *w.form;
};

TEST_F(GrowthWeaponChoices, ACategoryIsAskedWithAnUnderscoreAndSentOnOK) {
  Lines lines;
  for (int n = 1; n <= 6; ++n) lines.push_back(std::to_string(n) + "." + WeaponCategoryName(n));
  w.FillMenu(lines, AskWeaponKind);
  w.Pick(3);
  EXPECT_EQ(w.Asked(), GBK("确定选择") + GBK("制作『枪』类武器") + "_");
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x35).Byte(3).Build()}));
}

TEST_F(GrowthWeaponChoices, AttributeLinesSendTheirCodes) {
  struct Case {
    int line;
    int code;
  };
  const Case cases[] = {{1, 1}, {4, 4}, {6, 12}, {9, 15}, {11, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AttributeMenu();
    w.Pick(c.line);
    EXPECT_EQ(w.Asked(), GBK("确定选择「") + WeaponAttributeName(c.line) + GBK("」？"));
    w.AnswerYes();
    EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x36).Byte(c.code).Word(kSerial).Build()}));
  }
  EXPECT_EQ(WeaponAttributeName(9), GBK("攻"));
  EXPECT_EQ(WeaponAttributeName(1), GBK("视"));
  AttributeMenu();
  w.Pick(9);
  w.AnswerNo();
  EXPECT_TRUE(w.Sent().empty());
}

// The tenth point of "爆" is warned of when the equipped growth weapon holds
// nine of it in one of the own entries (1 and 2) of the growth-weapon table;
// either way the point goes with a martial art: the art list asks for it.
TEST_F(GrowthWeaponChoices, TheTenthBurstPointIsWarnedOfOnlyForTheOwnEntries) {
  constexpr int32_t kOwn = 5000, kOther = 6000;
  constexpr uint16_t kOtherSerial = 0x0101;
  struct Case {
    const char* what;
    uint16_t weapon;
    std::vector<GrowthWeapon> own;     // sub-code 74, one by one
    std::vector<GrowthWeapon> listed;  // sub-code 75
    bool warned;
  };
  const Case cases[] = {
      {"nine in entry 1", 15903, {{kSerial, kOwn, {{{11, 9}, {0, 0}}}}}, {}, true},
      {"nine in entry 2's second slot",
       15906,
       {{kOtherSerial, kOwn, {{{11, 9}, {0, 0}}}}, {kSerial, kOwn, {{{15, 3}, {11, 9}}}}},
       {},
       true},
      {"eight", 15903, {{kSerial, kOwn, {{{11, 8}, {0, 0}}}}}, {}, false},
      {"nine of another attribute", 15903, {{kSerial, kOwn, {{{12, 9}, {0, 0}}}}}, {}, false},
      {"not a growth weapon", 15907, {{kSerial, kOwn, {{{11, 9}, {0, 0}}}}}, {}, false},
      {"the serial in entry 3", 15903, {}, {{kSerial, kOther, {{{11, 9}, {0, 0}}}}}, false},
      {"no entry", 15903, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.EquipWeapon(c.weapon, kSerial);
    for (const GrowthWeapon& g : c.own) ReceiveOwnGrowthWeapon(g);
    if (!c.listed.empty()) ReceiveGrowthWeapons(c.listed);
    AttributeMenu();
    w.Pick(5);
    EXPECT_EQ(w.Asked(), GBK("确定选择「爆」？"));
    w.AnswerYes();
    if (c.warned) {
      EXPECT_EQ(w.Asked(), GBK("投第10点后将无法更换「爆」属性武功！"));
      w.AnswerYes();
    }
    EXPECT_EQ(w.Asked(), std::string());
    // The point of "爆" is never sent here: the art list asks for the art.
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_EQ(w.ListMenus(), (Lines{GBK("请设定『爆』搭配的武功")}));
    EXPECT_EQ(w.form->FContext, kSerial);
    for (const uint16_t serial : {kSerial, kOtherSerial, kSerial}) ReceiveGrowthWeaponRemoved(serial);
  }
  // A no to the warning leaves the point unspent and asks for no art.
  ReceiveOwnGrowthWeapon({kSerial, kOwn, {{{11, 9}, {0, 0}}}});
  AttributeMenu();
  w.Pick(5);
  w.AnswerYes();
  w.AnswerNo();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.ListMenus().empty());
}

TEST_F(GrowthWeaponChoices, TheBurstArtSendsThePointFirstThenTheArt) {
  w.FillMenu({"1." + GBK("降龙"), "2." + GBK("伏虎")}, AskBurstArt);
  f.FContext = kSerial;
  f.FValues = {2202, 3843};
  w.Pick(2);
  EXPECT_EQ(w.Asked(), GBK("确定选择「伏虎」？"));
  EXPECT_EQ(w.confirm->IntTag, 1);
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x36).Byte(0x0B).Word(kSerial).Build(),
                                P().Byte(0x31).Byte(0x38).Word(3843).Word(kSerial).Build()}));
}

TEST_F(GrowthWeaponChoices, TheSecondFamilyPairsAnArtAndForgetsASlot) {
  w.FillMenu({"1.ab", "2.cd"}, AskWeaponArt);
  f.FContext = kSerial;
  f.FValues = {11, 4023};
  w.Pick(2);
  EXPECT_EQ(w.Asked(), GBK("确定选择「") + "cd" + GBK("」？"));
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x74).Word(4023).Word(kSerial).Build()}));

  w.FillMenu({"x", "y"}, AskForgetAttribute);
  f.FValueTexts = {GBK("回"), GBK("攻")};
  f.FValues = {12, 15};
  w.Pick(2);
  EXPECT_EQ(w.Asked(), GBK("确定选择「攻」？"));
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x76).Word(kSerial).Word(15).Build()}));
}

// -- The character sheet ----------------------------------------------------------

class SheetPoints : public GrowthWeaponChoices {
 protected:
  SheetPoints() {
    w.ui.menus().RegisterForm(&sheet);
    vr_InfoForm = &sheet;
  }
  ~SheetPoints() override {
    vr_InfoForm = nullptr;
    w.ui.menus().UnregisterForm(&sheet);
  }
  std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (const auto& op : w.ui.canvas().ops)
      if (!op.text.empty()) texts.push_back(op.text);
    return texts;
  }
  Tvr_InfoForm sheet;
};

// The weapon page shows the proficiency and the free points of the equipped
// growth weapon's entry as the weapon messages fill and renew it; the points
// button shows while points are free.
TEST_F(SheetPoints, TheWeaponPageShowsTheEntryTheWeaponMessagesFill) {
  auto draw = [&] {
    w.ui.canvas().ops.clear();
    sheet.DrawWeaponPage();
    std::vector<std::string> texts;
    for (const auto& op : w.ui.canvas().ops)
      if (!op.text.empty()) texts.push_back(std::to_string(op.x) + "," + std::to_string(op.y) + " " + op.text);
    return texts;
  };
  // The own character has a school: the lines keep their places.
  auto page = [](const std::string& proficiency, const std::string& points) {
    return Lines{"368,302 " + GBK("熟练值"), "368,319 " + GBK("属性点"), "458,302 " + proficiency, "458,319 " + points};
  };
  // An empty table: nothing, for a growth weapon or another.
  for (const uint16_t weapon : {15901, 15907}) {
    SCOPED_TRACE(weapon);
    w.EquipWeapon(weapon, kSerial);
    EXPECT_TRUE(draw().empty());
    EXPECT_FALSE(sheet.FPartnerButton->Visible);
  }
  ReceiveOwnGrowthWeapon({0x0101, 5000, {}, 7, 999});  // another weapon of the character
  ReceiveOwnGrowthWeapon({kSerial, 5000, {}, 0, 120});
  EXPECT_TRUE(draw().empty()) << "not a growth weapon";
  w.EquipWeapon(15901, kSerial);
  EXPECT_EQ(draw(), page("120", "0"));
  EXPECT_FALSE(sheet.FPartnerButton->Visible) << "no free points";
  // The equipped weapon's update renews the proficiency and the points.
  ReceiveEquippedWeaponUpdate(345, 900, 2);
  EXPECT_EQ(draw(), page("345", "2"));
  EXPECT_TRUE(sheet.FPartnerButton->Visible);
  EXPECT_EQ(sheet.FPartnerButton->Id, kSerial);
  // The button's click opens the attribute menu of the serial.
  sheet.WeaponPointsClick(sheet.FPartnerButton->Id);
  EXPECT_EQ(w.ListMenus(), (Lines{GBK("请设定武器属性")}));
  EXPECT_EQ(w.form->FContext, kSerial);
}

TEST_F(SheetPoints, AResistanceWithoutPointsIgnoresItsButton) {
  ReceiveSpecialSkillPoints({0, 4, 0, 0, 0});
  sheet.ResistPointClick(1);
  EXPECT_EQ(w.Asked(), std::string());
  sheet.ResistPointClick(2);
  EXPECT_EQ(w.Asked(), GBK("确定扣除「抗混乱」属性的点数"));
  w.AnswerNo();
  EXPECT_TRUE(w.Sent().empty());
  sheet.ResistPointClick(2);
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x1D).Byte(2).Build()}));
}

}  // namespace
}  // namespace vdtest
