/*
 * Produces effect files and the striped pictures they refer to. A file is built from records, and
 * each record from fixed-width fields, so every field stays at the same offset whatever the text
 * lengths.
 */
#include "support/flash_pic_writer.h"

#include <stdexcept>

#include "support/archive_writer.h"

namespace vdtest {

namespace {

// The result is always room + 1 bytes: "glow" with room 50 gives the length byte 4, the four
// letters and 46 zeros.
std::string ShortString(const std::string& text, size_t room) {
  if (text.size() > room) throw std::length_error("short string longer than its room");
  std::string out(1, static_cast<char>(text.size()));
  out += text;
  out.resize(room + 1, '\0');
  return out;
}

}  // namespace

std::string StripEntry(int32_t w, int32_t h, const std::vector<uint16_t>& colours, bool across, int32_t extra1,
                       int32_t extra2) {
  const auto n = static_cast<int32_t>(colours.size());
  const int32_t W = across ? w * n : w, H = across ? h : h * n;
  std::vector<uint16_t> palette{0};
  palette.insert(palette.end(), colours.begin(), colours.end());
  std::vector<uint8_t> indexes(static_cast<size_t>(W) * static_cast<size_t>(H));
  // Index 0 is the extra palette entry, so frames start at 1. With w = 4 and three frames across,
  // x = 9 gives 9 / 4 = 2 and index 3.
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      indexes[static_cast<size_t>(y) * W + x] = static_cast<uint8_t>(1 + (across ? x / w : y / h));
  return Pic8Entry(W, H, extra1, extra2, palette, PackRows8(W, H, indexes));
}

std::string FlashPicRecordBytes(const FlashPicSpec& s) {
  std::string r = Le32(s.id);
  r.push_back(static_cast<char>(s.enabled));
  r += ShortString(s.archive, 50);
  r += ShortString(s.entry, 50);
  r.push_back(static_cast<char>(s.kind));
  r += std::string(6, '\x5A');  // reserved
  r += Le16(s.loopStart) + Le16(s.frameTime);
  r.push_back(static_cast<char>(s.sizeMode));
  r += Le32(s.frameWidth) + Le32(s.frameHeight);
  r.push_back(static_cast<char>(s.anchorMode));
  r += Le32(s.offsetX) + Le32(s.offsetY);
  r.push_back(static_cast<char>(s.battleAdjust));
  r += Le32(s.battleX) + Le32(s.battleY);
  r.push_back(static_cast<char>(s.outdoorAdjust));
  r += Le32(s.outdoorX) + Le32(s.outdoorY);
  r += ShortString(s.name, 128);
  // Catches a field added, dropped or resized above, which would shift all later records.
  if (r.size() != 283) throw std::logic_error("effect record is not 283 bytes");
  return r;
}

std::string FlashPicFile(const std::vector<FlashPicSpec>& specs, std::optional<uint32_t> statedCount) {
  // One record with a stated count of 5 still gives only 287 bytes.
  std::string out = Le32(static_cast<int32_t>(statedCount.value_or(static_cast<uint32_t>(specs.size()))));
  for (const FlashPicSpec& s : specs) out += FlashPicRecordBytes(s);
  return out;
}

}  // namespace vdtest
