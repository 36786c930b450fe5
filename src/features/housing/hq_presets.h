#pragma once
// The saved layouts of the headquarters halls, prlfile\Altar.dat: ten named
// layouts for each of nine hall blocks (the halls 9606..9613 use blocks
// 0..7), kept little-endian without a header: first the 90 names (a length
// byte and 32 text bytes each), then the 90 layouts of 1500 entries
// (template, cell x, cell y as signed 16-bit values; template 0 = empty).
// The file is the client's own but read as untrusted: whatever a layout
// holds is checked where it is used.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RHqPresetEntry {
  int16_t TemplateId = 0;
  int16_t CellX = 0, CellY = 0;
};

struct RHqPreset {
  static constexpr int32_t kEntries = 1500;
  static constexpr size_t kNameBytes = 32;
  uint8_t NameLength = 0;
  std::array<char, kNameBytes> Name{};
  std::array<RHqPresetEntry, kEntries> Entries{};

  // The stored name (a length above 32 reads as 32).
  std::string NameText() const;
  // Text cut to 32 bytes, never inside a double-byte character.
  void SetName(std::string_view Text);
};

class THqPresetFile {
 public:
  static constexpr int32_t kHalls = 9;
  static constexpr int32_t kPerHall = 10;
  static constexpr size_t kNameRecord = 1 + RHqPreset::kNameBytes;  // 33
  static constexpr size_t kNamesSize = kHalls * kPerHall * kNameRecord;  // 2,970
  static constexpr size_t kLayoutSize = RHqPreset::kEntries * 6;  // 9,000
  static constexpr size_t kFileSize = kNamesSize + kHalls * kPerHall * kLayoutSize;  // 812,970
  // "Altar.dat" in the data root's prlfile folder.
  static std::string Path();

  // Every preset named DefaultName() with an empty layout.
  THqPresetFile();

  // The presets of the file; a missing file leaves the defaults, an
  // unreadable or short one too, with one warning in the log.
  void Load();
  // The whole file written anew (through a temporary file); false, logged,
  // when it cannot be written.
  bool Save() const;
  // The file image, and the presets read back from one (false, nothing
  // changed, for an image of another size).
  std::string ToBytes() const;
  bool FromBytes(std::string_view Bytes);

  RHqPreset& Preset(int32_t Hall, int32_t Index);
  const RHqPreset& Preset(int32_t Hall, int32_t Index) const;

  // "清除总坛布置", in the file's character set.
  static std::string DefaultName();

 private:
  std::vector<RHqPreset> FPresets;
};
