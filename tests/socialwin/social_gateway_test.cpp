// The social windows in the running client over the loopback gateway: a
// flower given by name reaches the server as request 128 followed by the
// lovers' chat line, a flower used from the bag takes the message typed
// straight away, a missed flower pick is not run again by the next pick
// that has no receiver of its own (the reading cursor of a book), and a
// bail from the jail list as 139, 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/data_writers.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "support/test_gateway.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/qe_list_box_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "windows/social/qe_text_input_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"

namespace socialwin_gateway {

using vdtest::P;

class SocialGateway : public vdtest::ShellFixture {
 protected:
  // The requests of the given codes received until each of them came once.
  std::vector<std::string> AwaitCodes(vdtest::TestGateway& gw, const std::vector<uint8_t>& codes) {
    std::vector<std::string> out;
    std::vector<bool> seen(codes.size(), false);
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        for (size_t i = 0; i < codes.size(); ++i)
          if (r.code == codes[i]) {
            out.push_back(r.Bytes());
            seen[i] = true;
          }
      for (bool b : seen)
        if (!b) return false;
      return true;
    });
    return out;
  }

  // The item's entry, put into its bag, used by a right click on its slot in
  // the item window opened on that bag.
  void UseFromBag(uint16_t Item) {
    ASSERT_EQ(vr_Role1->AddBagItem(Item, 0, 1, 0), 1);
    const int32_t bag = vr_Role1->FLastBag;
    const auto& entries = vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries;
    size_t index = 0;
    while (index < entries.size() && entries[index].ItemId != Item) ++index;
    ASSERT_LT(index, static_cast<size_t>(Tvr_ItemForm::kBagSlots));
    vr_ItemForm->SelectedTab = bag;
    vr_ItemForm->Open();
    Frame();
    ASSERT_EQ(vr_ItemForm->Visible, 1);
    const Tvr_ItemImage* slot = vr_ItemForm->FBagSlots[index];
    const TPoint origin = vr_ItemForm->GetClientOrigin();
    RightClickAt(origin.X + slot->Left + slot->Width / 2, origin.Y + slot->Top + slot->Height / 2);
  }
  // The installation has no pictures for the flower window's buttons, so
  // nothing of them is a hit target: they are pressed through their click.
  void Press(Tvr_Button& Button) {
    Button.OnClick();
    Frame();
  }
  // The flowers (40305) and the reading book (35041) in the item table, then
  // the world, with Rose (70002) standing beside the own man.
  Tvr_Man& EnterWithRose(vdtest::TestGateway& gw) {
    dir.WriteFile("share/Dat/Item3.dat",
                  vdtest::ItemFile({vdtest::MakeUseItem(40305, 18), vdtest::MakeUseItem(35041, 25)}));
    EnterWorldOnMap1000(gw);
    Tvr_Man& rose = *vr_Mans->ManAt(vr_Mans->AddMan(70002));
    if (!rose.FPlayer) rose.FPlayer = vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(70002));
    rose.FPlayer->SetName("Rose");
    rose.SetX(340);
    rose.SetY(200);
    rose.NowMap = 1000;
    gw.TakeReceived();
    return rose;
  }
};

// The flower window opened from the bag has its memo ready: what the player
// types at once is the message, not a line of the chat bar.
TEST_F(SocialGateway, AFlowerFromTheBagTakesTheMessageTypedAtOnce) {
  vdtest::TestGateway gw;
  EnterWithRose(gw);
  ASSERT_FALSE(HasFatalFailure());
  UseFromBag(40305);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return vr_GiveFlowerForm && vr_GiveFlowerForm->Visible; }, 50));
  Frame();
  Type("hi");
  Frame();
  EXPECT_EQ(MenuHandler->FFocus, vr_GiveFlowerForm->FMemo);
  EXPECT_EQ(vr_GiveFlowerForm->FMemo->LineText(0), "hi");

  Press(*vr_GiveFlowerForm->FNameButton);
  ASSERT_TRUE(FramesUntil([] { return vr_QeTextInputForm && vr_QeTextInputForm->Visible; }, 50));
  Type("Rose");
  Key(13);
  const std::vector<std::string> got = AwaitCodes(gw, {128, 2});
  EXPECT_EQ(got, (std::vector<std::string>{P().Byte(2).Byte(11).Byte(0).DWord(70002).Raw("hi ").Build(),
                                           P().Byte(128).Word(40305).Word(0).Byte(200).DWord(70002).Build()}));
}

// A flower pick that missed leaves the flower's receiver pick behind; the
// reading cursor of a book that follows is a pick of its own, and a click on
// Rose while it shows gives her no flower.
TEST_F(SocialGateway, AReadingCursorClickedOnAPlayerSendsNoFlowerOfAnEarlierPick) {
  vdtest::TestGateway gw;
  Tvr_Man& rose = EnterWithRose(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ReceiveAttribute(26, 100);  // 神, for the book
  UseFromBag(40305);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return vr_GiveFlowerForm && vr_GiveFlowerForm->Visible; }, 50));
  Frame();
  Press(*vr_GiveFlowerForm->FPickButton);
  ASSERT_EQ(vr_Cursor->PickPending, 1);
  MenuHandler->FHoverObject = nullptr;  // the click meets nobody
  MenuHandler->MouseDown(platform::MouseButton::Left, 0, 700, 120);
  MenuHandler->MouseUp(platform::MouseButton::Left, 0, 700, 120);
  ASSERT_EQ(vr_Cursor->PickPending, 0);

  UseFromBag(35041);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(AwaitRequests(gw, 96).size(), 1u) << "the book is read";
  ASSERT_EQ(vr_Cursor->Kind, 15);
  ASSERT_EQ(vr_Cursor->PickPending, 1);
  // The reading cursor's click on Rose, as the frame left her under the mouse.
  const int32_t x = rose.GetX() - vr_MapCtrl->FViewX, y = rose.GetY() - vr_MapCtrl->FViewY;
  MenuHandler->SetMousePos(x, y);
  MenuHandler->FHoverObject = &rose;
  MenuHandler->MouseDown(platform::MouseButton::Left, 0, x, y);
  MenuHandler->FHoverObject = nullptr;
  MenuHandler->MouseUp(platform::MouseButton::Left, 0, x, y);
  EXPECT_EQ(vr_Cursor->PickPending, 0);
  for (int i = 0; i < 20; ++i) Frame(true);
  for (const auto& r : gw.TakeReceived()) {
    EXPECT_NE(r.code, 128) << "no flower request";
    EXPECT_FALSE(r.code == 2 && r.Bytes().size() > 1 && static_cast<uint8_t>(r.Bytes()[1]) == 11) << "no lovers' line";
  }
}

TEST_F(SocialGateway, AFlowerByNameThenTheLoversLine) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_PlayerManager, nullptr);
  ASSERT_NE(vr_QeTextInputForm, nullptr);
  vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(70002))->SetName("Rose");
  gw.TakeReceived();

  // As using a flower item opens it.
  if (!vr_GiveFlowerForm) {
    vr_GiveFlowerForm = new Tqe_GiveFlowerForm();
    MenuHandler->RegisterForm(vr_GiveFlowerForm);
  }
  vr_GiveFlowerForm->FItem = 40306;
  vr_GiveFlowerForm->Reset();
  Frame();
  for (char c : std::string("hi")) vr_GiveFlowerForm->FMemo->CharInput(static_cast<uint8_t>(c));
  vr_GiveFlowerForm->TypeNameClick();
  Frame();
  vr_QeTextInputForm->FEdit->SetText("Rose");
  vr_QeTextInputForm->OkClick();
  // Both leave in the same frame; chat lines travel in the transport's
  // priority queue, so the lovers' line is framed ahead of request 128.
  const std::vector<std::string> got = AwaitCodes(gw, {128, 2});
  EXPECT_EQ(got, (std::vector<std::string>{P().Byte(2).Byte(11).Byte(0).DWord(70002).Raw("hi ").Build(),
                                           P().Byte(128).Word(40306).Word(0).Byte(200).DWord(70002).Build()}));
  MenuHandler->UnregisterForm(vr_GiveFlowerForm);
  delete vr_GiveFlowerForm;
}

TEST_F(SocialGateway, ABailFromTheJailList) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // As the jailer's effect and the server's jail list fill it.
  if (!vr_PureListForm) {
    vr_PureListForm = new Tqe_PureListForm();
    MenuHandler->RegisterForm(vr_PureListForm);
  }
  vr_PureListForm->FListNumber = 2505;
  vr_PureListForm->SetEntries({{70001, "Jailed", 96}});
  vr_PureListForm->ShowList(Tqe_PureListForm::kBail);
  Frame();
  const TRect row = vr_PureListForm->RowBox(0);
  ClickAt(row.Left + 5, row.Top + 5);
  ASSERT_NE(vr_ConfirmForm, nullptr);
  vr_ConfirmForm->OkClick();
  const std::vector<std::string> got = AwaitCodes(gw, {139});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], P().Byte(139).Byte(2).Word(2505).DWord(70001).Build());
  MenuHandler->UnregisterForm(vr_PureListForm);
  delete vr_PureListForm;
}

}  // namespace socialwin_gateway
