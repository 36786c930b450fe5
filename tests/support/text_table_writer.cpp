/*
 * Assembles a text table in memory, with hooks for making it deliberately inconsistent. Add keeps
 * index and block in step, while the raw entries, stated sizes and replacement bytes are stored
 * unchecked. Build combines them and changes nothing, so it can be called repeatedly.
 */
#include "support/text_table_writer.h"

#include <stdexcept>

#include "platform/gzip_block.h"
#include "resources/store_keys.h"
#include "support/payload_builder.h"

namespace vdtest {

TextTableWriter& TextTableWriter::Add(uint32_t id, const std::string& text) {
  if (text.size() > 0xFFFF) throw std::invalid_argument("text longer than 65535 bytes");
  // The offset is the block's size before the text is appended: after a first text of 5 bytes the
  // second starts at 5. Scrambling keeps the length, so the plain size is right for the index.
  entries_.push_back({id, static_cast<uint16_t>(text.size()), static_cast<int32_t>(block_.size())});
  block_ += ScrambleText(text);
  return *this;
}

TextTableWriter& TextTableWriter::AddRawEntry(uint32_t id, uint16_t length, int32_t offset) {
  entries_.push_back({id, length, offset});
  return *this;
}

TextTableWriter& TextTableWriter::StatedUnpackedSize(uint32_t u) {
  unpacked_ = u;
  return *this;
}

TextTableWriter& TextTableWriter::StatedPackedSize(uint32_t p) {
  packed_ = p;
  return *this;
}

TextTableWriter& TextTableWriter::BlockBytes(const std::string& bytes) {
  stream_ = bytes;
  return *this;
}

std::string TextTableWriter::Build() const {
  const std::string stream = stream_.value_or(platform::GzipBlock(block_));
  PayloadBuilder p;
  p.DWord(unpacked_.value_or(static_cast<uint32_t>(block_.size())));
  // Unless stated otherwise, the packed size follows the bytes really stored, including those set
  // by BlockBytes.
  p.DWord(packed_.value_or(static_cast<uint32_t>(stream.size())));
  p.DWord(static_cast<uint32_t>(entries_.size()));
  for (const Entry& e : entries_) p.DWord(e.id).Word(e.length).Int(e.offset);
  return p.Bytes() + stream;
}

std::string ScrambleText(const std::string& text) {
  const size_t n = text.size();
  const auto key = static_cast<char>(store_keys::kEventTextKey);
  std::string out = text;
  // Positions counted from 1; an odd position i takes the byte of n + 1 - i.
  for (size_t i = 1; i <= n; i += 2) {
    // An even length swaps in pairs and stops at the middle: with 4 bytes, positions 1 and 4 trade
    // and 2 and 3 stay. With 5 bytes, 1 and 5 trade through their own turns, 3 is only xored, and
    // 2 and 4 stay.
    if (n % 2 == 0 && i > n / 2) break;
    out[i - 1] = static_cast<char>(text[n - i] ^ key);
    if (n % 2 == 0) out[n - i] = static_cast<char>(text[i - 1] ^ key);
  }
  return out;
}

}  // namespace vdtest
