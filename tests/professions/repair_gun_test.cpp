// The advanced item repair window's checks and requests on both sides, and
// the gun's bullet window with its right-click throttle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/gun_bullet_loaded.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/high_level_skill_repair.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/synthesis_world.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "world/people/man.h"

namespace repair_gun_test {

using vdtest::RequestPattern;
using Lines = std::vector<std::string>;

constexpr uint16_t kSword = 34101;       // sun recipe of grade 3, sword casting 30
constexpr uint16_t kIceArmour = 34481;   // ice recipe, first of its group
constexpr uint16_t kIceWeapon = 34362;   // ice recipe
constexpr uint16_t kPlainBlade = 34102;  // recipe below the advanced skill codes
constexpr uint16_t kCommon = 20001;      // not an advanced item

// Trade class 11 is what gets an item past the window's first check; kCommon is built without it
// and is refused there. The full durability decides whether an item counts as damaged.
Item3Record AdvancedItem(uint16_t Id, uint8_t FullDurability = 100) {
  Item3Record r = vdtest::SynthesisItem(Id, "甲", 12, 0, 0, FullDurability);
  r.TradeClass = 11;
  return r;
}

class RepairWindow : public ::testing::Test {
 protected:
  RepairWindow() {
    // The order matters: the request carries a recipe's place in this book counted from 1, so the
    // sword sends 1 and the ice armour 2. Item 34485 has no row of its own and borrows that of
    // 34481.
    s_.WriteBook({{kSword, 3, 210005, 30},
                  {kIceArmour, 2, 250001, 10},
                  {kIceWeapon, 1, 250002, 10},
                  {kPlainBlade, 1, 190001, 1}});
    s_.Items({AdvancedItem(kSword), AdvancedItem(kIceArmour), AdvancedItem(34485), AdvancedItem(kIceWeapon),
              AdvancedItem(kPlainBlade), vdtest::SynthesisItem(kCommon, "刀", 0, 0, 0, 100)});
  }
  // A failed or finished test may leave the window open in its global. It is closed and the queues
  // are run here, while s_ still exists.
  ~RepairWindow() override {
    if (vr_HighLevelSkillRepair) Ttolv_HighLevelSkillRepair::CloseFromServer();
    s_.ui.menus().ProcessQueues();
  }
  // The flags must stand before the window opens, since its controls follow the role. Used 0 makes
  // this side the owner, Used 1 the repairer, and Used 1 with Self 1 a player repairing his own
  // item.
  Ttolv_HighLevelSkillRepair& Open(uint8_t Used, uint8_t Self) {
    s_.w.professions.FTargetUsed = Used;
    s_.w.professions.FTargetSelf = Self;
    Ttolv_HighLevelSkillRepair& f = Ttolv_HighLevelSkillRepair::Open();
    f.ShowModal();
    return f;
  }
  static std::string Item(uint8_t Sub, uint16_t Id, uint16_t Value, uint8_t Byte) {
    return RequestPattern().Byte(0xA0).Byte(Sub).Word(Id).Word(Value).Byte(Byte).Build();
  }

  vdtest::SynthesisWorld s_;
};

TEST_F(RepairWindow, ThePlacedItemIsCheckedAndNamesItsRecipe) {
  Ttolv_HighLevelSkillRepair& f = Open(0, 0);
  // The refusals come from different checks: no advanced item, durability byte equal to the full
  // 100, and a recipe whose skill code is too low.
  struct Row {
    uint16_t item;
    uint8_t byte;
    const char* notice;  // empty: accepted
    uint16_t recipe;     // the recipe number sent
  } rows[] = {
      {kCommon, 5, "此物品非进阶武器防具饰品工具 无法修复", 0},
      {kSword, 100, "此物品尚未损害 无法修复", 0},
      {kPlainBlade, 5, "此物品非进阶物品 无法修复", 0},
      {kSword, 5, "", 1},
      {34485, 5, "", 2},
  };
  for (const Row& r : rows) {
    // One window serves all rows, so the recipe copy of the last accepted item is still there
    // after the loop.
    const bool accepted = f.PlaceItem(r.item, 7, r.byte);
    EXPECT_EQ(accepted, *r.notice == 0) << r.item;
    EXPECT_EQ(s_.Notices(), *r.notice ? Lines{platform::Utf8ToGbk(r.notice)} : Lines{}) << r.item;
    EXPECT_EQ(s_.w.Take(),
              accepted
                  ? Lines{RequestPattern().Byte(0xA0).Byte(12).Word(r.item).Word(7).Byte(r.byte).Word(r.recipe).Build()}
                  : Lines{})
        << r.item;
  }
  EXPECT_EQ(f.FRecipe.ProductId, kIceArmour) << "34485 repairs by the recipe of 34481";
  // An undamaged item clears the copy.
  f.PlaceItem(kSword, 7, 100);
  EXPECT_EQ(f.FRecipe.ProductId, 0);
}

TEST_F(RepairWindow, CrystalsMustFitTheRecipeAndAreCounted) {
  Ttolv_HighLevelSkillRepair& f = Open(1, 0);
  EXPECT_FALSE(f.PlaceCrystal(61003, 0, 1));
  EXPECT_EQ(s_.Notices(), Lines{GBK("尚未放入所要修的物品")});
  // Mirroring shows what the other side placed: it fills the item and its recipe but sends
  // nothing.
  f.MirrorItem({kSword, 7, 5});
  EXPECT_EQ(f.RepairHint(3, 210005, kSword), GBK("每一颗修复晶能修复1成 修复此物品需日系3级修复晶"));
  struct Row {
    uint16_t item, crystal;
    bool fits;
  } rows[] = {{kSword, 61003, true},     {kSword, 61002, false},     {kSword, 61013, false},
              {kIceWeapon, 16311, true}, {kIceWeapon, 16310, false}, {kIceArmour, 16313, true},
              {kIceArmour, 16307, false}};
  for (const Row& r : rows) {
    // Each mirrored item replaces the one before, so the crystal is judged by the current row's
    // recipe alone.
    f.MirrorItem({r.item, 7, 5});
    EXPECT_EQ(f.CrystalFits(r.crystal), r.fits) << r.item << " " << r.crystal;
  }
  f.MirrorItem({kSword, 7, 5});
  EXPECT_FALSE(f.PlaceCrystal(61002, 0, 1));
  EXPECT_EQ(s_.Notices(), Lines{GBK("修复所需物品不符")});
  // With twelve crystals mirrored there is still room for one; once thirteen are mirrored, the
  // next is refused.
  for (int n = 0; n < 12; ++n) f.MirrorCrystal({61003, 0, 1});
  EXPECT_TRUE(f.PlaceCrystal(61003, 0, 1)) << "a thirteenth is still taken";
  // This is the test's first Take, so it also proves that the refused crystals and the mirrored
  // ones sent no request.
  EXPECT_EQ(s_.w.Take(), Lines{Item(13, 61003, 0, 1)});
  f.MirrorCrystal({61003, 0, 1});
  EXPECT_FALSE(f.PlaceCrystal(61003, 0, 1));
  EXPECT_EQ(s_.Notices(), Lines{GBK("修复晶已经足够")});
  // The ice hint names the group's crystal; an item of no group has none.
  EXPECT_EQ(f.RepairHint(2, 250001, 34485), GBK("每一颗修复晶能修复2% 修复此物品需日冰防具修复晶"));
  EXPECT_EQ(f.RepairHint(2, 250001, 34489), "");
  // A skill code without a hint gives an empty text, even for an item that has a recipe.
  EXPECT_EQ(f.RepairHint(2, 240001, kSword), "");
}

TEST_F(RepairWindow, RolesConfirmCancelAndPay) {
  {
    Ttolv_HighLevelSkillRepair& f = Open(1, 0);
    EXPECT_FALSE(f.FPayButton->Enabled);
    EXPECT_EQ(f.FMoneyEditor->Editable, 0);
    EXPECT_EQ(f.FGivenGrid->NoDragOut, 1);
    EXPECT_FALSE(f.FItemCell->OnDropQuery(kSword, 7, 5, 0, 0, "")) << "the repairer places no item";
    EXPECT_FALSE(f.FGivenGrid->OnDropQuery(kCommon, 0, 5, 0, 0, "")) << "nor gives one";
    // Confirming without an item only gives a notice; the window stays open, so Cancel can still
    // be called on it.
    f.Confirm();
    EXPECT_EQ(s_.Notices(), Lines{GBK("你尚未放入要修复的物品")});
    f.Cancel();
    EXPECT_EQ(vr_HighLevelSkillRepair, nullptr);
    EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0xA0).Byte(17).Byte(2).Build()});
    // Cancelling must clear the role, or this player would enter the next repair as the repairer.
    EXPECT_EQ(s_.w.professions.FTargetUsed, 0);
  }
  // Finishes the closing of the old window before the next block opens another.
  s_.ui.menus().ProcessQueues();
  {
    // A self-repair with the craft tool checks the own sword casting.
    Ttolv_HighLevelSkillRepair& f = Open(1, 1);
    s_.w.commandPanel.FDoubleWork = 1;
    EXPECT_TRUE(f.FItemCell->OnDropQuery(kSword, 7, 5, 0, 0, ""));
    // A drop has two steps, done by hand here: the query checks the item and sends the request,
    // then PutItem fills the cell.
    f.FItemCell->PutItem(1, kSword, 7, 5, 0);
    s_.w.Take();
    // The book asks for 30 for the sword: 29 is refused with the window kept open, 30 confirms and
    // closes it.
    s_.w.role.FWorkSkillsA[7].Level = 29;
    f.Confirm();
    EXPECT_EQ(s_.Notices(), Lines{GBK("技能等级不足..")});
    s_.w.role.FWorkSkillsA[7].Level = 30;
    f.Confirm();
    EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0xA0).Byte(17).Byte(1).Build()});
    EXPECT_EQ(vr_HighLevelSkillRepair, nullptr);
  }
  s_.ui.menus().ProcessQueues();
  {
    Ttolv_HighLevelSkillRepair& f = Open(0, 0);
    s_.w.role.FMoney = 500;
    // Text that is no plain amount is ignored silently: no request goes out, and the next notice
    // check finds only the one for 501.
    for (const char* typed : {"-3", "12a", ""}) {
      f.FMoneyEditor->SetText(typed);
      f.Pay();
    }
    EXPECT_TRUE(s_.w.Take().empty());
    // One more than the 500 held is refused and the field falls back to 0; paying exactly all of
    // it is allowed.
    f.FMoneyEditor->SetText("501");
    f.Pay();
    EXPECT_EQ(s_.Notices(), Lines{GBK("你身上钱不够")});
    EXPECT_EQ(f.FMoneyEditor->Text, "0");
    f.FMoneyEditor->SetText("500");
    f.Pay();
    EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0xA0).Byte(16).DWord(500).Build()});
    EXPECT_TRUE(f.FGivenGrid->OnDropQuery(kCommon, 0, 5, 0, 0, ""));
    EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0xA0).Byte(15).Byte(1).Word(kCommon).Word(0).Byte(5).Build()});
    // The last argument names the grid the item comes from. Dragged back from the given items it
    // sends 15 with 2, the reverse of the 1 sent when giving.
    EXPECT_TRUE(f.FBagGrid->OnDropQuery(kCommon, 0, 5, 0, 0, Ttolv_HighLevelSkillRepair::kGivenCaption));
    EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0xA0).Byte(15).Byte(2).Word(kCommon).Word(0).Byte(5).Build()});
  }
}

TEST_F(RepairWindow, AfterRepairingHimselfThePlayerIsTheOwnerOfTheNextRepair) {
  Tvr_Man& own = s_.w.SeatOwnMan(4711);
  // The repair tool used on himself: the pick marks him as the repairer of
  // his own item.
  s_.ui.menus().FHoverObject = &own;
  s_.w.professions.TargetPicked();
  s_.ui.menus().FHoverObject = nullptr;
  ASSERT_EQ(s_.w.professions.FTargetUsed, 1);
  // The server names the own id as the asking player, which opens the window for the self-repair
  // marked above.
  s_.w.stage.DispatchMessage(189, vdtest::PayloadBuilder().Byte(11).Int(4711).Int(0).Bytes());
  ASSERT_NE(vr_HighLevelSkillRepair, nullptr);
  ASSERT_TRUE(vr_HighLevelSkillRepair->FItemCell->OnDropQuery(kSword, 7, 5, 0, 0, ""));
  vr_HighLevelSkillRepair->FItemCell->PutItem(1, kSword, 7, 5, 0);
  vr_HighLevelSkillRepair->Confirm();
  s_.w.stage.DispatchMessage(189, vdtest::PayloadBuilder().Byte(17).Int(4711).Byte(1).Bytes());
  s_.ui.menus().ProcessQueues();
  ASSERT_EQ(vr_HighLevelSkillRepair, nullptr);
  s_.w.Take();

  // Player 888 asks to repair the own item: this side places the item, hands
  // over items and pays.
  s_.w.stage.DispatchMessage(189, vdtest::PayloadBuilder().Byte(11).Int(888).Int(0).Bytes());
  ASSERT_NE(vr_HighLevelSkillRepair, nullptr);
  Ttolv_HighLevelSkillRepair& f = *vr_HighLevelSkillRepair;
  // These are the opposite of the repairer's settings. Had the mark of the self-repair survived,
  // the pay button would be disabled and the money field locked.
  EXPECT_TRUE(f.FPayButton->Enabled);
  EXPECT_EQ(f.FMoneyEditor->Editable, 1);
  EXPECT_EQ(f.FGivenGrid->NoDragOut, 0);
  EXPECT_TRUE(f.FGivenGrid->OnDropQuery(kCommon, 0, 5, 0, 0, ""));
  EXPECT_EQ(s_.w.Take(), Lines{RequestPattern().Byte(0xA0).Byte(15).Byte(1).Word(kCommon).Word(0).Byte(5).Build()});
}

class GunLoading : public ::testing::Test {
 protected:
  // The gun holds 2 bullets and has 3 free places. The bag gets its 3 bullets in separate calls,
  // and they fill three cells.
  GunLoading() {
    s_.Items({vdtest::SynthesisItem(Ttolv_GunBulletLoaded::kBullet, "子弹", 20)});
    Tvr_CommandForm::TGunEntry gun;
    gun.Name = GBK("火枪");
    gun.Range = "3X3";
    gun.ItemId = 50001;
    gun.Value = 0x0105;
    gun.Byte = 9;
    gun.LoadedBullets = 2;
    gun.Free = 3;
    s_.w.commandPanel.FGunList = {gun};
    for (int i = 0; i < 3; ++i) s_.w.role.AddBagItem(Ttolv_GunBulletLoaded::kBullet, 0, 200, 0);
  }
  ~GunLoading() override {
    if (vr_GunBulletLoaded) vr_GunBulletLoaded->Close();
    s_.ui.menus().ProcessQueues();
  }
  // Names the gun by id, value and byte, never the bullet. Sub 7 loads one, 8 unloads one.
  static std::string Load(uint8_t Sub) {
    return RequestPattern().Byte(0xA3).Byte(Sub).Word(50001).Word(0x0105).Byte(9).Build();
  }
  // Counts occupied cells, an item id of 0 being an empty one; it does not add up quantities.
  static int32_t Held(const TMarn_Grid& Grid) {
    int32_t n = 0;
    for (const TGridEntry& e : Grid.Lists[0]) n += e.ItemId != 0 ? 1 : 0;
    return n;
  }
  vdtest::SynthesisWorld s_;
};

TEST_F(GunLoading, TheWindowShowsTheGunAndTheBagBullets) {
  // Guns are numbered from 1, so this opens the entry at index 0 of FGunList.
  Ttolv_GunBulletLoaded& f = Ttolv_GunBulletLoaded::Open(1);
  EXPECT_EQ(s_.w.commandPanel.FChosenGun, 1);
  // Capacity is loaded plus free places, 2 + 3.
  EXPECT_EQ(f.FCapacity, 5);
  EXPECT_EQ(f.FBagBullets, 3);
  EXPECT_EQ(f.FGunGrid->Rows, 4) << "above 3 places: four rows that scroll";
  EXPECT_NE(f.FGunGrid->ScrollBar, nullptr);
  EXPECT_EQ(Held(*f.FGunGrid), 2);
  EXPECT_EQ(Held(*f.FBagGrid), 3);
}

TEST_F(GunLoading, RightClicksMoveOneBulletAtMostEvery500Ms) {
  Ttolv_GunBulletLoaded& f = Ttolv_GunBulletLoaded::Open(1);
  // At 20 ms a frame this is 500 ms, enough for the first click to be accepted.
  s_.ui.Frames(25);
  f.FBagGrid->OnCellRightClick(Ttolv_GunBulletLoaded::kBullet, 0, 200, 1, 0, 0);
  s_.ui.Frames(24);  // 480 ms
  f.FBagGrid->OnCellRightClick(Ttolv_GunBulletLoaded::kBullet, 0, 200, 1, 1, 0);
  // Two clicks but one request: the one at 480 ms is dropped without a notice. The counts below
  // change without any server answer.
  EXPECT_EQ(s_.w.Take(), Lines{Load(7)});
  EXPECT_EQ(f.FBagBullets, 2);
  EXPECT_EQ(Held(*f.FGunGrid), 3);
  s_.ui.Frames(1);  // 500 ms
  // Both grids share the wait, and a dropped click does not restart it: this one comes 20 ms after
  // the dropped click but 500 ms after the accepted one.
  f.FGunGrid->OnCellRightClick(Ttolv_GunBulletLoaded::kBullet, 0, 200, 1, 0, 0);
  EXPECT_EQ(s_.w.Take(), Lines{Load(8)});
  EXPECT_EQ(f.FBagBullets, 3);
  EXPECT_EQ(Held(*f.FBagGrid), 3);

  // A gun listed without free places loads nothing, by drop or click, but unloads.
  s_.w.commandPanel.FGunList[0].Free = 0;
  // 600 ms, so the throttle cannot be what stops the next click.
  s_.ui.Frames(30);
  f.FBagGrid->OnCellRightClick(Ttolv_GunBulletLoaded::kBullet, 0, 200, 1, 0, 0);
  EXPECT_FALSE(f.FGunGrid->OnDropQuery(Ttolv_GunBulletLoaded::kBullet, 0, 200, 0, 0, ""));
  // One notice for the click and one for the drop. The last Take finds only the unloading, so
  // neither of them sent a request.
  EXPECT_EQ(s_.Notices(), (Lines{GBK("你的枪枝已无法再装填子弹了"), GBK("你的枪枝已无法再装填子弹了")}));
  EXPECT_TRUE(f.FBagGrid->OnDropQuery(Ttolv_GunBulletLoaded::kBullet, 0, 200, 0, 0, ""));
  EXPECT_EQ(s_.w.Take(), Lines{Load(8)});
}

}  // namespace repair_gun_test
