/*
 * Collects ignore or friend records in a body string and puts the count in front only when Bytes
 * is called. Calls chain, and Bytes changes nothing, so it can be called repeatedly.
 */
#include "support/player_list_writer.h"

namespace vdtest {
namespace {
void PutI32(std::string& b, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
}
// The length byte is independent of the stored text: a 20-letter name in 16 bytes of room is cut
// to 16 but still announces 20. Shorter text is padded with zeros.
void PutField(std::string& b, const std::string& text, size_t room, int32_t length) {
  b += static_cast<char>(length < 0 ? text.size() : static_cast<size_t>(length));
  std::string field = text.substr(0, std::min(text.size(), room));
  field.resize(room, '\0');
  b += field;
}
}  // namespace

PlayerListWriter& PlayerListWriter::Block(int32_t id, const std::string& name, int32_t nameLength) {
  PutI32(body_, id);
  PutField(body_, name, 16, nameLength);
  ++records_;
  return *this;
}

PlayerListWriter& PlayerListWriter::Friend(const std::string& mark, const std::string& name, int32_t id,
                                           int32_t nameLength) {
  PutField(body_, mark, 2, -1);
  PutField(body_, name, 16, nameLength);
  PutI32(body_, id);
  body_.append(21, '\0');
  ++records_;
  return *this;
}

PlayerListWriter& PlayerListWriter::CutLast(size_t n) {
  cut_ = n;
  return *this;
}

// The cut is taken from the finished bytes, so it can reach into the count; it is limited to the
// size, which leaves an empty string at worst.
std::string PlayerListWriter::Bytes() const {
  const int32_t count = count_ < 0 ? records_ : count_;
  std::string b;
  b += static_cast<char>(count & 0xFF);
  b += static_cast<char>((count >> 8) & 0xFF);
  b += body_;
  b.resize(b.size() - std::min(cut_, b.size()));
  return b;
}

}  // namespace vdtest
