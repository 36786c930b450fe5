// How children are drawn: the draw list's margins and maps, the figure by
// scene kind, cart and effect, the overlay frames, the state icon and the
// captions.
#include <gtest/gtest.h>

#include <vector>

#include "features/sea/boat_manager.h"
#include "features/transport/cart_manager.h"
#include "resources/mem8bit.h"
#include "support/cart_riding.h"
#include "support/child_records.h"
#include "support/child_world.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/people/man_draw_hooks.h"

namespace {

// Records what the children draw while it lives.
struct ChildDrawProbe {
  // The probes are global hooks that capture this object, so it must stay where it is and the
  // destructor has to clear them. Texts are copied into strings of their own, to be compared after
  // the draw.
  ChildDrawProbe() {
    ChildFigureProbe = [this](const TChildFigureDraw& f) { figures.push_back(f); };
    ChildOverlayProbe = [this](const TChildOverlayDraw& o) { overlays.push_back(o); };
    ManPictureProbe = [this](const TManPictureDraw& p) { pictures.push_back(p); };
    ManTextProbe = [this](const TManTextLine& t) { texts.push_back({t.X, t.Y, t.Fore, std::string(t.Text)}); };
  }
  ~ChildDrawProbe() {
    ChildFigureProbe = nullptr;
    ChildOverlayProbe = nullptr;
    ManPictureProbe = nullptr;
    ManTextProbe = nullptr;
  }
  void Clear() {
    figures.clear();
    overlays.clear();
    pictures.clear();
    texts.clear();
  }
  struct Text {
    int32_t x, y;
    uint16_t fore;
    std::string text;
  };
  std::vector<TChildFigureDraw> figures;
  std::vector<TChildOverlayDraw> overlays;
  std::vector<TManPictureDraw> pictures;
  std::vector<Text> texts;
};

// The child gets the map the scene has at this moment, so that it passes the map test of the draw
// list. A test that wants another map sets it afterwards.
TMarn_ChildMan& PlacedChild(vdtest::ChildWorld& w, int32_t id, int32_t x, int32_t y) {
  TMarn_ChildMan& c = *w.children.ChildAt(w.children.AddChild(id));
  c.PlaceAt(x, y, 4);
  c.FMapId = w.scene.FMapId;
  return c;
}

TEST(ChildDrawing, TheDrawListTestsMapVisibilityAndTheMarginsOfTheSceneKind) {
  vdtest::ChildWorld w;
  w.Camera();
  struct Row {
    uint8_t kind;
    int32_t x, y;
    bool listed;
  };
  const int32_t vx = 1000, vy = 500;
  const std::vector<Row> rows = {
      {0, vx - 45, vy + 10, true},  {0, vx - 46, vy + 10, false},  {0, vx + 844, vy, true},  {0, vx + 845, vy, false},
      {0, vx, vy + 629, true},      {0, vx, vy + 630, false},      {0, vx, vy - 1, false},   {1, vx - 60, vy, true},
      {1, vx - 61, vy, false},      {6, vx + 859, vy + 659, true}, {8, vx + 860, vy, false}, {8, vx, vy + 660, false},
      {2, vx + 10, vy + 10, false},
  };
  // For kind 0 the rows bound x between -45 and 844 and y between 0 and 629, relative to the view.
  // Kinds 1, 6 and 8 have wider margins: -60 is still listed, as is 859 with 659, while 860 and
  // 660 are not. Kind 2 lists nothing even well inside the view. Children and draw list are
  // emptied for each row, or earlier hits would add to the count.
  for (const Row& r : rows) {
    w.scene.FSceneKind = r.kind;
    w.children.ClearOtherChildren();
    PlacedChild(w, 30000001, r.x, r.y);
    w.Camera().ClearDrawList();
    w.children.AddToDrawList(vx, vy);
    EXPECT_EQ(w.DrawnChildren().size(), r.listed ? 1u : 0u) << int(r.kind) << " " << r.x - vx << " " << r.y - vy;
  }
  w.scene.FSceneKind = 0;
  w.children.ClearOtherChildren();
  TMarn_ChildMan& elsewhere = PlacedChild(w, 30000002, vx + 100, vy + 100);
  elsewhere.FMapId = 2000;
  TMarn_ChildMan& hidden = PlacedChild(w, 30000003, vx + 100, vy + 100);
  hidden.FVisible = 0;
  TMarn_ChildMan& shown = PlacedChild(w, 30000004, vx + 100, vy + 100);
  w.Camera().ClearDrawList();
  w.children.AddToDrawList(vx, vy);
  EXPECT_EQ(w.DrawnChildren(), std::vector<TMarn_ChildMan*>{&shown}) << "another map and invisible are left out";
}

TEST(ChildDrawing, AFollowingCartRiderIsDrawnOnlyInTheRideViewAtFullSize) {
  vdtest::ChildWorld w;
  ChildDrawProbe probe;
  TMarn_CartManager carts;
  // The global points to a local manager, hence the reset at the end of the test.
  vr_CartManager = &carts;
  TMarn_ChildMan& c = PlacedChild(w, 30000001, 500, 400);
  c.FFigure = 3;
  c.FPublicCart = 612;
  // Nothing is drawn while nobody looks inside vehicle 612; the same call draws the child once the
  // own man does.
  c.Draw(100, 100);
  EXPECT_TRUE(probe.figures.empty());
  // The own man beside the ferry looks at its inside.
  w.AddOwnMan(4711);
  vdtest::LookInsidePublicVehicle(612);
  c.Draw(100, 100);
  ASSERT_EQ(probe.figures.size(), 1u);
  EXPECT_EQ(probe.figures[0].Kind, 0) << "full size";
  // The position is the child's less the view origin: 500 - 100 and 400 - 100.
  EXPECT_EQ(probe.figures[0].X, 400);
  EXPECT_EQ(probe.figures[0].Y, 300);
  EXPECT_EQ(probe.figures[0].Code, 3u);
  EXPECT_EQ(probe.figures[0].Action, 7);
  // A busy child in a cart is drawn as any other, small.
  probe.Clear();
  c.FState = 2;
  c.Draw(100, 100);
  ASSERT_EQ(probe.figures.size(), 1u);
  EXPECT_EQ(probe.figures[0].Kind, 1);
  vr_CartManager = nullptr;
}

TEST(ChildDrawing, DuringAnEffectTheFadeIsTheShownStateAndTheOverlayFollows) {
  vdtest::ChildWorld w;
  ChildDrawProbe probe;
  TMarn_ChildMan& c = PlacedChild(w, 30000001, 500, 400);
  // This look alone would give a shown state of 10 at an early hour, so the 40 expected below
  // proves that the fade takes its place.
  c.FLooks[1].ItemId = 27068;
  w.children.StartEffect(0, 2);
  struct Row {
    uint8_t step;
    TChildOverlayDraw overlay;
  };
  // An overlay row is sprite, x, y, then the left, top, right and bottom of the source. The child
  // stands at 400, 300 on screen. Steps 0 to 14 use sprite 0, 100 left and 150 above, in frames
  // 200 high: step 14 starts at 2800. From step 15 sprite 1 is used, 60 left and 60 above, in
  // frames 120 high counted from 15: step 23 starts at 8 * 120 = 960.
  const std::vector<Row> rows = {
      {0, {0, 300, 150, 0, 0, 200, 200}},
      {14, {0, 300, 150, 0, 2800, 200, 3000}},
      {15, {1, 340, 240, 0, 0, 120, 120}},
      {23, {1, 340, 240, 0, 960, 120, 1080}},
  };
  for (const Row& r : rows) {
    probe.Clear();
    c.FEffectStep = r.step;
    c.Draw(100, 100);
    ASSERT_EQ(probe.figures.size(), 1u);
    EXPECT_EQ(probe.figures[0].Kind, 1);
    EXPECT_EQ(probe.figures[0].State, 40) << "the fade level in the place of the shown state";
    ASSERT_EQ(probe.overlays.size(), 1u);
    const TChildOverlayDraw& o = probe.overlays[0];
    EXPECT_EQ(o.Sprite, r.overlay.Sprite) << int(r.step);
    EXPECT_EQ(o.X, r.overlay.X) << int(r.step);
    EXPECT_EQ(o.Y, r.overlay.Y) << int(r.step);
    EXPECT_EQ(o.Top, r.overlay.Top) << int(r.step);
    EXPECT_EQ(o.Right, r.overlay.Right) << int(r.step);
    EXPECT_EQ(o.Bottom, r.overlay.Bottom) << int(r.step);
  }
  // Without an effect the shown state is 10 for look 27068 before double-hour 3.
  probe.Clear();
  c.FEffectFlags = 0;
  w.scene.FHour = 2;
  c.Draw(100, 100);
  ASSERT_EQ(probe.figures.size(), 1u);
  EXPECT_EQ(probe.figures[0].State, 10);
  EXPECT_TRUE(probe.overlays.empty());
  w.scene.FHour = 3;
  probe.Clear();
  c.Draw(100, 100);
  EXPECT_EQ(probe.figures[0].State, 0);
}

TEST(ChildDrawing, TheEffectSpritesComeFromTheirArchives) {
  vdtest::ChildWorld w;
  vdtest::TempDir dir;
  vdtest::WriteChildEffectArchives(dir);
  // The archives have to be written first, since the load reads them at once.
  w.children.LoadEffectSprite();
  ASSERT_NE(w.children.FWindSprite, nullptr);
  ASSERT_NE(w.children.FPuffSprite, nullptr);
  EXPECT_EQ(w.children.FWindSprite->Width, 120);
  EXPECT_EQ(w.children.FPuffSprite->Width, 50);
  EXPECT_EQ(w.children.FWindSprite->KeyEnabled, 1);
}

TEST(ChildDrawing, AWorkingChildShowsIconSixInThreeFramesOf240Ms) {
  vdtest::ChildWorld w;
  ChildDrawProbe probe;
  w.men.FActivityPics = {20, 21, 22, 23, 24, 25, 26, 27};
  TMarn_ChildMan& c = PlacedChild(w, 30000001, 500, 400);
  c.FState = 4;
  // Starting the icon clock at the current time makes the first change countable: entry i of the
  // list is drawn (i + 1) * 20 ms later.
  c.FIconTime = vr_NowTime;
  std::vector<int32_t> frames;
  for (int i = 0; i < 40; ++i) {
    w.Frame();
    c.DrawStateIcon(100, 100);
    // The frames lie side by side, 64 pixels apart, so the left edge gives the frame number.
    frames.push_back(probe.pictures.back().SrcRect.Left / 64);
  }
  ASSERT_EQ(probe.pictures.size(), 40u);
  EXPECT_EQ(probe.pictures[0].Id, 24) << "icon 6: the activity picture of mode 6";
  EXPECT_EQ(probe.pictures[0].DstRect, (TRect{384, 180, 416, 212}));
  // A new frame every frame more than 240 ms after the last: 260 ms apart.
  EXPECT_EQ(frames[11], 0);
  // Entry 11 is drawn at exactly 240 ms, which is not yet more than 240; entry 12, at 260 ms,
  // changes. The next changes come at 520 and 780 ms, and the third wraps round to frame 0.
  EXPECT_EQ(frames[12], 1);
  EXPECT_EQ(frames[25], 2);
  EXPECT_EQ(frames[38], 0);
  probe.Clear();
  w.scene.FSceneKind = 6;
  c.DrawStateIcon(100, 100);
  ASSERT_EQ(probe.pictures.size(), 1u);
  // In scene kind 6 the icon grows from 32 to 48 pixels and stays centred on the child's screen x
  // of 400.
  EXPECT_EQ(probe.pictures[0].DstRect, (TRect{376, 150, 424, 198}));
  for (uint8_t state : {0, 5, 6, 7}) {
    probe.Clear();
    c.FState = state;
    c.DrawStateIcon(100, 100);
    EXPECT_TRUE(probe.pictures.empty()) << int(state);
  }
}

TEST(ChildDrawing, OnTheStageGameMapsScenesDrawNoChildAndNoCaption) {
  vdtest::ChildWorld w;
  ChildDrawProbe probe;
  TMarn_ChildMan& c = PlacedChild(w, 30000001, 500, 400);
  c.FName = "kid";
  w.scene.FSceneKind = 1;
  // Both maps are tried with scene kind 1, so it is the map number that suppresses the drawing
  // here.
  w.scene.FMapId = 17050;
  c.Draw(100, 100);
  c.DrawCaption(100, 100);
  EXPECT_TRUE(probe.figures.empty());
  EXPECT_TRUE(probe.texts.empty());
  w.scene.FMapId = 16050;
  c.Draw(100, 100);
  c.DrawCaption(100, 100);
  ASSERT_EQ(probe.figures.size(), 1u);
  EXPECT_EQ(probe.figures[0].Kind, 0) << "scenes draw full size";
  ASSERT_EQ(probe.texts.size(), 1u);
  EXPECT_EQ(probe.texts[0].x, 360);
  EXPECT_EQ(probe.texts[0].y, 210);
  EXPECT_EQ(probe.texts[0].fore, 0xFFE0);
  EXPECT_EQ(probe.texts[0].text, "kid");
  probe.Clear();
  // The child keeps the map it was placed on. Draw does not compare maps; that test belongs to
  // AddToDrawList, so the figure still appears here.
  w.scene.ChangeScene(21003);  // house land: the small-figure scenes
  c.Draw(100, 100);
  EXPECT_EQ(probe.figures.at(0).Kind, 1);
  w.scene.FreeChangeSceneObjects();
}

TEST(ChildDrawing, CaptionsOfCartRiders) {
  vdtest::ChildWorld w;
  ChildDrawProbe probe;
  TMarn_ChildMan& c = PlacedChild(w, 30000001, 500, 400);
  c.FName = "kid";
  c.FPublicCart = 612;
  // The plain caption leaves out a child in a cart; DrawCaptionAlt is the one that draws it.
  c.DrawCaption(100, 100);
  EXPECT_TRUE(probe.texts.empty());
  c.DrawCaptionAlt(100, 100);
  c.FPublicCart = 300;
  c.DrawCaptionAlt(100, 100);
  ASSERT_EQ(probe.texts.size(), 2u);
  // In vehicle 612 the view origin is subtracted: 500 - 100 - 40 = 360 and 400 - 100 - 100 = 200.
  // In vehicle 300 it is not, which gives 460 and 300.
  EXPECT_EQ(probe.texts[0].x, 360);
  EXPECT_EQ(probe.texts[0].y, 200);
  EXPECT_EQ(probe.texts[1].x, 460) << "a small vehicle's window: no view origin";
  EXPECT_EQ(probe.texts[1].y, 300);
}

TEST(ChildDrawing, CostumesPickPlainFigureRoleOrSpecialAppearance) {
  vdtest::ChildWorld w;
  ChildDrawProbe probe;
  TMarn_ChildMan& c = PlacedChild(w, 30000001, 500, 400);
  c.FFigure = 2;
  c.FCostume = 1;
  struct Row {
    uint16_t code;
    uint8_t action;  // 0 standing, 1 walking
    uint8_t kind;
    uint32_t drawnCode;
    uint8_t anim;
  };
  // Kind 1 is the small figure, drawn with the child's own figure 2 or with a role code such as
  // 5000; kind 3 is the special appearance. Standing is animation 7 for a role.
  const std::vector<Row> rows = {
      {41007, 1, 1, 2, 1},      // walking in a 41xxx costume: the plain figure
      {41007, 0, 3, 41007, 2},  // standing special: kind 7 becomes 2
      {12000, 1, 3, 12000, 1},
      {5000, 0, 1, 5000, 7},
  };
  for (const Row& r : rows) {
    probe.Clear();
    c.FCostumeCode = r.code;
    c.FAction = r.action;
    // With start and target both at the child's x, a walking row has no distance to cover along x.
    c.FTargetX = c.FStartX = c.FX;  // an empty leg
    c.DrawFigure(100, 100);
    ASSERT_EQ(probe.figures.size(), 1u) << r.code;
    EXPECT_EQ(probe.figures[0].Kind, r.kind) << r.code;
    EXPECT_EQ(probe.figures[0].Code, r.drawnCode) << r.code;
    EXPECT_EQ(probe.figures[0].Action, r.anim) << r.code;
  }
}

TEST(ChildDrawing, AtSeaTheChildOfAManIsQueuedAndDrawnAtItsSeaPosition) {
  vdtest::ChildWorld w;
  ChildDrawProbe probe;
  w.Camera();
  TMarn_ChildMan& c = PlacedChild(w, 30000009, 500, 400);
  c.FSeaX = 2000;
  c.FSeaY = 1500;
  // Man 9 is matched to child 30000009, again 30000000 plus his id. The call does more than look
  // up: it also queues the child for drawing, with the sea x as its key. A child in state 2 is
  // answered with -1.
  EXPECT_EQ(w.children.ChildOfManAtSea(9), 0);
  ASSERT_EQ(w.DrawnChildren().size(), 1u);
  EXPECT_EQ(w.Camera().DrawEntry(0).KeyX, 2000);
  c.FState = 2;
  EXPECT_EQ(w.children.ChildOfManAtSea(9), -1);
  c.FState = 0;
  TMarn_BoatManager boats;
  boats.FDeckView = 1;
  vr_BoatManager = &boats;
  c.FBoat = 4;
  // With the deck view on and the child aboard, the sea position counts: 2000 - 1900 and 1500 -
  // 1400 give 100 and 100. The land position 500, 400 would fall far outside the view.
  c.Draw(1900, 1400);
  ASSERT_EQ(probe.figures.size(), 1u);
  EXPECT_EQ(probe.figures[0].X, 100);
  EXPECT_EQ(probe.figures[0].Y, 100);
  EXPECT_EQ(probe.figures[0].Kind, 0);
  vr_BoatManager = nullptr;
}

}  // namespace
