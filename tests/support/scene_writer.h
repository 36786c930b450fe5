#pragma once
// Scene fixtures: scene entries of the dat\WSG*.dat archives (header, walk
// bits, four element layers with their footprint blocks, battle-grid
// blocks), 8-bit element pictures and animated strips, painted background
// JPEGs of any size whose 64-pixel tiles differ from one another, and the
// files of an installation gathered by archive.
//
//   vdtest::SceneEntryBuilder scene(800, 600, 30, 40);
//   scene.Background("1802").Block(5, 0).Element(3, {.name = "2100008", .x = 500, .y = 400});
//   vdtest::SceneFiles files;
//   files.Scene("1802", scene).Picture("2100008", vdtest::ScenePicture(20, 10, 0xF800));
//   files.Background("1802", vdtest::SceneBackgroundJpeg(2000, 1500));
//   files.WriteTo(dir);
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace vdtest {

// One element record of a scene entry (69 bytes and the footprint block).
struct SceneElementSpec {
  uint16_t interval = 0;  // milliseconds per animation frame
  std::string name;       // at most 50 bytes are stored
  uint16_t frameWidth = 0, frameHeight = 0;
  uint16_t x = 0, y = 0;
  uint16_t reserved = 0;
  int16_t depthRow = 0;
  uint8_t animMode = 0, frameCount = 0;
  uint8_t footprintWidth = 1, footprintHeight = 1;
  // The footprint bytes; filled with 1 up to width x height when shorter.
  std::string footprint{};
};

// One battle-grid block: cell (r, c) holds the bytes {r, c, k, 7} unless
// given in cells (row-major, n x n).
struct SceneBattleBlockSpec {
  int16_t originX = 0, originY = 0, gridX = 0, gridY = 0;
  uint8_t size = 0;
  std::vector<std::array<uint8_t, 4>> cells{};
};

class SceneEntryBuilder {
 public:
  SceneEntryBuilder(uint16_t pixelWidth, uint16_t pixelHeight, uint16_t rows, uint16_t cols);

  // The background picture name (at most 50 bytes stored).
  SceneEntryBuilder& Background(const std::string& name);
  // Walk cell (row, col) blocked (the bit of the row's record set).
  SceneEntryBuilder& Block(int row, int col, bool blocked = true);
  // Every cell blocked.
  SceneEntryBuilder& BlockAll();
  // A raw byte of a row's walk record (the spare byte of a width that is a
  // multiple of 8, say).
  SceneEntryBuilder& WalkByte(int row, int byteIndex, uint8_t value);
  // Appends an element to layer 2..5.
  SceneEntryBuilder& Element(int layer, const SceneElementSpec& element);
  SceneEntryBuilder& BattleBlock(const SceneBattleBlockSpec& block);
  // The byte between the element records and the battle blocks.
  SceneEntryBuilder& SpareByte(uint8_t value);

  // Lies in the header or the counts, whatever the data holds.
  SceneEntryBuilder& StatedGrid(uint16_t rows, uint16_t cols);
  SceneEntryBuilder& StatedLayerCount(int layer, uint16_t count);
  SceneEntryBuilder& StatedBlockCount(uint8_t count);

  // The entry's bytes.
  std::string Bytes() const;
  // Where the battle-block count lies in Bytes().
  size_t BlockCountOffset() const;

 private:
  uint16_t pixelWidth_, pixelHeight_, rows_, cols_;
  std::string background_;
  std::vector<std::vector<uint8_t>> walk_;  // rows of cols div 8 + 1 bytes
  std::array<std::vector<SceneElementSpec>, 4> layers_;
  std::vector<SceneBattleBlockSpec> blocks_;
  uint8_t spare_ = 0;
  std::optional<std::pair<uint16_t, uint16_t>> statedGrid_;
  std::array<std::optional<uint16_t>, 4> statedCounts_;
  std::optional<uint8_t> statedBlocks_;
};

// An 8-bit element picture of w x h pixels in one 5-6-5 colour (palette
// index 1; index 0 is black, the key).
std::string ScenePicture(int32_t w, int32_t h, uint16_t colour);
// An 8-bit picture from 5-6-5 pixels (row-major); a colour per palette entry.
std::string ScenePictureOf(int32_t w, int32_t h, const std::vector<uint16_t>& pixels);
// An animated strip: frames stacked vertically, frame k of frameWidth x
// frameHeight in colours[k]; the strip is stripWidth wide (at least
// frameWidth), the columns beyond frameWidth in spareColour.
std::string SceneStrip(int32_t frameWidth, int32_t frameHeight, const std::vector<uint16_t>& colours,
                       int32_t stripWidth = 0, uint16_t spareColour = 0);

// A painted background: w x h pixels whose 64 x 64 tiles each have their own
// colour, with a gentle gradient inside; encoded once per size (quality 95,
// 4:2:0, as photographs are stored).
const std::string& SceneBackgroundJpeg(int32_t w, int32_t h);
// A background as the game shows it: the library's own decode of the JPEG,
// in 5-6-5.
class BackgroundPixels {
 public:
  explicit BackgroundPixels(const std::string& jpeg);
  int32_t Width() const { return w_; }
  int32_t Height() const { return h_; }
  // Pixel (x, y); black beyond the picture.
  uint16_t At(int32_t x, int32_t y) const;
  // Tile (tileX, tileY): 64 x 64 words, row-major, black beyond the picture.
  std::vector<uint16_t> Tile(int32_t tileX, int32_t tileY) const;

 private:
  int32_t w_ = 0, h_ = 0;
  std::vector<uint16_t> pixels_;
};

// The scene files of an installation, by archive (paths under the data root).
class SceneFiles {
 public:
  SceneFiles& Add(const std::string& archive, const std::string& name, const std::string& data);
  // A scene entry, by default in dat\WSG.dat.
  SceneFiles& Scene(const std::string& name, const SceneEntryBuilder& entry,
                    const std::string& archive = "dat\\WSG.dat");
  SceneFiles& Scene(const std::string& name, const std::string& bytes, const std::string& archive = "dat\\WSG.dat");
  // An element picture, by default in the oldest archive pic\ScenePic.mrg.
  SceneFiles& Picture(const std::string& name, const std::string& entry,
                      const std::string& archive = "pic\\ScenePic.mrg");
  // A background picture, by default in Pic\SceneBG.mrg.
  SceneFiles& Background(const std::string& name, const std::string& jpeg,
                         const std::string& archive = "Pic\\SceneBG.mrg");

  void WriteTo(const TempDir& dir) const;
  // The same under a folder (a path ending with a separator).
  void WriteUnder(const std::string& root) const;

 private:
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> archives_;
};

}  // namespace vdtest
