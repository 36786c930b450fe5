/*
 * Builds the bytes of outdoor map fixtures in memory and writes them out as data files. The map
 * and sea-block builders keep their tables in stored layout, so a setter patches bytes in place
 * and a map is serialised only when its entry is asked for. OutdoorFiles collects archive entries,
 * plain files and catalogue records; Files() turns them into path and byte pairs for both writers.
 * The collection holds finished bytes, so changing a builder after adding its entry has no effect
 * on it.
 */
#include "support/outdoor_map_writer.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/files.h"
#include "support/archive_writer.h"
#include "support/jpeg_writer.h"
#include "support/lzss_encoder.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

constexpr int kWalkColumnBytes = 241;
constexpr int kWalkRows = 1441;
constexpr int kSeaRows = 480;
constexpr int kSeaBytes = 80 * kSeaRows;
constexpr int kPakNameRoom = 100;

void CheckList(int list) {
  if (list < 0 || list > 3) throw std::out_of_range("placement list 0..3");
}

}  // namespace

OutdoorMapBuilder::OutdoorMapBuilder(uint16_t width, uint16_t height)
    : width_(width),
      height_(height),
      storedWidth_(width),
      storedHeight_(height),
      cells_(static_cast<size_t>(width) * height * 5, 0),
      walk_(static_cast<size_t>(kWalkColumnBytes) * kWalkRows, 0) {}

// Each value must lie in -128..127 to survive the cast. Flow(-3, 0) stores 125 and 128; an
// untouched map stores 129, a flow of 1 both ways.
OutdoorMapBuilder& OutdoorMapBuilder::Flow(int x, int y) {
  flowX_ = static_cast<uint8_t>(x + 128);
  flowY_ = static_cast<uint8_t>(y + 128);
  return *this;
}

OutdoorMapBuilder& OutdoorMapBuilder::Fill(uint8_t terrain) {
  for (size_t k = 0; k < cells_.size(); k += 5) cells_[k] = terrain;
  return *this;
}

// Cells run down each column: with height 30, tile (3, 4) starts at byte (3 * 30 + 4) * 5 = 470.
// The bounds check covers the table as a whole, so row must stay below the height or it lands in a
// later column.
OutdoorMapBuilder& OutdoorMapBuilder::Terrain(int col, int row, uint8_t terrain) {
  cells_.at((static_cast<size_t>(col) * height_ + static_cast<size_t>(row)) * 5) = terrain;
  return *this;
}

OutdoorMapBuilder& OutdoorMapBuilder::SetCell(int col, int row, const std::array<uint8_t, 5>& bytes) {
  const size_t at = (static_cast<size_t>(col) * height_ + static_cast<size_t>(row)) * 5;
  for (size_t k = 0; k < 5; ++k) cells_.at(at + k) = bytes[k];
  return *this;
}

OutdoorMapBuilder& OutdoorMapBuilder::Place(int list, uint32_t picture, int32_t col, int32_t row) {
  CheckList(list);
  lists_[static_cast<size_t>(list)].push_back({static_cast<int32_t>(picture), col, row});
  return *this;
}

// A negative count leaves the true record count in force, since -1 marks a list without an
// override.
OutdoorMapBuilder& OutdoorMapBuilder::StatedCount(int list, int32_t count) {
  CheckList(list);
  statedCounts_[static_cast<size_t>(list)] = count;
  return *this;
}

OutdoorMapBuilder& OutdoorMapBuilder::Reserved(const std::array<uint8_t, 8>& bytes) {
  reserved_ = bytes;
  return *this;
}

// Blocks are packed eight to a byte, highest bit first, in columns of 1441 bytes. Block(10, 12)
// changes byte 1 * 1441 + 12 = 1453, bit 0x80 >> 2 = 0x20. cx must not be negative and cy must
// stay below 1441, as a larger cy reaches the next column.
OutdoorMapBuilder& OutdoorMapBuilder::Block(int cx, int cy, bool blocked) {
  uint8_t& byte = walk_.at(static_cast<size_t>(cx / 8) * kWalkRows + static_cast<size_t>(cy));
  const auto bit = static_cast<uint8_t>(0x80u >> (cx % 8));
  byte = blocked ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
  return *this;
}

OutdoorMapBuilder& OutdoorMapBuilder::StoredSize(uint16_t width, uint16_t height) {
  storedWidth_ = width;
  storedHeight_ = height;
  return *this;
}

// StoredSize and StatedCount change only the header fields; the cells and records written still
// follow the real size and lists. An untouched 40 x 30 map takes 6 + 6000 + 16 + 8 + 347281 =
// 353311 bytes.
std::string OutdoorMapBuilder::Unpacked() const {
  std::string out = Le16(storedWidth_) + Le16(storedHeight_);
  out += static_cast<char>(flowX_);
  out += static_cast<char>(flowY_);
  out.append(cells_.begin(), cells_.end());
  for (size_t l = 0; l < lists_.size(); ++l) {
    const int32_t stated = statedCounts_[l] >= 0 ? statedCounts_[l] : static_cast<int32_t>(lists_[l].size());
    out += Le32(stated);
    for (const std::array<int32_t, 3>& p : lists_[l]) out += Le32(p[0]) + Le32(p[1]) + Le32(p[2]);
  }
  out.append(reserved_.begin(), reserved_.end());
  out.append(walk_.begin(), walk_.end());
  return out;
}

std::string OutdoorMapBuilder::Entry() const {
  return LzssEncode(Unpacked(), true);
}

SeaBlockBuilder::SeaBlockBuilder() : bytes_(kSeaBytes, '\0') {}

// The bit order is the reverse of the walk table's: tile (10, 3) is byte 1 * 480 + 3 = 483, bit 1
// << 2 = 0x04.
SeaBlockBuilder& SeaBlockBuilder::Block(int tx, int ty, bool blocked) {
  char& byte = bytes_.at(static_cast<size_t>(tx / 8) * kSeaRows + static_cast<size_t>(ty));
  const auto bit = static_cast<uint8_t>(1u << (tx % 8));
  const auto b = static_cast<uint8_t>(byte);
  byte = static_cast<char>(blocked ? (b | bit) : (b & ~bit));
  return *this;
}

// Overwrites earlier Block calls, so single tiles are opened after it with Block(tx, ty, false).
SeaBlockBuilder& SeaBlockBuilder::All() {
  bytes_.assign(kSeaBytes, '\xFF');
  return *this;
}

CatalogueFiles BuildCatalogue(const std::vector<KeldComRecord>& records) {
  CatalogueFiles f;
  for (const KeldComRecord& r : records) {
    // The offset is the pak size before this record is appended, so this line must stay ahead of
    // the appends below. A 48 x 48 record takes 124 + 9 + 1 bytes, which puts a second record at
    // 134.
    f.pos += Le32(r.number) + Le32(static_cast<int32_t>(f.pak.size()));
    // A length byte, the name, then zeros up to 100 bytes: "tree01.bmp" gives 10, its ten
    // characters and 89 zeros. A name may have at most 99 characters to fit whole.
    std::string name(kPakNameRoom, '\0');
    name[0] = static_cast<char>(r.fileName.size());
    name.replace(1, r.fileName.size(), r.fileName);
    f.pak += name.substr(0, kPakNameRoom);
    f.pak += Le32(r.pictureId) + Le16(r.width) + Le16(r.height) + Le16(r.anchorX) + Le16(r.anchorY);
    // Three stored bytes in the low byte of a 16-bit field each (high byte ignored).
    for (uint8_t b : {r.extra1, r.frameCount, r.frameDelay}) {
      f.pak += static_cast<char>(b);
      f.pak += '\x5A';
    }
    f.pak += static_cast<char>(r.extra2);
    f.pak += Le32(static_cast<int32_t>(r.extra3)) + '\x5A';
    // The per-block and per-tile bytes, passed over by the reader.
    const int tilesAcross = r.width / 48, tilesDown = r.height / 48;
    f.pak += std::string(static_cast<size_t>(tilesDown * 3) * static_cast<size_t>(tilesAcross * 3), '\x01');
    f.pak += std::string(static_cast<size_t>(tilesDown) * static_cast<size_t>(tilesAcross), '\x02');
  }
  return f;
}

// The returned reference stays valid as more colours are added, because a std::map does not move
// its elements.
const std::string& GroundTextureJpeg(uint8_t r, uint8_t g, uint8_t b) {
  static std::map<uint32_t, std::string> cache;
  const uint32_t key = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, EncodeJpeg(SolidPixels(480, 384, {b, g, r}), 480, 384, 3)).first;
  return it->second;
}

std::string SheetEntry(int32_t w, int32_t h, uint16_t colour) {
  // Palette index 1 is the colour (index 0 stays black, the key).
  const std::vector<uint8_t> indexes(static_cast<size_t>(w) * h, 1);
  return Pic8Entry(w, h, 0, 0, {0, colour}, PackRows8(w, h, indexes));
}

OutdoorFiles OutdoorFiles::Standard() {
  OutdoorFiles f;
  f.Add("pic\\Keld_J.mrg", "Dirt1", GroundTextureJpeg(kDirtRgb[0], kDirtRgb[1], kDirtRgb[2]));
  f.Add("pic\\Keld_Com.mrg", "Coast", SheetEntry(kCoastWidth, 8, kCoastColour));
  f.Add("pic\\Keld_Com.mrg", "Mt1", SheetEntry(8, 8, kMt1Colour));
  f.Add("pic\\Keld_Com4.mrg", "Coast2", SheetEntry(kCoast2Width, 8, kCoast2Colour));
  f.Add("pic\\Keld_Com5.mrg", "MazRoad", SheetEntry(8, 8, kMazRoadColour));
  f.Add("pic\\Keld_Com5.mrg", "Mask3", SheetEntry(8, 8, 0xFFFF));
  return f;
}

OutdoorFiles& OutdoorFiles::Add(const std::string& archive, const std::string& name, const std::string& data) {
  archives_[archive].emplace_back(name, data);
  return *this;
}

OutdoorFiles& OutdoorFiles::Map(const std::string& name, const OutdoorMapBuilder& map, const std::string& archive) {
  return Add(archive, name, map.Entry());
}

OutdoorFiles& OutdoorFiles::Sea(const std::string& name, const std::string& table, const std::string& archive) {
  return Add(archive, name, table);
}

OutdoorFiles& OutdoorFiles::Texture(const std::string& name, const std::string& jpeg, const std::string& archive) {
  return Add(archive, name, jpeg);
}

OutdoorFiles& OutdoorFiles::File(const std::string& path, const std::string& bytes) {
  files_[path] = bytes;
  return *this;
}

OutdoorFiles& OutdoorFiles::Catalogue(const std::vector<KeldComRecord>& records) {
  catalogue_.insert(catalogue_.end(), records.begin(), records.end());
  return *this;
}

// Archives and plain files come out sorted by path, while entries inside an archive keep the order
// they were added in, repeats included. The catalogue pair comes last.
std::vector<std::pair<std::string, std::string>> OutdoorFiles::Files() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [path, entries] : archives_) {
    ArchiveWriter w;
    for (const auto& [name, data] : entries) w.Add(name, data);
    out.emplace_back(path, w.Build());
  }
  for (const auto& [path, bytes] : files_) out.emplace_back(path, bytes);
  const CatalogueFiles catalogue = BuildCatalogue(catalogue_);
  out.emplace_back("pic\\Comt2.Pos", catalogue.pos);
  out.emplace_back("pic\\S02.pak", catalogue.pak);
  return out;
}

void OutdoorFiles::WriteTo(const TempDir& dir) const {
  for (const auto& [path, bytes] : Files()) dir.WriteFile(path, bytes);
}

void OutdoorFiles::WriteUnder(const std::string& root) const {
  namespace fs = std::filesystem;
  for (const auto& [path, bytes] : Files()) {
    // Paths are kept with backslashes, which are ordinary file name characters on POSIX systems,
    // so they become slashes before the path is resolved.
    std::string rel = path;
    for (char& c : rel)
      if (c == '\\') c = '/';
    // Folders already there are reused whatever their case, as the client
    // finds them.
    const fs::path p(platform::ResolvePath((fs::path(root) / rel).string()));
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

// Starts from an empty collection rather than Standard(), which leaves just the two catalogue
// files, both empty.
OutdoorDataFolder::OutdoorDataFolder() {
  OutdoorFiles().WriteTo(dir_);
}

}  // namespace vdtest
