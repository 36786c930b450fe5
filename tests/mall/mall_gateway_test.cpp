// The mall in the running client over the loopback gateway: the catalogue
// message opens the window (which sends its opening request), a click on the
// bracket tab and on a buy button asks the quantity, and checkout buys the
// basket with one purchase request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/mall/pell_store.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/code93_payloads.h"
#include "support/data_writers.h"
#include "support/item_use_world.h"
#include "support/mall_world.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/pell_add_button.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace mall_gateway_test {

constexpr uint16_t kTea = 30010;

class MallGateway : public vdtest::ShellFixture {
 protected:
  void ClickCentre(const TRect& r) { ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  // Buttons are hit on opaque pixels only: the second bracket tab, the buy and
  // checkout buttons get pictures.
  // The money buttons' strips ("Btn211", "Btn212") are there too.
  void WriteMallPictures() {
    vdtest::ArchiveWriter archive;
    archive.Add("PellB008", vdtest::SolidMenuPic(172, 18, 0x4208))
        .Add("PellB001", vdtest::SolidMenuPic(204, 28, 0x8410))
        .Add("PellB004", vdtest::SolidMenuPic(148, 23, 0x8410))
        .Add("Btn211", vdtest::SolidMenuPic(88, 44, 0x8410))
        .Add("Btn212", vdtest::SolidMenuPic(88, 44, 0x8410));
    dir.WriteFile("share/pic\\menu9.mrg", archive.Build());
  }
  void WriteTeaItem() {
    Item3Record tea = vdtest::MakeUseItem(kTea, 0);
    tea.Name.assign(platform::Utf8ToGbk("茶叶"));
    tea.Weight = 1;
    dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({Item3Record{}, tea}));
  }
};

TEST_F(MallGateway, CatalogueOpensTheMallAndCheckoutBuysTheBasket) {
  WriteTeaItem();
  WriteMallPictures();
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  vr_Role1->FRemainPoints = 100;
  vr_Role1->FStrength = 20;

  gw.SendMessage(93,
                 std::string(vdtest::Code93(9, 2)) + vdtest::MallCataloguePayload({{"药品", {{"茶", {{kTea, 30}}}}}}));
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{std::string("\x31\x77")});
  ASSERT_TRUE(FramesUntil([] { return vr_PellStore && vr_PellStore->Visible; }));
  TPell_store& mall = *vr_PellStore;
  EXPECT_TRUE(mall.OnBulletinPage());

  ClickCentre(mall.FBracketTabs[1]->ScreenRect());
  ASSERT_TRUE(FramesUntil([&] { return !mall.OnBulletinPage(); }));
  EXPECT_EQ(mall.FPriceTexts[0].Text, "30");
  ClickCentre(mall.FBuyButtons[0]->ScreenRect());
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  Type("3");
  Key(13);
  ASSERT_TRUE(FramesUntil([&] { return mall.FBasketCount == 3; }));

  ClickCentre(mall.FCheckoutButton->ScreenRect());
  EXPECT_EQ(AwaitRequests(gw, 159),
            std::vector<std::string>{vdtest::PayloadBuilder().Byte(159).Byte('3').Word(kTea).Word(3)});
  EXPECT_TRUE(FramesUntil([&] { return mall.Visible == 0; }));
}

// The money button opens the mall before any catalogue has come: the window
// is made without pages. The catalogue that arrives afterwards must give the
// open window its pages, or the player is kept on the bulletin page.
TEST_F(MallGateway, ACatalogueAfterTheMoneyButtonGivesTheOpenMallItsPages) {
  WriteTeaItem();
  WriteMallPictures();
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  ClickAt(660 + 22, 5 + 22);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{std::string("\x31\x77")});
  ASSERT_TRUE(FramesUntil([] { return vr_PellStore && vr_PellStore->Visible; }));
  TPell_store& mall = *vr_PellStore;
  EXPECT_TRUE(mall.OnBulletinPage());

  gw.SendMessage(93,
                 std::string(vdtest::Code93(9, 2)) + vdtest::MallCataloguePayload({{"药品", {{"茶", {{kTea, 30}}}}}}));
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{std::string("\x31\x77")});
  ASSERT_EQ(vr_PellStore, &mall) << "the one mall window is kept";
  EXPECT_TRUE(mall.OnBulletinPage()) << "opening shows the bulletins first";

  ClickCentre(mall.FBracketTabs[1]->ScreenRect());
  ASSERT_TRUE(FramesUntil([&] { return !mall.OnBulletinPage(); }));
  EXPECT_EQ(mall.FPriceTexts[0].Text, "30");
}

}  // namespace mall_gateway_test
