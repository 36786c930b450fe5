// The item grid: layouts, storing entries, sorting, drawing and the
// drag-and-drop protocol between two grids.
#include "ui/marn_grid.h"

#include <gtest/gtest.h>

#include "support/grid_fixtures.h"
#include "support/ui_driver.h"
#include "ui/marn_scroll_bar.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "windows/items/item_info_form.h"

namespace {

using vdtest::BagItem;
using Op = vdtest::RecordingCanvas::OpKind;

// A window that draws its grids from its own Draw, as the owning windows do.
class GridWindow : public vdtest::TestWindow {
 public:
  using vdtest::TestWindow::TestWindow;
  // The base draws first, so the grids land on top of the window. The vector holds plain pointers
  // in drawing order and frees nothing.
  void Draw() override {
    vdtest::TestWindow::Draw();
    for (TMarn_Grid* g : grids) g->Draw();
  }
  std::vector<TMarn_Grid*> grids;
};

// The global role, child manager and item info form point at members of this fixture, so a test
// fills role or child and the grids read from there. Filling has to come before the grid is made,
// because the bag layouts load their lists during setup.
class GridTest : public ::testing::Test {
 protected:
  GridTest() {
    vr_Role1 = &role;
    vr_ChildManager = &child;
    vr_ItemInfoForm = &info;
    window = new GridWindow(100, 100, 400, 400);
    ui.menus().RegisterForm(window);
    window->SetVisible(true);
  }
  ~GridTest() override {
    ui.menus().UnregisterForm(window);
    delete window;
    // The globals are cleared only after the window is gone, and before the members they point to
    // are destroyed at the end of this destructor.
    vr_Role1 = nullptr;
    vr_ChildManager = nullptr;
    vr_ItemInfoForm = nullptr;
  }
  // Zero for rows, columns, tabs and mode together selects the bag layout: four tabs, each showing
  // 5 columns by 4 rows. Adding the grid to window->grids is what gets it drawn by ui.Frame.
  TMarn_Grid* MakeGrid(int32_t left, int32_t top, uint8_t rows, uint8_t cols, uint8_t tabs, uint8_t mode) {
    auto* g = new TMarn_Grid(window);
    g->SetBounds(left, top, 200, 200);
    g->Setup(rows, cols, tabs, mode);
    g->SetVisible(true);
    window->grids.push_back(g);
    return g;
  }
  // Icons the last frame drew, as item ids.
  std::vector<int32_t> IconsDrawn() {
    std::vector<int32_t> ids;
    for (const auto& op : ui.canvas().OfKind(Op::Icon)) ids.push_back(op.id);
    return ids;
  }
  // Draws both cells (so that Empty holds what they show) and drops source on target.
  static void Drop(TMarn_GridImage* source, TMarn_GridImage* target) {
    source->Draw();
    target->Draw();
    source->Grid()->CellDrop(source, target);
  }

  vdtest::UiDriver ui;
  Tvr_Role role;
  TMarn_ChildManager child;
  Tvr_ItemInfoForm info;
  GridWindow* window = nullptr;
};

TEST_F(GridTest, BagLayoutLoadsTheOwnBagsWithTheirShowState) {
  vdtest::FillRoleBag(role, 1, {{11, 1, 2, 0}, {12, 0, 0, 17}, {13, 0, 0, 128}});
  vdtest::FillRoleBag(role, 3, vdtest::ItemRun(500, 515));
  TMarn_Grid* g = MakeGrid(10, 30, 0, 0, 0, 0);
  EXPECT_EQ(g->Mode, 1);
  EXPECT_EQ(g->SortByKind, 1);
  ASSERT_EQ(g->Tabs.size(), 4u);
  EXPECT_EQ(g->Tabs[0]->Selected, 1);
  EXPECT_EQ(g->Tabs[1]->Selected, 0);
  EXPECT_EQ(g->Tabs[1]->GetBoundsRect(), Bounds(60, 10, 56, 20));
  ASSERT_EQ(g->Cells.size(), 5u);
  // Cells are addressed column first: five columns of four rows. The pitch is 40 pixels and a
  // 36-pixel cell is inset by 4, so column 4 starts at 10 + 160 + 4 = 174.
  EXPECT_EQ(g->Cells[4].size(), 4u);
  EXPECT_EQ(g->Cell(4, 3)->GetBoundsRect(), Bounds(10 + 160 + 4, 30 + 120 + 4, 36, 36));
  ASSERT_NE(g->ScrollBar, nullptr);
  EXPECT_EQ(g->ScrollBar->Thumb->MaxPos, 150);
  EXPECT_EQ(g->Counts[0], 3);
  EXPECT_EQ(g->Counts[2], 515);
  EXPECT_EQ(g->Lists[0][0], (TGridEntry{11, 1, 2, 0, 1, 1, 1}));
  EXPECT_EQ(g->Lists[0][1].Show, 3);  // busy elsewhere: held, not drawn
  EXPECT_EQ(g->Lists[0][2].Show, 1);  // 128 counts as available
  ui.Frame();
  EXPECT_EQ(IconsDrawn(), (std::vector<int32_t>{11, 13}));
  EXPECT_TRUE(ui.canvas().OfKind(Op::GreyedIcon).empty()) << "a bag grid leaves held entries out, not greyed";
}

TEST_F(GridTest, PlainLayoutsSizeTheirTablesByTheTabs) {
  TMarn_Grid* single = MakeGrid(0, 0, 1, 1, 0, 2);
  EXPECT_EQ(single->Mode, 2);
  EXPECT_TRUE(single->Tabs.empty());
  ASSERT_EQ(single->Lists.size(), 1u);
  EXPECT_EQ(single->Lists[0].size(), 1u);
  EXPECT_EQ(single->Counts[0], 1);
  EXPECT_EQ(single->FirstRow.size(), 1u);

  TMarn_Grid* tabbed = MakeGrid(0, 50, 1, 2, 6, 3);
  EXPECT_EQ(tabbed->FirstRow.size(), 6u);  // one remembered row per tab, whatever the row count
  EXPECT_EQ(tabbed->Tabs.size(), 6u);
  EXPECT_EQ(tabbed->Counts.size(), 6u);

  TMarn_Grid* none = MakeGrid(0, 0, 0, 3, 0, 2);
  EXPECT_TRUE(none->Cells.empty());
  EXPECT_TRUE(none->Lists.empty());
}

TEST_F(GridTest, PutItemFillsFreeEntriesThenAppends) {
  TMarn_Grid* g = MakeGrid(0, 0, 4, 5, 0, 7);
  ASSERT_EQ(g->Counts[0], 5);
  // The list starts with five free entries, one row's worth, so ids 1 to 5 fill those and 6 to 20
  // are appended. Id 3 gets state 5 and so ends up held, with Show 3.
  for (uint16_t id = 1; id <= 20; ++id) g->PutItem(1, id, 0, 0, id == 3 ? 5 : 0);
  EXPECT_EQ(g->Counts[0], 20);
  g->PutItem(1, 21, 0, 0, 128);
  ASSERT_EQ(g->Counts[0], 21);
  EXPECT_EQ(g->Lists[0][20], (TGridEntry{21, 0, 0, 128, 1, 1, 7}));
  EXPECT_EQ(g->Lists[0][2].Show, 3);
  // The tab argument counts from 1 while Lists and Counts are indexed from 0. On a grid with a
  // single list both 2 and 0 are out of range, and the call is ignored.
  g->PutItem(2, 99, 0, 0, 0);  // beyond the grid's tabs
  g->PutItem(0, 99, 0, 0, 0);
  EXPECT_EQ(g->Counts[0], 21);
  g->RemoveItem(7, 0, 0, 1, -1);
  EXPECT_EQ(g->Lists[0][6].ItemId, 0);
  EXPECT_EQ(g->Counts[0], 21);  // lists never shrink
  g->PutItem(1, 30, 0, 0, 0);
  EXPECT_EQ(g->Lists[0][6].ItemId, 30);
}

TEST_F(GridTest, SortMovesFreeAndState17EntriesBackAndOrdersTheRest) {
  TMarn_Grid* g = MakeGrid(0, 0, 1, 6, 0, 1);
  g->Lists[0] = {{0}, {9, 0, 0, 17, 1, 1, 1}, {5}, {0}, {2}, {7}};
  g->Counts[0] = 6;
  g->SortItems();
  std::vector<std::pair<uint16_t, uint8_t>> got;
  for (const auto& e : g->Lists[0]) got.push_back({e.ItemId, e.State});
  // The rule always tests the entry now at j, so the busy 9 and the free
  // entries keep trading places behind the ordered items.
  EXPECT_EQ(got, (std::vector<std::pair<uint16_t, uint8_t>>{{2, 0}, {5, 0}, {7, 0}, {0, 0}, {9, 17}, {0, 0}}));
}

TEST_F(GridTest, ThirdTabHidesTheReservedItemBlock) {
  // The hidden block runs from 47037 to 47072 with both ends included, so its neighbours 47036 and
  // 47073 must still be drawn. The 47037 in the first bag shows that the rule is tied to the third
  // tab.
  vdtest::FillRoleBag(role, 3, {{47036}, {47037}, {47050}, {47072}, {47073}});
  vdtest::FillRoleBag(role, 1, {{47037}});
  TMarn_Grid* g = MakeGrid(10, 30, 0, 0, 0, 0);
  ui.Frame();
  EXPECT_EQ(IconsDrawn(), (std::vector<int32_t>{47037}));
  // TabClick takes no argument: it reads the tab, counted from 0, from the owning window's Id, so
  // Id must be set first.
  window->Id = 2;
  g->TabClick();
  ui.Frame();
  EXPECT_EQ(IconsDrawn(), (std::vector<int32_t>{47036, 47073}));
  EXPECT_EQ(g->Tabs[2]->Selected, 1);
  EXPECT_EQ(g->Tabs[0]->Selected, 0);
}

TEST_F(GridTest, EachTabKeepsItsScrollRow) {
  vdtest::FillRoleBag(role, 1, vdtest::ItemRun(100, 60));
  vdtest::FillRoleBag(role, 2, vdtest::ItemRun(300, 60));
  TMarn_Grid* g = MakeGrid(10, 30, 0, 0, 0, 0);
  window->Id = 0;
  g->TabClick();
  // Three rows of five columns skip 15 entries, so the first icon is 100 + 15 = 115. The second
  // tab starts at its own row 0, and going back restores row 3 to the scroll bar.
  g->ScrollDownBy(3);
  ui.Frame();
  EXPECT_EQ(g->FirstRow[0], 3);
  EXPECT_EQ(IconsDrawn().front(), 115);
  window->Id = 1;
  g->TabClick();
  ui.Frame();
  EXPECT_EQ(IconsDrawn().front(), 300);
  window->Id = 0;
  g->TabClick();
  ui.Frame();
  EXPECT_EQ(g->ScrollBar->TopRow, 3);
  EXPECT_EQ(IconsDrawn().front(), 115);
}

TEST_F(GridTest, GridScrollBarsDrawNoTrackPicture) {
  // The bar's own track picture would cover the window's background, which
  // holds the grid's scroll column.
  ui.canvas().AddPicture("grid-background", 200, 200);  // number 0, the grids' own picture
  const int32_t track = ui.canvas().AddPicture("cwugon21", 15, 200);
  const int32_t shade = ui.canvas().AddPicture("vscrBG1", 26, 112);
  vdtest::FillRoleBag(role, 1, vdtest::ItemRun(100, 60));
  struct Case {
    const char* name;
    bool bagLayout;
  };
  for (const Case& c : {Case{"bag layout", true}, Case{"attached bar", false}}) {
    SCOPED_TRACE(c.name);
    // The first grid stays in the window during the second case, so the track check then covers
    // both bars. The 40 items put into five columns make at least 8 rows for the 4 shown, enough
    // for the attached bar to scroll.
    TMarn_Grid* g = c.bagLayout ? MakeGrid(10, 30, 0, 0, 0, 0) : MakeGrid(10, 220, 4, 5, 0, 2);
    if (!c.bagLayout) {
      g->AttachScrollBar(Bounds(205, 0, 27, 168), "scr001", Bounds(209, 5, 18, 20), "scr002", Bounds(209, 144, 18, 20),
                         "scr003", Bounds(206, 28, 24, 20), 120, 4);
      for (uint16_t id = 1; id <= 40; ++id) g->PutItem(1, id, 0, 0, 0);
    } else {
      window->Id = 0;
      g->TabClick();
    }
    ASSERT_NE(g->ScrollBar, nullptr);
    window->SetVisible(true);  // showing the window shows the bar's pieces
    ui.Frame();
    auto drawn = [&](int32_t id) {
      int32_t n = 0;
      for (const auto& op : ui.canvas().OfKind(Op::Picture)) n += op.id == id ? 1 : 0;
      return n;
    };
    EXPECT_EQ(drawn(track), 0);
    // The track held below the thumb is still shaded.
    const TPoint o = window->GetClientOrigin();
    const TMarn_ScrollBar& bar = *g->ScrollBar;
    ui.Hover(o.X + bar.TrackLeft + 5, o.Y + bar.Thumb->Top + bar.Thumb->Height + 10);
    ui.Down();
    ASSERT_EQ(bar.DownHeld, 1);
    ui.Frame();
    EXPECT_GT(drawn(shade), 0);
    ui.Up();
  }
}

TEST_F(GridTest, TooltipWaitsMoreThan400MsAndLeavesWithTheMouse) {
  vdtest::FillRoleBag(role, 1, {{42, 3, 4, 0}});
  TMarn_Grid* g = MakeGrid(10, 30, 0, 0, 0, 0);
  const TPoint o = window->GetClientOrigin();
  const int32_t x = o.X + g->Cell(0, 0)->Left + 5, y = o.Y + g->Cell(0, 0)->Top + 5;
  ui.Hover(x, y);
  ui.Frame();  // the enter is sent at this frame's start
  // A wait of exactly 400 ms must not show the form yet; the next 20 ms take it past the limit.
  ui.Frame(400);
  EXPECT_EQ(info.FShowCount, 0);
  ui.Frame(20);
  EXPECT_EQ(info.FShowCount, 1);
  EXPECT_EQ(info.FItemId, 42);
  EXPECT_EQ(info.FPrice, -1);
  ui.Frames(30);
  EXPECT_EQ(info.FShowCount, 1);  // once per rest
}

// --- Drag and drop ---------------------------------------------------------------------

class GridDropTest : public GridTest {
 public:
  // The members are public because lambdas in the tests below reach them through a GridDropTest
  // reference, which protected access would not allow from a derived test class. Source and target
  // have modes 1 and 2, so a drop between them is not refused as same origin. Only the target is
  // recorded, and the captions tell the grids apart in the recorded calls.
  GridDropTest() : kinds({{101, 1}, {102, 12}, {103, 20}, {104, 34}, {105, 48}}) {
    source = MakeGrid(0, 0, 2, 2, 0, 1);
    source->SetCaption("src");
    target = MakeGrid(0, 200, 2, 2, 0, 2);
    target->SetCaption("dst");
    recorder.Attach(*target);
  }
  vdtest::ScopedItemKinds kinds;
  TMarn_Grid* source = nullptr;
  TMarn_Grid* target = nullptr;
  vdtest::DropRecorder recorder;
};

TEST_F(GridDropTest, DropOnEmptyCellAsksInOrderAndTakesTheFirstFreeEntry) {
  source->PutItem(1, 101, 7, 8, 0);
  source->PutItem(1, 102, 0, 0, 0);
  target->PutItem(1, 55, 0, 0, 0);
  target->Lists[0][0].Movable = 1;
  // Cell (1,1) is index 3: beyond the list, but the first free entry (1) comes first.
  Drop(source->Cell(1, 0), target->Cell(1, 1));
  // The query names the cell that was dropped on, 3, while the slot call names the entry really
  // taken, 1.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"can:102:0", "query:102:0:3:src", "slot:102:1:dst"}));
  EXPECT_EQ(target->Lists[0][1], (TGridEntry{102, 0, 0, 0, 1, 1, 0}));
  // Clearing an entry sets Show to 3 and Movable to 0 but leaves its origin at 1.
  EXPECT_EQ(source->Lists[0][1], (TGridEntry{0, 0, 0, 0, 3, 0, 1}));
}

TEST_F(GridDropTest, AnyRefusalLeavesBothGridsUnchanged) {
  struct Case {
    const char* name;
    std::function<void(GridDropTest&)> arrange;
  };
  const std::vector<Case> cases = {
      {"can", [](GridDropTest& t) { t.recorder.canDrop = false; }},
      {"query", [](GridDropTest& t) { t.recorder.dropQuery = false; }},
      {"slot", [](GridDropTest& t) { t.recorder.slotDrop = false; }},
      {"no drag out", [](GridDropTest& t) { t.source->NoDragOut = 1; }},
      {"not movable", [](GridDropTest& t) { t.source->Lists[0][0].Movable = 0; }},
      {"same origin", [](GridDropTest& t) { t.target->Mode = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same state: lists, recorder, mode and NoDragOut are set again,
    // because the case before may have changed them. Then arrange brings in a single reason to
    // refuse.
    source->Lists[0] = {{101, 7, 8, 0, 1, 1, 1}, {}};
    target->Lists[0] = {{}, {}};
    recorder = {};
    recorder.Attach(*target);
    target->Mode = 2;
    source->NoDragOut = 0;
    c.arrange(*this);
    // Copied after arrange, since the "not movable" case edits the entry itself.
    const auto before = source->Lists[0];
    Drop(source->Cell(0, 0), target->Cell(0, 0));
    EXPECT_EQ(source->Lists[0], before);
    EXPECT_EQ(target->Lists[0], (std::vector<TGridEntry>{{}, {}}));
  }
}

TEST_F(GridDropTest, SwapAsksAboutTheDisplacedItemAndSendsItBack) {
  source->Lists[0] = {{101, 7, 8, 0, 1, 1, 1}, {}};
  target->Lists[0] = {{103, 1, 2, 128, 1, 1, 2}, {}};
  Drop(source->Cell(0, 0), target->Cell(0, 0));
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"can:101:0", "swapout:103:1:0:", "query:101:1:0:src", "slot:101:0:dst"}));
  EXPECT_EQ(target->Lists[0][0], (TGridEntry{101, 7, 8, 0, 1, 1, 2}));  // origin stays as the entry had it
  // State 128 travels with the item, while origin 1 belongs to the source's entry and stays there.
  EXPECT_EQ(source->Lists[0][0], (TGridEntry{103, 1, 2, 128, 1, 1, 1}));
}

TEST_F(GridDropTest, SwapRefusedByTheTargetsFlags) {
  const std::vector<std::function<void(GridDropTest&)>> flags = {
      [](GridDropTest& t) { t.target->NoSwap = 1; },
      [](GridDropTest& t) { t.target->NoDragOut = 1; },
      [](GridDropTest& t) { t.target->Lists[0][0].Movable = 0; },
      [](GridDropTest& t) { t.recorder.swapOut = false; },
  };
  for (size_t i = 0; i < flags.size(); ++i) {
    SCOPED_TRACE(i);
    source->Lists[0] = {{101, 7, 8, 0, 1, 1, 1}, {}};
    target->Lists[0] = {{103, 1, 2, 0, 1, 1, 2}, {}};
    target->NoSwap = target->NoDragOut = 0;
    recorder.swapOut = true;
    flags[i](*this);
    Drop(source->Cell(0, 0), target->Cell(0, 0));
    EXPECT_EQ(source->Lists[0][0].ItemId, 101);
    EXPECT_EQ(target->Lists[0][0].ItemId, 103);
  }
}

TEST_F(GridDropTest, SortingGridTakesASwappedItemByKindLikeAnyDrop) {
  vdtest::FillRoleBag(role, 3, {{103, 0, 0, 0}});
  auto* bags = MakeGrid(50, 250, 0, 0, 0, 0);
  vdtest::DropRecorder rec;
  rec.Attach(*bags);
  // The origin 9 matters. The bag grid has mode 1, as the source grid does, and an entry with
  // origin 1 would be refused as a same-origin drop.
  source->Lists[0] = {{102, 5, 6, 0, 1, 1, 9}, {}};
  window->Id = 2;
  bags->TabClick();
  Drop(source->Cell(0, 0), bags->Cell(0, 0));  // a filled cell of the third tab
  // Four calls mean that the swap-out question for 103 was asked too, although 102 then goes by
  // its kind, 12, to the second tab and 103 stays where it is.
  EXPECT_EQ(rec.calls.size(), 4u);
  EXPECT_EQ(bags->Counts[1], 1);
  EXPECT_EQ(bags->Lists[1][0], (TGridEntry{102, 5, 6, 0, 1, 1, 0}));
  EXPECT_EQ(bags->Lists[2][0].ItemId, 103);  // nothing displaced
  EXPECT_EQ(source->Lists[0][0], (TGridEntry{0, 0, 0, 0, 3, 0, 9}));
}

TEST_F(GridDropTest, SortingGridsOnDifferentTabsRefuse) {
  auto* a = MakeGrid(0, 0, 0, 0, 0, 0);
  auto* b = MakeGrid(0, 0, 0, 0, 0, 0);
  // Both grids get mode 1 from the bag layout, which would already count as the same origin. Mode
  // 5 rules out that refusal, so the tab Id alone decides.
  b->Mode = 5;
  a->AppendItem(1, 101, 0, 0, 1);
  b->Id = 1;
  Drop(a->Cell(0, 0), b->Cell(0, 0));
  EXPECT_EQ(a->Lists[0][0].ItemId, 101);
  b->Id = 0;
  Drop(a->Cell(0, 0), b->Cell(0, 0));
  EXPECT_EQ(a->Lists[0][0].ItemId, 0);
  EXPECT_EQ(b->Lists[0][0].ItemId, 101);
}

TEST_F(GridDropTest, KindsChooseTheTabAndUnknownKindsAreDropped) {
  auto* g = MakeGrid(0, 0, 0, 0, 0, 0);
  // Six ids leave one entry in each of the four tabs, so two of them are placed nowhere. One is
  // 999, which the fixture gives no kind.
  for (uint16_t id : {101, 102, 103, 104, 105, 999}) g->AddItemByKind(id, 0, 0, 0, 1);
  EXPECT_EQ((std::vector<int>{g->Counts[0], g->Counts[1], g->Counts[2], g->Counts[3]}), (std::vector<int>{1, 1, 1, 1}));
  g->AppendItem(1, 101, 0, 0, 1);
  // One call clears both 101 entries, the one placed by kind and the one appended after it.
  g->RemoveItems(101, 0, 0, 5);
  EXPECT_EQ(g->Lists[0][0].ItemId, 0);
  EXPECT_EQ(g->Lists[0][1].ItemId, 0);
  auto* other = MakeGrid(0, 0, 0, 0, 0, 0);
  g->MoveAllItems(3, other);
  EXPECT_EQ(g->Lists[2][0].ItemId, 0);
  EXPECT_EQ(other->Lists[2][0].ItemId, 103);
}

TEST_F(GridTest, ChildBagSkipsBusyEntriesLeavingFreeOnesAtTheEnd) {
  vdtest::PutChildBagItem(child, 1, 0, {21, 0, 0, 0});
  vdtest::PutChildBagItem(child, 1, 1, {22, 0, 0, 19});
  vdtest::PutChildBagItem(child, 1, 2, {23, 0, 0, 128});
  vdtest::PutChildBagItem(child, 1, 309, {24, 0, 0, 0});  // counted, but beyond the first n positions
  // MakeGrid is not used because SetupChildBag takes the place of Setup. Four items are counted,
  // so positions 0 to 3 are read: state 19 at position 1 is skipped, position 3 is empty and 309
  // is out of reach. The two ids that are kept close up at the front of a list that still has 4
  // entries.
  auto* g = new TMarn_Grid(window);
  g->SetBounds(10, 30, 200, 200);
  g->SetupChildBag();
  EXPECT_EQ(g->Mode, 1);
  ASSERT_EQ(g->Counts[0], 4);
  std::vector<uint16_t> ids;
  for (const auto& e : g->Lists[0]) ids.push_back(e.ItemId);
  EXPECT_EQ(ids, (std::vector<uint16_t>{21, 23, 0, 0}));
}

}  // namespace
