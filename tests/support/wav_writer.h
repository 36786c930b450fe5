#pragma once
// Builds RIFF/WAVE sounds for fixtures: "RIFF", the file length, "WAVE", then
// the chunks in the order they were added, each a 4-byte id, a 32-bit size
// and the content, little-endian, with no pad byte after an odd size (add one
// with Raw when a fixture wants it).
//
//   std::string wav = vdtest::WavWriter().Fmt(1, 8, 22050).Chunk("LIST", "abc").Data8({128, 200}).Build();
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vdtest {

class WavWriter {
 public:
  // A 16-byte PCM format chunk (tag 1 unless given).
  WavWriter& Fmt(uint16_t channels, uint16_t bits, uint32_t rate, uint16_t tag = 1);
  // A 40-byte WAVE_FORMAT_EXTENSIBLE format chunk (tag 0xFFFE) whose
  // sub-format GUID carries subFormat (1 PCM, 3 float); extraSize is the
  // stored size of the extension (22 in a well-formed record).
  WavWriter& FmtExtensible(uint16_t channels, uint16_t bits, uint32_t rate, uint16_t subFormat = 1,
                           uint16_t extraSize = 22);
  // Any chunk; size defaults to the content's length.
  WavWriter& Chunk(std::string_view id, std::string_view content, std::optional<uint32_t> size = {});
  // "data" chunks of unsigned 8-bit or signed 16-bit samples (interleaved when stereo).
  WavWriter& Data8(const std::vector<uint8_t>& samples, std::optional<uint32_t> size = {});
  WavWriter& Data16(const std::vector<int16_t>& samples, std::optional<uint32_t> size = {});
  // "data" chunks of signed 24-bit (the low 3 bytes of each value) or 32-bit samples.
  WavWriter& Data24(const std::vector<int32_t>& samples, std::optional<uint32_t> size = {});
  WavWriter& Data32(const std::vector<int32_t>& samples, std::optional<uint32_t> size = {});
  // Bytes written as they stand where the next chunk would begin.
  WavWriter& Raw(std::string_view bytes);
  // Replaces "RIFF" or "WAVE" in the header.
  WavWriter& Header(std::string_view riff, std::string_view wave);

  std::string Build() const;

 private:
  std::string body_;
  std::string riff_ = "RIFF", wave_ = "WAVE";
};

// The usual sound: a PCM format chunk, then the data.
std::string PcmWav8(uint32_t rate, uint16_t channels, const std::vector<uint8_t>& samples);
std::string PcmWav16(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples);

}  // namespace vdtest
