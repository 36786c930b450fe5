// The Pell widget kit: Id buttons, the scroll controller, item slots, text
// and picture buttons, the information window and the selection dialog.
#include <gtest/gtest.h>

#include "data/item_table.h"
#include "support/ui_driver.h"
#include "ui/pell_add_button.h"
#include "ui/pell_item_image.h"
#include "ui/pell_scroll.h"
#include "ui/pell_select_form.h"
#include "ui/pell_show_hint.h"
#include "ui/pell_str_btn.h"
#include "ui/scroll_bar.h"
#include "windows/items/item_info_form.h"

namespace {

using Op = vdtest::RecordingCanvas::OpKind;
using platform::MouseButton;

// A Pell window at (100, 50) with the item tooltip installed.
struct PellWindow {
  // The driver is declared first, so it exists before the window is built and is still there when
  // the destructor body unregisters and deletes that window.
  vdtest::UiDriver ui;
  Tvr_ItemInfoForm tooltip;
  vdtest::TestWindow* window = new vdtest::TestWindow(100, 50, 400, 400);
  PellWindow() {
    // The global is pointed at the fixture's own form and cleared again in the destructor, so no
    // later test can reach a tooltip that has gone out of scope.
    vr_ItemInfoForm = &tooltip;
    ui.menus().RegisterForm(window);
  }
  ~PellWindow() {
    vr_ItemInfoForm = nullptr;
    // The window leaves the menus before it is deleted, so they are not left with a pointer to
    // freed memory.
    ui.menus().UnregisterForm(window);
    delete window;
  }
  void Show() { window->SetVisible(true); }
};

// The log fixes both the order and the separation of the events: a left click calls OnClick first
// and then the handler with the Id, while a right click reports the Id without calling OnClick.
TEST(PellButtons, ReportTheirIdAfterTheirOwnClick) {
  PellWindow w;
  const int32_t strip = w.ui.canvas().AddPicture("btn", 40, 20);
  auto* add = new TPell_AddButton(w.window);
  add->SetBounds(10, 10, 20, 20);
  add->Picture = strip;
  add->Id = 7;
  auto* tab = new TPell_TabButton(w.window);
  tab->SetBounds(50, 10, 20, 20);
  tab->Picture = strip;
  tab->Id = 3;
  std::vector<std::string> log;
  add->OnClick = [&] { log.push_back("click"); };
  add->OnLeftClickId = [&](int32_t id) { log.push_back("left " + std::to_string(id)); };
  add->OnRightClickId = [&](int32_t id) { log.push_back("right " + std::to_string(id)); };
  tab->OnTabClickId = [&](int32_t id) { log.push_back("tab " + std::to_string(id)); };
  w.Show();
  // Mouse positions are screen coordinates. The add button starts at 100 + 10 = 110 across and 50
  // + 10 = 60 down, so (115, 65) is five pixels inside it, and 155 is five pixels inside the tab
  // button.
  w.ui.Click(115, 65);
  w.ui.Click(115, 65, MouseButton::Right);
  w.ui.Click(155, 65);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "left 7", "right 7", "tab 3"}));
  EXPECT_EQ(w.window->Id, 3);  // the tab's own click still tells the window
}

// A vertical controller at (10, 20) of the window, 12 wide and 131 long: the
// thumb travels from 35 to 129.
struct ScrollWindow : PellWindow {
  template <class S>
  S* Make() {
    auto* s = new S(window, 1);
    s->SetupVertical(10, 20, 12, 131);
    // The handler holds a pointer to this fixture, so the fixture must stay where it was built for
    // as long as the controller can report changes.
    s->OnChange = [this] { ++changes; };
    // Taking over the new controller destroys the one from an earlier call, so a pointer returned
    // before is dead from here on. The change counter is not reset and goes on counting.
    owned.reset(s);
    return s;
  }
  // This member is destroyed before the base class destructor runs, so the controller goes while
  // the window it was built on is still alive.
  std::unique_ptr<TPell_Scroll> owned;
  int changes = 0;
};

TEST(PellScroll, VerticalLayout) {
  ScrollWindow w;
  // The picture has to be on the canvas before the controller is made, because the track handle is
  // expected to be set right after the layout.
  const int32_t track = w.ui.canvas().AddPicture("scr004", 10, 296);
  TPell_Scroll* s = w.Make<TPell_Scroll>();
  EXPECT_EQ(s->TrackPicture, track);
  // The track is held in screen coordinates: 100 + 10 + 1 = 111 across, 50 + 20 + 16 = 86 down,
  // and 131 - 31 = 100 high.
  EXPECT_EQ(s->TrackX, 111);
  EXPECT_EQ(s->TrackY, 86);
  EXPECT_EQ(s->TrackHeight, 100);
  // Buttons and thumb are relative to the window instead. The lower button ends with the
  // controller, 20 + 131 - 12 = 139, and the thumb may go down to 129, ten pixels above it.
  EXPECT_EQ(s->UpButton->GetBoundsRect(), Bounds(10, 21, 12, 12));
  EXPECT_EQ(s->DownButton->GetBoundsRect(), Bounds(10, 139, 12, 12));
  EXPECT_EQ(s->Thumb->Left, 11);
  EXPECT_EQ(s->Thumb->MinPos, 35);
  EXPECT_EQ(s->Thumb->MaxPos, 129);
}

TEST(PellScroll, MaxZeroKeepsTheThumbAtItsMinimumWithoutEvents) {
  ScrollWindow w;
  TPell_Scroll* s = w.Make<TPell_Scroll>();
  // The thumb is moved away from its minimum by hand, so the next check can tell that SetMax(0)
  // really puts it back to 35.
  s->Thumb->Top = 90;
  s->SetMax(0);
  EXPECT_EQ(s->Thumb->Top, 35);
  s->ScrollDown();
  s->Thumb->DragTo(129);
  EXPECT_EQ(s->Position, 0);
  EXPECT_EQ(w.changes, 0);
}

TEST(PellScroll, PagesOrRowsPerStep) {
  ScrollWindow w;
  TPell_Scroll* page = w.Make<TPell_Scroll>();
  page->SetPageSize(5);
  page->SetMax(4);
  page->SetPosition(2);
  // The plain controller counts in pages: position 2 with 5 rows a page gives First 2 * 5 = 10 and
  // Last 10 + 5 - 1 = 14.
  EXPECT_EQ(page->First, 10);
  EXPECT_EQ(page->Last, 14);
  page->UpdateThumb();
  // The thumb's way is 129 - 35 = 94 pixels, shared over Max steps, so position 2 of 4 puts it at
  // 35 + 47 = 82.
  EXPECT_EQ(page->Thumb->Top, 35 + 94 * 2 / 4);

  // From this call on, page points to a destroyed controller and must not be used again.
  TPell_Scroll* row = w.Make<TPell_Scroll2>();
  row->SetPageSize(5);
  row->SetMax(4);
  row->SetPosition(2);
  row->UpdateThumb();
  // This variant moves by single rows, so First equals the position and Last is 2 + 5 - 1 = 6. One
  // step down shifts both by one.
  EXPECT_EQ(row->First, 2);
  EXPECT_EQ(row->Last, 6);
  row->DownButton->OnClick();
  EXPECT_EQ(row->First, 3);
  EXPECT_EQ(row->Last, 7);
}

TEST(PellScroll, SetPositionIgnoresOutsideAndUnchanged) {
  ScrollWindow w;
  TPell_Scroll* s = w.Make<TPell_Scroll>();
  s->SetPageSize(3);
  s->SetMax(4);
  // One value below the range, one above Max, and the current position itself. None of them may
  // move the position or count as a change.
  for (int32_t n : {-1, 5, 0}) {
    s->SetPosition(n);
    EXPECT_EQ(s->Position, 0) << n;
    EXPECT_EQ(s->First, 0) << n;
  }
  s->UpButton->OnClick();  // already at the top
  EXPECT_EQ(s->Position, 0);
  s->DownButton->OnClick();
  s->DownButton->OnClick();
  EXPECT_EQ(s->Position, 2);
  EXPECT_EQ(s->Thumb->Top, 35 + 47);
  s->UpButton->OnClick();
  EXPECT_EQ(s->Position, 1);
  // The total of four also proves that the three refused positions and the click on the upper
  // button at the top raised no event.
  EXPECT_EQ(w.changes, 1 + 3);  // SetMax, then each step
}

TEST(PellScroll, DraggingToTheLowestPointKeepsTheLastPositionReached) {
  ScrollWindow w;
  TPell_Scroll* s = w.Make<TPell_Scroll>();
  s->SetPageSize(5);
  s->SetMax(4);
  // SetMax has already raised an event of its own, so the counter starts again to count the drags
  // alone.
  w.changes = 0;
  // Dragging divides the way into Max + 1 = 5 parts, whereas placing the thumb divides it by Max.
  s->Thumb->DragTo(35 + 80);  // 80 * 5 / 94 = 4
  EXPECT_EQ(s->Position, 4);
  EXPECT_EQ(w.changes, 1);
  s->Thumb->DragTo(200);  // clamped to 129: 94 * 5 / 94 = 5, past Max
  EXPECT_EQ(s->Position, 4);
  EXPECT_EQ(w.changes, 1);
  // Letting go places the thumb by the position kept: 35 + 94 * 4 / 4 = 129, so it rests at the
  // lowest point although that point was not accepted as a position.
  s->Thumb->OnRelease();
  EXPECT_EQ(s->Thumb->Top, 129);
}

TEST(PellScroll, TrackWithItsBottomEndPiece) {
  struct Case {
    int32_t length;
    // The end piece is cut from the bottom of the 296 pixel picture. A track of 100 needs its last
    // 10 rows; a track of 300 is longer than the picture and gets everything from row 10 down.
    TRect end;
    // Either way the piece finishes level with the track: 176 + 10 = 186 for the short one, 100 +
    // 286 = 386 for the long one.
    int32_t endY;
  } cases[] = {{131, Rect(0, 286, 10, 296), 86 + 100 - 10}, {331, Rect(0, 10, 10, 296), 86 + 300 - 286}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    PellWindow w;
    const int32_t track = w.ui.canvas().AddPicture("scr004", 10, 296);
    // Declared after the window fixture, so it is destroyed before it.
    TPell_Scroll s(w.window, 1);
    s.DrawTrack();  // no track before a layout
    EXPECT_TRUE(w.ui.canvas().ops.empty());
    s.SetupVertical(10, 20, 12, c.length);
    s.DrawTrack();
    const auto drawn = w.ui.canvas().PicturesDrawn(track);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].src, Rect(0, 0, 12, c.length - 31));
    EXPECT_EQ(drawn[0].x, 111);
    EXPECT_EQ(drawn[0].y, 86);
    EXPECT_EQ(drawn[1].src, c.end);
    EXPECT_EQ(drawn[1].y, c.endY);
  }
}

// An item slot of 36 x 36 at (10, 10) of the window.
struct ItemSlot : PellWindow {
  TPell_ItemImage* slot = new TPell_ItemImage(window);
  ItemSlot() {
    slot->SetBounds(10, 10, 36, 36);
    slot->Id = 4;
    ItemTable.assign(4, Item3Record{});
    ItemTable[2].Price = 777;
    // The item number leads to its record through the map: 40001 gives index 2, the record priced
    // 777. The other records stay blank.
    ItemIdMap[40001] = 2;
  }
  ~ItemSlot() {
    // Both tables are global. The entry goes back to 0 before the table is emptied, so no item
    // number is left pointing at a missing record.
    ItemIdMap[40001] = 0;
    ItemTable.clear();
  }
};

TEST(PellItemSlot, TooltipOnceAfterRestingOnTheSlot) {
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t mode;
    int shows;
    // Left at 0 where no tooltip is expected, because the loop moves on before the price is
    // compared.
    int32_t price;
    size_t icons;
  } cases[] = {
      {"table price", 40001, 0, 1, 777, 1},
      {"own price", 40001, 2, 1, 500, 1},
      {"no tooltip in mode 5", 40001, 5, 0, 0, 1},
      {"no icon in mode 23", 40001, 23, 0, 0, 0},
      {"empty slot", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemSlot s;
    // The slot carries its own price of 500 next to the table's 777, so the price shown tells
    // which source the mode selects: the table in mode 0, the slot in mode 2.
    s.slot->SetItem(c.item, 3, 9, 500, c.mode);
    s.Show();
    s.ui.Hover(120, 70);
    s.ui.Frame(20);  // the enter is told at the start of this frame
    EXPECT_EQ(s.ui.canvas().OfKind(Op::Icon).size(), c.icons);
    s.ui.Frames(25);  // 500 ms on the slot
    EXPECT_EQ(s.tooltip.FShowCount, c.shows);
    if (c.shows == 0) continue;
    EXPECT_EQ(s.tooltip.FItemId, 40001);
    EXPECT_EQ(s.tooltip.FValue, 3);
    EXPECT_EQ(s.tooltip.FDurability, 9);
    // The tooltip is placed at the slot's top left corner, 100 + 10 and 50 + 10, and not at the
    // mouse, which rests at (120, 70).
    EXPECT_EQ(s.tooltip.FX, 110);
    EXPECT_EQ(s.tooltip.FY, 60);
    EXPECT_EQ(s.tooltip.FPrice, c.price);
  }
}

TEST(PellItemSlot, NotBeforeTheDelayAndAgainOnlyAfterLeaving) {
  ItemSlot s;
  s.slot->SetItem(40001, 0, 0, 0, 2);
  s.Show();
  s.ui.Hover(120, 70);
  s.ui.Frames(20);  // 400 ms: not more than the delay
  EXPECT_EQ(s.tooltip.FShowCount, 0);
  s.ui.Frames(2);
  EXPECT_EQ(s.tooltip.FShowCount, 1);
  // Another 600 ms without moving must not open it a second time; only leaving the slot and coming
  // back starts a new wait.
  s.ui.Frames(30);
  EXPECT_EQ(s.tooltip.FShowCount, 1);
  s.ui.Hover(300, 300);
  EXPECT_FALSE(s.slot->Hovering);
  s.ui.Hover(120, 70);
  s.ui.Frames(30);
  EXPECT_EQ(s.tooltip.FShowCount, 2);
}

TEST(PellItemSlot, ClicksReportIdAndMouseXWithoutDragging) {
  ItemSlot s;
  s.slot->SetItem(40001, 0, 0, 0, 0);
  std::vector<std::pair<int32_t, int32_t>> left, right;
  s.slot->OnItemClick = [&](int32_t id, int32_t x) { left.emplace_back(id, x); };
  s.slot->OnItemRightClick = [&](int32_t id, int32_t x) { right.emplace_back(id, x); };
  s.Show();
  s.ui.Click(125, 70);
  s.ui.Click(131, 70, MouseButton::Right);
  // The second value is the mouse's screen position, not its distance from the slot's edge at 110.
  EXPECT_EQ(left, (std::vector<std::pair<int32_t, int32_t>>{{4, 125}}));
  EXPECT_EQ(right, (std::vector<std::pair<int32_t, int32_t>>{{4, 131}}));
  EXPECT_EQ(s.slot->Dragging, 0);
  EXPECT_EQ(s.ui.menus().FDragSource, nullptr);
}

TEST(PellTextButton, CentredTextYellowUnderTheMouseOrPressed) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t large;
    // A small character is 8 pixels wide and a large one 12, so four take 32 or 48 of the 100.
    // Twenty small ones need 160, and the start is held at 0 instead of going negative.
    int32_t textX, font;
  } cases[] = {
      {"small", "abcd", 0, (100 - 32) / 2, 0},
      {"large", "abcd", 1, (100 - 48) / 2, 2},
      {"wider than the button", std::string(20, 'x'), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PellWindow w;
    auto* b = new TPell_StrBtn(w.window);
    b->SetBounds(10, 10, 100, 24);
    b->SetText(c.text, c.large, 3);
    b->Tag = 12;
    std::vector<int32_t> tags;
    b->OnClick = [&](int32_t tag) { tags.push_back(tag); };
    w.Show();
    EXPECT_EQ(b->TextX, c.textX);
    // The mouse is parked away from the button, so the first drawing shows the plain white text.
    w.ui.Hover(300, 300);
    auto texts = w.ui.canvas().OfKind(Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 110 + c.textX);
    EXPECT_EQ(texts[0].y, 60);
    EXPECT_EQ(texts[0].fore, 0xFFFF);
    EXPECT_EQ(texts[0].fontSize, c.font);
    // The style passed to SetText was 3, but it takes effect for large text only.
    EXPECT_EQ(texts[0].style, c.large == 1 ? 3 : 0);
    w.ui.Click(115, 65);
    EXPECT_EQ(tags, std::vector<int32_t>{12});
    EXPECT_EQ(b->Pressed, 1);
    EXPECT_EQ(w.ui.canvas().OfKind(Op::Text)[0].fore, 0xFFE0);
    w.ui.Hover(300, 300);
    EXPECT_EQ(w.ui.canvas().OfKind(Op::Text)[0].fore, 0xFFE0);  // pressed until the window resets it
    b->Pressed = 0;
    w.ui.Frame();
    EXPECT_EQ(w.ui.canvas().OfKind(Op::Text)[0].fore, 0xFFFF);
    b->Active = 0;
    w.ui.Frame();
    EXPECT_TRUE(w.ui.canvas().OfKind(Op::Text).empty());
  }
}

TEST(PellPictureBar, CaptionYellowWhileHovered) {
  PellWindow w;
  const int32_t bar = w.ui.canvas().AddPicture("bar01", 120, 40);
  auto* b = new TPell_ShowBar(w.window, bar);
  b->SetBounds(10, 10, 120, 40);
  b->SetBarText("caption");
  b->Tag = 5;
  int32_t clicked = -1;
  b->OnClick = [&](int32_t tag) { clicked = tag; };
  w.Show();
  w.ui.Hover(300, 300);
  ASSERT_EQ(w.ui.canvas().PicturesDrawn(bar).size(), 1u);
  auto texts = w.ui.canvas().OfKind(Op::Text);
  ASSERT_EQ(texts.size(), 1u);
  // The caption starts 20 pixels right of and 15 below the bar's corner at (110, 60).
  EXPECT_EQ(texts[0].x, 130);
  EXPECT_EQ(texts[0].y, 75);
  EXPECT_EQ(texts[0].fore, 0xFFFF);
  w.ui.Click(120, 70);
  EXPECT_EQ(clicked, 5);
  EXPECT_EQ(b->Pressed, 1);
  EXPECT_EQ(w.ui.canvas().OfKind(Op::Text)[0].fore, 0xFFE0);
}

struct HintWindow {
  vdtest::UiDriver ui;
  // The pictures are added while the members are built, after the driver and before a test can
  // show the window.
  int32_t background = ui.canvas().AddPicture("add014", 316, 288);
  int32_t close = ui.canvas().AddPicture("cls002", 32, 16);
  ~HintWindow() {
    // The window is created by the first Show, so there is nothing to free if a test never got
    // that far.
    if (!vr_PellShowHint) return;
    ui.menus().UnregisterForm(vr_PellShowHint);
    delete vr_PellShowHint;
    vr_PellShowHint = nullptr;
  }
};

TEST(PellHint, TakesAtMostTenTextsCentredOnTheMouse) {
  HintWindow h;
  std::vector<std::string> texts;
  for (int i = 0; i < 12; ++i) texts.push_back("line" + std::to_string(i));
  texts[0] = std::string(127, 'a') + "\xD6\xD0";  // a character across byte 128 is left out whole
  // Centring on 790 would give 790 - 158 = 632, past the right edge, so Left is held at 800 - 316
  // = 484. Top would be 10 - 144 = -134 and is held at 0.
  h.ui.Move(790, 10);
  TPell_ShowHint::Show(texts, 11);
  ASSERT_NE(vr_PellShowHint, nullptr);
  TPell_ShowHint& hint = *vr_PellShowHint;
  EXPECT_TRUE(h.ui.menus().IsRegistered(&hint));
  EXPECT_EQ(h.ui.menus().FModalForm, &hint);
  // Index 9 is the tenth slot, although twelve texts and a High of 11 were passed.
  EXPECT_EQ(hint.LastText, 9);
  EXPECT_EQ(hint.Slots[0], std::string(127, 'a'));
  EXPECT_EQ(hint.Left, 800 - 316);
  EXPECT_EQ(hint.Top, 0);
  EXPECT_EQ(hint.CursorKind, 9);
  h.ui.Frame();
  const auto drawn = h.ui.canvas().OfKind(Op::Text);
  ASSERT_EQ(drawn.size(), 10u);
  EXPECT_EQ(drawn[9].text, "line9");
  EXPECT_EQ(drawn[9].x, 484 + 20);
  EXPECT_EQ(drawn[9].y, 30 + 25 * 9);
  EXPECT_EQ(drawn[9].fore, 0xFFE0);
  EXPECT_EQ(drawn[9].wrap, 360);
  EXPECT_EQ(drawn[9].lineHeight, 20);

  // Fewer texts than High asks for: only those given.
  h.ui.Move(400, 300);
  // The same window is filled again, so the reference stays good, and slot 2 must lose the line it
  // held from the first call.
  TPell_ShowHint::Show(std::vector<std::string>{"one", "two"}, 9);
  EXPECT_EQ(hint.LastText, 1);
  EXPECT_EQ(hint.Left, 400 - 158);
  EXPECT_EQ(hint.Top, 300 - 144);
  EXPECT_TRUE(hint.Slots[2].empty());

  // Nothing to show: the window is left as it was.
  hint.CloseClick();
  TPell_ShowHint::Show(std::vector<std::string>{}, 3);
  EXPECT_FALSE(hint.Shown);
  EXPECT_EQ(h.ui.menus().FModalForm, nullptr);
}

TEST(PellHint, CloseButtonEndsIt) {
  HintWindow h;
  h.ui.Move(400, 300);
  TPell_ShowHint::Show(std::vector<std::string>{"one"}, 0);
  TPell_ShowHint& hint = *vr_PellShowHint;
  h.ui.Frame();
  // The close button sits at (290, 12) in the window, and the click lands five pixels inside it.
  h.ui.Click(hint.Left + 290 + 5, hint.Top + 12 + 5);
  EXPECT_FALSE(hint.Shown);
  EXPECT_EQ(h.ui.menus().FModalForm, nullptr);
  // The mouse has not moved since the click, so this frame shows that a closed window neither
  // draws nor catches it.
  h.ui.Frame();
  EXPECT_TRUE(h.ui.canvas().ops.empty());
  EXPECT_NE(h.ui.menus().HoverControl(), &hint);
}

struct SelectDialog {
  vdtest::UiDriver ui;
  TPell_SelectForm* dialog = new TPell_SelectForm();
  std::vector<std::pair<bool, int32_t>> answers;
  SelectDialog() { ui.menus().RegisterForm(dialog); }
  ~SelectDialog() {
    ui.menus().UnregisterForm(dialog);
    delete dialog;
  }
  void Show(const std::vector<std::string>& options) {
    // Show takes the index of the last option and not their number. Entry 0 is the caption, so an
    // answer of 1 means the first real option.
    dialog->Show(options, static_cast<int32_t>(options.size()) - 1,
                 [this](bool ok, int32_t chosen) { answers.emplace_back(ok, chosen); });
  }
};

TEST(PellSelect, EntriesLaidOutWithWideTextsOnTwoLines) {
  SelectDialog d;
  // Thirty characters need 240 pixels, more than the 170 an entry may take, so this text gets two
  // lines and a height of 40.
  d.Show({"Pick", std::string(30, 'w'), "b", "cc"});
  const auto& items = d.dialog->Items;
  ASSERT_EQ(items.size(), 4u);
  struct Expect {
    int32_t x, y, width, height;
    uint16_t colour;
  } expected[] = {
      {(194 - 32) / 2, 40, 32, 20, 0x001F},
      {12, 60, 170, 40, 0x0841},
      {(194 - 8) / 2, 100, 8, 20, 0x0841},
      {(194 - 16) / 2, 120, 16, 20, 0x0841},
  };
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].X, expected[i].x);
    EXPECT_EQ(items[i].Y, expected[i].y);
    EXPECT_EQ(items[i].Width, expected[i].width);
    EXPECT_EQ(items[i].Height, expected[i].height);
    EXPECT_EQ(items[i].Color, expected[i].colour);
  }
  EXPECT_EQ(d.ui.menus().FModalForm, d.dialog);
}

TEST(PellSelect, OptionUnderTheMouseIsChosenAndClickAnswers) {
  SelectDialog d;
  d.Show({"Pick", "aa", "bb"});
  d.ui.Click(300 + 97, 200 + 50);  // the caption: nothing chosen yet, no answer
  EXPECT_TRUE(d.answers.empty());
  EXPECT_TRUE(d.dialog->Shown);
  // With the caption at 40 and rows of 20, option 2 covers 80 to 100, so 85 is inside it.
  d.ui.Hover(300 + 97, 200 + 85);  // option 2
  EXPECT_EQ(d.dialog->Chosen, 2);
  d.ui.Frame();
  const auto texts = d.ui.canvas().OfKind(Op::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2].fore, 0x07E0);
  EXPECT_EQ(texts[2].back, 0xF800);
  EXPECT_FALSE(texts[2].transparent);
  d.ui.Hover(300 + 5, 200 + 150);  // off the options: the choice stays
  EXPECT_EQ(d.dialog->Chosen, 2);
  // The button goes down away from the options, and the answer is still the choice kept from the
  // last hover.
  d.ui.Down();
  d.ui.Up();
  EXPECT_EQ(d.answers, (std::vector<std::pair<bool, int32_t>>{{true, 2}}));
  EXPECT_FALSE(d.dialog->Shown);
  EXPECT_EQ(d.ui.menus().FModalForm, nullptr);
}

TEST(PellSelect, SingleOptionCannotBeLeftWithoutChoosingIt) {
  SelectDialog d;
  d.Show({"Pick", "only"});
  // A single option is not chosen in advance, so a click beside it finds no choice and the dialog
  // stays open and modal.
  d.ui.Click(300 + 5, 200 + 180);
  d.ui.Frames(3);
  EXPECT_TRUE(d.dialog->Shown);
  EXPECT_EQ(d.ui.menus().FModalForm, d.dialog);
  d.ui.Click(300 + 97, 200 + 65);
  EXPECT_EQ(d.answers, (std::vector<std::pair<bool, int32_t>>{{true, 1}}));
}

}  // namespace
