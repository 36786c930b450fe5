#pragma once
// What the outdoor drawing tests share: an installation with the sized
// sheets, a drawer built on it with one map loaded, the headless clock in
// 20 ms frames, and colour checks of back-buffer pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "platform/headless_host.h"
#include "resources/plain_pic.h"
#include "support/outdoor_draw_fixtures.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"
#include "world/scene/keld_draw.h"

namespace scenetest {

// True when the 5-6-5 pixel is (r, g, b) within what JPEG leaves of a flat colour.
inline ::testing::AssertionResult PixelNear(uint16_t px, int r, int g, int b) {
  const int pr = px >> 11, pg = (px >> 5) & 63, pb = px & 31;
  if (std::abs(pr - (r >> 3)) <= 1 && std::abs(pg - (g >> 2)) <= 2 && std::abs(pb - (b >> 3)) <= 1)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << std::hex << px << " is not (" << std::dec << r << ", " << g
                                       << ", " << b << ")";
}

// The flat colours of the ground textures the tests give their terrains.
struct Rgb {
  uint8_t r, g, b;
};
inline constexpr Rgb kGrassRgb{40, 200, 40};    // "Grass1", code 44, rank 17
inline constexpr Rgb kSnowRgb{240, 240, 240};   // "SnowGround", code 60, rank 22
inline constexpr Rgb kWater80Rgb{0, 0, 200};    // "Water1", code 80, frame 0
inline constexpr Rgb kWater84Rgb{0, 80, 200};   // "Water2", frame 1
inline constexpr Rgb kWater88Rgb{0, 160, 200};  // "Water3", frame 2
inline constexpr Rgb kWater90Rgb{200, 0, 200};  // "Water4", code 90
inline constexpr Rgb kRoadRgb{160, 120, 40};    // "Road1", code 20, rank 8
inline constexpr Rgb kDirtRgb{vdtest::OutdoorFiles::kDirtRgb[0], vdtest::OutdoorFiles::kDirtRgb[1],
                              vdtest::OutdoorFiles::kDirtRgb[2]};

inline ::testing::AssertionResult PixelIs(uint16_t px, Rgb c) {
  return PixelNear(px, c.r, c.g, c.b);
}

class OutdoorDrawTest : public ::testing::Test {
 protected:
  // The standard files: sized sheets and one texture per terrain above.
  vdtest::OutdoorFiles StandardFiles() {
    vdtest::OutdoorFiles f = vdtest::OutdoorDrawFiles();
    auto tex = [&f](const char* name, Rgb c) { f.Texture(name, vdtest::GroundTextureJpeg(c.r, c.g, c.b)); };
    tex("Grass1", kGrassRgb);
    tex("SnowGround", kSnowRgb);
    tex("Water1", kWater80Rgb);
    tex("Water2", kWater84Rgb);
    tex("Water3", kWater88Rgb);
    tex("Water4", kWater90Rgb);
    tex("Water5", kWater90Rgb);
    tex("Water6", kWater90Rgb);
    tex("Road1", kRoadRgb);
    return f;
  }
  // Writes the files with the map as "1000" (or Name) and loads it.
  TKeld_Draw& Load(vdtest::OutdoorFiles files, const vdtest::OutdoorMapBuilder& map, const std::string& name = "1000") {
    files.Map(name, map);
    files.WriteTo(dir);
    UpdateFrameTick();
    draw = std::make_unique<TKeld_Draw>();
    draw->SetPictureBudget(3145728);
    draw->LoadMap(name);
    return *draw;
  }
  // One frame of 20 ms on the clock, then the ground pass at (X, Y).
  void Frame(int32_t X = 0, int32_t Y = 0, uint32_t ms = 20) {
    host->Advance(ms);
    UpdateFrameTick();
    draw->DrawFrame(X, Y, depth);
  }
  static uint16_t At(int32_t x, int32_t y) { return BackBuffer.PixelAt(x, y); }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<TKeld_Draw> draw;
  std::vector<int32_t> depth;
};

}  // namespace scenetest
