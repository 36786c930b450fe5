// Names over the figures of the demo world with the real client over TCP:
// the pointer over a figure brings up its name plate, drawn above the lit
// scene after it is presented.
#include <gtest/gtest.h>

#include "e2e/demo_session.h"
#include "platform/code_page.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

class DemoNames : public DemoSession {};

TEST_F(DemoNames, ThePointerOverAFigureShowsItsName) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  const Tvr_NPC* keeper = vr_NPCManager->FindByNumber(vdtest::kDemoNpcSlot);
  ASSERT_NE(keeper, nullptr);
  const int32_t sx = keeper->FX - vr_MapCtrl->FViewX, sy = keeper->FY - vr_MapCtrl->FViewY;
  Input(platform::InputKind::MouseMove, sx, sy - 45);
  const vdtest::ScreenProbe hovered = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("40-name-of-the-keeper"));
  // The keeper's name in yellow, 40 pixels left of and 82 above his feet.
  EXPECT_SHOWS_TEXT(hovered, vdtest::DemoNpcName(), TRect{sx - 42, sy - 84, sx - 38, sy - 80}, 0xFFE0, 8)
      << "the keeper's name over him";
  // Away from him the name goes.
  Input(platform::InputKind::MouseMove, 100, 380);
  const vdtest::ScreenProbe away = Screen();
  EXPECT_NO_TEXT(away, vdtest::DemoNpcName(), TRect{sx - 42, sy - 84, sx - 38, sy - 80}, 0xFFE0, 8);
}

}  // namespace e2e
