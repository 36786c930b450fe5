/*
 * Checks what a loaded scene puts on the back buffer and which layer 3 elements it shows. A frame
 * runs in a fixed order: DrawGround paints the background and layer 2 and fills the depth list,
 * DrawLayer3Element is called for an entry of that list, and DrawUpperLayers adds layers 4 and 5
 * with the tint mode left by the call before. The stage tests show that asking for a slot
 * element's visibility also moves the element. The house tests cover SetLayer3States, which turns
 * a list of numbers into pictures, places and visibility.
 */
#include <gtest/gtest.h>

#include "support/scene_world.h"

namespace {

using vdtest::SceneEntryBuilder;

// A dark grey that none of the pictures uses, so a pixel still holding it proves that nothing was
// drawn there.
constexpr uint16_t kSceneBack = 0x0841;
// The picture colours are pure RGB565 channels: blue, green, red, and yellow as full red plus full
// green. Full channels make the saturation of an additive tint easy to work out.
constexpr uint16_t kGround = 0x1234, kLow = 0x001F, kMid = 0x07E0, kHigh = 0xF800, kTop = 0xFFE0;

class SceneDrawTest : public ::testing::Test {
 protected:
  // Writes the archives, creates the scene and clears the back buffer, in that order. A test has
  // to add its own pictures and backgrounds to `files` before this call, because nothing is
  // written afterwards. The entry is stored as "0001", which the tests load as "1".
  TVQ_SceneHandle& Make(const SceneEntryBuilder& entry) {
    files.Scene("0001", entry);
    files.Picture("low", vdtest::ScenePicture(2, 2, kLow)).Picture("mid", vdtest::ScenePicture(2, 2, kMid));
    files.Picture("high", vdtest::ScenePicture(2, 2, kHigh)).Picture("top", vdtest::ScenePicture(2, 2, kTop));
    files.WriteTo(w.dir);
    TVQ_SceneHandle& scene = w.MakeScene();
    w.ClearBackBuffer(kSceneBack);
    return scene;
  }
  static uint16_t At(int x, int y) { return BackBuffer.PixelAt(x, y); }

  vdtest::SceneWorld w;
  vdtest::SceneFiles files;
};

// The list takes an element whose offset from the view is -1000..810 across and -1000..610 down,
// both ends included. Each border has a case on it and one a pixel beyond; the last two cases put
// both axes on a border at once.
TEST_F(SceneDrawTest, TheLayer3WindowReachesFarLeftAndAboveButBarelyRightAndBelow) {
  const int vx = 2000, vy = 1500;
  struct Case {
    int x, y;
    bool listed;
  };
  const Case cases[] = {
      {vx - 1000, vy, true},      {vx - 1001, vy, false},       {vx + 810, vy, true}, {vx + 811, vy, false},
      {vx, vy - 1000, true},      {vx, vy - 1001, false},       {vx, vy + 610, true}, {vx, vy + 611, false},
      {vx + 810, vy + 610, true}, {vx - 1000, vy - 1000, true},
  };
  SceneEntryBuilder e(4000, 3000, 2, 2);
  // The elements go in by case order, so an element's index in layer 3 equals its case number and
  // the wanted list can be built from the case numbers.
  for (const Case& c : cases)
    e.Element(3, {.name = "mid", .x = static_cast<uint16_t>(c.x), .y = static_cast<uint16_t>(c.y), .depthRow = 7});
  TVQ_SceneHandle& scene = Make(e);
  scene.LoadScene("1");
  // Starts at a value no count can have, so a call that leaves it unwritten shows up.
  int32_t count = -1;
  TPTarray list;
  scene.DrawGround(vx, vy, count, list);
  std::vector<int32_t> listed, want;
  for (size_t k = 0; k < std::size(cases); ++k)
    if (cases[k].listed) want.push_back(static_cast<int32_t>(k));
  for (const TPTPair& p : list) {
    listed.push_back(p.Index);
    // The key is DepthRow * 20 + 20, the lower edge of the row in pixels: 7 * 20 + 20 = 160.
    EXPECT_EQ(p.Key, 160);
  }
  EXPECT_EQ(count, static_cast<int32_t>(want.size()));
  EXPECT_EQ(listed, want);
}

// Rows 10 and -1 give the keys 220 and 0, while the third element at x = 5000 lies outside the
// window and is left out. A call that finds nothing writes only the count, so a caller must go by
// the count and not by the size of the list.
TEST_F(SceneDrawTest, TheListsKeyIsTheElementsFootLineAndTheListKeepsItsRoom) {
  SceneEntryBuilder e(800, 600, 2, 2);
  e.Element(3, {.name = "a", .depthRow = 10}).Element(3, {.name = "b", .depthRow = -1});
  e.Element(3, {.name = "c", .x = 5000, .depthRow = 3});
  TVQ_SceneHandle& scene = Make(e);
  scene.LoadScene("1");
  int32_t count = 0;
  // Five stale pairs go in; a call that finds two elements must cut the list to two and overwrite
  // both.
  TPTarray list(5, TPTPair{9, 9});
  scene.DrawGround(0, 0, count, list);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Key, 220);
  EXPECT_EQ(list[1].Key, 0);
  // Nothing in view: the count is 0, the list as it was.
  scene.DrawGround(30000, 30000, count, list);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].Index, 1);
}

TEST_F(SceneDrawTest, BeforeTheFirstSceneNothingIsDrawnButTheListIsBuilt) {
  TVQ_SceneHandle& scene = Make(SceneEntryBuilder(800, 600, 2, 2));
  // Starts at 7 to show that the count is written even with no scene loaded.
  int32_t count = 7;
  TPTarray list;
  scene.DrawGround(0, 0, count, list);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(At(0, 0), kSceneBack);
}

TEST_F(SceneDrawTest, ThePassesDrawTheLayersInTheirOrderAndModes) {
  const std::string& jpeg = vdtest::SceneBackgroundJpeg(1000, 800);
  files.Background("bg", jpeg);
  SceneEntryBuilder e(1000, 800, 2, 2);
  e.Background("bg");
  e.Element(2, {.name = "low", .x = 110, .y = 100}).Element(3, {.name = "mid", .x = 120, .y = 100});
  e.Element(4, {.name = "high", .x = 130, .y = 100}).Element(5, {.name = "top", .x = 140, .y = 100});
  TVQ_SceneHandle& scene = Make(e);
  scene.LoadScene("1");
  // Decodes the same JPEG apart from the scene, so the background pixel is compared with a decoded
  // value and not with a constant that JPEG loss would upset.
  const vdtest::BackgroundPixels bg(jpeg);

  scene.ElementTintMode = 3;  // left by someone else: layer 2 draws untinted
  int32_t count = 0;
  TPTarray list;
  // With the view at (100, 50), the element at (110, 100) lands on screen point (10, 50), and the
  // others follow at x = 20, 30 and 40. This pass also sets the tint mode back to 0.
  scene.DrawGround(100, 50, count, list);
  EXPECT_EQ(At(0, 0), bg.At(100, 50));
  EXPECT_EQ(At(10, 50), kLow);
  EXPECT_EQ(scene.ElementTintMode, 0);
  ASSERT_EQ(count, 1);
  // The last argument becomes the scene's tint mode and outlives the call. Mode 9 adds red 1 and
  // green 36 here, so pure green turns into 0x0FE0.
  scene.DrawLayer3Element(100, 50, list[0].Index, 0, 9);
  EXPECT_EQ(At(20, 50), 0x0C80 | kMid);  // green 63 saturates, the tint's red adds
  scene.DrawUpperLayers(100, 50);
  EXPECT_EQ(scene.ElementTintMode, 9) << "the upper layers keep the last modes";
  EXPECT_EQ(At(30, 50), 0xFC80);  // red saturated, green 36 added
  // Yellow already has red and green at their maximum, so the tint cannot change it and this pixel
  // only proves that layer 5 was drawn.
  EXPECT_EQ(At(40, 50), kTop | 0x0000);

  // With the upper layers off: no list, and layer 5 alone on top.
  w.ClearBackBuffer(kSceneBack);
  // With the switch off the 42 comes back unchanged, so the count carries no result and must not
  // be used to walk the list.
  scene.ShowUpperLayers = false;
  count = 42;
  scene.DrawGround(100, 50, count, list);
  EXPECT_EQ(count, 42);
  scene.DrawLayer3Element(100, 50, 0, 0, 0);
  // Clears whatever the two calls above painted, so that the pixels below can only come from
  // DrawUpperLayers.
  w.ClearBackBuffer(kSceneBack);
  scene.DrawUpperLayers(100, 50);
  EXPECT_EQ(At(30, 50), kSceneBack);
  EXPECT_EQ(At(40, 50), kTop);
}

// The screen point is the element's place minus the view: (300 - 100, 200 - 150) = (200, 50). An
// empty name is reported as "0", which keeps the result readable as a number, and the count is
// that of the whole layer.
TEST_F(SceneDrawTest, Layer3InfoGivesTheScreenPointTheNameAndTheCount) {
  SceneEntryBuilder e(800, 600, 2, 2);
  e.Element(3, {.name = "", .x = 300, .y = 200}).Element(3, {.name = "17152011", .x = 5, .y = 6});
  TVQ_SceneHandle& scene = Make(e);
  scene.LoadScene("1");
  int32_t sx = 0, sy = 0, count = 0;
  std::string name;
  scene.GetLayer3Info(100, 150, 0, sx, sy, name, count);
  EXPECT_EQ(sx, 200);
  EXPECT_EQ(sy, 50);
  EXPECT_EQ(name, "0");
  EXPECT_EQ(count, 2);
  scene.GetLayer3Info(0, 0, 1, sx, sy, name, count);
  EXPECT_EQ(name, "17152011");
}

// -- The stage maps ----------------------------------------------------------------

class StageSlotTest : public SceneDrawTest {
 protected:
  // Eight elements with indexes 0 to 7 all start at (1, 2) with depth row 3, so any other value
  // later on means that the slot code has placed them. The pictures must be registered before Make
  // writes the archives.
  void SetUp() override {
    SceneEntryBuilder e(2000, 1500, 2, 2);
    for (const char* name : {"17152011", "17152093", "17152014", "17152205", "99", "stall", "17158110", "17158103"})
      e.Element(3, {.name = name, .x = 1, .y = 2, .depthRow = 3});
    files.Picture("17152011", vdtest::ScenePicture(2, 2, kMid));
    files.Picture("17152093", vdtest::ScenePicture(2, 2, kMid));
    scene = &Make(e);
    scene->LoadScene("1");
  }
  TVQ_SceneHandle* scene = nullptr;
};

// The number is read as group, slot and column: 17152093 is group 17152, slot 09, column 3.
// Columns stand 250 pixels apart from 516, so column 3 is at 516 + 2 * 250 = 1016, and slots 5 to
// 20 get depth row 75 + slot, here 84. The element is placed even when the answer is that it is
// hidden.
TEST_F(StageSlotTest, AStageElementIsPlacedOnItsColumnAndShownOnlyWhileItsSlotIs) {
  w.OnMap(17180);
  EXPECT_FALSE(scene->SlotElementVisible(0, 17152011));
  w.ShowStageSlot(1);
  EXPECT_TRUE(scene->SlotElementVisible(0, 17152011));
  EXPECT_EQ(scene->Element(3, 0).X, 516);
  EXPECT_EQ(scene->Element(3, 0).Y, 1059);
  EXPECT_EQ(scene->Element(3, 0).DepthRow, 3) << "slot 1 lies outside 5..20";

  // 17152011 + 82: slot 9, last digit 3.
  EXPECT_FALSE(scene->SlotElementVisible(1, 17152093));
  EXPECT_EQ(scene->Element(3, 1).X, 1016);
  EXPECT_EQ(scene->Element(3, 1).Y, 1059);
  EXPECT_EQ(scene->Element(3, 1).DepthRow, 84);
  w.ShowStageSlot(9);
  w.ClearBackBuffer(kSceneBack);
  scene->DrawLayer3Element(1000, 1000, 1, 0, 0);
  EXPECT_EQ(At(16, 59), kMid);
  scene->LoadScene("1");  // a second load of the scene only hides the slots
  // Slot 1 is shown, but the element drawn next belongs to slot 9, so it has to stay hidden.
  w.ShowStageSlot(1);
  w.ClearBackBuffer(kSceneBack);
  scene->DrawLayer3Element(1000, 1000, 1, 0, 0);
  EXPECT_EQ(At(16, 59), kSceneBack);

  // 17152011 + 3: slot 1, last digit 4.
  EXPECT_TRUE(scene->SlotElementVisible(2, 17152014));
  EXPECT_EQ(scene->Element(3, 2).X, 1266);
  EXPECT_EQ(scene->Element(3, 2).DepthRow, 3);

  // Outside the group's numbers: shown, untouched.
  for (int32_t index : {3, 4}) {
    // 17152205 is one above 17152204, the number of slot 20 and column 4, and 99 lies far below
    // the group. Neither is tied to a slot, so both are shown where the scene put them.
    const int32_t number = index == 3 ? 17152205 : 99;
    EXPECT_TRUE(scene->SlotElementVisible(index, number)) << number;
    EXPECT_EQ(scene->Element(3, index).X, 1);
    EXPECT_EQ(scene->Element(3, index).DepthRow, 3);
  }
  // The draw list sees the new depth row.
  int32_t count = 0;
  TPTarray list;
  // From the view (1000, 1000) the window begins at 0, so even the elements left at (1, 2) are
  // listed and index 1 keeps the second position. Its key is now 1700.
  scene->DrawGround(1000, 1000, count, list);
  ASSERT_GE(count, 2);
  EXPECT_EQ(list[1].Index, 1);
  EXPECT_EQ(list[1].Key, 84 * 20 + 20);
}

// The contest's messages show a slot's element; the next scene load hides it.
TEST_F(StageSlotTest, TheContestStepShowsItsSlotsElementUntilTheNextSceneLoad) {
  w.OnMap(17180);
  const auto drawn = [this] {
    // Cleared on each call, otherwise the pixel of an earlier draw would pass for a new one.
    w.ClearBackBuffer(kSceneBack);
    scene->DrawLayer3Element(500, 1000, 0, 0, 0);
    return At(16, 59) == kMid;  // 17152011 stands at (516, 1059)
  };
  EXPECT_FALSE(drawn());
  w.ShowStageSlot(1);
  EXPECT_TRUE(drawn());
  scene->LoadScene("1");
  EXPECT_FALSE(drawn());
}

TEST_F(StageSlotTest, OnlyTheStageMapsAskTheSlotsAndANameThatIsNoNumberIsShown) {
  w.OnMap(17175);  // no stage map
  EXPECT_TRUE(scene->SlotElementVisible(0, 17152011));
  EXPECT_EQ(scene->Element(3, 0).X, 1);
  // The base scene's own id counts as a stage map too, not only the ids aliased to it.
  w.OnMap(17152);
  EXPECT_FALSE(scene->SlotElementVisible(0, 17152011));
  w.OnMap(17153);  // another stage's numbers
  EXPECT_TRUE(scene->SlotElementVisible(0, 17152011));

  // This map belongs to group 17158, whose numbers fall into two ranges. 17158103 is slot 10,
  // column 3, at 155 + 2 * 250 = 655 with depth row 67 + 10 = 77. 17158110 has no column digit
  // from 1 up and belongs to neither range, so it is shown untouched.
  w.OnMap(17300);
  EXPECT_TRUE(scene->SlotElementVisible(6, 17158110)) << "between the two ranges of the last stage";
  EXPECT_FALSE(scene->SlotElementVisible(7, 17158103)) << "slot 10, last digit 3";
  EXPECT_EQ(scene->Element(3, 7).X, 655);
  EXPECT_EQ(scene->Element(3, 7).DepthRow, 77);
  EXPECT_FALSE(scene->SlotElementVisible(7, 17158225)) << "slot 22";
  w.ShowStageSlot(22);
  EXPECT_TRUE(scene->SlotElementVisible(7, 17158225));
  EXPECT_EQ(scene->Element(3, 7).X, 1483);
  EXPECT_EQ(scene->Element(3, 7).DepthRow, 77) << "slot 22 lies outside 5..20";

  // Drawing on a stage map: a name that is no number is drawn.
  w.OnMap(17180);
  w.ClearBackBuffer(kSceneBack);
  // The "stall" element has no picture of its own in the archives, so it is given one here;
  // without it the draw would leave no pixel to check.
  scene->Element(3, 5).LoadPicture("mid");
  scene->DrawLayer3Element(0, 0, 5, 0, 0);
  EXPECT_EQ(At(1, 2), kMid);
}

// One element number with the place its group gives it. Eight-digit numbers end in one column
// digit and nine-digit ones in two: 17152204 and 171532004 both mean slot 20, column 4. An x of 1
// and a y of 2 mean that the element is not moved.
struct StageGroupCase {
  uint16_t map;
  int32_t number;
  int slot;
  uint16_t x, y;
  int16_t depthRow;  // 3: unchanged
};

// The depth row is the slot plus an offset of the group: in group 17153 it is 74, so slot 5 gives
// 79 and slot 20 gives 94. Number 171540304 gets no place, yet it still follows its slot.
TEST_F(StageSlotTest, EachStageGroupHasItsNumbersColumnsAndDepthRows) {
  const StageGroupCase cases[] = {
      {17176, 17152204, 20, 1266, 1059, 95}, {17196, 171530101, 1, 586, 901, 3},
      {17215, 171532004, 20, 1333, 900, 94}, {17153, 171530502, 5, 836, 901, 79},
      {17216, 171541203, 12, 1670, 708, 70}, {17154, 171540304, 3, 1, 2, 3},
      {17236, 171550504, 5, 1520, 684, 72},  {17256, 171560101, 1, 678, 738, 68},
      {17276, 17157054, 5, 1409, 698, 71},   {17157, 17157011, 1, 659, 698, 3},
      {17296, 17158031, 3, 155, 1155, 70},   {17315, 17158115, 11, 1483, 826, 78},
  };
  for (const StageGroupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << " " << c.number);
    w.OnMap(c.map);
    scene->LoadScene("1");  // hides the slots
    // The same element serves all cases, because the number passed in decides and not the
    // element's name. Its place is reset by hand, since loading the same scene again does not
    // reset elements.
    TElmHandle& e = scene->Element(3, 6);
    e.X = 1;
    e.Y = 2;
    e.DepthRow = 3;
    EXPECT_FALSE(scene->SlotElementVisible(6, c.number));
    w.ShowStageSlot(c.slot);
    EXPECT_TRUE(scene->SlotElementVisible(6, c.number));
    EXPECT_EQ(e.X, c.x);
    EXPECT_EQ(e.Y, c.y);
    EXPECT_EQ(e.DepthRow, c.depthRow);
  }
}

// -- House slot states -----------------------------------------------------------------

class HouseStatesTest : public SceneDrawTest {
 protected:
  // Picture size tells the source apart: 3 pixels wide for a picture named by an id, 2 for an
  // element's own. The values start at 5, which is neither a picture id nor 2 and therefore hides.
  void SetUp() override {
    SceneEntryBuilder e(2000, 1500, 2, 2);
    for (int k = 0; k < 60; ++k) e.Element(3, {.name = "own" + std::to_string(k), .x = 7, .y = 8});
    for (const char* id : {"2200606", "2100608", "2100008", "2200008", "2200608", "2200609"})
      files.Picture(id, vdtest::ScenePicture(3, 3, kHigh));
    for (int k = 0; k < 60; ++k) files.Picture("own" + std::to_string(k), vdtest::ScenePicture(2, 2, kLow));
    scene = &Make(e);
    scene->LoadScene("1");
    values.assign(100, 5);
  }
  TVQ_SceneHandle* scene = nullptr;
  std::vector<int32_t> values;
};

// The borders are tested from both sides: 21002 and 2200806 are picture ids, 21001 and 2200807 are
// not. A picture id replaces the element's name, 2 keeps the name and shows its own picture, and
// other values hide it and drop the pixels. Hidden is stored as Visibility 5 whatever the value
// was, 0 included.
TEST_F(HouseStatesTest, PictureIdsShowTheirPictureTwoTheElementsOwnAndOtherValuesHide) {
  values[3] = 2200606;
  values[7] = 2;
  values[8] = 0;
  values[9] = 21001;
  values[10] = 21002;
  values[11] = 2200806;
  values[12] = 2200807;
  values[13] = -2200000;
  values[17] = 2200607;
  // A fixed place needs the right entry together with the right id: entry 17 with 2200607 moves to
  // (108, 460), even though no picture of that id exists.
  values[55] = 2100608;
  values[45] = 2100008;
  values[48] = 2100609;  // not the fixed value of entry 48
  scene->SetLayer3States(values, 99);
  const TElmHandle& three = scene->Element(3, 3);
  EXPECT_EQ(three.Name, "2200606");
  EXPECT_EQ(three.Visibility, 1);
  EXPECT_EQ(three.Picture->Width, 3);
  EXPECT_EQ(scene->Element(3, 7).Name, "own7");
  EXPECT_EQ(scene->Element(3, 7).Visibility, 1);
  EXPECT_EQ(scene->Element(3, 7).Picture->Width, 2);
  for (int k : {0, 8, 9, 12, 13, 14}) {
    EXPECT_EQ(scene->Element(3, k).Visibility, 5) << k;
    EXPECT_EQ(scene->Element(3, k).Picture->Pixels, nullptr) << k;
    EXPECT_EQ(scene->Element(3, k).Name, "own" + std::to_string(k)) << k;
  }
  EXPECT_EQ(scene->Element(3, 10).Name, "21002");
  EXPECT_EQ(scene->Element(3, 11).Visibility, 1);
  // The fixed places of the entries that match.
  EXPECT_EQ(std::pair(scene->Element(3, 55).X, scene->Element(3, 55).Y), (std::pair<uint16_t, uint16_t>(250, 1192)));
  EXPECT_EQ(std::pair(scene->Element(3, 45).X, scene->Element(3, 45).Y), (std::pair<uint16_t, uint16_t>(320, 880)));
  EXPECT_EQ(std::pair(scene->Element(3, 17).X, scene->Element(3, 17).Y), (std::pair<uint16_t, uint16_t>(108, 460)));
  EXPECT_EQ(scene->Element(3, 48).X, 7);
  EXPECT_EQ(scene->Element(3, 55).Name, "2100608");
}

TEST_F(HouseStatesTest, WithoutAPictureIdTheFixedPlacesStayAndOnlyExistingEntriesAndSlotsAreTouched) {
  values[55] = 2100608;
  values[3] = 2;
  // The list ends before Count does, so the walk stops at entry 49.
  scene->SetLayer3States(std::span<const int32_t>(values).first(50), 255);
  EXPECT_EQ(scene->Element(3, 55).X, 7) << "entry 55 is not in the list";
  EXPECT_EQ(scene->Element(3, 50).Visibility, 0) << "slots past the list untouched";
  EXPECT_EQ(scene->Element(3, 49).Visibility, 5);

  // A layer has 200 slots, and the states reach all of them although the scene fills only 60.
  // Entry 250 has no slot, so its picture id has nothing to change.
  std::vector<int32_t> longList(300, 2);
  longList[250] = 2200606;
  scene->SetLayer3States(longList, 255);
  EXPECT_EQ(scene->Element(3, 199).Visibility, 1);
  EXPECT_EQ(scene->Element(3, 59).Picture->Width, 2);

  std::vector<int32_t> shortList = {2, 2};
  scene->Element(3, 1).Visibility = 9;
  // Count is the index of the last entry to apply, not a number of entries, so 0 still applies
  // one.
  scene->SetLayer3States(shortList, 0);
  EXPECT_EQ(scene->Element(3, 1).Visibility, 9) << "only entry 0 of Count 0";
}

// Two steps with different reach: Count limits which entries are applied and where a picture id is
// looked for, but once one is found the fixed places are checked beyond Count. With Count 20,
// entry 20 triggers the step and entries 52 and 54 are moved without being shown.
TEST_F(HouseStatesTest, FixedPlacesApplyForEveryPictureIdOfTheList) {
  values[52] = 2200008;
  values[54] = 2200608;
  values[20] = 2100608;  // any picture id brings the fixed places in
  scene->SetLayer3States(values, 19);
  EXPECT_EQ(scene->Element(3, 52).X, 7) << "no picture id among entries 0..19";
  scene->SetLayer3States(values, 20);
  EXPECT_EQ(std::pair(scene->Element(3, 52).X, scene->Element(3, 52).Y), (std::pair<uint16_t, uint16_t>(1260, 990)));
  EXPECT_EQ(std::pair(scene->Element(3, 54).X, scene->Element(3, 54).Y), (std::pair<uint16_t, uint16_t>(1638, 1328)));
  EXPECT_EQ(scene->Element(3, 52).Visibility, 0) << "entries past Count are not applied";
}

}  // namespace
