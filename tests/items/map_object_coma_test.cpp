// A left click on a map object through the window manager: the coma keeps
// the own character from picking up ground items and remains (past 30) and
// from talking to NPCs (past 70) outside battle, and an NPC behind a modal
// window does not answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

namespace {

// A world for one single click: the window manager routes the mouse through the game input to the
// item, remains or NPC set as hovered. Each case builds a new one, so no coma, drag or window is
// carried over.
class ComaClickWorld {
 public:
  ComaClickWorld() : w({vdtest::MakeUseItem(3001, 18), vdtest::MakeUseItem(40937, 18)}) {
    w.PlaceOwnMan(400, 300);
    w.ownMan.FId = 500;
    w.stage.Stage = 3;
    w.menus.World = &input;
    vr_NPCManager = &npcs;
    npc = npcs.NpcAt(npcs.AddNpc(1, 30001, "npc"));
    // A selection is recognised by FSelectTime being equal to the clock, so the clock needs a
    // value that an NPC nobody clicked does not hold.
    vr_NowTime = 100000;
    w.Take();
  }
  // The input and the NPC manager are destroyed before w, so the pointers to them are cleared
  // here, while both still exist.
  ~ComaClickWorld() {
    w.menus.World = nullptr;
    vr_NPCManager = nullptr;
    vr_NowTime = 0;
  }

  // The hovered object is set by hand, so no picture has to be hit. There is no release, which
  // leaves a begun drag on the cursor for the check.
  void Click(void* Hover) {
    w.menus.FHoverObject = Hover;
    w.menus.MouseDown(platform::MouseButton::Left, 0, 410, 320);
  }

  platform::ScopedHeadlessHost host;
  vdtest::ItemUseWorld w;
  Tvr_GameInputWorld input;
  Tvr_NPCManager npcs;
  Tvr_NPC* npc = nullptr;
};

// Both limits are tried on each side: 30 and 31 for things on the ground, 70 and 71 for the NPC.
// In battle the same values no longer refuse.
TEST(MapObjectComa, ComaAndModalityDecideWhatAMapObjectClickDoes) {
  enum class Under { Item, Remains, Npc };
  struct Case {
    const char* what;
    Under under;
    int16_t coma;
    bool battle, modal;
    bool refused;  // the coma notice, nothing taken
    bool acts;     // the item held, or the NPC selected
  };
  const Case cases[] = {
      {"ground item at 31", Under::Item, 31, false, false, true, false},
      {"ground item at 30", Under::Item, 30, false, false, false, true},
      {"remains at 31", Under::Remains, 31, false, false, true, false},
      {"NPC at 71", Under::Npc, 71, false, false, true, false},
      {"NPC at 70", Under::Npc, 70, false, false, false, true},
      {"NPC behind a modal window", Under::Npc, 0, false, true, false, false},
      {"ground item at 31 in battle", Under::Item, 31, true, false, false, true},
      {"NPC at 71 in battle", Under::Npc, 71, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComaClickWorld t;
    vdtest::ReceiveStatusCounter(9, c.coma);
    if (c.battle) t.w.SetBattle(true);
    if (c.modal) {
      t.w.menus.RegisterForm(&t.w.confirm);
      t.w.confirm.Confirm(0, GBK("确定吗？"), nullptr);
    }
    // If the window had failed to become modal, or one were open in another case, the click would
    // test something else.
    ASSERT_EQ(t.w.menus.FModal != 0, c.modal);
    t.w.Notices();
    void* hover = nullptr;
    if (c.under == Under::Item) hover = t.w.ground.AddItem(3001, 6, 7, 320, 410);
    if (c.under == Under::Remains) hover = t.w.bodies.AddBody(500, 40937, 380, 290, 3);
    if (c.under == Under::Npc) hover = t.npc;
    t.Click(hover);
    const std::vector<std::string> notices = t.w.Notices();
    // The modal case expects silence: the NPC is not selected, yet no coma notice appears.
    EXPECT_EQ(notices, c.refused ? std::vector<std::string>{GBK("昏迷中......")} : std::vector<std::string>{});
    if (c.under == Under::Npc) {
      EXPECT_EQ(t.npc->FSelectTime == vr_NowTime, c.acts) << "the NPC is selected";
    } else {
      EXPECT_EQ(t.w.cursor.Holding != 0 && t.w.cursor.HeldMapItem == hover, c.acts) << "the cursor holds it";
    }
    if (c.battle) t.w.SetBattle(false);
  }
}

}  // namespace
