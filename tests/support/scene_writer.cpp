/*
 * Builds scene entries, pictures and backgrounds in memory and writes them out as archives.
 * SceneEntryBuilder gathers the parts of an entry, and Bytes lays them out in file order; the
 * Stated methods change only the numbers written, not the data behind them, so a test can make an
 * entry that contradicts itself. SceneFiles groups finished entries by archive path until WriteTo
 * or WriteUnder packs them. BackgroundPixels decodes a background again, so that a test can
 * compare drawn pixels with it.
 */
#include "support/scene_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/archive_writer.h"
#include "support/jpeg_writer.h"

namespace vdtest {

namespace {

std::string ShortText50(const std::string& text) {
  // A length byte and 50 bytes of text, padded with zeros: "abc" becomes 3, the three letters and
  // 47 zeros. Longer text is cut at 50 bytes.
  std::string out(51, '\0');
  const size_t n = std::min<size_t>(text.size(), 50);
  out[0] = static_cast<char>(n);
  out.replace(1, n, text.substr(0, n));
  return out;
}

uint16_t SceneRgb565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>((b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11));
}

}  // namespace

SceneEntryBuilder::SceneEntryBuilder(uint16_t pixelWidth, uint16_t pixelHeight, uint16_t rows, uint16_t cols)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), rows_(rows), cols_(cols) {
  // A row takes cols / 8 + 1 bytes even when cols is a multiple of 8: 40 columns give 6 bytes, the
  // last of them unused by the grid.
  walk_.assign(rows, std::vector<uint8_t>(static_cast<size_t>(cols / 8 + 1), 0));
}

SceneEntryBuilder& SceneEntryBuilder::Background(const std::string& name) {
  background_ = name;
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::Block(int row, int col, bool blocked) {
  uint8_t& byte = walk_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col / 8));
  // The lowest bit is the leftmost column of a byte: column 10 is bit 2 of byte 1.
  const uint8_t bit = static_cast<uint8_t>(1u << (col % 8));
  byte = blocked ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::BlockAll() {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) Block(r, c);
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::WalkByte(int row, int byteIndex, uint8_t value) {
  walk_.at(static_cast<size_t>(row)).at(static_cast<size_t>(byteIndex)) = value;
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::Element(int layer, const SceneElementSpec& element) {
  // Layers are numbered from 2, so layer 2 is index 0 and layer 5 index 3; a number outside the
  // range makes at() throw.
  layers_.at(static_cast<size_t>(layer - 2)).push_back(element);
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::BattleBlock(const SceneBattleBlockSpec& block) {
  blocks_.push_back(block);
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::SpareByte(uint8_t value) {
  spare_ = value;
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::StatedGrid(uint16_t rows, uint16_t cols) {
  // Only the two header words change; the walk rows keep the size given to the constructor.
  statedGrid_ = {rows, cols};
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::StatedLayerCount(int layer, uint16_t count) {
  statedCounts_.at(static_cast<size_t>(layer - 2)) = count;
  return *this;
}

SceneEntryBuilder& SceneEntryBuilder::StatedBlockCount(uint8_t count) {
  statedBlocks_ = count;
  return *this;
}

size_t SceneEntryBuilder::BlockCountOffset() const {
  // 59 is the 51-byte name and four words of sizes. The walk rows follow, then 8 bytes of layer
  // counts and, per element, 69 fixed bytes plus its footprint; the last 1 skips the spare byte.
  // With 16 rows of 8 columns and no elements that is 59 + 32 + 8 + 1 = 100. The sums must follow
  // any change to the layout in Bytes.
  size_t at = 59;
  for (const auto& row : walk_) at += row.size();
  at += 8;
  for (const auto& layer : layers_)
    for (const SceneElementSpec& e : layer) at += 69 + size_t{e.footprintWidth} * e.footprintHeight;
  return at + 1;
}

std::string SceneEntryBuilder::Bytes() const {
  std::string out = ShortText50(background_);
  out += Le16(pixelWidth_) + Le16(pixelHeight_);
  out += Le16(statedGrid_ ? statedGrid_->first : rows_) + Le16(statedGrid_ ? statedGrid_->second : cols_);
  for (const auto& row : walk_) out.append(row.begin(), row.end());
  // All four counts come before the first element, so the elements of the layers follow each other
  // without a separator.
  for (size_t k = 0; k < 4; ++k)
    out += Le16(statedCounts_[k] ? *statedCounts_[k] : static_cast<uint16_t>(layers_[k].size()));
  for (const auto& layer : layers_)
    for (const SceneElementSpec& e : layer) {
      out += Le16(e.interval) + ShortText50(e.name) + Le16(e.frameWidth) + Le16(e.frameHeight) + Le16(e.x) + Le16(e.y) +
             Le16(e.reserved) + Le16(static_cast<uint16_t>(e.depthRow));
      out += static_cast<char>(e.animMode);
      out += static_cast<char>(e.frameCount);
      out += static_cast<char>(e.footprintWidth);
      out += static_cast<char>(e.footprintHeight);
      std::string footprint = e.footprint;
      // Cut or filled up with ones to exactly width times height, so the element's length always
      // agrees with its stated footprint.
      footprint.resize(size_t{e.footprintWidth} * e.footprintHeight, '\1');
      out += footprint;
    }
  out += static_cast<char>(spare_);
  out += static_cast<char>(statedBlocks_ ? *statedBlocks_ : static_cast<uint8_t>(blocks_.size()));
  for (size_t k = 0; k < blocks_.size(); ++k) {
    const SceneBattleBlockSpec& b = blocks_[k];
    out += Le16(static_cast<uint16_t>(b.originX)) + Le16(static_cast<uint16_t>(b.originY)) +
           Le16(static_cast<uint16_t>(b.gridX)) + Le16(static_cast<uint16_t>(b.gridY));
    out += static_cast<char>(b.size);
    for (int r = 0; r < b.size; ++r)
      for (int c = 0; c < b.size; ++c) {
        // Cells are stored row by row. One the test left out gets its row, column and block index
        // and a 7, so it can be recognised when read back: row 1, column 2 of block 0 is 1, 2, 0,
        // 7.
        const size_t at = static_cast<size_t>(r) * b.size + c;
        const std::array<uint8_t, 4> cell =
            at < b.cells.size()
                ? b.cells[at]
                : std::array<uint8_t, 4>{static_cast<uint8_t>(r), static_cast<uint8_t>(c), static_cast<uint8_t>(k), 7};
        out.append(cell.begin(), cell.end());
      }
  }
  return out;
}

std::string ScenePicture(int32_t w, int32_t h, uint16_t colour) {
  const std::vector<uint8_t> indexes(static_cast<size_t>(w) * h, 1);
  // Every pixel has index 1, so entry 0 of the palette is present but not used.
  return Pic8Entry(w, h, 0, 0, {0, colour}, PackRows8(w, h, indexes));
}

std::string ScenePictureOf(int32_t w, int32_t h, const std::vector<uint16_t>& pixels) {
  std::vector<uint16_t> palette = {0};
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h, 0);
  for (size_t k = 0; k < indexes.size(); ++k) {
    // Throws if fewer than w * h pixels were given.
    const uint16_t c = pixels.at(k);
    auto it = std::find(palette.begin(), palette.end(), c);
    if (it == palette.end()) {
      palette.push_back(c);
      it = palette.end() - 1;
    }
    // Colour 0 is always index 0, and other colours are numbered as they first appear. An index is
    // one byte, so a picture may hold at most 255 colours besides 0.
    indexes[k] = static_cast<uint8_t>(it - palette.begin());
  }
  return Pic8Entry(w, h, 0, 0, palette, PackRows8(w, h, indexes));
}

std::string SceneStrip(int32_t frameWidth, int32_t frameHeight, const std::vector<uint16_t>& colours,
                       int32_t stripWidth, uint16_t spareColour) {
  // A strip is never narrower than its frame. Frames of 10 x 20 in two colours with stripWidth 16
  // give a 16 x 40 picture: row 25 has the second colour, and columns 10 to 15 the spare one.
  const int32_t w = std::max(stripWidth, frameWidth);
  const int32_t h = frameHeight * static_cast<int32_t>(colours.size());
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] =
          x < frameWidth ? colours[static_cast<size_t>(y / frameHeight)] : spareColour;
  return ScenePictureOf(w, h, pixels);
}

const std::string& SceneBackgroundJpeg(int32_t w, int32_t h) {
  static std::map<std::pair<int32_t, int32_t>, std::string> cache;
  auto it = cache.find({w, h});
  if (it != cache.end()) return it->second;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Each 64-pixel tile has its own base colour and a slight gradient in 8-pixel steps, so a
      // tile drawn in the wrong place or shifted shows up. Pixel (70, 10) has tx 1, ty 0, gx 0 and
      // gy 1, hence blue 119, green 51 and red 108. The largest possible value is 223, so no
      // channel wraps.
      const int32_t tx = x / 64, ty = y / 64, gx = (x % 64) / 8, gy = (y % 64) / 8;
      uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(30 + ((tx + ty) * 29 + 60) % 180 + gx);  // blue
      p[1] = static_cast<uint8_t>(30 + (ty * 53 + 20) % 180 + gy);         // green
      p[2] = static_cast<uint8_t>(30 + (tx * 37 + 40) % 180 + gx + gy);    // red
    }
  return cache.emplace(std::pair{w, h}, EncodeJpeg(pixels, w, h, 3, 95, JpegSampling::k420)).first->second;
}

BackgroundPixels::BackgroundPixels(const std::string& jpeg) {
  int32_t channels = 0;
  const std::vector<uint8_t> rows = DecodeJpegDirect(jpeg, w_, h_, channels);
  pixels_.resize(static_cast<size_t>(w_) * h_);
  for (size_t k = 0; k < pixels_.size(); ++k) {
    const uint8_t* p = &rows[k * static_cast<size_t>(channels)];
    // Three-channel rows come as blue, green, red; a grey picture uses its one value for all
    // three.
    pixels_[k] = channels == 1 ? SceneRgb565(p[0], p[0], p[0]) : SceneRgb565(p[2], p[1], p[0]);
  }
}

uint16_t BackgroundPixels::At(int32_t x, int32_t y) const {
  // Lets Tile run over the edge: in an 800-pixel-wide picture tile 12 starts at 768, so its
  // columns 32 to 63 are 0.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return pixels_[static_cast<size_t>(y) * w_ + x];
}

std::vector<uint16_t> BackgroundPixels::Tile(int32_t tileX, int32_t tileY) const {
  std::vector<uint16_t> out(64 * 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) out[static_cast<size_t>(y) * 64 + x] = At(tileX * 64 + x, tileY * 64 + y);
  return out;
}

SceneFiles& SceneFiles::Add(const std::string& archive, const std::string& name, const std::string& data) {
  // Entries keep the order they were added in, and a repeated name is not replaced.
  archives_[archive].emplace_back(name, data);
  return *this;
}

SceneFiles& SceneFiles::Scene(const std::string& name, const SceneEntryBuilder& entry, const std::string& archive) {
  return Add(archive, name, entry.Bytes());
}

SceneFiles& SceneFiles::Scene(const std::string& name, const std::string& bytes, const std::string& archive) {
  return Add(archive, name, bytes);
}

SceneFiles& SceneFiles::Picture(const std::string& name, const std::string& entry, const std::string& archive) {
  return Add(archive, name, entry);
}

SceneFiles& SceneFiles::Background(const std::string& name, const std::string& jpeg, const std::string& archive) {
  return Add(archive, name, jpeg);
}

void SceneFiles::WriteUnder(const std::string& root) const {
  for (const auto& [archive, entries] : archives_) {
    ArchiveWriter w;
    for (const auto& [name, data] : entries) w.Add(name, data);
    std::string rel = archive;
    for (char& c : rel)
      if (c == '\\') c = '/';
    // The root is joined as plain text, so it must end with a separator.
    const std::filesystem::path p(root + rel);
    std::filesystem::create_directories(p.parent_path());
    // An existing archive is replaced whole, so writing again after more entries were added is
    // fine.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << w.Build();
  }
}

void SceneFiles::WriteTo(const TempDir& dir) const {
  for (const auto& [archive, entries] : archives_) {
    ArchiveWriter w;
    for (const auto& [name, data] : entries) w.Add(name, data);
    // Packs the same entries as WriteUnder, but hands the archive path to TempDir unchanged.
    dir.WriteFile(archive, w.Build());
  }
}

}  // namespace vdtest
