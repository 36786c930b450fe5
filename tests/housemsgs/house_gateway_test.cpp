// The house bed in the running client over the loopback gateway: the price
// question answered OK asks for the rest, and the rest's start reports it,
// byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/tolv_chandlery_form.h"
#include "features/housing/tolv_trade_ans_form.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "support/archive_writer.h"
#include "support/demo_pictures.h"
#include "support/handler_messages.h"
#include "support/house_room_payloads.h"
#include "support/house_room_world.h"
#include "support/house_world.h"
#include "support/payload_builder.h"
#include "support/scene_writer.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace house_gateway_test {

class HouseGateway : public vdtest::ShellFixture {
 protected:
  // Enters the world and then the room of house map 23005, as the server
  // moves the player in, and waits until the room is ready.
  void EnterHouseRoom(vdtest::TestGateway& gw) {
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(HasFatalFailure());
    MoveToMap(gw, 23005, 430, 330, 8);
  }
};

TEST_F(HouseGateway, TheBedQuestionAndTheRestReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(39).Int(120));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{vdtest::Bytes({158, 35})});

  const int32_t serialBefore = vr_MsgSender->GetSerial();
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(42).Byte(1).Int(77));
  const std::vector<std::string> rest = AwaitRequests(gw, 87);
  ASSERT_EQ(rest.size(), 1u);
  const int32_t serial = vr_MsgSender->GetSerial();
  EXPECT_GT(serial, serialBefore);
  std::string expected = vdtest::Bytes({87, 4}) + Tvr_MsgSender::PackDWord(serial);
  expected.push_back(static_cast<char>(protocol::RequestCheckByte(expected)));
  EXPECT_EQ(rest[0], expected);
  EXPECT_EQ(vr_Role1->FMoney, 77u);
  EXPECT_EQ(vr_Resting, 1);
  vr_Resting = 0;
  vr_RestFilling = 0;
}

// A rent offer reaches the player, who accepts it with the mouse: the answer
// leaves byte for byte and the rent leaves the purse at once.
TEST_F(HouseGateway, AnAcceptedRentOfferIsAnsweredByteForByte) {
  vdtest::WriteGameWindowPictures(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  vr_Role1->FMoney = 5000;

  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(11).Word(23310).Int(77).Int(800));
  ASSERT_TRUE(FramesUntil([] { return vr_TradeAnsForm && vr_TradeAnsForm->Visible; }));
  // The accept button: the window at (300, 200), border 8, the button at (24, 150).
  ClickAt(300 + 8 + 24 + 10, 200 + 8 + 150 + 10);
  const std::string expected =
      vdtest::Bytes({158, 12}) + vdtest::PayloadBuilder().Word(23310).Int(77).Int(800).Byte(1).Bytes();
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{expected});
  EXPECT_EQ(vr_Role1->FMoney, 4200u);
  EXPECT_EQ(vr_TradeAnsForm, nullptr);
}

// The room of a house: a player granted the arrangement picks a category on
// the toolbar, places one cabinet with the mouse and saves it.
TEST_F(HouseGateway, AnArrangedCabinetIsSavedByteForByte) {
  std::filesystem::create_directories(demo.DataDir + "dat");
  std::ofstream(demo.DataDir + "dat/WSG.dat", std::ios::binary)
      << vdtest::ArchiveWriter().Add("23001", vdtest::SceneEntryBuilder(960, 640, 32, 48).Bytes()).Build();
  vdtest::TestGateway gw;
  EnterHouseRoom(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_SivoKDraw, nullptr);
  EXPECT_EQ(vr_SivoKDraw->FBlocks.GridWidth(), 960);
  gw.TakeReceived();

  // One cabinet of the small-cabinet category (number 2) in stock.
  gw.SendMessage(187, vdtest::ArrangementGrantPayload(23005, {{2, 1}}, {}));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 9 && vr_HomeWorkForm; }));
  // The category list's second row (the toolbar at 660, 70; its list at 10, 0).
  ClickAt(660 + 10 + 20, 70 + 10 + 18 + 5);
  ASSERT_TRUE(FramesUntil([] { return vr_SivoKDraw->FTemplateId == 5; }));
  for (int i = 0; i < 20; ++i) Frame();  // past the quiet time after the map change

  int32_t sx = 0, sy = 0;
  TQM::CellCentre(sx, sy, 20, 20, -vr_SivoKDraw->FViewX, -vr_SivoKDraw->FViewY, 960, 640);
  ASSERT_TRUE(sx >= 0 && sx < 660 && sy >= 0 && sy < 500) << sx << "," << sy;
  PressAt(sx, sy);
  ASSERT_EQ(vr_SivoBuildingNpc->Count(TSIVO_KBuildingNPC::kEditSlot), 1);

  // Save (the demo has no toolbar pictures to click), and OK to the warning.
  vr_HomeWorkForm->AskSave();
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 157), std::vector<std::string>{vdtest::Bytes({157, 2, 5, 20, 20})});
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 8);
}

// Undo on the toolbar gives the stock back with the room: a piece placed and
// undone is in stock to be placed again (a stall too, one a floor), and a
// piece deleted and undone is taken from the stock again.
TEST_F(HouseGateway, UndoGivesTheStockBackWithTheRoom) {
  vdtest::WriteGameWindowPictures(demo.DataDir);
  std::filesystem::create_directories(demo.DataDir + "dat");
  std::filesystem::create_directories(demo.DataDir + "pic");
  std::ofstream(demo.DataDir + "dat/WSG.dat", std::ios::binary)
      << vdtest::ArchiveWriter().Add("23001", vdtest::SceneEntryBuilder(960, 640, 32, 48).Bytes()).Build();
  // Every piece one cell (a footprint that the delete tool finds).
  std::ofstream(demo.DataDir + "pic/Sivo_Kbjs.pkb", std::ios::binary) << vdtest::PictureTableBytes({{101, 0, 1, 0}});
  std::ofstream(demo.DataDir + "pic/Sivo_Kcbs.pkb", std::ios::binary)
      << vdtest::TemplateFileBytes(vdtest::HouseRoomTemplates());
  Restart();  // the client starts anew over the pictures and tables
  vdtest::TestGateway gw;
  EnterHouseRoom(gw);
  ASSERT_FALSE(HasFatalFailure());
  // One small cabinet (category 2) and one purchase stall (category 5) in stock.
  gw.SendMessage(187, vdtest::ArrangementGrantPayload(23005, {{2, 1}, {5, 1}}, {}));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 9 && vr_HomeWorkForm; }));
  for (int i = 0; i < 20; ++i) Frame();  // past the quiet time after the map change

  auto pressCell = [this](int32_t x, int32_t y) {
    int32_t sx = 0, sy = 0;
    TQM::CellCentre(sx, sy, x, y, -vr_SivoKDraw->FViewX, -vr_SivoKDraw->FViewY, 960, 640);
    PressAt(sx, sy);
  };
  // The toolbar at (660, 70): its list rows 18 pixels apart, undo at (62,
  // 200) and the delete tool at (5, 220).
  // A press on a button of the toolbar once the pointer is seen over it,
  // and the frames until the button shows released again (a button takes
  // no press while it shows pressed).
  auto clickOn = [this](int32_t x, int32_t y) {
    Input(platform::InputKind::MouseMove, x, y);
    Frame();
    ASSERT_TRUE(FramesUntil([] { return MenuHandler->HoverControl() != nullptr; }));
    auto* button = dynamic_cast<Tvr_Button*>(MenuHandler->HoverControl());
    Input(platform::InputKind::MouseDown, x, y);
    Input(platform::InputKind::MouseUp, x, y);
    Frame();
    if (button) {
      ASSERT_TRUE(FramesUntil([button] { return button->Frame == 0; }));
    }
  };
  auto clickRow = [&](int32_t row) { clickOn(660 + 10 + 20, 70 + 10 + 18 * row + 5); };
  auto clickUndo = [&] { clickOn(660 + 62 + 20, 70 + 200 + 10); };
  auto clickDelete = [&] { clickOn(660 + 5 + 20, 70 + 220 + 10); };
  auto placed = [] { return vr_SivoBuildingNpc->Count(TSIVO_KBuildingNPC::kEditSlot); };
  // What the toolbar's row shows: the name padded to 12 bytes, then the count.
  auto rowCount = [](int32_t row) { return vr_HomeWorkForm->FList->Items[static_cast<size_t>(row)].substr(12); };

  struct Case {
    const char* what;
    int32_t row;  // the category's row (category number - 1)
    uint16_t tmpl;
    int32_t x, y;
  };
  const Case cases[] = {{"a small cabinet", 1, 5, 20, 20}, {"a purchase stall", 4, 17, 22, 20}};
  int32_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clickRow(c.row);
    ASSERT_TRUE(FramesUntil([&c] { return vr_SivoKDraw->FTemplateId == c.tmpl; }));
    pressCell(c.x, c.y);
    ASSERT_EQ(placed(), before + 1);
    EXPECT_EQ(rowCount(c.row), "0");
    clickUndo();
    ASSERT_EQ(placed(), before) << "undo takes the piece away";
    EXPECT_EQ(rowCount(c.row), "1") << "and gives it back to the stock";
    // The category is chosen again (the list lost its row with the refresh).
    clickRow(c.row);
    ASSERT_TRUE(FramesUntil([&c] { return vr_SivoKDraw->FTemplateId == c.tmpl; }));
    pressCell(c.x, c.y);
    ASSERT_EQ(placed(), before + 1) << "the piece undone is placed again";
    EXPECT_EQ(rowCount(c.row), "0");
    clickDelete();
    pressCell(c.x, c.y);
    ASSERT_EQ(placed(), before);
    EXPECT_EQ(rowCount(c.row), "1");
    clickUndo();
    ASSERT_EQ(placed(), before + 1) << "undo brings the deleted piece back";
    EXPECT_EQ(rowCount(c.row), "0") << "out of the stock";
    ++before;
  }
  // The room holds one of each; saved, they reach the server.
  gw.TakeReceived();
  vr_HomeWorkForm->AskSave();
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 157), std::vector<std::string>{vdtest::Bytes({157, 2, 5, 20, 20, 17, 22, 20})});
}

// A visitor of a selling stall chooses two goods with the mouse and buys
// them: the purchase leaves byte for byte and the server's answer closes the
// view, which leaves the stall.
TEST_F(HouseGateway, AVisitorBuysTwoGoodsByteForByte) {
  vdtest::WriteGameWindowPictures(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  vr_Role1->FMoney = 5000;

  gw.SendMessage(188, vdtest::SaleRowsPayload({{30001, 1, 2, 100}, {30002, 5, 6, 200}, {30003, 0, 0, 300}}));
  ASSERT_TRUE(FramesUntil([] { return vr_ChandleryBuyerForm && vr_ChandleryBuyerForm->Visible; }));
  // The first and the third goods (the view at 135, 58; its rows from y 79, 27 apart).
  ClickAt(135 + 150, 58 + 79 + 6);
  ClickAt(135 + 150, 58 + 79 + 2 * 27 + 6);
  ASSERT_TRUE(FramesUntil([] { return vr_ChandleryBuyerForm->FChosenCount == 2; }));
  EXPECT_EQ(vr_ChandleryBuyerForm->FTotal, 400);
  // The buy button at (339, 359).
  ClickAt(135 + 339 + 30, 58 + 359 + 15);
  const std::string expected = vdtest::Bytes({158, 23, 1}) + vdtest::PayloadBuilder().Word(30001).Word(1).Bytes() +
                               vdtest::Bytes({2, 3}) + vdtest::PayloadBuilder().Word(30003).Word(0).Bytes() +
                               vdtest::Bytes({0});
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{expected});

  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(28));
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{vdtest::Bytes({158, 28})});
  EXPECT_EQ(vr_ChandleryBuyerForm, nullptr);
  EXPECT_EQ(vr_ChandleryForm, nullptr);
}

}  // namespace house_gateway_test
