// The running client in an arena battle over the loopback gateway: the
// server's roster, full records and moves put the own hero on the HUD and
// walk the hero onto a shop cell; a click on the shop's goods buys; a move
// past the arena's grid is refused. In the battle the server starts, a
// skill's state the server puts on the hero changes how it is drawn, and the
// minimap item waits for a click on the minimap, then goes out with the
// strike and its region byte-exact. A whisper partner typed into the
// whisper-target dialog opened from the HUD's channel picker becomes the
// HUD's partner, and the HUD's whisper line reaches the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_receiver.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/archive_writer.h"
#include "support/arena_payloads.h"
#include "support/arena_writers.h"
#include "support/battle_figure_recorder.h"
#include "support/battle_roster_world.h"
#include "support/demo_data.h"
#include "support/handler_messages.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/text_store.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/select_talker_form.h"
#include "windows/control/channel_pop.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace arena_gateway_test {

constexpr uint32_t kHero = 4711;
constexpr uint32_t kRival = 600;

class ArenaGateway : public vdtest::ShellFixture {
 protected:
  void TearDown() override {
    ClearArenaPlayers();
    ShellFixture::TearDown();
  }
  // Logged in with hero 3 in the hero table, the own man is taken by the
  // server to the arena's governor's office (the HUD replaces the control
  // bar), where a battle of kind 19 starts; the roster and the full records
  // of the own player and a rival (camp 2 at cell 20,20) put the own hero
  // on the HUD.
  void EnterArenaBattle(vdtest::TestGateway& gw, const vdtest::ArenaBlocks& own) {
    dir.WriteFile("share/dat/Arena.dat",
                  vdtest::ArenaHeroFile({{3, GBK("英雄"), 1}}, {{3, 1, 1, {4081, GBK("毒刃"), 2, 5, 3, 10, 1, 3, 2}}}));
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(HasFatalFailure());
    gw.SendMessage(8, vdtest::MapChangePayload(vdtest::kDemoArenaMap, 300, 300, 4));
    ASSERT_TRUE(
        FramesUntil([] { return vr_SceneCtrl->FMapId == vdtest::kDemoArenaMap && vr_Warkind19Form != nullptr; }));
    StartBattle(gw, 19);
    ASSERT_FALSE(HasFatalFailure());
    gw.SendMessage(252, vdtest::ArenaRoster(1, {{kHero, 3}, {kRival, 3}}));
    vdtest::ArenaBlocks rival = own;
    rival.camp = 2;
    rival.row = 20;
    rival.col = 20;
    gw.SendMessage(252, vdtest::ArenaFullRecords(1, {{kHero, own}, {kRival, rival}}));
    ASSERT_TRUE(FramesUntil([] { return vr_Warkind19Form->FOwnPlayer != 0; }));
    ASSERT_TRUE(vr_Warkind19Form->WatchingOwnPlayer());
  }
};

TEST_F(ArenaGateway, TheServersMessagesPutTheHeroOnTheHudAndAShopClickBuys) {
  dir.WriteFile("share/dat/dthing.tbl", vdtest::ArenaShopTableFile({{0, 32001, 1, 40}}));
  vdtest::TestGateway gw;
  vdtest::ArenaBlocks own;
  own.hero = 3;
  own.gold = 100;
  own.row = 70;
  own.col = 44;
  EnterArenaBattle(gw, own);
  ASSERT_FALSE(HasFatalFailure());
  Tsivo_Warkind_19_Form& hud = *vr_Warkind19Form;
  EXPECT_TRUE(hud.Visible);
  EXPECT_EQ(hud.WatchedRecord()->FHero, 3);
  EXPECT_EQ(hud.FSkillSlots[0].FSkillId, 4081) << "the hero's skills from the hero table";
  EXPECT_EQ(QMFight->PlayerTable[0].ManId, static_cast<int32_t>(kHero));
  EXPECT_EQ(QMFight->PlayerTable[1].ManId, static_cast<int32_t>(kRival));
  // The roster after the entry: the next frame lays the arena's grid from
  // its scene.
  gw.SendMessage(220, vdtest::RosterPayload({{.id = kHero, .camp = 1, .row = 70, .col = 44, .life = 100},
                                             {.id = kRival, .camp = 2, .row = 20, .col = 20, .life = 100}}));
  ASSERT_TRUE(FramesUntil([] { return QMFight->GridMax == vdtest::kDemoArenaGridMax; }));

  gw.SendMessage(252, vdtest::ArenaMoves({{kRival, 20, 20, 21, 20}, {kHero, 70, 44, 73, 44}}));
  ASSERT_TRUE(FramesUntil([] { return vr_ArenaStore != nullptr; }));
  EXPECT_EQ(QMFight->PlayerTable[1].Row, 21);
  TMarn_GridImage* cell = vr_ArenaStore->FGoodsGrid->Cell(0, 0);
  ASSERT_NE(cell, nullptr);
  const TRect r = cell->ScreenRect();
  ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  // After the battle start's own report, the purchase.
  const std::vector<std::string> sent = AwaitRequests(gw, 0xD1, 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back(), vdtest::Bytes({0xD1, 0x03, 0x01, 0x7D}));
  vr_ArenaStore->Close();

  // A move past the arena's grid is refused whole, with a log line.
  const auto offGridLines = [this] {
    int n = 0;
    for (const std::string& line : vdtest::ErrorLogLines(dir))
      if (line.find("battle cell 200,20 lies off the grid 0..120") != std::string::npos) ++n;
    return n;
  };
  gw.SendMessage(252, vdtest::ArenaMoves({{kRival, 21, 20, 200, 20}}));
  ASSERT_TRUE(FramesUntil([&] { return offGridLines() == 1; }));
  EXPECT_EQ(QMFight->PlayerTable[1].Row, 21);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// A cell past the battle grid (rows and columns 0..250) in a placement, an
// added NPC or a hero's record is refused before anything changes: after the
// window loses and regains the focus, the steps that put every fighter back
// on his cell find none off the grid.
TEST_F(ArenaGateway, ACellPastTheGridIsRefusedBeforeTheFighterTakesIt) {
  vdtest::TestGateway gw;
  vdtest::ArenaBlocks own;
  own.hero = 3;
  own.row = 42;
  own.col = 42;
  EnterArenaBattle(gw, own);
  ASSERT_FALSE(HasFatalFailure());
  const TQM_Fight& f = *QMFight;
  const auto present = [&f] {
    int32_t n = 0;
    for (int32_t i = 0; i < TQM_Fight::kTableSize; ++i)
      n += (f.PlayerTable[static_cast<size_t>(i)].Present != 0) + (f.NpcTable[static_cast<size_t>(i)].Present != 0);
    return n;
  };
  const auto offGrid = [&f] {
    int32_t n = 0;
    for (const std::vector<Human>* table : {&f.PlayerTable, &f.NpcTable})
      for (const Human& h : *table)
        n += h.Present != 0 && (h.Row >= TQM_Fight::kGridSide || h.Col >= TQM_Fight::kGridSide);
    return n;
  };
  const int32_t before = present();
  const std::pair<uint8_t, uint8_t> cells[] = {{250, 251}, {251, 0}, {255, 255}};
  for (const auto& [row, col] : cells) {
    vdtest::ArenaBlocks moved = own;
    moved.camp = 2;
    moved.row = row;
    moved.col = col;
    const std::pair<const char*, std::string> messages[] = {
        {"the own fighter placed", vdtest::PayloadBuilder().Byte(34).DWord(kHero).Word(row).Word(col).Bytes()},
        {"an NPC added", vdtest::ArenaNpcAdded(vdtest::ArenaNpcId(3, 41000), 2, row, col, 0, 1, 0, 100, 100)},
        {"a hero's record", vdtest::ArenaFullRecords(0, {{kRival, moved}})},
    };
    for (const auto& [what, payload] : messages) {
      SCOPED_TRACE(std::string(what) + " on " + std::to_string(row) + "," + std::to_string(col));
      gw.SendMessage(252, payload);
      Frame();
      Input(platform::InputKind::Deactivate);
      Frame();
      Input(platform::InputKind::Activate);
      for (int step = 0; step < 3; ++step) Frame();
      EXPECT_EQ(std::make_pair(f.PlayerTable[0].Row, f.PlayerTable[0].Col), std::make_pair(uint8_t{42}, uint8_t{42}))
          << "the own fighter keeps his cell";
      EXPECT_EQ(present(), before) << "nobody new is present";
      EXPECT_EQ(offGrid(), 0);
    }
  }
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ArenaGateway, ASkillsStateOnTheHeroChangesHowItIsDrawn) {
  vdtest::TestGateway gw;
  vdtest::ArenaBlocks own;
  own.hero = 3;
  own.row = 42;  // in the middle of the view the map change opened
  own.col = 42;
  EnterArenaBattle(gw, own);
  ASSERT_FALSE(HasFatalFailure());
  // The server puts the state of the hero's skill 4110 on it: the hero is
  // drawn in the skill's appearance instead of its own body.
  vdtest::BattleFigureRecorder figures;
  std::string status(72, '\0');
  status[0] = 1;  // a skill's state
  status[1] = static_cast<char>(4110 & 0xFF);
  status[2] = static_cast<char>(4110 >> 8);
  gw.SendMessage(252, vdtest::ArenaEntries(6, {{kHero, status}}));
  EXPECT_TRUE(FramesUntil([&] {
    for (const vdtest::RecordedFigure& d : figures.Drawn)
      if (!d.Role && d.Code == 10686) return true;
    figures.Drawn.clear();
    return false;
  }));
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ArenaGateway, TheMinimapItemWaitsForAClickOnTheMinimapAndGoesOutWithTheStrike) {
  // The HUD takes clicks on its background's opaque pixels.
  dir.WriteFile("share/pic\\menu9.mrg",
                vdtest::ArchiveWriter().Add("war19_01", vdtest::SolidMenuPic(800, 156, 0x4208)).Build());
  vdtest::TestGateway gw;
  vdtest::ArenaBlocks own;
  own.hero = 3;
  EnterArenaBattle(gw, own);
  ASSERT_FALSE(HasFatalFailure());
  constexpr uint16_t kMinimapItem = 32229;
  gw.SendMessage(252, vdtest::ArenaOwnItem(kHero, 4, kMinimapItem, 1));
  ASSERT_TRUE(FramesUntil([] { return vr_Warkind19Form->WatchedRecord()->Item(4).FItemId == kMinimapItem; }));
  Tsivo_Warkind_19_Form& hud = *vr_Warkind19Form;
  AwaitRequests(gw, 0xD1, 1, 5);  // what the battle start sent

  // Slot 4 (bottom row, first cell) asks for the minimap; a click elsewhere
  // on the battlefield gives the item up and sends nothing.
  const auto clickSlot4 = [this] { ClickAt(517 + 5, 540); };
  clickSlot4();
  ASSERT_TRUE(FramesUntil([&] { return hud.FItemTargetSlot == 4; }, 20));
  ClickAt(400, 300);
  ASSERT_TRUE(FramesUntil([&] { return hud.FItemTargetSlot == 0; }, 20));
  EXPECT_TRUE(AwaitRequests(gw, 0xD1, 1, 10).empty()) << "no strike off the minimap";

  clickSlot4();
  ASSERT_TRUE(FramesUntil([&] { return hud.FItemTargetSlot == 4; }, 20));
  const Human& fighter = QMFight->PlayerTable[0];
  vd::Rng().Seed(5);
  vd::Random same(5);
  const uint8_t region = 16;  // y 60 lies in the band of 15, x 40 adds one
  const uint8_t last = static_cast<uint8_t>(4 * region - static_cast<int32_t>(same.Next(4)));
  ClickAt(729 + 40, 19 + 60);
  const auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int k = 0; k < bytes; ++k) s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    return s;
  };
  const std::string cell = le(fighter.Row, 2) + le(fighter.Col, 2);
  const std::vector<std::string> expected = {
      vdtest::Bytes({0xD1, 6, 4}) + le(kMinimapItem, 2) + le(kHero, 4),
      vdtest::Bytes({0xD1, 7}) + le(kHero, 4) + le(static_cast<uint32_t>(fighter.ActionId / 100), 2) + cell + cell,
      vdtest::Bytes({0xD1, 14, last}),
  };
  EXPECT_EQ(AwaitRequests(gw, 0xD1, 3, 20), expected);
  EXPECT_EQ(hud.FItemTargetSlot, 0);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The battle view's mouse with the HUD's order: a right click drops the move
// order, so a cell click moves nothing; a second right click keeps the own
// hero on the HUD, and the move button arms the move again, which a cell
// click then sends. With no order a click on a rival watches him, and a
// right click brings the own hero back.
TEST_F(ArenaGateway, ARightClickDropsTheArenasPendingOrder) {
  dir.WriteFile("share/pic\\menu9.mrg",
                vdtest::ArchiveWriter().Add("war19_01", vdtest::SolidMenuPic(800, 156, 0x4208)).Build());
  vdtest::TestGateway gw;
  vdtest::ArenaBlocks own;
  own.hero = 3;
  own.row = 42;
  own.col = 42;
  EnterArenaBattle(gw, own);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(220, vdtest::RosterPayload({{.id = kHero, .camp = 1, .row = 42, .col = 42, .life = 100},
                                             {.id = kRival, .camp = 2, .row = 44, .col = 44, .life = 100}}));
  ASSERT_TRUE(FramesUntil([] { return QMFight->GridMax == vdtest::kDemoArenaGridMax; }));
  TQM_Fight& fight = *QMFight;
  Tsivo_Warkind_19_Form& hud = *vr_Warkind19Form;
  AwaitRequests(gw, 0xD1, 1, 5);  // what the battle start sent
  const auto clickCell = [&](int32_t row, int32_t col, bool right = false) {
    const BattleCellRecord& cell = fight.CellRecord(row, col);
    const int32_t x = cell.BaseX + fight.ViewX + 48, y = cell.BaseY + fight.ViewY + 16;
    if (right)
      RightClickAt(x, y);
    else
      ClickAt(x, y);
  };
  const auto moveButton = [this] { ClickAt(605 + 38 * 2 + 19, 500); };

  moveButton();
  ASSERT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderMove);
  clickCell(42, 40, true);
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone) << "the right click drops the order";
  // The arena's moves go out as the hero's stand-in move (0xD1, 9).
  const auto moves = [&](int frames) {
    std::vector<std::string> out;
    for (const std::string& r : AwaitRequests(gw, 0xD1, 1, frames))
      if (r.size() > 1 && r[1] == 9) out.push_back(r);
    return out;
  };
  clickCell(42, 41);
  EXPECT_TRUE(moves(10).empty()) << "no order: no move";

  RightClickAt(400, 300);
  EXPECT_TRUE(hud.WatchingOwnPlayer()) << "the own hero stays on the HUD";
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);

  moveButton();
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderMove) << "the move order again";
  // The server's speeds fill the hero's gauge and it grants him his turn:
  // the move order marks the cells in reach, and a click on one sends the
  // move.
  gw.SendMessage(213,
                 vdtest::PayloadBuilder().Word(2).Int(kHero).Byte(10).Byte(3).Int(kRival).Byte(10).Byte(3).Bytes());
  gw.SendMessage(252, vdtest::Bytes({40}));
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady() && fight.CellRecord(42, 41).ReachMark1 != 0; }));
  clickCell(42, 41);
  const std::vector<std::string> moved = moves(10);
  ASSERT_EQ(moved.size(), 1u) << "the move";
  EXPECT_EQ(moved[0].substr(0, 10), vdtest::Bytes({0xD1, 9, 0x67, 0x12, 0, 0, 42, 0, 41, 0})) << "hero 4711 to 42,41";

  // With no order, a click on the rival watches him: the HUD says so and
  // leaves the own part; a right click brings the own hero back.
  RightClickAt(400, 300);
  ASSERT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);
  clickCell(44, 44);
  EXPECT_EQ(hud.FWatchedPlayer, arena_msg::SlotOfPlayer(kRival));
  EXPECT_FALSE(hud.WatchingOwnPlayer());
  int watchNotices = 0;
  for (const Tvr_NoteForm::Notice& notice : vr_NoteForm->FNotices)
    watchNotices += notice.Text.rfind(GBK("锁定观看"), 0) == 0;
  EXPECT_EQ(watchNotices, 1) << "the notice names the watched player";
  RightClickAt(400, 300);
  EXPECT_TRUE(hud.WatchingOwnPlayer());
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ArenaGateway, AWhisperPartnerTypedInTheDialogReachesTheHudsWhisperLine) {
  // The HUD's channel picker button, the whisper-target dialog's background
  // and its OK and Cancel strips.
  dir.WriteFile("share/pic\\menu8.mrg", vdtest::ArchiveWriter()
                                            .Add("yu026", vdtest::SolidMenuPic(54, 18, 0x8410))
                                            .Add("ivt002", vdtest::SolidMenuPic(205, 142, 0x4208))
                                            .Add("ivt003", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Add("ivt003s", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Add("ivt004", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Add("ivt004s", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Build());
  vdtest::TestGateway gw;
  vdtest::ArenaBlocks own;
  own.hero = 3;
  EnterArenaBattle(gw, own);
  ASSERT_FALSE(HasFatalFailure());
  // The rival is a known player by name.
  gw.SendMessage(64, vdtest::PayloadBuilder().Int(kRival).PlayerInfo("Rival", "R", 1, 2, 0, 0, 0).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerManager->IndexOfName("Rival") >= 0; }));
  Tsivo_Warkind_19_Form& hud = *vr_Warkind19Form;
  ASSERT_FALSE(vr_ControlForm->Visible) << "the HUD stands in for the control bar";
  AwaitRequests(gw, 0xD1, 1, 5);  // what the battle start sent
  gw.TakeReceived();
  host->Advance(2000);  // the chat pause
  Frame();
  const auto sentLines = [&](int frames) {
    std::vector<std::string> lines;
    FramesUntil(
        [&] {
          for (const vdtest::DecodedRequest& r : gw.TakeReceived())
            if (r.code == 3) lines.push_back(r.payload);
          return !lines.empty();
        },
        frames);
    return lines;
  };
  const auto refusals = [] {
    int n = 0;
    for (const Tvr_NoteForm::Notice& notice : vr_NoteForm->FNotices) n += notice.Text == GBK("未选定交谈对象");
    return n;
  };
  const auto typeLine = [this](const std::string& text) {
    Type(text);
    Frame();
    Key(13);
    Frame();
  };

  // The HUD's channel picker: row 1 (whisper) chooses the HUD's channel and
  // opens the dialog, its edit box focused.
  const TRect pick = hud.FChannelPopButton->ScreenRect();
  ClickAt(pick.Left + 9, pick.Top + 9);
  ASSERT_TRUE(FramesUntil([] { return vr_ChannelPop->Visible != 0; }, 20));
  const Tvr_ChannelPop& pop = *vr_ChannelPop;
  ClickAt(pop.Left + 20, pop.Top + 14 + Tvr_ChannelPop::kRowHeight + 5);
  ASSERT_EQ(hud.Channel(), 1);
  ASSERT_TRUE(FramesUntil([] { return vr_SelectTalkerForm->Visible != 0; }, 20));
  ASSERT_EQ(MenuHandler->FFocus, vr_SelectTalkerForm->NameEdit);

  // Cancel first: no partner, and a whisper line is refused with its notice.
  const TRect cancel = vr_SelectTalkerForm->CancelButton->ScreenRect();
  ClickAt(cancel.Left + 10, cancel.Top + 10);
  ASSERT_TRUE(FramesUntil([] { return vr_SelectTalkerForm->Visible == 0; }, 50));
  const TRect chatLine = hud.FChatEdit->ScreenRect();
  ClickAt(chatLine.Left + 20, chatLine.Top + 10);
  ASSERT_EQ(MenuHandler->FFocus, hud.FChatEdit);
  typeLine("hi");
  EXPECT_EQ(refusals(), 1);
  EXPECT_TRUE(sentLines(20).empty());

  // Again through the picker; the name typed and OK clicked: the HUD takes
  // the partner, its channel stays on whisper and its chat line has the focus.
  host->Advance(2000);
  ClickAt(pick.Left + 9, pick.Top + 9);
  ASSERT_TRUE(FramesUntil([] { return vr_ChannelPop->Visible != 0; }, 20));
  ClickAt(pop.Left + 20, pop.Top + 14 + Tvr_ChannelPop::kRowHeight + 5);
  ASSERT_TRUE(FramesUntil([] { return MenuHandler->FFocus == vr_SelectTalkerForm->NameEdit; }, 20));
  Type("Rival");
  Frame();
  const TRect ok = vr_SelectTalkerForm->OkButton->ScreenRect();
  ClickAt(ok.Left + 10, ok.Top + 10);
  EXPECT_EQ(hud.Channel(), 1);
  EXPECT_EQ(MenuHandler->FFocus, hud.FChatEdit);
  ASSERT_TRUE(FramesUntil([] { return vr_SelectTalkerForm->Visible == 0; }, 50));
  typeLine("hello");
  const std::vector<std::string> lines = sentLines(100);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], vdtest::PayloadBuilder().Int(kRival).Byte(0).Raw("hello").Bytes());
  EXPECT_EQ(refusals(), 1) << "only the line before the partner was refused";
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace arena_gateway_test
