// Checksums of the data files: the three modes on known bytes, block
// positions, empty and missing files, and the report over the 17 files.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/stage_services.h"
#include "base/data_root.h"
#include "net/data_checksum.h"
#include "support/gameset_writers.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"

using vdtest::Bytes;

TEST(FileChecksum, KnownBytesInEveryMode) {
  vdtest::TempDir dir;
  struct Case {
    std::string bytes;
    int32_t mode;
    uint32_t sum;
  } cases[] = {
      {Bytes({0xFF, 0xFF, 0xFF, 0x10}), 0, 150},   // 127 + 127 - 2 * 60 + 16
      {Bytes({0xFF, 0xFF, 0xFF, 0x10}), 1, 1347},  // 3 * 243 - 95 + 3 * 243 - 16
      {Bytes({0xFF, 0xFF, 0xFF, 0x10}), 2, 621},   // 3 * 207 + 0
      {std::string(8, '\xFF'), 2, 1552},           // 4 * 207 - 4 * 5 * 119 = -1552
      {Bytes({0xFF, 0xFF}), 3, 0},
      {Bytes({0xFF, 0xFF}), -1, 0},
      {"", 0, 0},
      {"", 1, 0},
      {"", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    dir.WriteFile("Dat\\x.dat", c.bytes);
    EXPECT_EQ(FileChecksum(DataRoot + "dat\\X.DAT", c.mode), c.sum) << testing::PrintToString(c.bytes);
  }
}

TEST(FileChecksum, PositionsRestartWithEveryBlock) {
  vdtest::TempDir dir;
  // Position 2048 is position 0 of the second block: added, not subtracted.
  std::string bytes(protocol::kChecksumBlockSize, '\0');
  bytes.push_back('\xFF');
  dir.WriteFile("big.dat", bytes);
  EXPECT_EQ(FileChecksum(DataRoot + "big.dat", 0), 127u);
}

TEST(FileChecksum, SumWrapsAsASigned32BitNumber) {
  vdtest::TempDir dir;
  // Mode 1 adds 3 * 0xF3 = 729 for every even byte: 6,000,000 of them pass 2^31.
  const std::string bytes = std::string(12000000, '\xFF');
  dir.WriteFile("huge.dat", bytes);
  // Per pair +729 - 95 = 634; 6,000,000 pairs = 3,804,000,000, which wraps
  // to -490,967,296 as a signed 32-bit number.
  EXPECT_EQ(FileChecksum(DataRoot + "huge.dat", 1), 490967296u);
}

TEST(FileChecksum, MissingFileRaisesTheOpenError) {
  vdtest::TempDir dir;
  EXPECT_THROW(FileChecksum(DataRoot + "none.dat", 0), EFileOpenError);
}

TEST(ChecksumReport, SeventeenFilesInTableOrder) {
  vdtest::TempDir dir;
  vdtest::WriteChecksumDataFiles(dir);
  for (int32_t mode = 0; mode <= 2; ++mode) {
    SCOPED_TRACE(mode);
    const std::string report = BuildFileChecksums(mode);
    ASSERT_EQ(report.size(), 68u);
    vdtest::PayloadBuilder expected;
    for (const std::string& name : vdtest::ChecksumFileNames()) expected.DWord(FileChecksum(DataRoot + name, mode));
    EXPECT_EQ(report, expected.Bytes());
  }
  // The files differ, so their sums do too: a swapped order would show.
  const std::string report = BuildFileChecksums(0);
  EXPECT_NE(report.substr(0, 4), report.substr(4, 4));

  // One missing file: no report at all.
  std::remove((DataRoot + "rol/Tlk.mrg").c_str());
  EXPECT_THROW(BuildFileChecksums(1), EFileOpenError);
}
