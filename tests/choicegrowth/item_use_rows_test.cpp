// Item use from the bag opens the choice lists of this family and binds
// their actions: equipment parts, ancient weapon attributes, guardian menus,
// box items, reward boxes, professions and the rename prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_lists.h"
#include "data/life_skill_names.h"
#include "platform/code_page.h"
#include "support/choice_growth_world.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "windows/items/choice_item_use.h"
#include "windows/items/item_use_rules.h"
#include "windows/items/marn_form.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

std::vector<Item3Record> RowRecords() {
  Item3Record box = MakeRewardBox(50100, {{34481, 2}, {34501, 1}});
  box.Kind = 18;
  return {MakeUseItem(37160, 18),  MakeUseItem(37284, 18), MakeUseItem(37338, 18), MakeUseItem(37300, 18),
          MakeUseItem(44097, 18),  MakeUseItem(48033, 18), MakeUseItem(11181, 1),  MakeRuleItem(34481, 11),
          MakeRuleItem(34501, 11), MakeUseItem(58384, 18), MakeUseItem(48024, 18), box};
}

// The first item of special item group 2 (0 when none).
uint16_t BoxListGroupTwoItem() {
  for (uint32_t id = 1; id < 65535; ++id)
    if (SpecialItemGroup(static_cast<uint16_t>(id)) == 2) return static_cast<uint16_t>(id);
  return 0;
}

class ItemUseRows : public ::testing::Test {
 protected:
  ItemUseRows() : w(RowRecords()) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    w.Take();
  }
  void Use(uint16_t Id, uint16_t Value = 0, uint8_t Byte = 1) {
    const auto [bag, index] = w.Give(Id, Value, Byte);
    w.RightClick(bag, index);
  }
  ItemUseWorld w;
  TMarn_Form& f = w.choice;
};

TEST_F(ItemUseRows, TheEquipmentPartListPicksThroughItsConfirmation) {
  w.Give(34481, 0x0100);
  Use(37160);
  ASSERT_EQ(f.FLines.size(), 1u);
  EXPECT_EQ(f.FLineItems2[0].ItemId, 34481);
  ASSERT_TRUE(f.OnChoose);
  ASSERT_TRUE(f.OnHoverLine);
  f.OnChoose(1);
  EXPECT_EQ(w.Question(), GBK("确定选择「") + "item34481" + GBK("」？"));
  w.confirm.OkClick();
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0xA3).Byte(0x15).Word(37160).Word(34481).Word(0x0100).Byte(1).Build()}));
}

TEST_F(ItemUseRows, GuardianItemsShowTheirMenusAndHideTheBag) {
  vdtest::ReceiveGuardians({}, {.Kind = 2, .Devotion = 40});
  Use(37284);
  EXPECT_TRUE(w.HideQueued());
  EXPECT_EQ(f.FLines, (Lines{GuardianDeityName(2) + "    40/100"}));
  f.OnChoose(1);
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0x31).Byte(0xAC).Word(37284).Byte(2).Build()}));
  Use(37338);
  EXPECT_EQ(f.FHead, GBK(" 守护神    等级"));
  f.OnChoose(1);
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0x31).Byte(0xAC).Word(37338).Byte(2).Build()}));
}

TEST_F(ItemUseRows, TheBoxItemListHoldsTheFirstBagsGroupTwoItems) {
  // Whatever the group lists, only first-bag entries of group 2 are offered.
  const uint16_t groupTwo = BoxListGroupTwoItem();
  ASSERT_NE(groupTwo, 0);
  w.role.FBags[0].Entries[3] = {groupTwo, 77, 5, 1, 0, 0};
  w.role.FBags[0].Entries[4] = {34481, 1, 1, 1, 0, 0};
  Use(37300);
  EXPECT_EQ(f.FLines.size(), 1u);
  EXPECT_TRUE(f.FItemHover);
  EXPECT_EQ(f.FHoverItems[0].ItemId, groupTwo);
  ASSERT_TRUE(f.OnChoose);
  f.OnChoose(1);
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0x9F).Byte(0x36).Word(groupTwo).Word(77).Byte(5).Build()}));
}

// The box list opens only out of battle, titled with the opening item's name.
TEST_F(ItemUseRows, TheBoxItemListIsTitledWithItsItemAndStaysShutInBattle) {
  const uint16_t groupTwo = BoxListGroupTwoItem();
  ASSERT_NE(groupTwo, 0);
  w.role.FBags[0].Entries[3] = {groupTwo, 77, 5, 1, 0, 0};
  w.SetBattle(true);
  Use(37300);
  EXPECT_FALSE(f.FShown);
  EXPECT_TRUE(f.FLines.empty());
  EXPECT_TRUE(w.Notices().empty());
  w.SetBattle(false);
  Use(37300);
  EXPECT_TRUE(f.FShown);
  EXPECT_EQ(f.FTitle, "item37300");
  EXPECT_EQ(f.FLines.size(), 1u);
  EXPECT_FALSE(w.HideQueued()) << "the bag stays open beside the list";
}

TEST_F(ItemUseRows, TheAncientWeaponListIsBoundToTheAttributeAction) {
  w.role.FEquip[5].ItemId = 11181;
  w.role.FEquip[5].Value = 0x0304;
  Use(44097);
  ASSERT_TRUE(f.OnChoose);
  f.OnChoose(1);
  EXPECT_EQ(w.Notices(), (Lines{GBK("尚未设定武器属性")}));
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ItemUseRows, ARewardBoxListsItsRewards) {
  Use(50100);
  EXPECT_EQ(f.FLines, (Lines{"item34481x2", "item34501x1"}));
  EXPECT_EQ(f.FContextWord, 50100);
  ASSERT_TRUE(f.OnChoose);
  w.Take();
  f.OnChoose(2);
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0xA2).Byte(0x33).Word(50100).Byte(2).Build()}));
}

TEST_F(ItemUseRows, TheProfessionListIsBoundToItsTools) {
  Use(48033);
  // The eleven professions by the life-skill names: 打铁 in seventh place.
  ASSERT_EQ(f.FLines.size(), 11u);
  for (int32_t skill = 0; skill < kLifeSkillCount; ++skill)
    EXPECT_EQ(f.FLines[static_cast<size_t>(skill)], LifeSkillName(skill)) << skill;
  EXPECT_EQ(f.FLines[6], GBK("打铁"));
  ASSERT_TRUE(f.OnChoose);
  w.Take();
  // A pick closes the list before its action runs.
  f.CloseChoice();
  f.OnChoose(9);
  EXPECT_EQ(f.FLines, (Lines{"1." + GBK("锄头")}));
}

// Menus whose rows are set twice stand as far apart as the last setting says.
TEST_F(ItemUseRows, MenuRowsTakeTheirLastSetting) {
  struct Row {
    uint16_t item;
    std::string title;
    int32_t textTop, pitch;
    int32_t indent;  // the lines' left edge in the window; -1: not looked at
  };
  const Row rows[] = {
      {58384, GBK("寻找资源"), 58, 26, -1},
      {44097, GBK("上古武器属性"), 76, 39, -1},
      {48024, GBK("请选择要装订的书类"), 56, 30, 25},
  };
  w.role.FEquip[5].ItemId = 11181;  // an ancient weapon for 44097
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    f.CloseChoice();
    Use(r.item);
    ASSERT_TRUE(f.FShown);
    EXPECT_EQ(f.FTitle, r.title);
    EXPECT_EQ(f.RowRect(0).Top, f.Top + r.textTop);
    EXPECT_EQ(f.RowRect(1).Top - f.RowRect(0).Top, r.pitch);
    if (r.indent >= 0) {
      EXPECT_EQ(f.RowRect(0).Left, f.Left + r.indent);
    }
  }
}

TEST_F(ItemUseRows, TheRenamePromptIsTaggedWithTheItem) {
  EXPECT_FALSE(CheckSpecialItemUse(37750, 0, 0));
  EXPECT_EQ(w.textInput.FPrompt, GBK("确定选择「更改名称」"));
  EXPECT_EQ(w.textInput.FTag, 37750);
  EXPECT_FALSE(w.textInput.FOnText) << "the plain callback is cleared";
  w.textInput.Cancel();
  EXPECT_TRUE(w.Take().empty());
}

}  // namespace
}  // namespace vdtest
