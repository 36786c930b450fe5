#include "resources/wave_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "resources/mrg_file.h"

namespace {

uint16_t U16At(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t U32At(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

constexpr uint32_t kPcmFormatSize = 16;
// The extensible record: the PCM fields, then the extra size (at least 22),
// the valid bits, the channel mask and the 16-byte sub-format GUID.
constexpr uint32_t kExtensibleFormatSize = 40;
constexpr uint16_t kExtensibleExtraSize = 22;
constexpr size_t kSubFormatAt = 24;
// A sub-format GUID is {0000tttt-0000-0010-8000-00AA00389B71} for the format
// tag tttt: these are its bytes after the tag.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// A frame may step at most this far per output frame; beyond it the mixer's
// fixed-point position would have no room left.
constexpr uint32_t kMaxSampleRate = 1'000'000;

bool PrintableId(const uint8_t* id) {
  for (int i = 0; i < 4; ++i)
    if (id[i] < 0x20 || id[i] > 0x7E) return false;
  return true;
}

}  // namespace

bool TWaveFormat::Playable() const {
  const bool bits = BitsPerSample == 8 || BitsPerSample == 16 || BitsPerSample == 24 || BitsPerSample == 32;
  return SampleTag() == kWaveFormatPcm && (Channels == 1 || Channels == 2) && bits && SamplesPerSec > 0 &&
         SamplesPerSec <= kMaxSampleRate;
}

std::string TWaveFormat::Describe() const {
  char text[128];
  if (FormatTag == kWaveFormatExtensible)
    std::snprintf(text, sizeof text, "tag 0x%04X (sub-format 0x%04X), %u bits, %u channels, %u Hz", FormatTag,
                  SubFormat, unsigned{BitsPerSample}, unsigned{Channels}, SamplesPerSec);
  else
    std::snprintf(text, sizeof text, "tag 0x%04X, %u bits, %u channels, %u Hz", FormatTag, unsigned{BitsPerSample},
                  unsigned{Channels}, SamplesPerSec);
  return text;
}

TRiffWaveInfo ParseRiffWave(const TWaveReadAt& ReadAt, int32_t EntrySize) {
  TRiffWaveInfo info;
  uint8_t header[12];
  if (EntrySize < 12) throw EWaveError("wave entry shorter than its RIFF header");
  ReadAt(0, header, 12);
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
    throw EWaveError("not a RIFF/WAVE sound");

  // Whether a whole chunk header with a printable id stands at At.
  auto idAt = [&](int64_t At) {
    if (At < 12 || EntrySize - At < 8) return false;
    uint8_t id[4];
    ReadAt(static_cast<int32_t>(At), id, 4);
    return PrintableId(id);
  };

  int64_t pos = 12;
  while (pos < EntrySize) {
    // A chunk header that does not fit reads as id zero: nothing more could be read.
    if (EntrySize - pos < 8) break;
    uint8_t chunk[8];
    ReadAt(static_cast<int32_t>(pos), chunk, 8);
    if (U32At(chunk) == 0) break;
    uint32_t size = U32At(chunk + 4);
    int64_t content = pos + 8;
    int64_t inEntry = EntrySize - content;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < kPcmFormatSize) throw EWaveError("wave format chunk too short");
      if (size > inEntry) throw EWaveError("wave format chunk cut short");
      uint8_t f[kPcmFormatSize];
      ReadAt(static_cast<int32_t>(content), f, kPcmFormatSize);
      info.Format.FormatTag = U16At(f);
      info.Format.Channels = U16At(f + 2);
      info.Format.SamplesPerSec = U32At(f + 4);
      info.Format.AvgBytesPerSec = U32At(f + 8);
      info.Format.BlockAlign = U16At(f + 12);
      info.Format.BitsPerSample = U16At(f + 14);
      if (info.Format.FormatTag == kWaveFormatExtensible && size >= kExtensibleFormatSize) {
        uint8_t x[kExtensibleFormatSize - kPcmFormatSize];
        ReadAt(static_cast<int32_t>(content + kPcmFormatSize), x, sizeof x);
        const uint8_t* guid = x + (kSubFormatAt - kPcmFormatSize);
        if (U16At(x) >= kExtensibleExtraSize && std::memcmp(guid + 2, kSubFormatTail, sizeof kSubFormatTail) == 0)
          info.Format.SubFormat = U16At(guid);
      }
      info.FormatSize = size;
      info.HasFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A size that claims more than the entry holds is cut to the entry, so
      // no read of the samples ever leaves it.
      info.DataStart = static_cast<int32_t>(content);
      info.DataSize = static_cast<int32_t>(std::min<int64_t>(size, inEntry));
      info.HasData = true;
    }
    int64_t next = content + size;
    // RIFF's pad byte after odd content, written by other programs: taken
    // only when no chunk starts right after the content and one starts a
    // byte later.
    if ((size & 1) != 0 && !idAt(next) && idAt(next + 1)) ++next;
    pos = next;
  }
  return info;
}

void RequirePlayable(const TRiffWaveInfo& Info) {
  if (!Info.HasFormat) throw EWaveError("wave without a format chunk");
  if (!Info.Format.Playable()) throw EWaveError("wave format not playable: " + Info.Format.Describe());
  if (!Info.HasData) throw EWaveError("wave without a data chunk: " + Info.Format.Describe());
}

TRiffWaveInfo ParseRiffWave(const uint8_t* Bytes, int32_t Size) {
  return ParseRiffWave(
      [Bytes](int32_t Offset, void* Buffer, int32_t Count) { std::memcpy(Buffer, Bytes + Offset, Count); }, Size);
}

int32_t TCustomWaveStream::Read(void* Buffer, int32_t Count) {
  int32_t left = GetSize() - Position;
  int32_t n = std::clamp(Count, 0, std::max(left, 0));
  // Asked for bytes, the stream always goes to its source, so a stream read
  // before it was opened raises even when it has nothing to give.
  if (Count > 0) ReadWave(Buffer, n);
  Position += n;
  return n;
}

Tvr_WaveStream::Tvr_WaveStream(Tvr_MrgFile* Archive, int32_t Entry)
    : FEntrySize(Archive->EntrySize(Entry)), FArchive(Archive), FEntry(Entry) {}

void Tvr_WaveStream::Open() {
  if (FOpened) throw EWaveError("wave stream opened twice");
  FOpened = true;
  TRiffWaveInfo info = ParseRiffWave(
      [this](int32_t Offset, void* Buffer, int32_t Count) { FArchive->ReadAt(FEntry, Buffer, Count, Offset); },
      std::max(FEntrySize, 0));
  RequirePlayable(info);
  FFormat = info.Format;
  FFormatSize = info.FormatSize;
  FDataStart = info.DataStart;
  FDataSize = info.DataSize;
}

int32_t Tvr_WaveStream::GetSize() const {
  return FOpened ? FDataSize : 0;
}

void Tvr_WaveStream::ReadWave(void* Buffer, int32_t Count) {
  if (!FOpened) throw EWaveError("wave stream read before it was opened");
  FArchive->ReadAt(FEntry, Buffer, Count, FDataStart + Position);
}
