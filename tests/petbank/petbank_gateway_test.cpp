// The real client over TCP (loopback test gateway, headless host): a visit
// to the pet bank that stores two goods and takes a different one sends the
// take (151, 29) before the store (151, 28); a buy errand started from the
// skill list sends 151, 30, 2 with its goods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/pet_bank_world.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/tab_button.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace petbank_gateway {

using vdtest::PayloadBuilder;

class PetBankGateway : public vdtest::ShellFixture {
 protected:
  // In the world (with the fixture goods' records): the goods arrive in the
  // bag, and a Q-pet follows.
  void Enter(vdtest::TestGateway& gw, const std::vector<vdtest::ChatLink>& Goods) {
    gw.SendMessage(36, vdtest::InventoryPayload(Goods));
    ASSERT_TRUE(FramesUntil([&] { return vr_Role1 && vr_Role1->CountItemEntries(Goods[0].id) >= 1; }));
    QPetEntry& pet = vr_Role1->FQPets[0];
    pet.Kind = 52003;
    pet.Name = "Bao";
    pet.Taken = 1;
    pet.Health = 80;
    pet.Strength = 60;
    pet.Stamina = 60;
    vr_Role1->FCurQPet = 1;
    Tvr_Man* own = Tvr_Role::OwnMan();
    ASSERT_NE(own, nullptr);
    SetManQPet(*own, 52003, "Bao");
    vr_Role1->FStrength = 100;
    vr_Role1->FConstitution = 100;
    OpenQPetWindow();
    Frame();
    ASSERT_NE(vr_PetForm, nullptr);
    // The window's own request for the pet's values.
    ASSERT_EQ(AwaitRequests(gw, 151, 1), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(25).Bytes()});
  }
  // Screen centre of a child control.
  void Click(const Tvr_GrBasic& Control) {
    const TPoint p = vdtest::PetBankWorld::Centre(Control);
    ClickAt(p.X, p.Y);
  }
};

TEST_F(PetBankGateway, ABankVisitSendsTheTakeBeforeTheStore) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::PetBankItems());
  Enter(gw, {{vdtest::kBankCloth, 3, 4}, {vdtest::kErrandTea, 5, 6}});
  ASSERT_FALSE(HasFatalFailure());
  Rqe_ItemType& onPet = vr_StageCtrl->FQPetStore[0][0];
  onPet.ItemId = vdtest::kBankLamp;
  onPet.Value = 7;
  onPet.Byte = 8;

  vr_PetForm->OpenPetBank();
  Frame();
  ASSERT_NE(vr_PetBankForm, nullptr);
  Tsivo_PetBankForm& b = *vr_PetBankForm;
  // The tab and OK buttons are picture strips the test data does not hold:
  // their presses are made directly, the cells are used with the mouse.
  b.Id = 3;
  b.FTabs[2]->OnClick();
  Click(*b.FBagCells[0]);
  Click(*b.FBagCells[1]);
  ASSERT_EQ(b.FPetItemCount, 3);
  Click(*b.FPetCells[0]);
  ASSERT_EQ(b.FPetItemCount, 2);
  b.FOkButton->OnClick();
  const std::vector<std::string> sent = AwaitRequests(gw, 151, 2);
  EXPECT_EQ(sent, (std::vector<std::string>{
                      PayloadBuilder().Byte(151).Byte(29).Word(vdtest::kBankLamp).Word(7).Byte(8).Bytes(),
                      PayloadBuilder()
                          .Byte(151)
                          .Byte(28)
                          .Word(vdtest::kBankCloth)
                          .Word(3)
                          .Byte(4)
                          .Word(vdtest::kErrandTea)
                          .Word(5)
                          .Byte(6)
                          .Bytes()}));
  EXPECT_EQ(vr_PetBankForm, nullptr);
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(PetBankGateway, ABuyErrandSendsItsGoods) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::PetBankItems());
  Enter(gw, {{vdtest::kBankCloth, 3, 4}});
  ASSERT_FALSE(HasFatalFailure());
  vr_Role1->SetCurQPetMoney(500);
  vr_Role1->SetCurQPetSkill(3, 20);  // the buying skill
  vr_PetForm->FSkills[2] = 20;
  vr_PetForm->OpenSkills();
  Frame();
  ASSERT_NE(vr_PetSkillForm, nullptr);
  const TRect row = vr_PetSkillForm->RowRect(1);
  ClickAt(row.Left + 20, row.Top + 8);
  ASSERT_NE(vr_PetLifeSkillForm, nullptr);
  Tsivo_PetLifeSkillForm& e = *vr_PetLifeSkillForm;
  ASSERT_EQ(e.FMode, 0);
  Click(*e.FLeftCells[1]);  // tea, 15: costs 16
  Click(*e.FLeftCells[0]);  // bread, 100: costs 110
  ASSERT_EQ(e.FErrandSum, 126);
  e.FStartButton->OnClick();
  const std::vector<std::string> sent = AwaitRequests(gw, 151, 1);
  EXPECT_EQ(sent, std::vector<std::string>{PayloadBuilder()
                                               .Byte(151)
                                               .Byte(30)
                                               .Byte(2)
                                               .Word(vdtest::kErrandTea)
                                               .Word(0)
                                               .Byte(7)
                                               .Word(vdtest::kErrandBread)
                                               .Word(0)
                                               .Byte(7)
                                               .Bytes()});
  EXPECT_EQ(vr_PetLifeSkillForm, nullptr);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace petbank_gateway
