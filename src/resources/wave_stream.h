#pragma once
// RIFF/WAVE sounds as the sound archives hold them, and the stream the music
// player reads a track from.
//
// Layout (little-endian): "RIFF", a 32-bit file length (not used), "WAVE",
// then chunks of a 4-byte id, a 32-bit size and size bytes of content. "fmt "
// holds the wave format record, "data" the samples; other chunks are skipped
// by their size. The game's own sounds were made for a reader that never
// skipped a pad byte after a chunk of odd size, so the next chunk is looked
// for right after the content; only when what stands there is no printable
// id and the byte after it starts one is that pad byte skipped (files of
// other programs pad as RIFF asks). The walk ends at a chunk id of zero
// (nothing more to read) or at the end of the entry.
//
// Playable: PCM of 8, 16, 24 or 32 bits, mono or stereo, with the plain
// format tag or inside WAVE_FORMAT_EXTENSIBLE with the PCM sub-format.
// Samples wider than 16 bits are played from their top 16 bits.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class Tvr_MrgFile;

// A sound that cannot be parsed or played: no RIFF/WAVE header, a broken
// format chunk, a format the mixer does not play.
class EWaveError : public std::runtime_error {
 public:
  explicit EWaveError(const std::string& what) : std::runtime_error(what) {}
};

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// The wave format record ("fmt " chunk), read field by field.
struct TWaveFormat {
  uint16_t FormatTag = 0;  // 1 = PCM, 0xFFFE = extensible
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
  // The extensible format's sub-format as a format tag: the first two bytes
  // of its GUID when the rest is the standard base; 0 when the record has no
  // sub-format or another GUID.
  uint16_t SubFormat = 0;

  // The tag the samples are coded by: the sub-format for an extensible record.
  uint16_t SampleTag() const { return FormatTag == kWaveFormatExtensible ? SubFormat : FormatTag; }
  // PCM of 8, 16, 24 or 32 bits, mono or stereo, at a rate the mixer can step through.
  bool Playable() const;
  // Bytes of one sample frame (all channels), from the channels and bits.
  uint32_t FrameBytes() const { return uint32_t{Channels} * (BitsPerSample / 8u); }
  // "tag 0x0001, 16 bits, 2 channels" (with the sub-format of an extensible
  // record), for the lines that refuse a sound.
  std::string Describe() const;
};

// What the chunk walk found.
struct TRiffWaveInfo {
  bool HasFormat = false;
  TWaveFormat Format;
  uint32_t FormatSize = 0;  // the "fmt " chunk's size
  bool HasData = false;
  int32_t DataStart = 0;  // offset of the samples from the entry's start
  int32_t DataSize = 0;   // never reaches past the entry
};

// Reads Count bytes at Offset of the entry into Buffer; the parser never asks
// for bytes outside [0, EntrySize).
using TWaveReadAt = std::function<void(int32_t Offset, void* Buffer, int32_t Count)>;

// Walks the header and chunks of an entry of EntrySize bytes. Raises
// EWaveError when the entry is no RIFF/WAVE file or its format chunk is cut
// short or shorter than the 16 bytes of a PCM format.
TRiffWaveInfo ParseRiffWave(const TWaveReadAt& ReadAt, int32_t EntrySize);
// The same over bytes in memory.
TRiffWaveInfo ParseRiffWave(const uint8_t* Bytes, int32_t Size);
// Raises EWaveError, naming the format, unless the walk found a playable
// format and a "data" chunk.
void RequirePlayable(const TRiffWaveInfo& Info);

// The base of the streams the music player reads: a format and a position in
// the sound data.
class TCustomWaveStream {
 public:
  virtual ~TCustomWaveStream() = default;

  const TWaveFormat& Format() const { return FFormat; }
  uint32_t FormatSize() const { return FFormatSize; }
  // Bytes of sound data.
  virtual int32_t GetSize() const = 0;
  // Reads up to Count bytes of sound data from Position and advances it;
  // returns the bytes read (fewer at the end of the data).
  int32_t Read(void* Buffer, int32_t Count);

  int32_t Position = 0;  // bytes from the start of the sound data

 protected:
  // Reads exactly Count bytes (possibly none) at Position; the caller keeps
  // them inside the data.
  virtual void ReadWave(void* Buffer, int32_t Count) = 0;

  TWaveFormat FFormat;
  uint32_t FFormatSize = 0;
};

// A music track streamed from its archive entry.
class Tvr_WaveStream : public TCustomWaveStream {
 public:
  // Records the archive and the entry (and its size); reads nothing yet.
  Tvr_WaveStream(Tvr_MrgFile* Archive, int32_t Entry);

  // Parses the RIFF/WAVE header. Raises EWaveError when opened before, when
  // the entry is no RIFF/WAVE file, has no format the mixer plays or no data.
  void Open();
  // The "data" size once opened, else 0.
  int32_t GetSize() const override;

  bool Opened() const { return FOpened; }
  int32_t DataStart() const { return FDataStart; }
  Tvr_MrgFile* Archive() const { return FArchive; }
  int32_t Entry() const { return FEntry; }

 protected:
  // Raises EWaveError when not opened.
  void ReadWave(void* Buffer, int32_t Count) override;

 private:
  int32_t FEntrySize = 0;
  int32_t FDataStart = 0;
  int32_t FDataSize = 0;
  Tvr_MrgFile* FArchive;
  int32_t FEntry;
  bool FOpened = false;
};
