#pragma once
// The saved hall layouts of prlfile\Altar.dat, written and read here from
// the file's layout alone: 90 names (a length byte and 32 text bytes, hall h
// and preset p at 330 h + 33 p), then 90 layouts of 1500 entries (template,
// x, y as little-endian int16; hall h and preset p at 2970 + 90000 h + 9000 p).
//
//   vdtest::AltarFile f;
//   f.Name(0, 2, "mine").Entry(0, 2, 0, {98, 100, 101});
//   dir.WriteFile("prlfile\\Altar.dat", f.Bytes());
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct AltarEntry {
  int16_t templateId = 0, x = 0, y = 0;
  friend bool operator==(const AltarEntry&, const AltarEntry&) = default;
};

class AltarFile {
 public:
  static constexpr size_t kSize = 812970;
  // Every name empty, every layout empty.
  AltarFile();
  // Reads a file image (of any size; missing bytes read as zero).
  explicit AltarFile(const std::string& bytes);

  AltarFile& Name(int hall, int preset, const std::string& text, int statedLength = -1);
  AltarFile& Entry(int hall, int preset, int j, AltarEntry e);

  std::string NameOf(int hall, int preset) const;
  AltarEntry EntryOf(int hall, int preset, int j) const;
  // The entries with a template, in order.
  std::vector<AltarEntry> Layout(int hall, int preset) const;
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace vdtest
