// The real client over TCP (loopback test gateway, headless host): Ctrl+M
// opens the world map and asks the server for its marks with request 122;
// the marks of the 149 reply are drawn at their points of the page.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "support/archive_writer.h"
#include "support/handler_messages.h"
#include "support/menu_pic_writer.h"
#include "support/shell_fixture.h"
#include "windows/items/keld_map_form.h"

namespace worldmap_gateway {

constexpr uint16_t kMarkColour = 0xF81F;  // the right half of "inf006", the part drawn
constexpr uint16_t kSparePart = 0x1234;   // its left half, never drawn
constexpr uint16_t kPageColour = 0x0410;

class WorldMapGateway : public vdtest::ShellFixture {
 protected:
  // The world map's pictures in the installation's menu archive.
  void WriteMapPictures() {
    std::vector<uint16_t> mark(24 * 12);
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 24; ++x) mark[static_cast<size_t>(y * 24 + x)] = x < 12 ? kSparePart : kMarkColour;
    vdtest::ArchiveWriter menu;
    menu.Add("demo01", vdtest::SolidMenuPic(4, 4, 0xFFFF));
    for (const char* page : {"Map030", "Map031"}) menu.Add(page, vdtest::SolidMenuPic(800, 600, kPageColour));
    menu.Add("Map018", vdtest::SolidMenuPic(8, 8, 0x07E0));
    menu.Add("inf005", vdtest::SolidMenuPic(24, 12, 0xFFE0));
    menu.Add("inf006", vdtest::MenuPicEntry(24, 12, mark));
    menu.Add("fpoint", vdtest::SolidMenuPic(12, 12, 0x001F));
    for (const char* button : {"map011", "map012", "map013", "map014"})
      menu.Add(button, vdtest::SolidMenuPic(50, 25, 0x8410));
    std::ofstream(demo.DataDir + "pic/menu.mrg", std::ios::binary) << menu.Build();
  }
  uint16_t PixelAt(int32_t x, int32_t y) { return host->LastFrame().at(static_cast<size_t>(y * 800 + x)); }
};

TEST_F(WorldMapGateway, CtrlMAsksForTheMarksAndTheReplyIsDrawn) {
  WriteMapPictures();
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_KeldMapForm, nullptr);
  vr_KeldMapForm->FMarkCount = 3;  // what an earlier opening left
  gw.TakeReceived();

  Key('M', platform::ssCtrl);
  Frame();
  EXPECT_TRUE(vr_KeldMapForm->Visible);
  EXPECT_EQ(vr_KeldMapForm->FMarkCount, 0);
  std::vector<std::string> asks;
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& r : gw.TakeReceived())
      if (r.code == 122) asks.push_back(r.Bytes());
    return !asks.empty();
  }));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0], std::string(1, '\x7a')) << "request 122 carries nothing more";

  // Map 1000 puts the page on column 1 (offset (400, 0)). A mark at map
  // pixels (12950, 9790) is world point (800, 300), on screen (400, 300); a
  // mark on scene 2101 sits at its group's entrance (873, 180), on screen
  // (473, 180).
  gw.SendMessage(149, vdtest::MapMarksPayload({{1000, 12950, 9790}, {2101, 5, 5}}));
  ASSERT_TRUE(FramesUntil([] { return vr_KeldMapForm->FMarkCount == 2; }));
  EXPECT_EQ(vr_KeldMapForm->FPageColumn, 1);
  int framesWithMarks = 0, framesWithout = 0;
  for (int i = 0; i < 4; ++i) {
    Frame();
    const bool first = PixelAt(405, 305) == kMarkColour;
    const bool second = PixelAt(478, 185) == kMarkColour;
    EXPECT_EQ(first, second) << i;
    EXPECT_NE(PixelAt(399, 299), kMarkColour) << "the mark starts at its point";
    EXPECT_NE(PixelAt(405, 305), kSparePart);
    if (first) {
      EXPECT_EQ(PixelAt(400, 300), kMarkColour);
      EXPECT_EQ(PixelAt(411, 311), kMarkColour);
      EXPECT_NE(PixelAt(412, 312), kMarkColour) << "twelve by twelve";
      ++framesWithMarks;
    } else {
      EXPECT_EQ(PixelAt(405, 305), kPageColour);
      ++framesWithout;
    }
  }
  EXPECT_EQ(framesWithMarks, 2);
  EXPECT_EQ(framesWithout, 2);

  // The next key closes the map.
  Key('A');
  Frame();
  Frame();
  EXPECT_FALSE(vr_KeldMapForm->Visible);
}

}  // namespace worldmap_gateway
