// The world map's pages: the page the own man's map selects, the scroll
// buttons' rules, the pictures, names and landmarks of each page, the frames
// that show marks, the local map that replaces the window in region scenes,
// and the window's hover.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/economy/pages/pell_map_form.h"
#include "support/own_value_messages.h"
#include "support/world_map_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/items/keld_map_form.h"

namespace worldmap_pages {

using vdtest::RecordingCanvas;
using vdtest::WorldMapWorld;

// A page of the map as column and row. The defaulted equality lets a whole page be compared in one
// check.
struct Page {
  int32_t column, row;
  friend bool operator==(const Page&, const Page&) = default;
};

// Lets a failed check print a page as "(2, -1)" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Page& p) {
  return os << "(" << p.column << ", " << p.row << ")";
}

// Reads the form's two page fields into one value, so that a wrong column and a wrong row show up
// in the same failure message.
Page PageOf(const TKeld_MapForm& map) {
  return {map.FPageColumn, map.FPageRow};
}

TEST(WorldMapPages, TileMap6000OpensOnTheFirstPageAndScrollsRightToColumnTwo) {
  WorldMapWorld w;
  w.OnMap(6000, 0, 100, 100);
  w.Open();
  EXPECT_EQ(PageOf(*w.map), (Page{0, 0}));
  EXPECT_EQ(w.Backgrounds(), std::vector<std::string>{"Map031@0,0"});
  EXPECT_TRUE(w.map->UpButton->Enabled);

  // The right button is a real click on the window's button.
  w.ui.Click(760, 280);
  // The click alone is not enough here: the canvas still holds the frame drawn before it, and the
  // pictures checked below must come from the new page.
  w.ui.Frame();
  EXPECT_EQ(PageOf(*w.map), (Page{1, 0}));
  EXPECT_EQ(w.map->FScrolled, 1) << "the page no longer follows the own man";
  EXPECT_FALSE(w.map->UpButton->Enabled);
  EXPECT_FALSE(w.map->DownButton->Enabled);
  // Column 1 lies half a page between two pictures. Its offset is 400, so Map031, at 0 in world
  // pixels, is drawn at -400, and Map030, at 800, is drawn at 400.
  EXPECT_EQ(w.Backgrounds(), (std::vector<std::string>{"Map031@-400,0", "Map030@400,0"}));

  w.ui.Frames(20);  // the button's pressed frame ends
  w.ui.Click(760, 280);
  w.ui.Frame();
  EXPECT_EQ(PageOf(*w.map), (Page{2, 0}));
  EXPECT_TRUE(w.map->UpButton->Enabled);
  EXPECT_TRUE(w.map->DownButton->Enabled);
  EXPECT_EQ(w.Backgrounds(), std::vector<std::string>{"Map030@0,0"});
}

// Drives the four scroll methods on a bare form, with no window manager or frame, so only the
// arithmetic of page and scroll flag is tested.
TEST(WorldMapPages, ScrollButtonRules) {
  enum Button { L, R, U, D };
  // The flag tells two kinds of standstill apart. Right at (0, 1) is refused and leaves FScrolled
  // at 0, while left at (-1, 0) is held at the edge and still counts as a scroll.
  struct Case {
    Page from;
    Button button;
    Page to;
    bool scrolled;
  } cases[] = {
      // Right does nothing at (0, 1) and at column 2 rows -1 and -2.
      {{0, 1}, R, {0, 1}, false},
      {{2, -1}, R, {2, -1}, false},
      {{2, -2}, R, {2, -2}, false},
      // Left does nothing at column 2 rows -2, -1 and 1.
      {{2, -2}, L, {2, -2}, false},
      {{2, -1}, L, {2, -1}, false},
      {{2, 1}, L, {2, 1}, false},
      // Left reaches the half page west of column 0, and no further.
      {{0, 0}, L, {-1, 0}, true},
      {{-1, 0}, L, {-1, 0}, true},
      {{0, -1}, L, {-1, -1}, true},
      {{3, -2}, L, {2, 0}, true},
      {{3, 1}, L, {2, 1}, true},
      // Right: row 0 after the move, except on (3, 1) and at column 0.
      {{2, 1}, R, {3, 1}, true},
      {{3, 1}, R, {3, 1}, true},
      {{3, 0}, R, {3, 0}, true},
      {{1, 1}, R, {2, 0}, true},
      {{-1, 1}, R, {0, 1}, true},
      {{-1, -1}, R, {0, -1}, true},
      {{0, -1}, R, {1, 0}, true},
      // Up: row 0 at least at columns -1, 1 and 3; -1 at column 0; -2 at column 2.
      {{1, 0}, U, {1, 0}, true},
      {{3, 1}, U, {3, 0}, true},
      {{-1, 0}, U, {-1, 0}, true},
      {{0, 0}, U, {0, -1}, true},
      {{0, -1}, U, {0, -1}, true},
      {{2, 0}, U, {2, -1}, true},
      {{2, -1}, U, {2, -2}, true},
      {{2, -2}, U, {2, -2}, true},
      // Down: row 1 at most.
      {{0, 1}, D, {0, 1}, true},
      {{2, -2}, D, {2, -1}, true},
  };
  // One form serves every row, which is why the page and the flag are both set again at the start
  // of each pass.
  TKeld_MapForm map;
  for (const Case& c : cases) {
    map.FPageColumn = c.from.column;
    map.FPageRow = c.from.row;
    map.FScrolled = 0;
    switch (c.button) {
      case L:
        map.ScrollLeft();
        break;
      case R:
        map.ScrollRight();
        break;
      case U:
        map.ScrollUp();
        break;
      case D:
        map.ScrollDown();
        break;
    }
    EXPECT_EQ(PageOf(map), c.to) << c.from << " button " << c.button;
    // The button prints as its enum number: 0 left, 1 right, 2 up, 3 down.
    EXPECT_EQ(map.FScrolled, c.scrolled ? 1 : 0) << c.from << " button " << c.button;
  }
}

// Checks the page chosen from map id and scene kind. The starting page is part of each case
// because some maps set only the column: 6000 takes (2, 1) to (0, 1), while 7000 sets both and
// takes (0, 1) to (2, 0).
TEST(WorldMapPages, TheOwnMansMapSelectsThePage) {
  struct Case {
    uint16_t map;
    uint8_t sceneKind;
    Page from, to;
  } cases[] = {
      // Outdoor tile maps.
      {6000, 0, {2, 1}, {0, 1}},  // column 0, row kept
      {1000, 0, {0, -1}, {1, -1}},
      {5000, 0, {0, 0}, {2, 0}},
      {7000, 0, {0, 1}, {2, 0}},
      {8000, 0, {0, 0}, {2, 1}},
      {9000, 0, {2, 0}, {0, -1}},
      {9135, 0, {2, 0}, {0, -1}},
      {9125, 0, {2, 0}, {0, 1}},
      {9133, 0, {2, 0}, {0, 1}},
      {9151, 0, {0, 0}, {2, -2}},
      {9500, 0, {3, 1}, {3, 1}},  // other 9000 maps keep the page
      {9350, 0, {0, 0}, {2, -2}},
      {9353, 0, {0, 0}, {2, -2}},
      {9354, 0, {2, 0}, {0, 1}},
      {9352, 0, {2, 1}, {-1, 1}},
      {9802, 0, {0, 0}, {3, 0}},
      {9852, 0, {0, 0}, {3, 1}},
      {4321, 0, {2, -1}, {2, -1}},
      // Scenes: the map group, then three lists by map id, each in turn.
      {1101, 1, {2, 1}, {0, 1}},
      {3301, 1, {2, 0}, {0, 1}},
      {8101, 1, {0, 0}, {2, 1}},
      {2801, 1, {0, 0}, {3, 0}},
      {8, 1, {0, 0}, {2, 0}},
      {15, 1, {3, 1}, {1, 0}},  // column 1 by the first list, then (1, 0) by the last
      {156, 1, {2, 0}, {0, -1}},
      {1368, 1, {0, 1}, {0, 0}},  // group 13: column 0, then (0, 0)
      {1270, 1, {0, 1}, {3, 1}},  // group 12: column 0, then column 3, row kept
      {23905, 6, {2, 0}, {0, -1}},
      {24120, 8, {0, 1}, {2, 1}},
      {17400, 1, {0, 1}, {2, 0}},
      {14150, 1, {0, 0}, {2, -2}},
      {14230, 1, {0, 1}, {-1, 0}},
      {20000, 1, {3, 1}, {3, 1}},
  };
  WorldMapWorld w;
  for (const Case& c : cases) {
    w.OnMap(c.map, c.sceneKind);
    w.map->FPageColumn = c.from.column;
    w.map->FPageRow = c.from.row;
    // Called directly, so no frame and no scroll flag has a part in the result.
    w.map->SelectCurrentPage();
    // The scene kind is cast because a uint8_t would be printed as a character.
    EXPECT_EQ(PageOf(*w.map), c.to) << c.map << " kind " << int(c.sceneKind);
  }
}

// A column is worth 400 pixels and a row 300, so (2, -2) gives (800, -600). In columns -1 and 1
// the row adds nothing: (1, 1) gives (400, 0), the same place as (1, 0).
TEST(WorldMapPages, PageOffsets) {
  struct Case {
    Page page;
    int32_t h, v;
  } cases[] = {{{0, 0}, 0, 0},       {{0, -1}, 0, -300}, {{0, 1}, 0, 300},    {{-1, 1}, -400, 0}, {{1, 1}, 400, 0},
               {{2, -2}, 800, -600}, {{2, 1}, 800, 300}, {{3, 1}, 1200, 300}, {{3, 0}, 1200, 0}};
  for (const Case& c : cases) {
    const TPoint o = TKeld_MapForm::PageOffset(c.page.column, c.page.row);
    EXPECT_EQ(o.X, c.h) << c.page;
    EXPECT_EQ(o.Y, c.v) << c.page;
  }
}

TEST(WorldMapPages, BackgroundPicturesOfEachPage) {
  // Each expected string is a picture name and the point it is drawn at, which is its world point
  // less the page offset. Map032 lies at (800, 600), so page (2, 1) draws it at (0, 300) and page
  // (3, 1) at (-400, 300).
  struct Case {
    Page page;
    std::vector<std::string> pictures;
  } cases[] = {
      {{-1, 0}, {"Map027@0,0", "Map031@400,0"}},
      {{-1, 1}, {"Map027@0,0", "Map031@400,0"}},
      {{0, -1}, {"Map025@0,0", "Map031@0,300"}},
      {{0, 0}, {"Map031@0,0"}},
      {{0, 1}, {"Map031@0,-300", "Map028@0,300"}},
      {{1, -1}, {"Map031@-400,0", "Map030@400,0"}},
      {{2, -2}, {"Map029@0,0", "Map026@0,300"}},
      {{2, -1}, {"Map026@0,0"}},
      {{2, 0}, {"Map030@0,0"}},
      {{2, 1}, {"Map030@0,-300", "Map032@0,300"}},
      {{3, 0}, {"Map030@-400,0", "Map024@400,0"}},
      {{3, 1}, {"Map030@-400,-300", "Map032@-400,300", "Map024@400,-300"}},
      {{3, -1}, {}},
  };
  WorldMapWorld w;
  w.OnMap(6000, 0);
  w.Open();
  for (const Case& c : cases) {
    w.map->FPageColumn = c.page.column;
    w.map->FPageRow = c.page.row;
    // Without the flag the next frame would follow the own man on map 6000 back to column 0 and
    // overwrite the page set here.
    w.map->FScrolled = 1;
    w.ui.Frame();
    EXPECT_EQ(w.Backgrounds(), c.pictures) << c.page;
    // The page pictures are drawn untransparent.
    for (const auto& op : w.ui.canvas().OfKind(RecordingCanvas::OpKind::Picture)) {
      // Only Map031 is looked at, so pages that do not draw it, such as (2, -2), pass this loop
      // without a check.
      if (op.id == w.ui.canvas().PictureId("Map031")) {
        EXPECT_FALSE(op.transparent);
      }
    }
  }
}

TEST(WorldMapPages, PlaceNamesAndLandmarksFollowThePageOffset) {
  WorldMapWorld w;
  w.OnMap(8000, 0);  // page (2, 1): offset (800, 300)
  w.Open();
  const auto texts = w.ui.canvas().OfKind(RecordingCanvas::OpKind::Text);
  // An assertion rather than an expectation, because the table below indexes the texts up to 75.
  ASSERT_EQ(texts.size(), 76u);
  // The names themselves are not part of the client's data: empty texts.
  for (const auto& t : texts) {
    EXPECT_TRUE(t.text.empty());
    EXPECT_EQ(t.wrap, 100);
    EXPECT_EQ(t.lineHeight, 15);
    EXPECT_EQ(t.back, 0);
    EXPECT_EQ(t.style, 0);
    EXPECT_TRUE(t.transparent);
  }
  // World points before the page offset, looked up by drawing order. Name 0 at (34, 27) is drawn
  // at (-766, -273): names that fall outside the page are still handed to the canvas.
  struct Name {
    size_t index;
    int32_t x, y;
    int32_t colour;
  } names[] = {
      {0, 34, 27, 0xFFFF},      {56, 631, -35, 0xFFFF},   {34, 1463, 780, 0xFFFF}, {35, 618, 86, 0xFFFF},
      {57, 1380, -190, 0x001F}, {58, 1400, -532, 0x001F}, {62, 500, 552, 0xFFE0},  {73, -330, 55, 0xFFE0},
      {74, 1497, -494, 0xFC00}, {75, 1423, 802, 0xFFFF},
  };
  for (const Name& n : names) {
    EXPECT_EQ(texts[n.index].x, n.x - 800) << n.index;
    EXPECT_EQ(texts[n.index].y, n.y - 300) << n.index;
    EXPECT_EQ(texts[n.index].fore, n.colour) << n.index;
  }
  // Each comparison adds 0 or 1. The total covers the names that the table above does not list one
  // by one.
  int yellow = 0;
  for (const auto& t : texts) yellow += t.fore == 0xFFE0;
  EXPECT_EQ(yellow, 12);

  const auto landmarks = w.Drawn("Map018");
  ASSERT_EQ(landmarks.size(), 4u);
  // World points again, in drawing order: the first, (438, 240), is drawn at (-362, -60) on this
  // page.
  const int32_t points[4][2] = {{438, 240}, {1033, 231}, {557, 342}, {1097, 449}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(landmarks[i].x, points[i][0] - 800);
    EXPECT_EQ(landmarks[i].y, points[i][1] - 300);
    EXPECT_TRUE(landmarks[i].transparent);
  }
}

TEST(WorldMapPages, OnABattlefieldTheVisibleMapDrawsNothing) {
  WorldMapWorld w;
  w.OnMap(1000, 2);
  // Set beforehand so that the 0 expected at the end proves that the battlefield clears the
  // scroll.
  w.map->FScrolled = 1;
  w.Open();
  // The first pass checks what opening drew, the second the frame after it.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(w.ui.canvas().OfKind(RecordingCanvas::OpKind::Picture).empty());
    EXPECT_TRUE(w.ui.canvas().OfKind(RecordingCanvas::OpKind::Text).empty());
    w.ui.Frame();
  }
  EXPECT_TRUE(w.map->Visible);
  EXPECT_EQ(w.map->FScrolled, 0);
}

TEST(WorldMapPages, MarksOwnPositionAndTargetShowOnEveryOtherFrame) {
  WorldMapWorld w;
  w.OnMap(6000, 0, 3200, 3200);
  // A mark is a map id with a position on that map. The form takes entries up to FMarkCount, so
  // the count is set along with the entry.
  w.map->FMarks[0] = {6000, 100, 100};
  w.map->FMarkCount = 1;
  w.Open();
  vdtest::ReceivePersonFound(5, 6000, 6400, 6400);
  // The 20 is what a frame adds to the clock. Being even, it keeps the parity set here through all
  // six frames; on odd ticks the target would be missing from frames that show the other marks.
  if ((vr_NowTime + 20) % 2 != 0) w.ui.Advance(1);  // targets show on even ticks
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    w.ui.Frame();
    const bool own = !w.Drawn("inf005").empty();
    EXPECT_EQ(own, !w.Drawn("inf006").empty()) << i;
    EXPECT_EQ(own, !w.Drawn("fpoint").empty()) << i;
    EXPECT_EQ(w.Drawn("Map031").size(), 1u) << "the page shows on every frame";
    shown.push_back(own ? 1 : 0);
  }
  // Which of the first two frames shows the marks is left open. Exactly one must, and the pattern
  // then repeats every two frames.
  EXPECT_EQ(shown[0] + shown[1], 1);
  for (size_t i = 2; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 2]);
  // The own mark is the right half of its picture, at the own position.
  w.FrameWithMarks();
  // The source is 12 pixels square and the 6 taken off each coordinate centres it on the point:
  // 3200 x 0.0313 is 100.16, cut to 100, less 6 is 94.
  const auto own = w.Drawn("inf005");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].src, (TRect{12, 0, 24, 12}));
  EXPECT_EQ(own[0].x, 94);  // Trunc(3200 x 0.0313) - 6
  EXPECT_EQ(own[0].y, 94);
  EXPECT_TRUE(own[0].transparent);
}

TEST(WorldMapPages, HidingResetsTheScrollAndTheLocalMap) {
  WorldMapWorld w;
  w.OnMap(1301, 1);  // a region scene: the local map opens instead
  w.Open();
  // The state is 0 while nothing is decided, 1 when the world map itself is shown and 2 when the
  // local map stands in for it.
  EXPECT_EQ(w.map->FLocalMapState, 2);
  ASSERT_NE(vr_PellMapForm, nullptr);
  EXPECT_TRUE(vr_PellMapForm->Visible);
  EXPECT_EQ(vr_PellMapForm->FOwnRegion, 1);
  {
    // Only the local map and its buttons draw.
    std::vector<int32_t> local = {vr_PellMapForm->FRegionPicture, vr_PellMapForm->FFrame, vr_PellMapForm->FOwnMarker,
                                  vr_PellMapForm->FMarkMarker, vr_PellMapForm->FTargetMarker};
    // The buttons are children of the local map with pictures of their own, so these join the list
    // of permitted pictures.
    for (int32_t i = 0; i < vr_PellMapForm->Children.Count(); ++i)
      local.push_back(vr_PellMapForm->Children.Get(i)->Picture);
    for (const auto& op : w.ui.canvas().OfKind(RecordingCanvas::OpKind::Picture))
      EXPECT_NE(std::find(local.begin(), local.end(), op.id), local.end()) << "the world map draws nothing";
  }
  // A probe value: it survives the frame only if the local map is not set up a second time.
  vr_PellMapForm->FViewX = 7;
  w.ui.Frame();
  EXPECT_EQ(vr_PellMapForm->FViewX, 7) << "decided once after opening";

  w.map->FScrolled = 1;
  w.ui.menus().QueueHide(w.map);
  w.ui.Frame();  // hidden now: both reset and the local map queued to hide
  EXPECT_EQ(w.map->FScrolled, 0);
  EXPECT_EQ(w.map->FLocalMapState, 0);
  // The local map goes one frame later than the world map, because its own hiding is only queued
  // during the frame before.
  w.ui.Frame();
  EXPECT_FALSE(vr_PellMapForm->Visible);

  // Reopened in a scene without an overview: the world map itself.
  w.OnMap(1331, 1);
  // The state went back to 0 on hiding, so this opening decides anew. The local map form still
  // exists, but stays hidden.
  w.Open();
  EXPECT_EQ(w.map->FLocalMapState, 1);
  EXPECT_FALSE(vr_PellMapForm->Visible);
  EXPECT_EQ(PageOf(*w.map), (Page{0, 0}));
  EXPECT_FALSE(w.Backgrounds().empty());
}

TEST(WorldMapPages, TheLocalMapIsMadeOnlyInTheScenesOfTheRegions) {
  // Three outcomes are told apart: not made, as for 1301 outdoors; made but with nothing to show,
  // so the world map stays, as for 1331; made and shown, as for 1301 in a scene.
  struct Case {
    uint16_t map;
    uint8_t sceneKind;
    bool made;
    uint8_t state;
  } cases[] = {
      {1301, 0, false, 1}, {1501, 1, false, 1}, {1301, 1, true, 2}, {1331, 1, true, 1}, {8, 1, true, 2},
      {50, 1, true, 1},    {2812, 1, true, 1},  {2801, 1, true, 2}, {3340, 1, true, 1}, {8119, 1, true, 1},
      {8120, 1, true, 2},  {8204, 1, true, 2},  {8203, 1, true, 1}, {3301, 1, true, 2},
  };
  for (const Case& c : cases) {
    // A new world for each row, since the check reads a global pointer and a form left by an
    // earlier row would count as made.
    WorldMapWorld w;
    w.OnMap(c.map, c.sceneKind);
    w.Open();
    EXPECT_EQ(vr_PellMapForm != nullptr, c.made) << c.map;
    EXPECT_EQ(w.map->FLocalMapState, c.state) << c.map;
  }
}

TEST(WorldMapPages, TheWindowIsTheHoverUnderItsButtons) {
  WorldMapWorld w;
  w.OnMap(6000, 0);
  w.Open();
  w.ui.Hover(400, 300);
  EXPECT_EQ(w.ui.menus().HoverControl(), w.map);
  // The point lies inside the window as well as the button, and the button wins. The same point is
  // clicked to scroll right in the first test.
  w.ui.Hover(760, 280);
  EXPECT_EQ(w.ui.menus().HoverControl(), w.map->RightButton);
  w.ui.Hover(30, 275);
  EXPECT_EQ(w.ui.menus().HoverControl(), w.map->LeftButton);
}

}  // namespace worldmap_pages
