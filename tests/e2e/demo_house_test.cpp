// The demo world's house with the real client over TCP: the steward's click
// changes to the player's house (map 23005), the command panel's house
// command opens the house window with the bag's cabinet in its first
// furniture cell, a click on it asks to arrange the room; granted, the
// toolbar lists the categories, the cabinet's row and a cell of the floor
// place it, the save button and OK send the room, and the accepted room
// shows the cabinet. The steward in the room leads back to map 1000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "e2e/demo_session.h"
#include "features/housing/home_att_form.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/code_page.h"
#include "support/demo_pic.h"
#include "support/payload_builder.h"
#include "ui/ok_cancel_form.h"
#include "ui/tab_button.h"
#include "windows/control/command_form.h"
#include "windows/control/sys_button.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

class DemoHouse : public DemoSession {
 protected:
  std::vector<std::string> HouseRequests() const {
    std::vector<std::string> out;
    for (const auto& r : seen)
      if (r.code == 157) out.push_back(r.Bytes());
    return out;
  }
};

TEST_F(DemoHouse, TheStewardLeadsHomeWhereACabinetIsPlaced) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  const Tvr_NPC* steward = vr_NPCManager->FindByNumber(vdtest::kDemoStewardSlot);
  ASSERT_NE(steward, nullptr);
  ClickFigure(steward->FX - vr_MapCtrl->FViewX, steward->FY - vr_MapCtrl->FViewY - 45);
  ASSERT_TRUE(Until([] {
    return vr_SceneCtrl->FMapId == vdtest::kDemoHomeMap && vr_SceneCtrl->FSceneKind == 8 &&
           vr_SceneCtrl->FWaitWorld == 0;
  })) << "the house";
  EXPECT_TRUE(Sent(8)) << "the change of map was asked for";
  for (int i = 0; i < 20; ++i) Serve(), Frame(true);
  ASSERT_NO_FATAL_FAILURE(Shot("35-house-room"));

  // The command panel's second page, the house command (row 4, sixth column).
  Click(vr_SysButtons[3]);
  ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel opens";
  Click(vr_CommandForm->FTabButtons[1]);
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  const TRect panel = vr_CommandForm->ScreenRect();
  ASSERT_EQ(Tvr_CommandForm::ActionOfCommand(2029), 2022);
  ClickAt(panel.Left + 85 + 40 * 5 + 18, panel.Top + 177 + 40 * 3 + 18);
  ASSERT_TRUE(Until([] { return vr_HomeAttForm != nullptr; }, 100)) << "the house window";
  // The first furniture cell (the window at 135, 58) shows the bag's cabinet.
  const TRect cell{135 + 58, 58 + 225, 135 + 58 + 36, 58 + 225 + 36};
  const vdtest::ScreenProbe window = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("36-house-window"));
  EXPECT_GT(window.Count(cell, vdtest::DemoCabinetItem().rgb565), 300) << "the cabinet's icon";
  // The hint at the top (欲布置家…, dark blue) reads on the window's picture.
  EXPECT_GE(TextContrast(window, Bounds(135 + 120, 58 + 18, 420, 24), 0x0015), kReadable) << "the hint";
  ClickAt(cell.Left + 18, cell.Top + 18);
  ASSERT_TRUE(Until([] { return vr_SceneCtrl->FSceneKind == 9 && vr_HomeWorkForm; }, 100)) << "arranging";
  EXPECT_EQ(HouseRequests(), std::vector<std::string>{vdtest::Bytes({157, 1})});
  EXPECT_EQ(vr_HomeAttForm, nullptr) << "the window closed with the click";

  // The toolbar's second row (the small cabinets), then a cell of the floor.
  ClickAt(660 + 10 + 20, 70 + 10 + 18 + 5);
  ASSERT_TRUE(Until([] { return vr_SivoKDraw->FTemplateId == 5; }, 50)) << "the cabinet chosen";
  const vdtest::ScreenProbe toolbar = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("37-house-toolbar"));
  EXPECT_GT(toolbar.Count(TRect{660, 70 + 182, 800, 70 + 198}, vdtest::DemoRgb(64, 44, 28)), 1000) << "the toolbar";

  // 显示格子 marks the cells where nothing can be placed: every cell in view
  // outside the floor patch has the mark's outline, no cell of the patch
  // has it; a second click takes the marks away.
  ClickAt(660 + 5 + 65, 70 + 240 + 10);
  ASSERT_TRUE(Until([] { return vr_SivoKDraw->FOverlay == 1; }, 50)) << "the cells shown";
  const vdtest::ScreenProbe cells = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("37a-house-cells"));
  int32_t marked = 0, unmarked = 0;
  for (int32_t x = 0; x < TInteriorBlockGrid::kCells; ++x)
    for (int32_t y = 0; y < TInteriorBlockGrid::kCells; ++y) {
      int32_t cx = 0, cy = 0;
      TQM::CellCentre(cx, cy, x, y, -vr_SivoKDraw->FViewX, -vr_SivoKDraw->FViewY, vr_SivoKDraw->FBlocks.GridWidth(),
                      vr_SivoKDraw->FBlocks.GridHeight());
      // A point of the cell's own upper right edge, inside no other cell, in
      // the room below the daily notice and left of the toolbar.
      const int32_t px = cx + 24, py = cy - 7;
      if (!TRect{20, 140, 650, 410}.Contains(px, py)) continue;
      const bool blocked = vr_SivoKDraw->IsCellBlocked(x, y);
      (blocked ? marked : unmarked) += 1;
      EXPECT_EQ(cells.At(px, py) == vdtest::kDemoBlockedCellMark, blocked)
          << "cell " << x << "," << y << " at " << px << "," << py;
    }
  EXPECT_GT(unmarked, 20) << "the floor patch";
  EXPECT_GT(marked, 50) << "the cells around it";
  host->Advance(1000);  // the button takes a new press once its pressed look is over
  ClickAt(660 + 5 + 65, 70 + 240 + 10);
  ASSERT_TRUE(Until([] { return vr_SivoKDraw->FOverlay == 0; }, 50)) << "the cells hidden";
  EXPECT_EQ(Screen().Count(TRect{0, 0, 660, 420}, vdtest::kDemoBlockedCellMark), 0) << "no mark left";
  int32_t sx = 0, sy = 0;
  TQM::CellCentre(sx, sy, 20, 20, -vr_SivoKDraw->FViewX, -vr_SivoKDraw->FViewY, vr_SivoKDraw->FBlocks.GridWidth(),
                  vr_SivoKDraw->FBlocks.GridHeight());
  ASSERT_TRUE(sx >= 0 && sx < 660 && sy >= 0 && sy < 420) << sx << "," << sy;
  // The press and the release in one frame, as a touchpad taps.
  Input(platform::InputKind::MouseMove, sx, sy);
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  Input(platform::InputKind::MouseDown, sx, sy);
  Input(platform::InputKind::MouseUp, sx, sy);
  Serve(), Frame(true);
  ASSERT_TRUE(Until([] { return vr_SivoBuildingNpc->Count(TSIVO_KBuildingNPC::kEditSlot) == 1; }, 50))
      << "the cabinet placed";

  // Save, and OK to the warning: the room goes to the server, which accepts it.
  ClickAt(660 + 5 + 28, 70 + 200 + 10);
  ASSERT_TRUE(Until([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }, 50)) << "the warning";
  const TRect question = vr_ConfirmForm->ScreenRect();
  EXPECT_GE(TextContrast(Screen(), TRect{question.Left, question.Top, question.Right, question.Top + 80}, 0x0841),
            kReadable)
      << "the warning's question";
  Click(vr_ConfirmForm->OkButton);
  ASSERT_TRUE(Until([] { return vr_SceneCtrl->FSceneKind == 8; }, 100)) << "saved";
  EXPECT_EQ(HouseRequests().back(), vdtest::Bytes({157, 2, 5, 20, 20}));
  for (int i = 0; i < 10; ++i) Serve(), Frame(true);
  const vdtest::ScreenProbe placed = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("38-house-placed-cabinet"));
  TQM::CellCentre(sx, sy, 20, 20, -vr_SivoKDraw->FViewX, -vr_SivoKDraw->FViewY, vr_SivoKDraw->FBlocks.GridWidth(),
                  vr_SivoKDraw->FBlocks.GridHeight());
  // The cabinet stands on its cell: its box rises from the cell's lower corner.
  EXPECT_GT(placed.Count(TRect{sx - 40, sy - 80, sx + 60, sy + 20}, vdtest::kDemoCabinetColour), 1000)
      << "the cabinet in the room";

  // The door mat leads out, onto the road of map 1000: a click on it, the
  // walk there and the step on it.
  ClickAt(vdtest::kDemoRoomDoorX + vdtest::kDemoRoomDoorSize / 2 - vr_MapCtrl->FViewX,
          vdtest::kDemoRoomDoorY + vdtest::kDemoRoomDoorSize / 2 - vr_MapCtrl->FViewY);
  ASSERT_TRUE(Until([] { return vr_SceneCtrl->FMapId == 1000 && vr_SceneCtrl->FWaitWorld == 0; }, 1000)) << "out";
  for (int i = 0; i < 5; ++i) Serve(), Frame(true);
  ASSERT_NO_FATAL_FAILURE(Shot("39-house-left"));
}

}  // namespace e2e
