// The placed map objects' table: slots, look-ups, footprints, the view
// queue, the frame step and the picture sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/item_npc.h"
#include "features/professions/marn_barbecue.h"
#include "resources/mem8bit.h"
#include "support/archive_writer.h"
#include "support/cursor_world.h"
#include "support/effect_writer.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace placed_objects_test {

using Npc = TMarn_ItemNpc;

// The high water is one past the highest slot in use, while the count is the number of slots in
// use; the two part as soon as a gap appears below the top.
TEST(PlacedObjectTable, SlotsFillFromTheLowestAndTheHighWaterFollows) {
  TMarn_ItemNpcManager t;
  for (int32_t i = 0; i < 5; ++i) ASSERT_EQ(t.AddObject(100 + i, Npc::kCampfire, 10, 10, 255, 0), i);
  // The rows build on each other. After 102 goes, slot 4 is still in use and the high water stays
  // 5; after 104 goes, slot 3 is the top and it falls to 4. Removing 101 then leaves only slots 0
  // and 3, so the count is 2 and the high water still 4.
  struct Row {
    const char* what;
    int32_t removeId;
    int32_t count, highWater;
  } rows[] = {
      {"a middle slot", 102, 4, 5},
      {"the highest slot: down to the next object", 104, 3, 4},
      {"an id that is not there", 999, 3, 4},
      {"the same id of another kind stays", 101, 2, 4},
  };
  for (const Row& r : rows) {
    t.RemoveObject(r.removeId, Npc::kCampfire);
    EXPECT_EQ(t.FCount, r.count) << r.what;
    EXPECT_EQ(t.FHighWater, r.highWater) << r.what;
  }
  // The freed slot 1 is the next one taken, before 2.
  EXPECT_EQ(t.AddObject(101, Npc::kStall, 500, 500, 1, 0), 1);
  EXPECT_EQ(t.IndexOfObject(101, Npc::kStall), 1);
  EXPECT_EQ(t.IndexOfObject(101, Npc::kCampfire), -1);
  t.RemoveObject(101, Npc::kCampfire);
  EXPECT_NE(t.ObjectAt(1), nullptr) << "removing kind 1 leaves the stall of the same owner";
  // Id 103 in slot 3 goes last, when the slots below it are already empty, so the high water has
  // to drop from 4 to 0 in one removal, past the whole gap.
  for (int32_t id : {100, 101, 103}) {
    t.RemoveObject(id, Npc::kCampfire);
    t.RemoveObject(id, Npc::kStall);
  }
  EXPECT_EQ(t.FCount, 0);
  EXPECT_EQ(t.FHighWater, 0);
  // Look-ups outside 0..2499 give null, so a caller may pass the -1 of a failed search.
  EXPECT_EQ(t.ObjectAt(-1), nullptr);
  EXPECT_EQ(t.ObjectAt(2500), nullptr);
}

// An object that finds no slot is refused with -1 and changes nothing: the count stays 2500 and
// its id cannot be found.
TEST(PlacedObjectTable, AFullTableDropsTheNewObjectUntilASlotIsFree) {
  TMarn_ItemNpcManager t;
  for (int32_t i = 0; i < TMarn_ItemNpcManager::kSlots; ++i) ASSERT_EQ(t.AddObject(i, Npc::kCampfire, 0, 0, 1, 0), i);
  EXPECT_EQ(t.AddObject(9999, Npc::kCampfire, 0, 0, 1, 0), -1);
  EXPECT_EQ(t.FCount, 2500);
  EXPECT_EQ(t.IndexOfObject(9999, Npc::kCampfire), -1);
  t.RemoveObject(1234, Npc::kCampfire);
  // The one freed slot is reused although it lies in the middle, and the high water stays at 2500
  // because slot 2499 was in use throughout.
  EXPECT_EQ(t.AddObject(9999, Npc::kCampfire, 0, 0, 1, 0), 1234);
  EXPECT_EQ(t.FHighWater, 2500);
}

// The given point is turned into a drawing origin by an offset of the kind, and into a separate
// sort point. For a campfire at (1000, 2000) the origin is 52 left and 76 up, while the sort point
// is the given point itself.
TEST(PlacedObjectTable, ObjectsTakeTheirKindsOriginsFramesAndStartValues) {
  TMarn_ItemNpcManager t;
  struct Row {
    uint8_t kind;
    int32_t left, top, sortX, sortY;
    uint8_t framesA, framesB;
    uint16_t delay;
  } rows[] = {
      {Npc::kCampfire, 948, 1924, 1000, 2000, 4, 6, 120},
      {Npc::kWishTree, 1000, 2000, 1110, 2320, 2, 0, 150},
      {Npc::kSandCastle, 960, 1854, 1012, 1930, 13, 13, 81},
      {Npc::kStall, 860, 1930, 860, 1930, 0, 0, 0},
  };
  // All four objects share id 7, which works because an object is identified by its id and kind
  // together.
  for (const Row& r : rows) {
    const int32_t slot = t.AddObject(7, r.kind, 1000, 2000, 1, 0);
    const Npc& o = *t.ObjectAt(slot);
    // Sort points are kept in an array of the table beside the objects, indexed by the same slot.
    const auto& sort = t.FSortPoints[static_cast<size_t>(slot)];
    EXPECT_EQ((std::vector<int32_t>{o.FLeft, o.FTop, sort.X, sort.Y}),
              (std::vector<int32_t>{r.left, r.top, r.sortX, r.sortY}))
        << int{r.kind};
    EXPECT_EQ(o.FFrameCount, r.framesA) << int{r.kind};
    EXPECT_EQ(o.FFrameCount2, r.framesB) << int{r.kind};
    EXPECT_EQ(o.FFrameDelay, r.delay) << int{r.kind};
  }
  EXPECT_EQ(t.ObjectOfId(7, Npc::kCampfire)->FPhase, 2);
  EXPECT_EQ(t.ObjectOfId(7, Npc::kStall)->FLineColor, 0xF800);
  EXPECT_EQ(t.ObjectAt(t.AddObject(8, Npc::kWorkArea, 0, 0, 1, 2))->FFrameDelay, 250) << "a fishing area";
}

// The rows test both sides of each border: the last point that is taken and the first one that is
// free.
TEST(PlacedObjectTable, OnlyCastlesOreAreasAndStallsTakeASpot) {
  TMarn_ItemNpcManager t;
  t.AddObject(1, Npc::kCampfire, 100, 100, 1, 0);
  t.AddObject(2, Npc::kWishTree, 100, 100, 1, 0);
  t.AddObject(3, Npc::kSandCastle, 1040, 1146, 1, 0);  // origin (1000, 1000): footprint 965..1164
  t.AddObject(4, Npc::kWorkArea, 3000, 3000, 1, 3);    // ore, origin (2975, 2968): 2915..3094 x 2968..3047
  t.AddObject(5, Npc::kWorkArea, 5000, 5000, 1, 1);    // wood: no footprint
  // The area refused around a stall is larger than its footprint: x 6891..7389 is 124 more on the
  // left and 125 on the right, and y 6861..7139 is 149 more above and none below.
  t.AddObject(6, Npc::kStall, 7140, 7070, 1, 0);       // origin (7000, 7000): 7015..7264 x 7010..7139
  struct Row {
    int32_t x, y;
    bool taken;
  } rows[] = {
      {100, 100, false},   {964, 1000, false}, {965, 965, true},    {1164, 1164, true},  {1165, 1000, false},
      {2915, 2968, true},  {3094, 3047, true}, {3095, 2968, false}, {3000, 2967, false}, {5000, 5000, false},
      {6890, 7000, false}, {6891, 7000, true}, {7389, 7000, true},  {7390, 7000, false}, {7100, 6860, false},
      {7100, 6861, true},  {7100, 7139, true}, {7100, 7140, false},
  };
  // The answer must be the same for each of the three kinds asked about.
  for (const Row& r : rows)
    for (int32_t kind : {1, 21, 22}) EXPECT_EQ(t.IsSpotTaken(r.x, r.y, kind), r.taken) << r.x << "," << r.y;
}

// The view's corner is fixed at (1000, 2000), so the object points in the tests can be read as
// offsets from it.
class PlacedObjectFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.camera.FViewX = 1000;
    w_.camera.FViewY = 2000;
    vr_ItemNpcManager = &w_.placedObjects;
  }
  // The global pointer is cleared before w_, which owns the table, is destroyed; otherwise it
  // would dangle into the next test.
  void TearDown() override { vr_ItemNpcManager = nullptr; }
  TMarn_ItemNpcManager& t() { return w_.placedObjects; }
  std::vector<int32_t> QueuedIds() {
    // The list is emptied first, so the ids come from this one call and every entry is a placed
    // object, which the cast below relies on.
    w_.camera.ClearDrawList();
    t().QueueVisible(w_.camera.FViewX, w_.camera.FViewY);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < w_.camera.FDrawCount; ++i)
      ids.push_back(static_cast<Npc*>(w_.camera.DrawEntry(i).Obj)->FId);
    return ids;
  }

  vdtest::UiDriver ui_;
  vdtest::CursorWorld w_;
};

TEST_F(PlacedObjectFrames, TheViewQueueKeepsA150PixelMarginAndSortsByYThenX) {
  // Campfires: the sort point is the given point.
  t().AddObject(1, Npc::kCampfire, 850, 2300, 1, 0);   // 150 left of the view: queued
  // With the view at (1000, 2000), the queued sort points run from 850 to 1949 in x and from 1850
  // to 2689 in y: an area of 800 by 540 with 150 added on each side. The lower bounds belong to
  // it, the upper limits 1950 and 2690 do not.
  t().AddObject(2, Npc::kCampfire, 849, 2300, 1, 0);   // 151 left: not
  t().AddObject(3, Npc::kCampfire, 1949, 2689, 1, 0);  // last point inside
  t().AddObject(4, Npc::kCampfire, 1950, 2300, 1, 0);  // right edge: out
  t().AddObject(5, Npc::kCampfire, 1200, 1850, 1, 0);  // top edge: in
  t().AddObject(6, Npc::kCampfire, 1100, 2300, 1, 0);  // equal y: after 1 by x
  w_.scene.FSceneKind = 0;
  EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{5, 1, 6, 3}));
  w_.scene.FSceneKind = 1;
  EXPECT_EQ(QueuedIds().size(), 4u);
  // Placed objects are queued in scene kinds 0 and 1; in the kinds listed here the same six
  // campfires give an empty list.
  for (uint8_t kind : {2, 3, 5, 8}) {
    w_.scene.FSceneKind = kind;
    EXPECT_TRUE(QueuedIds().empty()) << int{kind};
  }
}

TEST_F(PlacedObjectFrames, UpdateAnimatesByTheKindsDelayAndTurnsTheCampfireCursorBack) {
  Npc& fire = *t().ObjectAt(t().AddObject(1, Npc::kCampfire, 1100, 2100, 1, 0));
  Npc& tree = *t().ObjectAt(t().AddObject(2, Npc::kWishTree, 1100, 2100, 1, 0));
  // A long wait makes both objects due, yet one Update moves each by a single frame, however many
  // delays have passed.
  ui_.Advance(1000);
  t().Update();
  EXPECT_EQ(fire.FFrame, 1);
  EXPECT_EQ(fire.FFrame2, 1);
  EXPECT_EQ(tree.FFrame, 1);
  ui_.Advance(120);
  t().Update();
  EXPECT_EQ(fire.FFrame, 1) << "a step waits more than 120 ms";
  ui_.Advance(1);
  t().Update();
  EXPECT_EQ(fire.FFrame, 2) << "121 ms on";
  EXPECT_EQ(tree.FFrame, 1) << "the tree waits 150 ms";
  // The tree has now waited 121 + 240 = 361 ms, more than twice its delay, but the second Update
  // at the same time does not step it again: a step restarts the wait from the current time and
  // drops the rest.
  ui_.Advance(240);
  t().Update();
  t().Update();
  EXPECT_EQ(fire.FFrame, 3);
  EXPECT_EQ(tree.FFrame, 0) << "two frames wrap";

  // The campfire cursor stays while a placed object is under the mouse.
  ui_.cursor().SetKind(52);
  ui_.menus().FHoverObject = &fire;
  t().Update();
  EXPECT_EQ(ui_.cursor().Kind, 52);
  // With nothing under the mouse, Update turns the campfire cursor 52 into 51.
  ui_.menus().FHoverObject = nullptr;
  t().Update();
  EXPECT_EQ(ui_.cursor().Kind, 51);
  ui_.cursor().SetKind(22);
  t().Update();
  EXPECT_EQ(ui_.cursor().Kind, 22) << "other kinds are left alone";

  // Work areas, like the other kinds, step once more than their delay has
  // passed: wood after 160 ms, fish after 250 ms.
  const struct {
    uint8_t resource;
    uint32_t delay;
  } areas[] = {{1, 160}, {2, 250}};
  for (const auto& a : areas) {
    Npc& area = *t().ObjectAt(t().AddObject(40 + a.resource, Npc::kWorkArea, 1100, 2100, 1, a.resource));
    // The first Update takes a step and so starts the wait at a known time; the frame is read only
    // afterwards, and the delay is measured from there.
    ui_.Advance(1000);
    t().Update();
    const uint16_t frame = area.FFrame;
    ui_.Advance(a.delay);
    t().Update();
    EXPECT_EQ(area.FFrame, frame) << a.delay << " ms are not more than the delay";
    ui_.Advance(1);
    t().Update();
    // A work area has five frames, so frame 4 is followed by 0.
    EXPECT_EQ(area.FFrame, (frame + 1) % 5) << a.delay + 1 << " ms";
  }
}

TEST_F(PlacedObjectFrames, TheGrillWindowGoesWithItsCampfire) {
  t().AddObject(31, Npc::kCampfire, 1100, 2100, 1, 0);
  vr_Barbecue = new TMarn_Barbecue();
  ui_.menus().RegisterForm(vr_Barbecue);
  // The chosen object is set before the window opens and ties it to campfire 31; once the table no
  // longer holds that id, the next Update closes the window and vr_Barbecue becomes null.
  w_.commandPanel.FChosenObject = 31;
  vr_Barbecue->Open("");
  t().Update();
  ASSERT_NE(vr_Barbecue, nullptr);
  t().RemoveObject(31, Npc::kCampfire);
  t().Update();
  EXPECT_EQ(vr_Barbecue, nullptr);
  ui_.menus().ProcessQueues();
}

TEST(PlacedObjectPictures, EachKindLoadsItsSetOnceAndAMissingEntryIsLeftOut) {
  vdtest::TempDir dir;
  // One archive serves several kinds: bfire belongs to the campfire's set and sun to the work
  // areas', so loading one set must not bring in the other's pictures.
  dir.WriteFile("pic\\ItemNpc1.mrg", vdtest::ArchiveWriter()
                                         .Add("bfire", vdtest::Sprite8(8, 2, 0xF800))
                                         .Add("gempty", vdtest::Sprite8(2, 2, 0x07E0))
                                         .Add("sun", vdtest::Sprite8(10, 4, 0x001F))
                                         .Build());
  dir.WriteFile("pic\\ItemNpc2.mrg", vdtest::ArchiveWriter()
                                         .Add("Vendor03", vdtest::Sprite8(4, 4, 0xFFFF))
                                         .Add("rSeed", vdtest::Sprite8(5, 1, 0xFFE0))
                                         .Build());
  TMarn_ItemNpcManager t;
  t.LoadPictures(Npc::kCampfire);
  EXPECT_EQ(t.FLoaded[Npc::kCampfire], 1);
  ASSERT_NE(t.Picture("bfire"), nullptr);
  EXPECT_EQ(t.Picture("bfire")->Width, 8);
  EXPECT_EQ(t.Picture("bfire")->KeyEnabled, 1);
  // Colour 0 is the transparent key of a loaded picture.
  EXPECT_EQ(t.Picture("bfire")->KeyColor, 0);
  EXPECT_EQ(t.Picture("mfire"), nullptr) << "not in the archive";
  EXPECT_EQ(t.Picture("sun"), nullptr) << "the work areas' set is not loaded yet";
  t.LoadPictures(Npc::kWorkArea);
  EXPECT_NE(t.Picture("sun"), nullptr);
  EXPECT_NE(t.Picture("rSeed"), nullptr) << "seeds come from the second archive";
  t.LoadPictures(Npc::kStall);
  EXPECT_NE(t.Picture("Vendor03"), nullptr);
  EXPECT_EQ(t.FLoaded[Npc::kStall], 1);
  // The frame strip of each object as it stands.
  t.AddObject(1, Npc::kCampfire, 0, 0, 1, 0);
  t.AddObject(2, Npc::kStall, 0, 0, 3, 0);
  t.AddObject(3, Npc::kWorkArea, 0, 0, 1, 4);
  // The sand castles' set is never loaded here and ksand21 is in neither archive: StripName builds
  // the name from the object's own values, whether or not the picture exists.
  t.AddObject(4, Npc::kSandCastle, 0, 0, 2, 0);
  EXPECT_EQ(t.ObjectAt(0)->StripName(), "bfire");
  EXPECT_EQ(t.ObjectAt(1)->StripName(), "Vendor03");
  EXPECT_EQ(t.ObjectAt(2)->StripName(), "rSeed");
  EXPECT_EQ(t.ObjectAt(3)->StripName(), "ksand21") << "progress 0: the first phase";
  // Clear drops the objects, the pictures and the loaded flags together; a flag left at 1 would
  // claim a set whose pictures are gone.
  t.Clear();
  EXPECT_EQ(t.FLoaded[Npc::kCampfire], 0);
  EXPECT_EQ(t.Picture("bfire"), nullptr);
  EXPECT_EQ(t.FCount, 0);
}

}  // namespace placed_objects_test
