// Work on the own ship's deck kept over a reconnection: the resume record
// that the session's end fills, the world-ready message (49) after the
// re-login, then the ship putting to sea (186 sub 25) takes it up on deck
// with the working cursor of its tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/sea/boat_manager.h"
#include "support/cursor_writer.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "ui/cursor.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

namespace deck_work_resume_test {

using vdtest::PayloadBuilder;
using vdtest::ShipPanelWorld;

// A one-frame cursor Width pixels wide, so that a slot tells its file.
std::string WideCursor(int32_t Width) {
  vdtest::AniLayout layout;
  layout.frames = {{{std::string(static_cast<size_t>(Width), 'r')}}};
  return vdtest::WriteAniFile(layout);
}

TEST(DeckWorkResume, KindFourAimedAtTheOwnManGoesOnDeckWhenTheShipIsOut) {
  struct Row {
    const char* what;
    uint8_t actionState;  // the own man's action state when the session ended
    uint16_t tool;
    bool onDeck;
    int32_t cursorWidth;  // screen cursor 22 after 186/25, 0 none
  } rows[] = {
      {"kind 4, the rod 45002", 4, 45002, true, 2},
      {"kind 4, tool 45001", 4, 45001, true, 3},
      {"kind 3 with its automatic work of type 4", 3, 45002, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ShipPanelWorld w;
    w.dir.WriteFile("cursor/cur14_02.ani", WideCursor(2));
    w.dir.WriteFile("cursor/cur43_01.ani", WideCursor(3));
    Tvr_Man& own = *vr_Mans->MyRole;
    own.FMode = r.actionState;
    w.role.FToolId = r.tool;
    w.role.FWorkState = 5;  // the automatic work's cycle runs
    // Nothing in the client aims work at a man: the own-target value stands in
    // for that writer here.
    w.role.FWorkTargetId = own.FId;
    w.stage.ResumeWork.Type = 4;
    w.stage.ResumeWork.Target = 1;
    w.stage.ResumeWork.ToolId = r.tool;
    ASSERT_TRUE(w.stage.SaveResumeAction());

    w.scene.FWaitWorld = 1;
    ASSERT_TRUE(w.Send(49, ""));
    ASSERT_TRUE(w.PutToSea(ShipPanelWorld::kOwnId, 3, vdtest::StandardHull()));
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1)));
    EXPECT_EQ(vr_BoatManager->FDeckView, r.onDeck ? 1 : 0);
    const TCursorAnimation* slot = w.cursor.SlotCursor(22);
    if (r.cursorWidth == 0) {
      EXPECT_EQ(slot, nullptr);
    } else {
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->Frames[0].Width, r.cursorWidth);
    }
    // Taken up once: the next departure leaves the man where he is.
    EXPECT_EQ(w.stage.ResumeRecord.FResumeKind, 0);
  }
}

}  // namespace deck_work_resume_test
