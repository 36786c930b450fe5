#pragma once
// Builds the character sprite data of the figure compositor for fixtures:
// sprite-set entries (frame count, palette, 12-byte frame records, one LZSS
// block per frame), palette-file records, and the role archives written into
// a test folder.
//
//   vdtest::SpriteArchives role;
//   role.Add("role\\boy01.mrg", "role\\m10000.cp1", vdtest::CodedSet(2, 4, 4, 0x1000));
//   role.WriteTo(dir);  // also writes the three palette files the compositor needs
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vdtest {

class TempDir;

struct SpriteFrame {
  int16_t dx = 0;
  int16_t dy = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> pixels;  // width x height palette indexes, row after row
};

// A frame of one palette index.
SpriteFrame SolidFrame(uint16_t w, uint16_t h, uint8_t index, int16_t dx = 0, int16_t dy = 0);

// A sprite-set entry with the frames of all directions in order (direction d
// owning frames d*n .. d*n+n-1). The palette is padded to 256 colours. With
// headers, each packed frame carries the LZSS tag and size.
std::string SpriteSetEntry(const std::vector<SpriteFrame>& frames, const std::vector<uint16_t>& palette,
                           bool headers = false);

// The index that fills frame f of direction d in a coded set: every frame of
// the set is told apart by its colour.
inline uint8_t CodedIndex(int direction, int frame) {
  return static_cast<uint8_t>(1 + direction * 20 + frame);
}
// The colour of CodedIndex(d, f) in a coded set or palette record of this base.
inline uint16_t CodedColour(uint16_t base, int direction, int frame) {
  return static_cast<uint16_t>(base + CodedIndex(direction, frame));
}
// A palette of base + i for i = 1..255 (index 0 stays 0).
std::vector<uint16_t> CodedPalette(uint16_t base);
// Eight directions of perDirection solid w x h frames at (dx, dy), frame f of
// direction d filled with CodedIndex(d, f), coloured by CodedPalette(base).
std::string CodedSet(int perDirection, uint16_t w, uint16_t h, uint16_t base, int16_t dx = 0, int16_t dy = 0);

// Frames and palettes that look like the game's figures to the decoder:
// transparent runs around and inside a shape of varied indexes, and palettes
// in which some colours are 0 (transparent too) and the rest span every
// channel. The same seed gives the same pixels.
SpriteFrame ScatteredFrame(uint16_t w, uint16_t h, uint32_t seed, int16_t dx = 0, int16_t dy = 0);
std::vector<uint16_t> ScatteredPalette(uint32_t seed);
// Eight directions of perDirection scattered w x h frames at (dx, dy).
std::string ScatteredSet(int perDirection, uint16_t w, uint16_t h, uint32_t seed, int16_t dx = 0, int16_t dy = 0);

// A figure as the game's look: every direction of perDirection w x h frames,
// each a transparent border around an oval body of colour runs as wide as
// the frame at its middle, anchored at the frame's bottom middle (dx = -w/2,
// dy as given), coloured by CodedPalette(0x0841).
std::string FigureLikeSet(uint32_t seed, uint16_t w, uint16_t h, int perDirection, int16_t dy);

// A 3079-byte palette record: the name (length byte and 6 bytes of room) and
// six variants of 256 colours.
std::string PaletteRecordBytes(std::string_view name, const std::array<std::vector<uint16_t>, 6>& variants);
// A record whose variant v is CodedPalette(base + 256 * v).
std::string CodedPaletteRecord(std::string_view name, uint16_t base);
// A record whose variant v is ScatteredPalette(seed + v).
std::string ScatteredPaletteRecord(std::string_view name, uint32_t seed);

// The role archives and palette files of a test folder.
class SpriteArchives {
 public:
  // Adds an entry to the archive (a path under the data root, as the client names it).
  SpriteArchives& Add(const std::string& archive, const std::string& entry, const std::string& data);
  // Appends palette records to a palette file ("role\\boy01.pal").
  SpriteArchives& AddPalette(const std::string& file, const std::string& records);
  // Writes every archive and palette file; the three palette files the
  // compositor cannot start without are written (empty) when not given.
  void WriteTo(const TempDir& dir) const;

 private:
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> archives_;
  std::map<std::string, std::string> palettes_;
};

}  // namespace vdtest
