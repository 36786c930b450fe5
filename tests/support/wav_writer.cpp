/*
 * Assembles RIFF/WAVE files in memory as byte strings. The format and data methods turn their
 * arguments into little-endian bytes and hand them to Chunk, which appends to one growing body;
 * Build puts the header in front and leaves the writer unchanged. Nothing is validated, so a test
 * can also produce malformed files.
 */
#include "support/wav_writer.h"

namespace vdtest {

namespace {

// The braces make a string of two characters; parentheses would mean a count and a fill character.
// 0x1234 becomes 34 12.
std::string U16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                     static_cast<char>(v >> 24)};
}

}  // namespace

WavWriter& WavWriter::Fmt(uint16_t channels, uint16_t bits, uint32_t rate, uint16_t tag) {
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at 22050 Hz the byte rate is 88200.
  uint16_t block = static_cast<uint16_t>(channels * (bits / 8));
  return Chunk("fmt ", U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits));
}

// The content is 40 bytes whatever extraSize says: 16 as in Fmt, then 2 + 2 + 4 and the 16-byte
// GUID. The GUID's tail needs its explicit length of 14, since the literal starts with zero bytes.
WavWriter& WavWriter::FmtExtensible(uint16_t channels, uint16_t bits, uint32_t rate, uint16_t subFormat,
                                    uint16_t extraSize) {
  uint16_t block = static_cast<uint16_t>(channels * (bits / 8));
  uint32_t mask = channels == 1 ? 0x4 : 0x3;  // front centre; front left and right
  // {0000tttt-0000-0010-8000-00AA00389B71}
  std::string guid = U16(subFormat) + std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
  return Chunk("fmt ", U16(0xFFFE) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits) +
                           U16(extraSize) + U16(bits) + U32(mask) + guid);
}

// The id should have four characters: a longer one is cut, a shorter one is not padded. A given
// size changes the stored number alone, so content "abcd" with size 100 declares 100 bytes and
// holds 4.
WavWriter& WavWriter::Chunk(std::string_view id, std::string_view content, std::optional<uint32_t> size) {
  body_ += std::string(id.substr(0, 4));
  body_ += U32(size.value_or(static_cast<uint32_t>(content.size())));
  body_ += std::string(content);
  return *this;
}

WavWriter& WavWriter::Data8(const std::vector<uint8_t>& samples, std::optional<uint32_t> size) {
  return Chunk("data", std::string(samples.begin(), samples.end()), size);
}

WavWriter& WavWriter::Data16(const std::vector<int16_t>& samples, std::optional<uint32_t> size) {
  std::string bytes;
  for (int16_t s : samples) bytes += U16(static_cast<uint16_t>(s));
  return Chunk("data", bytes, size);
}

WavWriter& WavWriter::Data24(const std::vector<int32_t>& samples, std::optional<uint32_t> size) {
  std::string bytes;
  // Little-endian order puts the low bytes first, so the cut drops the top byte: -2 becomes FE FF
  // FF.
  for (int32_t s : samples) bytes += U32(static_cast<uint32_t>(s)).substr(0, 3);
  return Chunk("data", bytes, size);
}

WavWriter& WavWriter::Data32(const std::vector<int32_t>& samples, std::optional<uint32_t> size) {
  std::string bytes;
  for (int32_t s : samples) bytes += U32(static_cast<uint32_t>(s));
  return Chunk("data", bytes, size);
}

WavWriter& WavWriter::Raw(std::string_view bytes) {
  body_ += std::string(bytes);
  return *this;
}

WavWriter& WavWriter::Header(std::string_view riff, std::string_view wave) {
  riff_ = std::string(riff.substr(0, 4));
  wave_ = std::string(wave.substr(0, 4));
  return *this;
}

std::string WavWriter::Build() const {
  // The length leaves out the first 8 bytes and counts real bytes, not declared chunk sizes. Four
  // 8-bit samples after a PCM format chunk give a body of 24 + 12 = 36, a stored length of 40 and
  // a file of 48 bytes.
  return riff_ + U32(static_cast<uint32_t>(4 + body_.size())) + wave_ + body_;
}

std::string PcmWav8(uint32_t rate, uint16_t channels, const std::vector<uint8_t>& samples) {
  return WavWriter().Fmt(channels, 8, rate).Data8(samples).Build();
}

std::string PcmWav16(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples) {
  return WavWriter().Fmt(channels, 16, rate).Data16(samples).Build();
}

}  // namespace vdtest
