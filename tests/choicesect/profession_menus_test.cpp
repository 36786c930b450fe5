// The advanced professions' item menus: exploration, restoring, binding and
// merging books, doubling, the owl, the porter and the guns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/gun_bullet_loaded.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/save_stuff_form.h"
#include "platform/code_page.h"
#include "support/choice_sect_world.h"
#include "support/request_pattern.h"
#include "windows/items/choice_professions.h"
#include "world/people/man.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

class ProfessionMenus : public ::testing::Test, public ChoiceSectWorld {
 protected:
  void UseItem(uint16_t id, uint16_t value = 0x1234, uint8_t byte = 9) {
    commands.FItemId = id;
    commands.FItemValue = value;
    commands.FItemByte = byte;
  }
};

TEST_F(ProfessionMenus, TheListsHoldTheirIdsInOrder) {
  // The position is what counts, as a chosen line is turned into an id by its index. The checked
  // spots include breaks in the numbering: 57169 is followed by 57075 in the manuals, and the
  // books jump from 57860 to 57862.
  const std::vector<uint16_t>& manuals = ManualListIds();
  ASSERT_EQ(manuals.size(), 245u);
  EXPECT_EQ(manuals[0], 57001);
  EXPECT_EQ(manuals[14], 57021);
  EXPECT_EQ(manuals[36], 57169);
  EXPECT_EQ(manuals[37], 57075);
  EXPECT_EQ(manuals[244], 57280);
  const std::vector<uint16_t>& books = BookListIds();
  ASSERT_EQ(books.size(), 243u);
  EXPECT_EQ(books[159], 57860);
  EXPECT_EQ(books[160], 57862);
  EXPECT_EQ(books[242], 33813);
}

TEST_F(ProfessionMenus, ExplorationAsksForTheResourceOfItsBase) {
  struct Case {
    uint16_t item;
    int32_t line;
    int32_t code;  // -1: nothing sent
  };
  // The expected code is a base plus the line: 59000 + 3 for item 45256, 59666 + 2 for 45330 and
  // 59500 + 33 for 45265. Items 45204 and 0 have no base and send nothing.
  const Case cases[] = {{45256, 3, 59003},  {45201, 1, 59001}, {45330, 2, 59668},
                        {45265, 33, 59533}, {45204, 1, -1},    {0, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    UseItem(c.item);
    ExploreTargetChoose(c.line);
    EXPECT_EQ(
        Sent(),
        c.code < 0
            ? Requests{}
            : Requests{RequestPattern().Byte(160).Byte(1).Word(c.item).Word(0x1234).Byte(9).Word(c.code).Build()});
  }
}

TEST_F(ProfessionMenus, RestoringSendsTheChosenEntry) {
  skills.FRestoreList = {{100, 1, 2, 30, 0, "a"}, {200, 3, 4, 50, 0, "b"}};
  RestoreItemChoose(2);
  RestoreItemChoose(3);
  RestoreItemChoose(0);
  EXPECT_EQ(skills.FRestoreChoice, 1);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(160).Byte(8).Word(200).Word(3).Byte(4).Word(50).Build()});
}

TEST_F(ProfessionMenus, BookKindFillsTheBindingList) {
  BookKindChoose(*form, 1);
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("选 择 欲 合 定 的 秘 本"));
  EXPECT_EQ(form->FLines.size(), 245u);
  EXPECT_EQ(skills.FBookListKind, 1);
  EXPECT_EQ(skills.FBookIds[244], 57280);
  EXPECT_EQ(form->FTitleY, 42);
  EXPECT_EQ(form->FPicName, "cwugon2");
  form->CloseChoice();

  BookKindChoose(*form, 2);
  EXPECT_EQ(form->FTitle, GBK("选 择 欲 合 定 的 宝 典"));
  EXPECT_EQ(form->FLines.size(), 243u);
  EXPECT_EQ(skills.FBookIds[0], 57701);
  EXPECT_EQ(skills.FBookIds[243], 0);  // the manual list's last ids are gone
  EXPECT_EQ(skills.FBookIds[244], 0);
  form->CloseChoice();

  // A kind without a list still clears the ids and is stored, but the form stays closed.
  BookKindChoose(*form, 3);
  EXPECT_FALSE(form->FShown);
  EXPECT_EQ(skills.FBookIds[0], 0);
  EXPECT_EQ(skills.FBookListKind, 3);
}

TEST_F(ProfessionMenus, BindingAManual) {
  skills.FBookListKind = 1;
  skills.FBookIds[0] = 57003;  // of the 27 that are not bound from fragments
  skills.FBookIds[1] = 57001;
  // One fragment short of the 20 required. The one added later has a different id, 56999, and
  // still counts, so fragments of different ids are added up.
  CarryInBag3(56000, 19);
  BindBookChoose(1);
  BindBookChoose(3);  // an empty line
  EXPECT_TRUE(Notices().empty());
  BindBookChoose(2);
  EXPECT_EQ(Notices(), Lines{GBK("你身上要有20本以上的残章才能换秘本")});
  CarryInBag3(56999, 1);
  // Tried again now that there are enough fragments: 57003 remains without notice or request, so
  // the id itself rules it out.
  BindBookChoose(1);
  BindBookChoose(2);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(163).Byte(19).Byte(1).DWord(57001).Build()});
}

TEST_F(ProfessionMenus, BindingABookNeedsFragmentsAndFiveOfItsManual) {
  // Gives the manual the name that appears in the notice about missing manuals.
  AddItem(57001);
  skills.FBookListKind = 2;
  skills.FBookIds[0] = 57857;  // no manual makes it
  skills.FBookIds[1] = 57701;  // made of manual 57001
  BindBookChoose(1);
  EXPECT_EQ(Notices(), Lines{GBK("无法合成此宝典")});
  // With 14 fragments and 5 manuals only the fragments fall short, one below 15.
  CarryInBag3(56100, 14);
  CarryInBag3(57001, 5);
  BindBookChoose(2);
  EXPECT_EQ(Notices(), Lines{GBK("你身上要有15本以上的残章加相关秘本5本")});
  CarryInBag3(56100, 1);
  // The 14 fragments fill entries 0 to 13 of the third bag, so entry 14 holds the first of the
  // five manuals. The fragment count has just reached 15, which leaves the manuals as the only
  // shortage.
  world.role.FBags[2].Entries[14].ItemId = 0;  // four manuals left
  BindBookChoose(2);
  EXPECT_EQ(Notices(), Lines{GBK("需要5本以上的[") + "item57001" + GBK("],才可以制作!")});
  EXPECT_TRUE(Sent().empty());
  CarryInBag3(57001, 1);
  BindBookChoose(2);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(163).Byte(19).Byte(2).DWord(57701).Build()});
}

TEST_F(ProfessionMenus, MergingAndRestoringBooksNameTheUsedItem) {
  UseItem(58520, 7, 1);
  skills.FBookIds[0] = 57857;
  skills.FBookIds[1] = 57702;
  ComposeBookChoose(1);
  ComposeBookChoose(3);
  EXPECT_EQ(Notices(), Lines{GBK("无法合成此宝典")});
  ComposeBookChoose(2);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(158).Byte(83).Word(57702).Word(58520).Word(7).Byte(1).Build()});

  UseItem(58522, 8, 2);
  // Restoring takes the book id from the form's line words, not from FBookIds as merging does.
  form->FLineWords[1] = 57705;
  RestoreBookChoose(*form, 2);
  RestoreBookChoose(*form, 0);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(158).Byte(84).Word(57705).Word(58522).Word(8).Byte(2).Build()});
}

TEST_F(ProfessionMenus, DoublingAsksFirst) {
  form->FLineWords[0] = 7;
  DoubleMaterialChoose(*form, 1);
  EXPECT_EQ(confirm->Prompt, GBK("确定要加倍吗?(") + "item7)");
  EXPECT_EQ(confirm->IntTag, 1);
  confirm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  DoubleMaterialChoose(*form, 1);
  confirm->OkClick();
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(158).Byte(79).Word(7).Build()});
}

TEST_F(ProfessionMenus, TheOwlGoesOutOnceAndComesBackOnce) {
  world.ownMan.FOwlShown = 1;
  OwlErrandChoose(2);
  EXPECT_EQ(skills.FOwlState, 2);
  world.ownMan.FOwlShown = 0;  // the server takes it away
  OwlErrandChoose(1);
  OwlErrandChoose(4);
  EXPECT_EQ(skills.FOwlState, 4);
  world.ownMan.FOwlShown = 1;
  OwlErrandChoose(4);
  EXPECT_EQ(Notices(), (Lines{GBK("枭出去罗"), GBK("你的枭已经在外面罗"), GBK("枭回来罗"), GBK("你的枭又没有出去")}));
  EXPECT_EQ(Sent(), (Requests{RequestPattern().Byte(158).Byte(51).Byte(2).Build(),
                              RequestPattern().Byte(158).Byte(51).Byte(4).Build()}));
}

TEST_F(ProfessionMenus, ThePorterStoresThroughTheBankOrTheSafeBox) {
  // Without a safe box the second way is refused before a window is created.
  PorterWayChoose(2);
  EXPECT_EQ(Notices(), Lines{GBK("你没有保险箱")});
  EXPECT_EQ(vr_SaveStuffForm, nullptr);
  PorterWayChoose(1);
  EXPECT_EQ(skills.FPorterViaBank, 1);
  ASSERT_NE(vr_SaveStuffForm, nullptr);
  EXPECT_EQ(vr_SaveStuffForm->FMode, 1);
  skills.FSafeBox = 1;
  Ttolv_SaveStuffForm* first = vr_SaveStuffForm;
  PorterWayChoose(2);
  EXPECT_EQ(skills.FPorterViaBank, 2);
  // Changing the way keeps the open window and its mode 1; only FPorterViaBank records the new
  // choice.
  EXPECT_EQ(vr_SaveStuffForm, first);
  EXPECT_EQ(first->FMode, 1);
}

TEST_F(ProfessionMenus, AGunWithoutBulletsAnywhereIsRefused) {
  commands.FGunList.resize(2);
  commands.FGunList[0].ItemId = 50001;
  commands.FGunList[1].ItemId = 50002;
  commands.FGunList[1].LoadedBullets = 3;
  GunLoadChoose(1);
  EXPECT_EQ(Notices(), Lines{GBK("你身上没有子弹可装填, 这把枪也没有子弹可取出")});
  EXPECT_EQ(vr_GunBulletLoaded, nullptr);
  GunLoadChoose(3);
  GunLoadChoose(2);
  ASSERT_NE(vr_GunBulletLoaded, nullptr);
  EXPECT_EQ(commands.FChosenGun, 2);
  EXPECT_TRUE(vr_GunBulletLoaded->Visible);
  // Bullets in the bag let a gun without bullets be chosen; the open window
  // stays with its gun.
  CarryInBag3(58214, 1);
  GunLoadChoose(1);
  EXPECT_EQ(commands.FChosenGun, 2);
  EXPECT_TRUE(Notices().empty());
}

}  // namespace
}  // namespace vdtest
