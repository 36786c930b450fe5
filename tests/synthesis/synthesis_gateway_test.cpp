// A compose in the running client over the loopback gateway: the product
// window lists the recipe book's products of the poison bowl, the player
// clicks the product and presses compose, and the compose request reaches the
// server byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "net/msg_sender.h"
#include "support/recipe_book_writer.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "support/synthesis_world.h"
#include "ui/cursor_compose_time.h"
#include "ui/keld_list_box3.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace synthesis_gateway_test {

class SynthGateway : public vdtest::ShellFixture {};

TEST_F(SynthGateway, AChosenProductIsComposedOverTheWire) {
  std::filesystem::create_directories(demo.DataDir + "dat");
  vdtest::RecipeFields poison;
  poison.product = 58027;
  poison.grade = 2;
  std::ofstream(demo.DataDir + "dat/cmpnent.dat", std::ios::binary)
      << vdtest::RecipeBookFile({{58026, 1}, poison, {58031, 1}});
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  if (ItemTable.size() < static_cast<size_t>(kItemTableSlots)) ItemTable.assign(kItemTableSlots, Item3Record{});
  const uint16_t slot = kItemTableSlots - 1;
  const Item3Record kept = ItemTable[slot];
  ItemTable[slot] = vdtest::SynthesisItem(58027, "鹤顶红");
  ItemIdMap[58027] = slot;
  vr_Role1->FSpirit = 100;
  vr_CursorLastComposeTime = vr_NowTime - 1500;
  gw.TakeReceived();

  // The poison bowl's use opens the window on its category.
  OpenComChooseForm2(45031);
  ASSERT_TRUE(FramesUntil([] { return vr_ComChooseForm2 && vr_ComChooseForm2->Visible; }));
  TKeld_ComChooseForm2& f = *vr_ComChooseForm2;
  ASSERT_EQ(f.ProductList->Items.size(), 2u);
  const TRect list = f.ProductList->ScreenRect();
  ClickAt(list.Left + 14, list.Top + 10 + 5);  // row 0: the poison
  ASSERT_EQ(f.FProductId, 58027);
  EXPECT_EQ(f.RecipeList->Items.size(), 1u);
  // The demo installation has no button pictures to hit: the compose button's press.
  f.ComposeButton->OnClick();
  const std::vector<std::string> sent = AwaitRequests(gw, 27);
  EXPECT_EQ(sent, std::vector<std::string>{
                      vdtest::RequestPattern().Byte(27).Word(2).Serial().Check().Word(0).Word(0).Byte(0).Build(
                          vr_MsgSender->GetSerial())});
  EXPECT_TRUE(FramesUntil([] { return vr_ComChooseForm2 == nullptr; }));
  ItemIdMap[58027] = 0;
  ItemTable[slot] = kept;
}

}  // namespace synthesis_gateway_test
