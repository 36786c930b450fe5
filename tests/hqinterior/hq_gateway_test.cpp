// The headquarters in the running client over the loopback gateway: the
// stored layout of an inner room (one no organisation guards) arrives, the
// arrangement starts from it and the arranged layout reaches the server byte
// for byte; presses on the room, held or tapped within one frame, arrange it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "platform/host.h"
#include "support/archive_writer.h"
#include "support/demo_pictures.h"
#include "support/handler_messages.h"
#include "support/hq_interior_world.h"
#include "support/interior_table_writer.h"
#include "support/payload_builder.h"
#include "support/scene_writer.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/keld_list_box3.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace hq_gateway_test {

class HqGateway : public vdtest::ShellFixture {};

TEST_F(HqGateway, AnArrangedLayoutIsSentByteForByte) {
  std::filesystem::create_directories(demo.DataDir + "dat");
  const vdtest::SceneBattleBlockSpec block{0, 0, 2300, 1500, 0, {}};
  std::ofstream(demo.DataDir + "dat/WSG.dat", std::ios::binary)
      << vdtest::ArchiveWriter()
             .Add("1235", vdtest::SceneEntryBuilder(2400, 1600, 80, 120).BattleBlock(block).Bytes())
             .Build();
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  MoveToMap(gw, 9707, 1200, 800, 6);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_KDraw, nullptr);
  ASSERT_NE(vr_KBuildingNPC, nullptr);
  EXPECT_EQ(vr_KDraw->GridWidth(), 2400);
  gw.TakeReceived();

  gw.SendMessage(180, vdtest::HqLayoutPayload({{7, 10, 20}, {72, 12, 20}, {36, 255, 31}}));
  ASSERT_TRUE(FramesUntil([] { return vr_KBuildingNPC->Count(15) == 3; }));
  // Arranging granted with one kind in stock: the arrangement starts from the stored layout.
  gw.SendMessage(180, vdtest::PayloadBuilder().Byte(5).Byte(1).Byte(36).Word(2).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 7; }));
  EXPECT_EQ(vr_KBuildingNPC->Count(TKeld_KBuildingNPC::kEditSlot), 3);

  vr_KDraw->SendArrangement();
  EXPECT_EQ(AwaitRequests(gw, 147),
            std::vector<std::string>{vdtest::Bytes({147, 5, 0xEB, 0x25, 7, 10, 20, 72, 12, 20, 36, 255, 31})});
}

// A member of an inner room's headquarters in the running client: the
// headquarters tables, the room's scene with one stored object (template 7 at
// cell 64, 64), the arrangement granted with two rugs (template 27) in stock
// and the rug picked in the toolbar's list.
class HqArrangingGateway : public vdtest::ShellFixture {
 protected:
  void GrantRugs() {
    std::filesystem::create_directories(demo.DataDir + "dat");
    std::filesystem::create_directories(demo.DataDir + "pic");
    const vdtest::SceneBattleBlockSpec block{0, 0, 2300, 1500, 0, {}};
    std::ofstream(demo.DataDir + "dat/WSG.dat", std::ios::binary)
        << vdtest::ArchiveWriter()
               .Add("1235", vdtest::SceneEntryBuilder(2400, 1600, 80, 120).BattleBlock(block).Bytes())
               .Build();
    std::ofstream(demo.DataDir + "pic/Keld_Kbjs.pkb", std::ios::binary) << vdtest::PictureTableBytes({{101, 0, 1, 0}});
    std::ofstream(demo.DataDir + "pic/keld_Kcbs.pkb", std::ios::binary)
        << vdtest::TemplateFileBytes(vdtest::HqTemplates());
    Restart();  // the world is built anew over the tables
    gw.emplace();
    EnterWorldOnMap1000(*gw);
    ASSERT_FALSE(HasFatalFailure());
    // The own man stands by the room's free floor, which the view then shows.
    MoveToMap(*gw, 9707, 1152, 1300, 6);
    ASSERT_FALSE(HasFatalFailure());
    gw->SendMessage(180, vdtest::HqLayoutPayload({{7, 64, 64}}));
    ASSERT_TRUE(FramesUntil([] { return vr_KBuildingNPC->Count(15) == 1; }));

    gw->SendMessage(180, vdtest::PayloadBuilder().Byte(5).Byte(1).Byte(27).Word(2).Bytes());
    ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 7 && vr_ZoneWorkForm != nullptr; }));
    // The rug is line 4 of the inner room's list.
    vr_ZoneWorkForm->SelectCategory(4);
    ASSERT_EQ(vr_KDraw->FTemplateId, 27) << vr_KDraw->Categories(2)[4].Owned << " map " << TKeld_KBuildingNPC::OwnMap();
  }

  // The screen point of cell (X, Y)'s centre when it lies away from the
  // screen's edges and maps back to the cell.
  bool CellOnScreen(int32_t X, int32_t Y, int32_t& sx, int32_t& sy) const {
    TQM::CellCentre(sx, sy, X, Y, -vr_KDraw->FViewX, -vr_KDraw->FViewY, vr_KDraw->GridWidth(), vr_KDraw->GridHeight());
    int32_t cx = 0, cy = 0;
    vr_KDraw->ScreenToCell(sx, sy, cx, cy);
    return sx > 100 && sx < 640 && sy > 100 && sy < 500 && cx == X && cy == Y;
  }

  // The mouse to (x, y), once nothing of the windows lies under it and the
  // quiet time after the map change (in which presses on the map do not
  // count) is over.
  void MouseOver(int32_t x, int32_t y) {
    Input(platform::InputKind::MouseMove, x, y);
    ASSERT_TRUE(FramesUntil(
        [] { return MenuHandler->HoverControl() == nullptr && vr_NowTime - MenuHandler->FMapChangeTime > 300; }));
  }

  // A tap: the press and its release in one frame.
  void Tap(int32_t x, int32_t y) {
    Input(platform::InputKind::MouseMove, x, y);
    Input(platform::InputKind::MouseDown, x, y);
    Input(platform::InputKind::MouseUp, x, y);
    Frame();
  }

  int32_t Arranged() const { return vr_KBuildingNPC->Count(TKeld_KBuildingNPC::kEditSlot); }

  // A press on a control of the toolbar (at 660, 70) once the pointer is
  // seen over it, and the frames until a button shows released again (a
  // button takes no press while it shows pressed) unless the press closes
  // the toolbar. The controls: the list's lines 18 pixels apart from (10,
  // 0), finish at (5, 200), undo at (62, 200), the delete tool at (5, 220),
  // close at (123, 0).
  void ClickToolbar(int32_t x, int32_t y, bool closes = false) {
    Input(platform::InputKind::MouseMove, 660 + x, 70 + y);
    Frame();
    ASSERT_TRUE(FramesUntil([] { return MenuHandler->HoverControl() != nullptr; }));
    auto* button = dynamic_cast<Tvr_Button*>(MenuHandler->HoverControl());
    Input(platform::InputKind::MouseDown, 660 + x, 70 + y);
    Input(platform::InputKind::MouseUp, 660 + x, 70 + y);
    Frame();
    if (button && !closes) {
      ASSERT_TRUE(FramesUntil([button] { return button->Frame == 0; }));
    }
  }
  void ClickUndo() { ClickToolbar(62 + 20, 200 + 10); }
  void ClickDelete() { ClickToolbar(5 + 20, 220 + 10); }
  void ClickClose() { ClickToolbar(123 + 8, 8, true); }
  void ClickFinish() { ClickToolbar(5 + 20, 200 + 10, true); }
  // The rug's line 4 of the inner room's list.
  void ClickRug() {
    ClickToolbar(10 + 20, 10 + 18 * 4 + 5);
    ASSERT_TRUE(FramesUntil([] { return vr_KDraw->FTemplateId == 27; }));
  }

  std::optional<vdtest::TestGateway> gw;
};

// The member presses on a free cell of the room and finishes: the server
// gets the stored object and the new rug.
TEST_F(HqArrangingGateway, AGrantedArrangementIsPlacedWithTheMouseAndFinished) {
  GrantRugs();
  ASSERT_FALSE(HasFatalFailure());
  // A free cell of the room away from the screen's edges, pressed for one frame.
  int32_t sx = -1, sy = -1, col = -1, row = -1;
  for (int32_t x = 63; x <= 78 && col < 0; ++x)
    for (int32_t y = 61; y <= 80 && col < 0; ++y)
      if (CellOnScreen(x, y, sx, sy)) col = x, row = y;
  ASSERT_GE(col, 0) << "view at " << vr_KDraw->FViewX << "," << vr_KDraw->FViewY;
  MouseOver(sx, sy);
  ASSERT_FALSE(HasFatalFailure());
  Input(platform::InputKind::MouseDown, sx, sy);
  Frame();
  Input(platform::InputKind::MouseUp, sx, sy);
  Frame();
  EXPECT_EQ(Arranged(), 2);
  gw->TakeReceived();
  // The finish button (its picture is not in the test data, so it is pressed through the toolbar).
  vr_ZoneWorkForm->Finish();
  EXPECT_EQ(AwaitRequests(*gw, 147),
            std::vector<std::string>{vdtest::Bytes({147, 5, 0xEB, 0x25, 7, 64, 64, 27, col, row})});
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 6);
  EXPECT_EQ(vr_ZoneWorkForm, nullptr);
}

// Undo on the toolbar gives the stock back with the room: a rug placed and
// undone is in stock to be placed again, and a rug deleted and undone is
// taken from the stock again.
TEST_F(HqArrangingGateway, UndoGivesTheStockBackWithTheRoom) {
  vdtest::WriteGameWindowPictures(demo.DataDir);  // the toolbar's buttons, read when the client starts
  GrantRugs();
  ASSERT_FALSE(HasFatalFailure());
  int32_t sx = -1, sy = -1, col = -1;
  for (int32_t x = 63; x <= 78 && col < 0; ++x)
    for (int32_t y = 61; y <= 80 && col < 0; ++y)
      if (CellOnScreen(x, y, sx, sy)) col = x;
  ASSERT_GE(col, 0) << "view at " << vr_KDraw->FViewX << "," << vr_KDraw->FViewY;
  MouseOver(sx, sy);
  ASSERT_FALSE(HasFatalFailure());
  auto press = [&] { PressAt(sx, sy); };
  // The rugs in stock, and what the toolbar's line shows after the name's 12 bytes.
  auto stock = [] { return vr_KDraw->Categories(2)[4].Owned; };
  auto line = [] { return vr_ZoneWorkForm->FList->Items[4].substr(12); };

  press();
  ASSERT_EQ(Arranged(), 2);
  EXPECT_EQ(stock(), 1);
  ClickUndo();
  ASSERT_EQ(Arranged(), 1) << "undo takes the rug away";
  EXPECT_EQ(stock(), 2) << "and gives it back to the stock";
  EXPECT_EQ(line(), "2");
  // The rug is chosen again (the undone layout is drawn anew, its last object's kind current).
  ClickRug();
  ASSERT_FALSE(HasFatalFailure());
  MouseOver(sx, sy);
  ASSERT_FALSE(HasFatalFailure());
  press();
  ASSERT_EQ(Arranged(), 2) << "the rug undone is placed again";
  EXPECT_EQ(stock(), 1);

  ClickDelete();
  MouseOver(sx, sy);
  ASSERT_FALSE(HasFatalFailure());
  press();
  ASSERT_EQ(Arranged(), 1);
  EXPECT_EQ(stock(), 2);
  ClickUndo();
  ASSERT_EQ(Arranged(), 2) << "undo brings the deleted rug back";
  EXPECT_EQ(stock(), 1) << "out of the stock";
  EXPECT_EQ(line(), "1");
  // The close button drops the arrangement.
  ClickClose();
  EXPECT_EQ(vr_ZoneWorkForm, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 6);
}

// Undo before the first press of an arrangement keeps the room as the
// stored layout gave it (nothing else is there to go back to), and the
// finish sends the stored object.
TEST_F(HqArrangingGateway, UndoBeforeAnyPressKeepsTheStoredLayout) {
  vdtest::WriteGameWindowPictures(demo.DataDir);  // the toolbar's buttons, read when the client starts
  GrantRugs();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Arranged(), 1);
  ClickUndo();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Arranged(), 1) << "the stored object stays";
  EXPECT_EQ(vr_KDraw->Categories(2)[4].Owned, 2);
  gw->TakeReceived();
  ClickFinish();
  EXPECT_EQ(AwaitRequests(*gw, 147), std::vector<std::string>{vdtest::Bytes({147, 5, 0xEB, 0x25, 7, 64, 64})});
  EXPECT_EQ(vr_ZoneWorkForm, nullptr);
}

// A tap (a touchpad's above all) brings the press and its release before the
// frame's scene update: the tool still acts once. It places the rug, the move
// tool picks the rug up and the next tap drops it; the layout sent holds the
// rug where it was dropped.
TEST_F(HqArrangingGateway, ATapInOneFramePlacesPicksUpAndDrops) {
  GrantRugs();
  ASSERT_FALSE(HasFatalFailure());
  // Two free neighbouring cells of the room away from the screen's edges.
  int32_t ax = -1, ay = -1, bx = -1, by = -1, col = -1, row = -1;
  for (int32_t x = 65; x <= 78 && col < 0; ++x)
    for (int32_t y = 61; y <= 80 && col < 0; ++y)
      if (CellOnScreen(x, y, ax, ay) && CellOnScreen(x + 1, y, bx, by)) col = x, row = y;
  ASSERT_GE(col, 0) << "view at " << vr_KDraw->FViewX << "," << vr_KDraw->FViewY;
  MouseOver(ax, ay);
  ASSERT_FALSE(HasFatalFailure());

  Tap(ax, ay);
  EXPECT_EQ(Arranged(), 2) << "the tap places the rug";
  // The tap is over: the mouse on the free neighbour places nothing more.
  Input(platform::InputKind::MouseMove, bx, by);
  Frame();
  Frame();
  EXPECT_EQ(Arranged(), 2);

  // The move tool (its button's picture is not in the test data).
  vr_ZoneWorkForm->ChooseTool(2);
  Tap(ax, ay);
  EXPECT_EQ(vr_ZoneWorkForm->ArrangeTool, 3) << "the tap picks the rug up";
  EXPECT_EQ(Arranged(), 1);
  EXPECT_EQ(vr_KDraw->FTemplateId, 27);
  Tap(bx, by);
  EXPECT_EQ(Arranged(), 2) << "the next tap drops it";
  EXPECT_EQ(vr_KDraw->FTemplateId, 0);

  gw->TakeReceived();
  vr_ZoneWorkForm->Finish();
  EXPECT_EQ(AwaitRequests(*gw, 147),
            std::vector<std::string>{vdtest::Bytes({147, 5, 0xEB, 0x25, 7, 64, 64, 27, col + 1, row})});
}

}  // namespace hq_gateway_test
