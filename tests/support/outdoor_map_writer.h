#pragma once
// Outdoor tile-map files for fixtures: the packed map entry (size, water
// flow, cells column by column, the four placement lists, the reserved bytes
// and the walk-block table), sea-block tables, the picture catalogue
// (pic\Comt2.Pos with pic\S02.pak), flat-colour ground textures (480 x 384
// JPEGs) and one-colour 8-bit sheets, gathered by archive and written into
// an installation's data folder.
//
//   vdtest::OutdoorMapBuilder map(40, 30);
//   map.Fill(44).Terrain(3, 4, 80).Place(0, 1200, 5, 6).Block(10, 12);
//   vdtest::OutdoorFiles files = vdtest::OutdoorFiles::Standard();
//   files.Map("1000", map).Sea("1000", vdtest::SeaBlockBuilder().Block(2, 3).Bytes());
//   files.WriteTo(dir);
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace vdtest {

class OutdoorMapBuilder {
 public:
  // A map of width x height tiles, every cell zero (terrain 0, "Dirt1").
  OutdoorMapBuilder(uint16_t width, uint16_t height);

  // Water flow per step, stored as the value + 128 in one byte each.
  OutdoorMapBuilder& Flow(int x, int y);
  // Every cell's terrain code.
  OutdoorMapBuilder& Fill(uint8_t terrain);
  OutdoorMapBuilder& Terrain(int col, int row, uint8_t terrain);
  // All five bytes of a cell: terrain, blend-mask column, not-cached flag,
  // overlay piece, coast piece.
  OutdoorMapBuilder& SetCell(int col, int row, const std::array<uint8_t, 5>& bytes);
  // Appends a placement (picture number, tile) to list 0..3.
  OutdoorMapBuilder& Place(int list, uint32_t picture, int32_t col, int32_t row);
  // Stores Count as the list's record count whatever records it holds.
  OutdoorMapBuilder& StatedCount(int list, int32_t count);
  OutdoorMapBuilder& Reserved(const std::array<uint8_t, 8>& bytes);
  // Sets (or clears) walk block (cx, cy), in 16-pixel block units.
  OutdoorMapBuilder& Block(int cx, int cy, bool blocked = true);

  // The unpacked entry; StoredSize overrides the two size fields (a map the
  // drawer has no room for).
  std::string Unpacked() const;
  OutdoorMapBuilder& StoredSize(uint16_t width, uint16_t height);
  // The entry as the map archives hold it: LZSS with the packed-data header.
  std::string Entry() const;

  uint16_t Width() const { return width_; }
  uint16_t Height() const { return height_; }

 private:
  uint16_t width_, height_;
  uint16_t storedWidth_, storedHeight_;
  uint8_t flowX_ = 129, flowY_ = 129;
  std::vector<uint8_t> cells_;  // column-major, 5 bytes a cell
  std::array<std::vector<std::array<int32_t, 3>>, 4> lists_;
  std::array<int32_t, 4> statedCounts_{-1, -1, -1, -1};
  std::array<uint8_t, 8> reserved_{};
  std::vector<uint8_t> walk_;  // 241 x 1441
};

// A sea-block table of 80 x 480 bytes: tile (tx, ty) is bit tx mod 8 (the
// least significant bit first) of byte (tx div 8) * 480 + ty.
class SeaBlockBuilder {
 public:
  SeaBlockBuilder();
  SeaBlockBuilder& Block(int tx, int ty, bool blocked = true);
  // Every tile blocked.
  SeaBlockBuilder& All();
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// One record of the picture catalogue.
struct KeldComRecord {
  int32_t number = 0;    // picture number of the placements
  std::string fileName;  // "tree01.bmp": the catalogue name is the part before the first '.'
  int32_t pictureId = 0;
  uint16_t width = 48, height = 48, anchorX = 0, anchorY = 0;
  uint8_t extra1 = 0, frameCount = 255, frameDelay = 0, extra2 = 0;
  uint32_t extra3 = 0;
};
// pic\Comt2.Pos (number, offset) and pic\S02.pak (the records at those offsets).
struct CatalogueFiles {
  std::string pos, pak;
};
CatalogueFiles BuildCatalogue(const std::vector<KeldComRecord>& records);

// A 480 x 384 ground texture of one colour (blue, green, red stored; given
// here as red, green, blue). Encoded once per colour and process.
const std::string& GroundTextureJpeg(uint8_t r, uint8_t g, uint8_t b);
// An 8-bit sheet entry of w x h pixels in one 5-6-5 colour.
std::string SheetEntry(int32_t w, int32_t h, uint16_t colour);

// The outdoor map files of an installation, by archive.
class OutdoorFiles {
 public:
  // The default texture "Dirt1" (pic\Keld_J.mrg) and the sheets every map
  // loads: "Coast" and "Mt1" (pic\Keld_Com.mrg), "Coast2" (pic\Keld_Com4.mrg),
  // "MazRoad" and "Mask3" (pic\Keld_Com5.mrg), in the colours below.
  static OutdoorFiles Standard();
  static constexpr uint8_t kDirtRgb[3] = {120, 90, 60};
  static constexpr uint16_t kCoastColour = 0x001F, kCoast2Colour = 0x07E0;
  static constexpr uint16_t kMt1Colour = 0xF800, kMazRoadColour = 0xFFE0;
  static constexpr int32_t kCoastWidth = 8, kCoast2Width = 16;

  // Adds an entry to an archive (a path under the data root).
  OutdoorFiles& Add(const std::string& archive, const std::string& name, const std::string& data);
  // A map entry, by default in the oldest map archive.
  OutdoorFiles& Map(const std::string& name, const OutdoorMapBuilder& map,
                    const std::string& archive = "pic\\MapMrg5.mrg");
  // A sea-block entry, by default in dat\SeaBK.mrg.
  OutdoorFiles& Sea(const std::string& name, const std::string& table, const std::string& archive = "dat\\SeaBK.mrg");
  // A ground texture entry, by default in pic\Keld_J5.mrg.
  OutdoorFiles& Texture(const std::string& name, const std::string& jpeg,
                        const std::string& archive = "pic\\Keld_J5.mrg");
  // A plain file (dat\9857.sbk).
  OutdoorFiles& File(const std::string& path, const std::string& bytes);
  OutdoorFiles& Catalogue(const std::vector<KeldComRecord>& records);

  // Every archive and file; the catalogue files are always written (empty
  // when none was given), so the drawer can be built on the folder.
  void WriteTo(const TempDir& dir) const;
  // The same under a folder (an installation's data root).
  void WriteUnder(const std::string& root) const;

 private:
  // (path, bytes) of every file to write.
  std::vector<std::pair<std::string, std::string>> Files() const;

  std::map<std::string, std::vector<std::pair<std::string, std::string>>> archives_;
  std::map<std::string, std::string> files_;
  std::vector<KeldComRecord> catalogue_;
};

// A fresh data folder with only the files the outdoor map drawer cannot be
// built without (an empty catalogue), made the working folder and data root
// while it lives: for worlds that need the drawer but no map.
class OutdoorDataFolder {
 public:
  OutdoorDataFolder();
  const TempDir& Dir() const { return dir_; }

 private:
  TempDir dir_;
};

}  // namespace vdtest
