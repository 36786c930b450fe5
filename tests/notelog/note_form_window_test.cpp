// The message log as a window: resizing by its edges, its stream record,
// the display modes and how its rows and links are drawn and hovered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/family/marn_set_note_color.h"
#include "features/sea/ctrl_boat.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/chat_text.h"
#include "support/own_value_messages.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/note_form.h"
#include "ui/note_pop.h"
#include "ui/scroll_bar.h"
#include "ui/widget_stream.h"
#include "windows/control/control_form.h"
#include "windows/items/item_info_form.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

using Op = vdtest::RecordingCanvas::Op;
using vdtest::ChatText;

class NoteWindowTest : public ::testing::Test {
 protected:
  NoteWindowTest() {
    vr_GameSet = &options;
    options.Colors[0] = 0x1234;
    options.SetSpecial(TSpecialOption::MessageSwitch, 1);
    log = std::make_unique<Tvr_NoteForm>();
    ui.menus().RegisterForm(log.get());
    log->SetVisible(true);
    vr_ItemInfoForm = &tip;
  }
  ~NoteWindowTest() override {
    ui.menus().UnregisterForm(log.get());
    log.reset();
    vr_GameSet = nullptr;
    vr_ItemInfoForm = nullptr;
  }

  // The history rows the last frame drew (texts inside the row area).
  std::vector<Op> RowTexts() {
    std::vector<Op> out;
    for (const Op& op : ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.y >= log->Top + 32 && op.x >= log->Left + 20 && op.text != "c") out.push_back(op);
    return out;
  }

  vdtest::UiDriver ui;
  int32_t backPicture = ui.canvas().AddPicture("add015", 280, 368);
  Tvr_GameSet options;
  Tvr_ItemInfoForm tip;
  vdtest::ScopedItems items{{{1001, "长剑"}}};
  std::unique_ptr<Tvr_NoteForm> log;
};

TEST_F(NoteWindowTest, EdgesResizeWithinTheirLimits) {
  struct Case {
    const char* name;
    int32_t edgeY;  // where the button goes down
    int32_t toY;
    int32_t top, height, rows;
  } cases[] = {
      {"top edge to 342", 64, 342, 342, 100, 3},
      {"top edge to 74", 70, 74, 74, 368, 20},
      {"top edge above 74 ignored", 64, 73, 64, 368, 20},
      {"top edge below 342 ignored", 64, 343, 64, 368, 20},
      {"bottom edge to top + 100", 425, 164, 64, 110, 4},
      {"bottom edge to top + 358", 425, 422, 64, 368, 20},
      {"bottom edge above top + 100 ignored", 425, 163, 64, 368, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log = std::make_unique<Tvr_NoteForm>();
    log->LeftButtonDown(0, 100, c.edgeY);
    ASSERT_EQ(log->FResizing, 1);
    log->CapturedMouseMove(0, 100, c.toY);
    log->LeftButtonUp(0, 100, c.toY);
    EXPECT_EQ(log->FResizing, 0);
    EXPECT_EQ(log->Top, c.top);
    EXPECT_EQ(log->Height, c.height);
    EXPECT_EQ(log->FVisibleRows, c.rows);
    EXPECT_EQ(log->FDownButton->Top, c.height - 32);
    EXPECT_EQ(log->FThumb->MaxPos, c.height - 46);
  }
}

TEST_F(NoteWindowTest, ShrinkingKeepsTheThumbOnItsTrackAndTheEndInView) {
  for (int i = 0; i < 30; ++i) log->AddLine("l", 2, 5, true);
  log->LeftButtonDown(0, 100, 64);
  log->CapturedMouseMove(0, 100, 342);
  EXPECT_EQ(log->FVisibleRows, 3);
  EXPECT_LE(log->FThumb->Top, log->FThumb->MaxPos);
  log->ScrollToEnd();
  EXPECT_EQ(log->FTopRow, 27);
}

TEST_F(NoteWindowTest, FramedLogIsDraggedByItsTopEdge) {
  log->FDisplayMode = 2;
  log->FFramed = 1;
  ui.Hover(100, 66);
  EXPECT_EQ(log->GetCursorKind(), -7);
  ui.Drag(100, 66, 100, 300);
  EXPECT_EQ(log->Top, 300);
  EXPECT_EQ(log->Height, 142);
  ui.Frame();
  // The background is drawn in two pieces: its top strip and its bottom part.
  auto pieces = ui.canvas().PicturesDrawn(backPicture);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].src, Rect(0, 0, 280, 10));
  EXPECT_EQ(pieces[1].src, Rect(0, 236, 280, 368));
  EXPECT_EQ(pieces[1].y, 310);
}

TEST_F(NoteWindowTest, StreamRecordIsTheHeight) {
  log->LeftButtonDown(0, 100, 425);
  log->CapturedMouseMove(0, 100, 264);
  Tvr_WidgetStream out;
  log->SaveToStream(out);
  ASSERT_EQ(out.Bytes().size(), 4u);
  Tvr_NoteForm back;
  Tvr_WidgetStream again(out.Bytes());
  back.LoadFromStream(again);
  EXPECT_EQ(back.Height, 210);
  EXPECT_EQ(back.FVisibleRows, 10);

  struct Case {
    int32_t stored, height, rows;
  } cases[] = {{210, 210, 10}, {100, 100, 3}, {5000, 368, 20}, {-7, 100, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Tvr_NoteForm other;
    Tvr_WidgetStream in;
    in.WriteI32(c.stored);
    other.LoadFromStream(in);
    EXPECT_EQ(other.Height, c.height);
    EXPECT_EQ(other.FVisibleRows, c.rows);
  }
}

TEST_F(NoteWindowTest, DisplayModesCycleAndSkipTheFrameOnTheBattlefield) {
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 3; ++i) {
    log->CycleDisplayMode();
    seen.push_back({log->FDisplayMode, log->FFramed});
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 1}, {3, 0}, {1, 0}}));

  Tvr_SceneCtrl scene;
  scene.FSceneKind = 2;
  vr_SceneCtrl = &scene;
  log->CycleDisplayMode();
  EXPECT_EQ(log->FDisplayMode, 3);
  log->CycleDisplayMode();
  EXPECT_EQ(log->FDisplayMode, 1);
  EXPECT_EQ(log->FFramed, 0);
  vr_SceneCtrl = nullptr;
}

TEST_F(NoteWindowTest, RowsAreDrawnInTheirKindsColours) {
  struct Case {
    int32_t kind;
    uint8_t style;
    int fore, back;
    bool transparent;
  } cases[] = {
      {0, 0, 0x07EB, 0, true},        {1, 0, 0x1234, 0, true},        {10, 1, 0xFFE0, 0xF800, false},
      {11, 1, 0x07E0, 0x001F, false}, {12, 1, 0x07FF, 0xF800, false}, {14, 1, 0xFFE0, 0x001F, false},
      {16, 0, 0x07E0, 0x001F, false},
  };
  for (const Case& c : cases) log->AddLine("k" + std::to_string(c.kind), c.kind, 5, true);
  ui.Move(700, 590);
  ui.Frame();
  auto rows = RowTexts();
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].kind);
    EXPECT_EQ(rows[i].y, 64 + 32 + 16 * static_cast<int32_t>(i));
    EXPECT_EQ(rows[i].style, cases[i].style);
    EXPECT_EQ(rows[i].fore, cases[i].fore);
    EXPECT_EQ(rows[i].back, cases[i].back);
    EXPECT_EQ(rows[i].transparent, cases[i].transparent);
    EXPECT_EQ(rows[i].wrap, 280);
  }
}

// "重设" of the colour window, opened from the log's context menu, gives
// the friends' and the auction news' lines the colours a fresh character
// starts with: yellow and pink.
TEST_F(NoteWindowTest, ResetColoursMatchAFreshCharacter) {
  ui.canvas().AddPicture("org009", 105, 109);
  ui.canvas().AddPicture("add011", 260, 350);
  ui.canvas().AddPicture("cls002", 16, 16);
  options.Colors.fill(0x1111);
  log->FFramed = 1;  // the framed log takes the mouse
  log->AddLine("from 42", 2, 42, true);
  ui.Move(30, 96 + 3);
  ui.Frame();
  ui.Down(platform::MouseButton::Right);
  ui.Up(platform::MouseButton::Right);
  ui.Frame();
  ASSERT_TRUE(log->FNotePop->Visible);
  const TRect entry = log->FNotePop->ItemRect(3);  // "设定字型颜色"
  ui.Click(entry.Left + 2, entry.Top + 2);
  ASSERT_NE(vr_SetNoteColor, nullptr);
  TMarn_SetNoteColor& window = *vr_SetNoteColor;
  ui.Click(window.Left + 245, window.Top + 60);  // "重设"
  const TRect close = window.FCloseButton->ScreenRect();
  ui.Click(close.Left + 2, close.Top + 2);
  ui.Frame();
  EXPECT_EQ(vr_SetNoteColor, nullptr);

  Tvr_GameSet fresh;
  fresh.ResetToDefaults();
  log->AddLine("friend", 13, 5, true);
  log->AddLine("auction", 15, 5, true);
  ui.Move(700, 590);
  ui.Frame();
  std::vector<std::pair<std::string, int32_t>> drawn;
  for (const Op& op : RowTexts())
    if (op.text == "friend" || op.text == "auction") drawn.emplace_back(op.text, op.fore);
  EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int32_t>>{{"friend", 0xFFE0}, {"auction", 0xF816}}));
  EXPECT_EQ(fresh.ChannelColor(6), 0xFFE0);
  EXPECT_EQ(fresh.ChannelColor(7), 0xF816);
}

TEST_F(NoteWindowTest, ModeThreeAndTheNoticeSwitchHideRows) {
  log->AddLine("chat", 2, 5, true);
  log->AddLine("banner", 10, -1, true);
  log->AddLine("system", 12, -1, true);
  log->AddLine("more", 11, -1, true);
  ui.Move(700, 590);

  log->FDisplayMode = 3;
  ui.Frame();
  auto rows = RowTexts();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "banner");
  EXPECT_EQ(rows[0].y, 96 + 16);  // the chat row keeps its place

  log->FDisplayMode = 1;
  options.SetSpecial(TSpecialOption::MessageSwitch, 0);
  ui.Frame();
  rows = RowTexts();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].text, "more");
  EXPECT_EQ(rows[2].y, 96 + 32);  // the kind-12 row leaves no gap
}

TEST_F(NoteWindowTest, FramedLogHighlightsTheRowUnderTheMouse) {
  log->FFramed = 1;
  log->FDisplayMode = 2;
  log->AddLine("one", 2, 5, true);
  log->AddLine("two", 14, 5, true);
  ui.Hover(30, 96 + 16 + 4);
  auto rows = RowTexts();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].transparent);
  EXPECT_FALSE(rows[1].transparent);
  EXPECT_EQ(rows[1].fore, 0x001F);
  EXPECT_EQ(rows[1].back, 0xFFE0);
  EXPECT_EQ(rows[1].style, 0);
  EXPECT_EQ(ui.menus().HoverControl(), log.get());
}

TEST_F(NoteWindowTest, RestingOnALinkShowsTheItemTooltipOnce) {
  log->AddLine(ChatText().Text("买").Link(1001, 9, 4).str(), 2, 5, false);
  // The link "【长剑】" starts at column 2 of the first row.
  const int32_t lx = 20 + 16, ly = 96;
  ui.Hover(lx + 3, ly + 3);
  EXPECT_EQ(log->FLinkHovered, 1);
  EXPECT_EQ(ui.menus().HoverControl(), log.get());
  ui.Frame();
  ASSERT_EQ(tip.FShowCount, 1);
  EXPECT_EQ(tip.FItemId, 1001);
  EXPECT_EQ(tip.FValue, 9);
  EXPECT_EQ(tip.FDurability, 4);
  EXPECT_EQ(tip.FPrice, -1);
  ui.Frames(3);
  EXPECT_EQ(tip.FShowCount, 1);
  // Leaving the link ends the hover: an unframed log lets the map have the mouse.
  ui.Hover(lx + 100, ly + 3);
  ui.Frame();
  EXPECT_EQ(log->FLinkHovered, 0);
  EXPECT_NE(ui.menus().HoverControl(), log.get());
}

TEST_F(NoteWindowTest, RowClicksChooseTheWriterUnlessInContestMode) {
  // The server's special-server message (169/195) switches the row clicks off.
  vdtest::ScopedMessageStage stage;
  // The bar takes only a player it knows as the whisper partner.
  Tvr_PlayerManager players;
  players.AddPlayer(42);
  vr_PlayerManager = &players;
  Tvr_ControlForm bar;
  bar.Visible = 1;
  vr_ControlForm = &bar;
  Tvr_Commute commute;
  vr_Commute = &commute;
  log->AddLine("from 42", 2, 42, true);
  log->AddLine("rumour", 9, 43, true);
  ui.Move(30, 96 + 3);
  log->DblClick();
  EXPECT_EQ(bar.FTalkTargetId, 42);
  log->RightButtonDown(0, 30, 99);
  EXPECT_EQ(log->FTargetRow, 0);
  EXPECT_EQ(log->FTargetId, 42);
  EXPECT_EQ(log->FContextOpened, 1);

  bar.FTalkTargetId = 0;
  ui.Move(30, 96 + 16 + 3);
  log->DblClick();  // no writer on a rumour row
  EXPECT_EQ(bar.FTalkTargetId, 0);

  vdtest::ReceiveSpecialServerMode();
  ui.Move(30, 96 + 3);
  log->DblClick();
  log->FTargetRow = -1;
  log->RightButtonDown(0, 30, 99);
  EXPECT_EQ(bar.FTalkTargetId, 0);
  EXPECT_EQ(log->FTargetRow, -1);
  vr_Commute = nullptr;
  vr_ControlForm = nullptr;
  vr_PlayerManager = nullptr;
}

// With the system notices off the kind-12 rows close up: the row the player
// points at, highlights, right-clicks or double-clicks is the one drawn there.
TEST_F(NoteWindowTest, RowClicksFollowTheRowsDrawnWhenSystemNoticesAreHidden) {
  Tvr_PlayerManager players;
  players.AddPlayer(41);
  players.AddPlayer(42);
  vr_PlayerManager = &players;
  Tvr_ControlForm bar;
  bar.Visible = 1;
  vr_ControlForm = &bar;
  log->FFramed = 1;
  log->FDisplayMode = 2;
  options.SetSpecial(TSpecialOption::MessageSwitch, 0);
  log->AddLine("from 41", 2, 41, true);
  log->AddLine("notice", 12, -1, true);
  log->AddLine("from 42", 2, 42, true);
  const int32_t secondRowY = 96 + 16 + 4;

  ui.Hover(30, secondRowY);
  auto rows = RowTexts();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].text, "from 42");
  EXPECT_FALSE(rows[1].transparent);  // highlighted under the mouse
  EXPECT_TRUE(rows[0].transparent);

  ui.Click(30, secondRowY);
  ui.DoubleClick();
  EXPECT_EQ(bar.FTalkTargetId, 42);

  ui.Click(30, secondRowY, platform::MouseButton::Right);
  EXPECT_EQ(log->FTargetRow, 2);
  EXPECT_EQ(log->FTargetId, 42);
  ui.Click(600, 500);  // the context menu, open over the rows, goes

  // With the notices shown every row keeps its own place.
  options.SetSpecial(TSpecialOption::MessageSwitch, 1);
  ui.Click(30, secondRowY, platform::MouseButton::Right);
  EXPECT_EQ(log->FTargetRow, 1);
  EXPECT_EQ(log->FTargetId, -1);
  vr_ControlForm = nullptr;
  vr_PlayerManager = nullptr;
}

// The writer of a double-clicked row becomes the whisper partner of the chat
// line the player sees: the ship's, the arena HUD's while the bar is hidden,
// else the bar's.
TEST_F(NoteWindowTest, DoubleClickedWriterGoesToTheChatLineInSight) {
  struct Case {
    const char* name;
    bool boat, arena, bar;
    int32_t wantBoat, wantArena, wantBar;
  } cases[] = {
      {"ship panel first", true, true, true, 42, 0, 0},
      {"arena HUD while the bar is hidden", false, true, false, 0, 42, 0},
      {"bar over the arena HUD", false, true, true, 0, 0, 42},
      {"bar", false, false, true, 0, 0, 42},
      {"nothing in sight", false, false, false, 0, 0, 0},
  };
  log->AddLine("from 42", 2, 42, true);
  ui.Move(30, 96 + 3);
  Tvr_PlayerManager players;
  players.AddPlayer(42);
  vr_PlayerManager = &players;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMarn_CtrlBoat boat;
    boat.Visible = c.boat;
    Tsivo_Warkind_19_Form arena;
    arena.Visible = c.arena;
    Tvr_ControlForm bar;
    bar.Visible = c.bar;
    vr_CtrlBoat = &boat;
    vr_Warkind19Form = &arena;
    vr_ControlForm = &bar;
    log->DblClick();
    // The ship panel makes the writer the bar's whisper partner without the
    // bar's own channel step to 1 (a bare panel has no channel button).
    const bool boatLogged = bar.FTalkTargetId != 0 && bar.ChatChannelPosition != 1;
    EXPECT_EQ(boatLogged ? bar.FTalkTargetId : 0, c.wantBoat);
    EXPECT_EQ(arena.FTalkTargetId, c.wantArena);
    EXPECT_EQ(boatLogged ? 0 : bar.FTalkTargetId, c.wantBar);
  }
  vr_CtrlBoat = nullptr;
  vr_Warkind19Form = nullptr;
  vr_ControlForm = nullptr;
  vr_PlayerManager = nullptr;
}

}  // namespace
