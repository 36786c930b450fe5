// Message 149, the world map's marks: at most ten kept whatever the length, a
// cut entry at the end ignored, the local map told, and the marks drawn at
// their points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/pages/pell_map_form.h"
#include "support/handler_messages.h"
#include "support/world_map_world.h"
#include "windows/items/keld_map_form.h"

namespace worldmap_marks {

using vdtest::MapMarkEntry;
using vdtest::MapMarksPayload;

// Sends message 149 with built payloads and compares what the map window keeps with the marks that
// went in. Marks makes n entries whose x and y both depend on the index, so a lost, swapped or
// shifted entry shows up in the comparison. Stored reads the window's entries back in the same
// form, and Same compares the two lists in order.
std::vector<MapMarkEntry> Marks(size_t n) {
  std::vector<MapMarkEntry> out;
  for (size_t i = 0; i < n; ++i)
    out.push_back({static_cast<uint16_t>(6000), static_cast<uint16_t>(320 * i), static_cast<uint16_t>(1000 + i)});
  return out;
}

// Reads up to FMarkCount; entries left behind it from an earlier message are not looked at.
std::vector<MapMarkEntry> Stored(const TKeld_MapForm& map) {
  std::vector<MapMarkEntry> out;
  for (size_t i = 0; i < map.FMarkCount; ++i) out.push_back({map.FMarks[i].MapId, map.FMarks[i].X, map.FMarks[i].Y});
  return out;
}

// The sizes are compared first, so the loop cannot index past the shorter list.
bool Same(const std::vector<MapMarkEntry>& a, const std::vector<MapMarkEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].map != b[i].map || a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

TEST(MapMarks, CountIsTheLengthDivSixAtMostTen) {
  struct Case {
    size_t marks, extraBytes, stored;
  } cases[] = {
      {2, 0, 2}, {10, 0, 10}, {11, 0, 10}, {40, 0, 10}, {3, 5, 3},  // a cut entry at the end is ignored
      {0, 5, 0}, {0, 0, 0},   {10, 1, 10},
  };
  vdtest::WorldMapWorld w;
  for (const Case& c : cases) {
    // A count that no case expects, so the cases that store 0 prove that the message resets it.
    w.map->FMarkCount = 7;
    w.stage.DispatchMessage(149, MapMarksPayload(Marks(c.marks)) + std::string(c.extraBytes, '\x07'));
    EXPECT_EQ(w.map->FMarkCount, c.stored) << c.marks << "+" << c.extraBytes;
    EXPECT_TRUE(Same(Stored(*w.map), Marks(c.stored))) << c.marks << "+" << c.extraBytes;
  }
}

TEST(MapMarks, ElevenMarksAreStoredAndDrawnAsTen) {
  vdtest::WorldMapWorld w;
  w.OnMap(6000, 0, 0, 0);
  w.Open();
  w.stage.DispatchMessage(149, MapMarksPayload(Marks(11)));
  ASSERT_EQ(w.map->FMarkCount, 10);
  EXPECT_TRUE(Same(Stored(*w.map), Marks(10)));
  w.FrameWithMarks();
  const auto drawn = w.Drawn("inf006");
  ASSERT_EQ(drawn.size(), 10u);
  // For i = 9, x is 2880 x 0.0313 = 90.1, cut to 90, less 6 = 84; y is 1009 x 0.0313 = 31.6, cut
  // to 31, less 6 = 25.
  for (size_t i = 0; i < drawn.size(); ++i) {
    // Trunc(320 i x 0.0313) - 6, Trunc((1000 + i) x 0.0313) - 6 on page (0, 0).
    EXPECT_EQ(drawn[i].x, static_cast<int32_t>(320 * i * 0.0313) - 6) << i;
    EXPECT_EQ(drawn[i].y, static_cast<int32_t>((1000 + i) * 0.0313) - 6) << i;
  }
}

TEST(MapMarks, TheLocalMapIsToldWhenItExists) {
  vdtest::WorldMapWorld w;
  // The message alone does not create the local map; opening it on map 1301 does.
  w.stage.DispatchMessage(149, MapMarksPayload(Marks(1)));
  EXPECT_EQ(vr_PellMapForm, nullptr);
  w.OnMap(1301, 1);
  w.Open();
  ASSERT_NE(vr_PellMapForm, nullptr);
  // A mark of the own region gets its point on the region picture.
  w.stage.DispatchMessage(149, MapMarksPayload({{1305, 1000, 1000}, {6000, 10, 10}}));
  EXPECT_EQ(vr_PellMapForm->FMarkPoints[0], (TPoint{162, 189}));
  EXPECT_EQ(vr_PellMapForm->FMarkPoints[1], (TPoint{0, 0}));
  EXPECT_EQ(w.map->FMarkCount, 2);
}

TEST(MapMarks, WithoutTheMapWindowTheMessageChangesNothing) {
  vdtest::WorldMapWorld w;
  TKeld_MapForm* map = vr_KeldMapForm;
  vr_KeldMapForm = nullptr;
  EXPECT_NO_THROW(w.stage.DispatchMessage(149, MapMarksPayload(Marks(3))));
  EXPECT_EQ(map->FMarkCount, 0);
  // Put back before the fixture goes. The checks above are EXPECTs, so a failure does not skip
  // this line.
  vr_KeldMapForm = map;
}

TEST(MapMarks, TheFuzzCorpusMessagesAreTaken) {
  // One world takes all messages in turn, so the limit of ten must also hold on top of what
  // earlier ones left.
  vdtest::WorldMapWorld w;
  for (const vdtest::ServerMessage& m : vdtest::MapMarkMessages()) {
    EXPECT_NO_THROW(w.stage.DispatchMessage(m.code, m.payload));
    EXPECT_LE(w.map->FMarkCount, 10);
  }
}

}  // namespace worldmap_marks
