// An NPC click while a map event waits for the server's verification: the
// window manager passes NPCs over while the client waits, which it does for
// 3 s at most; after that an NPC answers a click again, although the event
// is still unanswered.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/game_input_world.h"
#include "app/stage_ctrl.h"
#include "support/work_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

namespace {

TEST(EventWaitClick, NpcsAnswerAgainOnceTheClientStopsWaiting) {
  vdtest::WorkWorld w;
  w.stage.Stage = 3;
  Tvr_GameInputWorld input;
  Tvr_MenuHandler& menus = w.ui.menus();
  menus.World = &input;
  Tvr_NPCManager npcs;
  vr_NPCManager = &npcs;
  Tvr_NPC* npc = npcs.NpcAt(npcs.AddNpc(5, 30001, "npc"));
  ASSERT_NE(npc, nullptr);
  // The NPC's object runs event 3, which has a condition: the server is
  // asked to verify it.
  TKeld_Object& object = w.objects->Objects[5];
  object.RecordId = 30001;
  object.Slot = 5;
  object.objType = 2;
  object.Events = {3};
  w.pack->ConditionTable.Count = 1;
  w.pack->ConditionTable.Items[0].Kind = 0;
  w.pack->EventTable.Items[3].Conditions = {0};

  const auto clickSelects = [&] {
    const uint32_t before = npc->FSelectTime;
    menus.FHoverObject = npc;
    menus.MouseDown(platform::MouseButton::Left, 0, 410, 320);
    return npc->FSelectTime != before;
  };
  w.Frame(1000);
  ASSERT_TRUE(clickSelects());
  ASSERT_TRUE(w.pack->Busy) << "the verification is asked";
  w.Frames(50);  // 1,000 ms
  EXPECT_FALSE(clickSelects()) << "while the client waits the NPC is passed over";
  w.Frames(100);  // 3,000 ms after the request
  ASSERT_TRUE(w.pack->Busy) << "no answer came";
  EXPECT_TRUE(clickSelects()) << "the client waits 3 s at most";

  menus.World = nullptr;
  vr_NPCManager = nullptr;
}

}  // namespace
