// The battle input relay and the talk window of NPC 46004 on map 2000: the
// relay's point and key, opening only there, the choices cut or filled to 41
// bytes, the hover on the very move, a chosen row closing the window more
// than 150 ms later without a request, and presses held while it is open.
#include <gtest/gtest.h>

#include <string>

#include "app/game_input_world.h"
#include "battle/qm_handle.h"
#include "battle/qm_menu.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/plain_pic.h"
#include "support/request_world.h"
#include "support/ui_recording_canvas.h"
#include "ui/menu_handler.h"

namespace battle_talk_menu_test {

class BattleTalkMenu : public ::testing::Test {
 protected:
  BattleTalkMenu() {
    MenuHandler = &menus;
    vr_QMHandle = &relay;
    tlk = canvas.AddPicture("tlk002", 593, 377);
    menu = std::make_unique<TQM_Menu>();
    vr_QMMenu = menu.get();
    saved = NpcTable;
    savedTop = NpcTopSlot;
    NpcTable.Reset(5);
    NpcTable[1].NpcId = TTalk::kNpc;
    NpcTable[1].Name.assign(GBK("佣兵头"));
    NpcTable[1].TalkValue = 640;
    NpcTopSlot = 1;
    BuildNpcIdMap();
    w.scene.FMapId = 2000;
  }
  ~BattleTalkMenu() override {
    vr_QMMenu = nullptr;
    vr_QMHandle = nullptr;
    MenuHandler = nullptr;
    NpcTable = saved;
    NpcTopSlot = savedTop;
    BuildNpcIdMap();
  }
  TTalk& Talk() { return *menu->Talk; }
  // The relay as the window manager feeds it.
  void Move(int32_t X, int32_t Y) { input.BattleRelayMouseMove(0, X, Y); }
  bool Press(int32_t X, int32_t Y) { return input.BattleRelayMouseDown(0, 0, X, Y); }
  // A point on choice Row (0..3) of the list at (305, 335), rows 18 apart.
  static int32_t RowY(int32_t Row) { return 335 + 18 * Row + 4; }

  platform::ScopedHeadlessHost host;
  vdtest::RequestWorld w;
  vdtest::RecordingCanvas canvas;
  Tvr_MenuHandler menus;
  TQM_Handle relay;
  Tvr_GameInputWorld input;
  std::unique_ptr<TQM_Menu> menu;
  Tvr_PlainPic surface{8, 8};
  int32_t tlk = -1;
  TZeroedTable<NpcRecord> saved;
  uint16_t savedTop = 0;
};

TEST_F(BattleTalkMenu, TheRelayKeepsThePointAndMapsThePadDigits) {
  struct Row {
    uint16_t in, kept;
  } rows[] = {{96, 48}, {105, 57}, {101, 53}, {95, 95}, {106, 106}, {'A', 'A'}};
  for (const Row& r : rows) {
    uint16_t key = r.in;
    input.BattleRelayKeyDown(key, 0);
    EXPECT_EQ(relay.Key, r.kept) << r.in;
  }
  Move(10, 20);
  input.BattleRelayMouseUp(1, 0, 30, 40);
  EXPECT_EQ(relay.X, 30);
  EXPECT_EQ(relay.Button, 1);
  EXPECT_FALSE(Press(50, 60)) << "no pop-up open: the press goes on";
  EXPECT_EQ(relay.X, 50);
}

TEST_F(BattleTalkMenu, OpensOnlyForItsNpcOnMap2000AndFitsTheChoices) {
  EXPECT_EQ(Talk().List->Items[0], GBK("1.我选择佣兵全自动") + std::string(41 - 18, ' '));
  EXPECT_EQ(Talk().List->Items[1], GBK("2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434").substr(0, 41));
  for (const std::string& item : Talk().List->Items)
    EXPECT_EQ(item.size(), 41u);

  Talk().OpenForNpc(46003);
  EXPECT_FALSE(Talk().Visible);
  w.scene.FMapId = 2001;
  Talk().OpenForNpc(TTalk::kNpc);
  EXPECT_FALSE(Talk().Visible) << "another map";
  w.scene.FMapId = 2000;
  Talk().OpenForNpc(TTalk::kNpc);
  EXPECT_TRUE(Talk().Visible);
  EXPECT_TRUE(menu->Open);
  EXPECT_EQ(menus.FModal, 1);

  menu->Draw(surface);
  ASSERT_EQ(canvas.PicturesDrawn(tlk).size(), 1u);
  EXPECT_EQ(canvas.Texts().at(0), Talk().Caption);
  const auto figures = canvas.OfKind(vdtest::RecordingCanvas::OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u) << "no portrait: the appearance";
  EXPECT_EQ(figures[0].id, 640);
  EXPECT_EQ(figures[0].x, 210);
  const int nameAt = canvas.FirstIndexOfText(GBK("佣兵头"));
  ASSERT_GE(nameAt, 0);
  EXPECT_EQ(canvas.ops[static_cast<size_t>(nameAt)].x, 100 + 107 - 4 * 6);
}

TEST_F(BattleTalkMenu, AChosenRowClosesAfterMoreThan150MsAndSendsNothing) {
  Talk().OpenForNpc(TTalk::kNpc);
  Move(400, RowY(2));
  EXPECT_EQ(Talk().List->Hover, 2) << "the hover follows the very move";
  Move(400, RowY(2));
  Move(400, 200);
  EXPECT_EQ(Talk().List->Hover, -1);

  // A press anywhere goes no further while the window is open.
  EXPECT_TRUE(Press(20, 20));
  EXPECT_FALSE(Talk().Closing) << "outside the window";
  EXPECT_TRUE(Press(400, 150));
  EXPECT_FALSE(Talk().Closing) << "inside, between the rows";
  EXPECT_TRUE(Press(400, RowY(3)));
  EXPECT_TRUE(Talk().Closing);
  EXPECT_EQ(Talk().List->Chosen, 3);

  host->Advance(150);
  menu->Draw(surface);
  EXPECT_TRUE(Talk().Visible) << "150 ms exactly: still open";
  host->Advance(1);
  menu->Draw(surface);
  EXPECT_FALSE(Talk().Visible);
  EXPECT_FALSE(menu->Open);
  EXPECT_EQ(menus.FModal, 0);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(Press(400, RowY(3)));

  // Opened again while closing: open, no row highlighted.
  Talk().OpenForNpc(TTalk::kNpc);
  Press(400, RowY(1));
  Talk().OpenForNpc(TTalk::kNpc);
  EXPECT_FALSE(Talk().Closing);
  EXPECT_EQ(Talk().List->Hover, -1);
  EXPECT_EQ(Talk().List->Chosen, -1);
}

}  // namespace battle_talk_menu_test
