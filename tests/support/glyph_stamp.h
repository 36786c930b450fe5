#pragma once
// Writes GBK text into fixture pictures with the 16-pixel glyphs of a glyph
// file (as stored: masked), the way the demo labels its windows: the label
// pixels come from the same font the client draws its own text with.
//
//   auto stamp = vdtest::GlyphStamp::Load(fontDir + "tatpc1.jpc");
//   if (stamp) stamp->Draw(pixels, width, height, 20, 8, GBK("账号"), 0xFFFF);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vdtest {

class GlyphStamp {
 public:
  // Nothing when the file cannot be read or is not a 16-pixel glyph file.
  static std::optional<GlyphStamp> Load(const std::string& path);
  // Glyphs from elsewhere (a font drawn into the same cells): Source fills
  // the 15 rows of one character of GBK text (one byte: a byte a row; a
  // pair: two bytes a row) and says whether it has it.
  using GlyphSource = std::function<bool(const std::string& Character, std::vector<uint8_t>& Bits)>;
  static GlyphStamp FromSource(GlyphSource Source);
  // Sets the pixels of Text's glyphs (8 pixels a single byte, 16 a pair) from
  // (X, Y) on; pixels outside W x H are skipped.
  void Draw(std::vector<uint16_t>& Pixels, int32_t W, int32_t H, int32_t X, int32_t Y, const std::string& Text,
            uint16_t Colour) const;
  // Width in pixels of Text.
  static int32_t Width(const std::string& Text);

 private:
  std::string plain_;
  GlyphSource source_;
};

}  // namespace vdtest
