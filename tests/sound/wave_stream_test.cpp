// The RIFF/WAVE reader and PCM decoding.
#include "resources/wave_stream.h"

#include <gtest/gtest.h>

#include "platform/headless_host.h"
#include "resources/mrg_file.h"
#include "resources/sound_mixer.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace {

using vdtest::WavWriter;

// The string goes over as a pointer and a length, so zero bytes inside it count as part of the
// wave and do not end it.
TRiffWaveInfo Parse(const std::string& bytes) {
  return ParseRiffWave(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
}

// Offsets are counted from the first byte of the entry. A row without data expects 0 for both
// start and size, not a leftover position from the walk.
struct ChunkCase {
  const char* what;
  std::string wav;
  bool hasData;
  int32_t dataStart;
  int32_t dataSize;
};

// The expected starts are sums of chunk sizes. The RIFF header takes 12 bytes, the format chunk 8
// + 16 and the data header 8, so the plain row starts at 44. A LIST chunk of 3 bytes adds 11,
// giving 55, and its pad byte makes that 56. With the data chunk first, only 12 + 8 = 20 bytes
// come before the samples.
TEST(WaveParser, FindsFormatAndDataAcrossChunkLayouts) {
  const std::vector<ChunkCase> cases = {
      {"plain", WavWriter().Fmt(1, 8, 22050).Data8({1, 2, 3}).Build(), true, 44, 3},
      // Chunks before the data are skipped by their size; an odd size has no pad byte after it.
      {"odd chunk before data", WavWriter().Fmt(1, 8, 22050).Chunk("LIST", "abc").Data8({1, 2}).Build(), true, 55, 2},
      {"data before fmt", WavWriter().Data8({9, 9, 9, 9}).Fmt(2, 16, 44100).Build(), true, 20, 4},
      // Where no id follows an odd chunk but one follows a byte later, that byte is RIFF's pad.
      {"pad byte after odd chunk",
       WavWriter().Fmt(1, 8, 22050).Chunk("LIST", "abc").Raw(std::string(1, '\0')).Data8({1, 2}).Build(), true, 56, 2},
      {"format after a padded chunk",
       WavWriter().Chunk("LIST", "abc").Raw(std::string(1, '\0')).Fmt(1, 8, 22050).Data8({7}).Build(), true, 56, 1},
      // No printable id a byte later either: the walk goes on as without a pad.
      {"pad byte, then no id at all",
       WavWriter().Fmt(1, 8, 22050).Chunk("LIST", "abc").Raw(std::string("\0\1\2\3\4\5\6\7", 8)).Data8({1}).Build(),
       false, 0, 0},
      // After an even chunk nothing is padded: a stray byte puts the next id off.
      {"stray byte after even chunk",
       WavWriter().Fmt(1, 8, 22050).Chunk("LIST", "ab").Raw(std::string(1, '\0')).Data8({1, 2}).Build(), false, 0, 0},
      // A data size beyond the entry is cut to what the entry holds.
      {"data size too large", WavWriter().Fmt(1, 8, 22050).Data8({1, 2, 3, 4}, 1000).Build(), true, 44, 4},
      // A zero chunk id ends the walk; the data after it is never seen.
      {"zero id ends the walk", WavWriter().Fmt(1, 8, 22050).Raw(std::string(8, '\0')).Data8({1}).Build(), false, 0, 0},
      // Fewer than 8 bytes left cannot hold a chunk header.
      {"trailing bytes", WavWriter().Fmt(1, 8, 22050).Data8({5, 6}).Raw("xyz").Build(), true, 44, 2},
      // A chunk whose size runs past the entry ends the walk.
      {"huge chunk", WavWriter().Fmt(1, 8, 22050).Chunk("junk", "", 0xFFFFFFF0u).Data8({1}).Build(), false, 0, 0},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.what);
    TRiffWaveInfo info = Parse(c.wav);
    // The format must be found in the rows that lose their data too. In the row with the data
    // first, this also shows that the walk goes on past the data chunk instead of stopping there.
    EXPECT_TRUE(info.HasFormat);
    EXPECT_EQ(info.HasData, c.hasData);
    EXPECT_EQ(info.DataStart, c.dataStart);
    EXPECT_EQ(info.DataSize, c.dataSize);
  }
}

// The derived fields follow from the first three: 2 channels of 16 bits make a block of 4 bytes,
// and 44100 blocks a second make 176400 bytes.
TEST(WaveParser, ReadsTheFormatRecordFieldByField) {
  TRiffWaveInfo info = Parse(WavWriter().Fmt(2, 16, 44100).Data16({1, -1}).Build());
  EXPECT_EQ(info.Format.FormatTag, 1);
  EXPECT_EQ(info.Format.Channels, 2);
  EXPECT_EQ(info.Format.SamplesPerSec, 44100u);
  EXPECT_EQ(info.Format.AvgBytesPerSec, 176400u);
  EXPECT_EQ(info.Format.BlockAlign, 4);
  EXPECT_EQ(info.Format.BitsPerSample, 16);
  EXPECT_EQ(info.FormatSize, 16u);
  EXPECT_TRUE(info.Format.Playable());
}

// An extensible record carries tag 0xFFFE and names the real encoding in its sub-format. Where the
// extension is missing or declares too small a size, the sub-format reads as 0 and the wave is not
// playable, yet parsing itself succeeds and still finds the data.
TEST(WaveParser, ReadsTheSubFormatOfAnExtensibleRecord) {
  struct Case {
    const char* what;
    std::string wav;
    uint16_t subFormat;
    bool playable;
  };
  const std::vector<Case> cases = {
      {"PCM inside", WavWriter().FmtExtensible(2, 24, 48000).Data24({1, 2}).Build(), 1, true},
      {"float inside", WavWriter().FmtExtensible(2, 32, 48000, 3).Data32({1, 2}).Build(), 3, false},
      {"extension size too small", WavWriter().FmtExtensible(1, 16, 8000, 1, 10).Data16({1}).Build(), 0, false},
      {"no extension", WavWriter().Fmt(1, 16, 8000, 0xFFFE).Data16({1}).Build(), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRiffWaveInfo info = Parse(c.wav);
    // Without a format the field checks below would mean nothing, so this one ends the test.
    ASSERT_TRUE(info.HasFormat);
    EXPECT_EQ(info.Format.FormatTag, 0xFFFE);
    EXPECT_EQ(info.Format.SubFormat, c.subFormat);
    EXPECT_EQ(info.Format.Playable(), c.playable);
    EXPECT_TRUE(info.HasData);
  }
  // The 40-byte record still puts the data right after it.
  TRiffWaveInfo info = Parse(WavWriter().FmtExtensible(1, 16, 8000).Data16({5, 6}).Build());
  EXPECT_EQ(info.FormatSize, 40u);
  // 12 bytes of RIFF header, 48 for the format chunk (8 of header and 40 of record) and 8 of data
  // header put the samples at 68.
  EXPECT_EQ(info.DataStart, 12 + 48 + 8);
  EXPECT_EQ(info.DataSize, 4);
}

// Parsing accepts these waves; RequirePlayable is the step that refuses them. A missing format is
// reported alone as there is nothing to describe, while a missing data chunk still lists the
// format that was found. The sub-format appears only in the message for the extensible record.
TEST(WaveParser, RefusalsNameTheFormat) {
  struct Case {
    const char* what;
    std::string wav;
    std::string message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"plain PCM", WavWriter().Fmt(1, 16, 8000).Data16({1}).Build(), ""},
      {"no format", WavWriter().Data16({1}).Build(), "wave without a format chunk"},
      {"no data", WavWriter().Fmt(2, 16, 8000).Build(),
       "wave without a data chunk: tag 0x0001, 16 bits, 2 channels, 8000 Hz"},
      {"ADPCM", WavWriter().Fmt(1, 4, 8000, 2).Data8({1}).Build(),
       "wave format not playable: tag 0x0002, 4 bits, 1 channels, 8000 Hz"},
      {"three channels", WavWriter().Fmt(3, 16, 8000).Data16({1, 2, 3}).Build(),
       "wave format not playable: tag 0x0001, 16 bits, 3 channels, 8000 Hz"},
      {"extensible float", WavWriter().FmtExtensible(2, 32, 48000, 3).Data32({1, 2}).Build(),
       "wave format not playable: tag 0xFFFE (sub-format 0x0003), 32 bits, 2 channels, 48000 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRiffWaveInfo info = Parse(c.wav);
    if (c.message.empty()) {
      EXPECT_NO_THROW(RequirePlayable(info));
      continue;
    }
    try {
      RequirePlayable(info);
      // Reached only when RequirePlayable returns normally; without it a wrongly accepted wave
      // would pass the test unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const EWaveError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Parsing throws when the header or the format record cannot be read whole. The short header has
// 11 of its 12 bytes, and a format record needs at least 16. A format chunk that claims 40 bytes
// but holds 16 is refused, unlike an oversized data chunk, which is cut to fit.
TEST(WaveParser, RejectsWhatIsNoWave) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"short header", std::string("RIFF\x04\0\0\0WAV", 11)},
      {"not RIFF", WavWriter().Header("RIFX", "WAVE").Fmt(1, 8, 8000).Build()},
      {"not WAVE", WavWriter().Header("RIFF", "AVI ").Fmt(1, 8, 8000).Build()},
      {"format too short", WavWriter().Chunk("fmt ", std::string(14, '\1')).Build()},
      {"format cut short", WavWriter().Chunk("fmt ", std::string(16, '\1'), 40).Build()},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_THROW(Parse(bytes), EWaveError);
  }
}

// Each refused row breaks one rule: the tag must be PCM, the channels 1 or 2, the bits 8, 16, 24
// or 32, and the rate above zero.
TEST(WaveParser, PlayableFormats) {
  struct Case {
    uint16_t tag, channels, bits;
    uint32_t rate;
    bool playable;
  };
  const Case cases[] = {
      {1, 1, 8, 11025, true},  {1, 2, 16, 44100, true}, {2, 1, 16, 22050, false}, {1, 3, 16, 22050, false},
      {1, 1, 24, 48000, true}, {1, 2, 32, 96000, true}, {1, 1, 12, 8000, false},  {3, 2, 32, 48000, false},
      {1, 1, 16, 0, false},    {1, 0, 8, 8000, false},
  };
  for (const Case& c : cases) {
    // Only the fields in the table are set. The block size and byte rate are not, so the accepted
    // rows show that Playable does not depend on them.
    TWaveFormat f;
    f.FormatTag = c.tag;
    f.Channels = c.channels;
    f.BitsPerSample = c.bits;
    f.SamplesPerSec = c.rate;
    EXPECT_EQ(f.Playable(), c.playable) << c.tag << " " << c.channels << " " << c.bits << " " << c.rate;
  }
}

// Eight-bit samples are centred on 128 and widened by 256: 0 becomes -32768, 255 becomes 127 * 256
// = 32512 and 129 becomes 256. Five bytes hold two stereo frames, and the fifth is dropped.
TEST(PcmDecoding, EightBitIsUnsignedAndPartialFramesAreDropped) {
  TWaveFormat f{1, 2, 22050, 44100, 2, 8};
  const uint8_t bytes[] = {0, 128, 255, 129, 7};
  TPcmSound s = DecodePcm(f, bytes, sizeof bytes);
  EXPECT_EQ(s.Frames(), 2u);
  EXPECT_EQ(s.Samples, (std::vector<int16_t>{-32768, 0, 32512, 256}));

  TWaveFormat g{1, 1, 8000, 16000, 2, 16};
  // Sixteen-bit samples are signed with the low byte first: 0x00, 0x80 is 0x8000, or -32768. The
  // lone 0xFF is half a sample and is dropped.
  const uint8_t le[] = {0x34, 0x12, 0x00, 0x80, 0xFF};
  EXPECT_EQ(DecodePcm(g, le, sizeof le).Samples, (std::vector<int16_t>{0x1234, -32768}));
}

// The low bytes are cut off, not rounded. The 24-bit bytes FF FF 80 leave 0x80FF, which is -32513,
// and FF 7F FF leave 0xFF7F, which is -129.
TEST(PcmDecoding, WiderSamplesKeepTheirTop16Bits) {
  TWaveFormat f24{1, 2, 48000, 288000, 6, 24};
  const uint8_t b24[] = {0x56, 0x34, 0x12, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0xFF, 0x01, 0x02};
  TPcmSound s24 = DecodePcm(f24, b24, sizeof b24);
  EXPECT_EQ(s24.Frames(), 2u);  // the 2 bytes after two whole frames are dropped
  EXPECT_EQ(s24.Samples, (std::vector<int16_t>{0x1234, -32513, 0, -129}));

  TWaveFormat f32{1, 1, 48000, 192000, 4, 32};
  const uint8_t b32[] = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(DecodePcm(f32, b32, sizeof b32).Samples, (std::vector<int16_t>{0x1234, -32768, 32767}));

  // Inside an extensible record the same samples decode the same way.
  TWaveFormat x24 = f24;
  // Only the tag and sub-format change, so a difference in the samples could come only from how
  // the record is recognised.
  x24.FormatTag = kWaveFormatExtensible;
  x24.SubFormat = kWaveFormatPcm;
  ASSERT_TRUE(x24.Playable());
  EXPECT_EQ(DecodePcm(x24, b24, sizeof b24).Samples, s24.Samples);
}

// The gain is a fixed-point factor with 32768 as full volume, about 32768 * 10^(v / 2000). Values
// above 0 do not amplify, and -2000 gives 3276.8, rounded to 3277.
TEST(PcmDecoding, VolumeInHundredthsOfADecibel) {
  EXPECT_EQ(VolumeToGain(0), 32768);
  EXPECT_EQ(VolumeToGain(500), 32768);
  EXPECT_EQ(VolumeToGain(-10000), 0);
  EXPECT_EQ(VolumeToGain(-20000), 0);
  EXPECT_EQ(VolumeToGain(-2000), 3277);       // -20 dB is a tenth
  EXPECT_NEAR(VolumeToGain(-602), 16384, 2);  // -6 dB is about a half
}

// Members are destroyed in reverse order, so the archive object goes before the directory holding
// its file, and the host goes last.
class WaveStreamTest : public ::testing::Test {
 protected:
  // One entry plays as plain PCM and one as an extensible record; the other three fail for
  // different reasons: no WAVE mark, a tag that is not PCM, and no data chunk. The archive is
  // opened only after its file has been written.
  void SetUp() override {
    vdtest::ArchiveWriter w;
    w.Add("song", WavWriter().Fmt(1, 16, 22050).Chunk("LIST", "xyz").Data16({10, 20, 30, 40, 50}).Build());
    w.Add("noise", "RIFF....JUNKJUNK");
    w.Add("mulaw", WavWriter().Fmt(1, 8, 8000, 7).Data8({1, 2}).Build());
    w.Add("nodata", WavWriter().Fmt(1, 16, 22050).Chunk("LIST", "xyz").Build());
    w.Add("wide", WavWriter().FmtExtensible(2, 24, 22050).Data24({0x123456, -0x100000}).Build());
    dir.WriteFile("Sound\\Sounds.mrg", w.Build());
    archive = std::make_unique<Tvr_MrgFile>("Sound\\Sounds.mrg");
  }
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_MrgFile> archive;
};

// The entry was added as "song" and is looked up as "SONG", so names are found whatever their
// case. Before Open the size is 0 and Read throws.
TEST_F(WaveStreamTest, StreamsTheDataOfItsEntry) {
  Tvr_WaveStream s(archive.get(), archive->IndexOf("SONG"));
  EXPECT_EQ(s.GetSize(), 0);
  int16_t buf[8] = {};
  EXPECT_THROW(s.Read(buf, 2), EWaveError);
  s.Open();
  EXPECT_EQ(s.GetSize(), 10);
  EXPECT_EQ(s.DataStart(), 12 + 24 + 11 + 8);
  // Position counts bytes from the start of the data, so 2 skips the first sample. Of the 10 bytes
  // 8 remain, which are the samples 20 to 50, and the read moves Position to the end.
  s.Position = 2;
  EXPECT_EQ(s.Read(buf, 100), 8);  // only what the data holds
  EXPECT_EQ(buf[0], 20);
  EXPECT_EQ(buf[3], 50);
  EXPECT_EQ(s.Position, 10);
  // Reading at the end returns 0 and does not throw, so a caller can use it to stop.
  EXPECT_EQ(s.Read(buf, 4), 0);
  EXPECT_THROW(s.Open(), EWaveError);  // a stream opens once
}

// The stream does not narrow samples to 16 bits as DecodePcm does. One frame is 2 * 3 = 6 bytes:
// 0x123456 is stored as 56 34 12, and -0x100000 as 00 00 F0.
TEST_F(WaveStreamTest, ExtensibleStreamsGiveTheirBytesAsStored) {
  Tvr_WaveStream s(archive.get(), archive->IndexOf("wide"));
  s.Open();
  EXPECT_EQ(s.Format().FormatTag, kWaveFormatExtensible);
  EXPECT_EQ(s.Format().FrameBytes(), 6u);
  EXPECT_EQ(s.GetSize(), 6);
  uint8_t buf[6] = {};
  EXPECT_EQ(s.Read(buf, 6), 6);
  EXPECT_EQ(buf[2], 0x12);
  EXPECT_EQ(buf[5], 0xF0);
}

// A stream is made for each name, because Open can succeed or fail for one entry only.
TEST_F(WaveStreamTest, OpenRejectsEntriesThatCannotPlay) {
  for (const char* name : {"noise", "mulaw", "nodata"}) {
    SCOPED_TRACE(name);
    Tvr_WaveStream s(archive.get(), archive->IndexOf(name));
    EXPECT_THROW(s.Open(), EWaveError);
  }
}

}  // namespace
