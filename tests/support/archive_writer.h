#pragma once
// Builds .mrg archives for fixtures: N, L, 13-byte index records, the name
// text and the entry data, all little-endian. By default the archive is well
// formed (names sorted without case, CR LF line ends, data in index order);
// the switches below make the deliberately broken or unusual variants.
//
//   vdtest::ArchiveWriter w;
//   w.Add("jg00001", vdtest::Pic16Entry(2, 1, {0xF800, 0x001F})).Add("sound.wav", "RIFF");
//   dir.WriteFile("pic\\test.mrg", w.Build());
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vdtest {

class ArchiveWriter {
 public:
  // Adds an entry. Names are not checked: two equal names make a duplicate.
  ArchiveWriter& Add(std::string_view name, std::string_view data);
  ArchiveWriter& Add(std::string_view name, const std::vector<uint8_t>& data);

  // Keeps the entries (records and name lines) in the order they were added
  // instead of sorting them by name.
  ArchiveWriter& Unsorted();
  // Line end after every name ("\r\n" by default; "\n" or "\r" also end a line).
  ArchiveWriter& LineEnd(std::string_view eol);
  // Stores the entry data last entry first, so record order and data order differ.
  ArchiveWriter& DataReversed();
  // Extra bytes appended to the name text (e.g. a NUL and garbage, or extra lines).
  ArchiveWriter& NameTextSuffix(std::string_view suffix);
  // Replaces the stored size and position of record k (after sorting).
  ArchiveWriter& OverrideRecord(int k, int32_t size, int32_t position);
  // Replaces the entry count N in the header.
  ArchiveWriter& OverrideCount(int32_t n);

  // The archive's bytes.
  std::string Build() const;
  // The archive's bytes cut to its first size bytes (a truncated file).
  std::string BuildTruncated(size_t size) const { return Build().substr(0, size); }
  // Where the data of the k-th record (after sorting) begins in the file.
  int64_t DataOffsetOf(int k) const;

 private:
  struct Entry {
    std::string name, data;
  };
  std::vector<Entry> Ordered() const;

  std::vector<Entry> entries_;
  bool sorted_ = true;
  bool reversed_ = false;
  std::string eol_ = "\r\n";
  std::string nameSuffix_;
  std::vector<std::pair<int, std::pair<int32_t, int32_t>>> overrides_;
  std::optional<int32_t> count_;
};

// Little-endian fields.
std::string Le16(uint16_t v);
std::string Le32(int32_t v);

// A 16-bit picture entry: width, height, then the 5-6-5 pixels row by row.
std::string Pic16Entry(int32_t w, int32_t h, const std::vector<uint16_t>& pixels);
// An 8-bit palette picture entry: width, height, the two owner values, the
// palette (2 bytes a colour) and the packed rows.
std::string Pic8Entry(int32_t w, int32_t h, int32_t extra1, int32_t extra2, const std::vector<uint16_t>& palette,
                      std::string_view packedRows);
// An 8-bit entry with no palette whose packed-size field states packedBytes
// whatever follows it (packedRows): for entries that lie about their sizes.
std::string Pic8EntryStating(int32_t w, int32_t h, int32_t packedBytes, std::string_view packedRows);
// Packs w x h palette indexes into run-length rows (runs of up to 255).
std::string PackRows8(int32_t w, int32_t h, const std::vector<uint8_t>& indexes);

}  // namespace vdtest
