#pragma once
// Builds the text table entries "Text" (pic\TextMrg.mrg) and "Text2"
// (pic\TextMrg2.mrg): the unpacked size U, the packed size P and the index
// count N, N index entries (32-bit id, 16-bit length, 32-bit offset), then
// the text block as one gzip stream. Texts are stored scrambled with the
// project's text key.
//
//   vdtest::TextTableWriter t;
//   t.Add(12, GBK("欢迎"));
//   archive.Add("Text", t.Build());
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vdtest {

class TextTableWriter {
 public:
  // Appends a text to the block and an index entry pointing at it.
  TextTableWriter& Add(uint32_t id, const std::string& text);
  // An index entry with any offset and length (nothing is added to the block).
  TextTableWriter& AddRawEntry(uint32_t id, uint16_t length, int32_t offset);
  // Values stored instead of the true unpacked or packed size.
  TextTableWriter& StatedUnpackedSize(uint32_t u);
  TextTableWriter& StatedPackedSize(uint32_t p);
  // The gzip stream replaced by other bytes.
  TextTableWriter& BlockBytes(const std::string& bytes);

  std::string Build() const;
  // The text block before packing (scrambled texts, in order).
  const std::string& Block() const { return block_; }

 private:
  struct Entry {
    uint32_t id;
    uint16_t length;
    int32_t offset;
  };
  std::vector<Entry> entries_;
  std::string block_;
  std::optional<uint32_t> unpacked_, packed_;
  std::optional<std::string> stream_;
};

// A text as the tables store it: every odd position (counted from 1) trades
// with its mirror position n + 1 - i and is xored with the key (in a text of
// even length only the odd positions of its first half move).
std::string ScrambleText(const std::string& text);

}  // namespace vdtest
