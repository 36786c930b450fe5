/*
 * Pins down how an archive file is opened, searched and read. Most tests build an archive image
 * with a writer, store it in the fixture's temporary directory and open it through a name relative
 * to the data root. Names lead to entry numbers, and these select the size, cursor and bytes of an
 * entry. Three outcomes are kept apart: a missing archive is empty, an entry number out of range
 * reads nothing, and a damaged archive or a read beyond an entry throws. OpenOrEmpty turns the
 * damage exception into an empty archive and a log line.
 */
#include "resources/mrg_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "base/data_root.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

std::string Text(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// An unknown name becomes entry number -1, which reads as no bytes, so a failed lookup ends in a
// failed comparison rather than a crash.
std::string ReadAll(Tvr_MrgFile& a, const std::string& name) {
  return Text(a.ReadEntryBytes(a.IndexOf(name)));
}

class MrgFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees another's archives.
  vdtest::TempDir dir;
};

TEST_F(MrgFileTest, MissingArchiveIsEmptyAndNothingIsCreated) {
  Tvr_MrgFile a("pic\\absent.mrg");
  EXPECT_EQ(a.Count, 0);
  // The data would start right behind the 8-byte header, as there are no index records and no name
  // text.
  EXPECT_EQ(a.DataStart, 8);
  EXPECT_EQ(a.IndexOf("anything"), -1);
  EXPECT_EQ(a.Path, DataRoot + "pic\\absent.mrg");
  EXPECT_FALSE(dir.Exists("pic"));
  EXPECT_FALSE(dir.Exists("pic/absent.mrg"));
}

TEST_F(MrgFileTest, EmptyArchiveIsValid) {
  dir.WriteFile("pic/empty.mrg", vdtest::ArchiveWriter().Build());
  Tvr_MrgFile a("pic\\empty.mrg");
  EXPECT_EQ(a.Count, 0);
  EXPECT_EQ(a.NameTextLength, 0);
  EXPECT_EQ(a.IndexOf(""), -1);
}

TEST_F(MrgFileTest, FindsEntriesWithoutRegardToCaseAndReadsThemWhole) {
  vdtest::ArchiveWriter w;
  w.Add("jg00001", "first").Add("Bell.wav", "ring ring").Add("zero", "").DataReversed();
  dir.WriteFile("Pic/Menu.mrg", w.Build());
  // A full path under the data root is taken as it is; components match without case.
  Tvr_MrgFile a(DataRoot + "pic\\menu.mrg");
  EXPECT_EQ(a.Count, 3);
  EXPECT_EQ(a.IndexOf("JG00001"), a.IndexOf("jg00001"));
  EXPECT_EQ(ReadAll(a, "JG00001"), "first");
  EXPECT_EQ(ReadAll(a, "bell.WAV"), "ring ring");
  EXPECT_EQ(a.EntrySize(a.IndexOf("zero")), 0);
  // A name must match in full; a mere prefix of "jg00001" finds nothing.
  EXPECT_EQ(a.IndexOf("jg0000"), -1);
  // Lookup ignores case, but NameOf returns the spelling stored in the archive.
  EXPECT_EQ(a.NameOf(a.IndexOf("BELL.WAV")), "Bell.wav");
}

// ReadAt also moves the cursor: reading 4 bytes at 0 leaves entry a at 4, and the seek in b does
// not disturb it, so ReadNext yields "4567" and ends at 8. In b, reading 3 bytes at 1 leaves the
// cursor at 4, where the integer is then read.
TEST_F(MrgFileTest, CursorsArePerEntry) {
  vdtest::ArchiveWriter w;
  w.Add("a", "0123456789").Add("b", "abcdefghij");
  dir.WriteFile("t.mrg", w.Build());
  Tvr_MrgFile a("t.mrg");
  int32_t ia = a.IndexOf("a"), ib = a.IndexOf("b");
  char buf[5] = {};
  EXPECT_EQ(a.ReadAt(ia, buf, 4, 0), 4);
  EXPECT_EQ(std::string(buf, 4), "0123");
  a.Seek(ib, 6);
  EXPECT_EQ(a.ReadNext(ia, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "4567");
  EXPECT_EQ(a.EntryPos(ia), 8);
  EXPECT_EQ(a.ReadNext(ib, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "gh");
  EXPECT_EQ(a.ReadAt(ib, buf, 3, 1), 3);
  EXPECT_EQ(std::string(buf, 3), "bcd");
  EXPECT_EQ(a.EntryPos(ib), 4);
  EXPECT_EQ(a.ReadNextInt32(ib), 0x68676665);  // "efgh" little-endian
}

TEST_F(MrgFileTest, EntryNumbersFollowTheNameLinesEvenWhenUnsorted) {
  // Names out of order: the n-th line names the n-th record, whatever the sort.
  vdtest::ArchiveWriter w;
  w.Add("zeta", "Z").Add("alpha", "A").Add("Mid", "M").Unsorted();
  dir.WriteFile("u.mrg", w.Build());
  Tvr_MrgFile a("u.mrg");
  // Sorted, the names would run alpha, Mid, zeta. If entry numbers came from that order, "alpha"
  // would be 0 and read "Z".
  EXPECT_EQ(a.IndexOf("zeta"), 0);
  EXPECT_EQ(a.IndexOf("alpha"), 1);
  EXPECT_EQ(a.IndexOf("mid"), 2);
  EXPECT_EQ(ReadAll(a, "zeta"), "Z");
  EXPECT_EQ(ReadAll(a, "alpha"), "A");
  EXPECT_EQ(ReadAll(a, "MID"), "M");
}

TEST_F(MrgFileTest, NameTextLineEnds) {
  struct Case {
    const char* eol;
    std::string suffix;
  };
  // The suffix needs its explicit length of 11 because it begins with a zero byte. That byte ends
  // the name text, so the lines behind it must not become names.
  const Case cases[] = {{"\r\n", ""}, {"\n", ""}, {"\r", ""}, {"\r\n", std::string("\0junk\r\nmore", 11)}};
  for (const Case& c : cases) {
    vdtest::ArchiveWriter w;
    w.Add("one", "1").Add("two", "22").LineEnd(c.eol).NameTextSuffix(c.suffix);
    dir.WriteFile("e.mrg", w.Build());
    Tvr_MrgFile a("e.mrg");
    EXPECT_EQ(ReadAll(a, "one"), "1");
    EXPECT_EQ(ReadAll(a, "two"), "22");
    EXPECT_EQ(a.IndexOf("junk"), -1);
    EXPECT_EQ(a.IndexOf("more"), -1);
  }
}

TEST_F(MrgFileTest, CaseFoldingLeavesDoubleByteCharactersAlone) {
  // The two characters differ only in a trail byte that looks like 'A' / 'a'.
  vdtest::ArchiveWriter w;
  w.Add(GBK("丄"), "upper").Add(GBK("乤"), "lower");
  dir.WriteFile("g.mrg", w.Build());
  // Folding byte by byte would make the two names equal, and the archive would then be refused for
  // a duplicate name.
  Tvr_MrgFile a("g.mrg");
  EXPECT_EQ(ReadAll(a, GBK("丄")), "upper");
  EXPECT_EQ(ReadAll(a, GBK("乤")), "lower");
}

TEST_F(MrgFileTest, EntryNumbersOutOfRangeReadNothing) {
  vdtest::ArchiveWriter w;
  w.Add("a", "abcd");
  dir.WriteFile("r.mrg", w.Build());
  Tvr_MrgFile a("r.mrg");
  // 1 is the first number past the single entry, and -1 is what a failed lookup returns. Callers
  // may therefore pass a lookup result straight on: sizes and positions come back as -1, reads as
  // 0 with the buffer untouched, and Seek does nothing.
  for (int32_t index : {-1, 1, 1000}) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(a.EntrySize(index), -1);
    EXPECT_EQ(a.EntryPos(index), -1);
    EXPECT_EQ(a.ReadAt(index, buf, 4, 0), 0);
    EXPECT_EQ(a.ReadNext(index, buf, 4), 0);
    EXPECT_EQ(a.ReadEntry(index, buf), 0);
    a.Seek(index, 0);
    EXPECT_EQ(std::string(buf, 4), "xxxx");
    EXPECT_TRUE(a.ReadEntryBytes(index).empty());
  }
}

TEST_F(MrgFileTest, ReadsNeverLeaveTheirEntry) {
  vdtest::ArchiveWriter w;
  w.Add("a", "abcd").Add("b", "EFGH");
  dir.WriteFile("b.mrg", w.Build());
  Tvr_MrgFile a("b.mrg");
  int32_t ia = a.IndexOf("a");
  char buf[16] = {};
  // Entry b's data exists in the same file, so these limits must come from the entry and not from
  // the file's end. Size and offset count together: 2 bytes at 3 would end at 5 in an entry of 4.
  EXPECT_THROW(a.ReadAt(ia, buf, 5, 0), vd::RangeError);
  EXPECT_THROW(a.ReadAt(ia, buf, 2, 3), vd::RangeError);
  EXPECT_THROW(a.ReadAt(ia, buf, 1, -1), vd::RangeError);
  EXPECT_THROW(a.ReadAt(ia, buf, -1, 0), vd::RangeError);
  // After a whole-entry read the cursor stands at the end: the next entry's
  // bytes are not handed out as this entry's.
  EXPECT_EQ(a.ReadEntry(ia, buf), 4);
  EXPECT_EQ(a.EntryPos(ia), 4);
  EXPECT_EQ(a.ReadNext(ia, buf, 0), 0);
  EXPECT_THROW(a.ReadNext(ia, buf, 1), vd::RangeError);
  // Seek accepts a position before the entry; the range is checked when something is read.
  a.Seek(ia, -2);
  EXPECT_THROW(a.ReadNext(ia, buf, 1), vd::RangeError);
  a.Seek(ia, 3);
  EXPECT_EQ(a.ReadNext(ia, buf, 1), 1);
  EXPECT_EQ(buf[0], 'd');
}

TEST_F(MrgFileTest, MalformedArchivesAreRefusedCleanly) {
  auto good = [] {
    vdtest::ArchiveWriter w;
    w.Add("a", "abcd").Add("b", "efgh");
    return w;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string full = good().Build();
  // Cuts follow the layout: an 8-byte header, 13 bytes of index per entry, the names, then the
  // data. So 8 + 13 ends after the first of two records. Positions count from the start of the
  // data, which is 8 bytes long here: size 4 at 5 ends at 9. Two values of 0x7FFFFFFF would add up
  // to -2 in 32 bits and slip past a plain end check.
  const Case cases[] = {
      {"shorter than the header", full.substr(0, 5)},
      {"index cut short", full.substr(0, 8 + 13)},
      {"name text cut short", full.substr(0, 8 + 26 + 2)},
      {"last entry's data cut short", full.substr(0, full.size() - 1)},
      {"negative count", good().OverrideCount(-1).Build()},
      {"count beyond the file", good().OverrideCount(1000000).Build()},
      {"negative entry size", good().OverrideRecord(0, -4, 0).Build()},
      {"negative entry position", good().OverrideRecord(1, 4, -1).Build()},
      {"entry beyond the file", good().OverrideRecord(1, 4, 5).Build()},
      {"position overflowing 32 bits", good().OverrideRecord(1, 0x7FFFFFFF, 0x7FFFFFFF).Build()},
      {"duplicate name", vdtest::ArchiveWriter().Add("Same", "1").Add("same", "2").Build()},
  };
  for (const Case& c : cases) {
    dir.WriteFile("bad.mrg", c.bytes);
    EXPECT_THROW(Tvr_MrgFile("bad.mrg"), vd::RangeError) << c.what;
  }
}

TEST_F(MrgFileTest, OpenOrEmptyReadsADamagedArchiveAsEmptyWithOneLogLine) {
  platform::ScopedHeadlessHost host;
  vdtest::ArchiveWriter good;
  good.Add("a", "abcd").Add("b", "efgh");
  dir.WriteFile("good.mrg", good.Build());
  dir.WriteFile("cut.mrg", good.BuildTruncated(good.Build().size() - 1));
  dir.WriteFile("twice.mrg", vdtest::ArchiveWriter().Add("Same", "1").Add("same", "2").Build());
  // The logs must exist before the archives are opened, and they are freed before the lines are
  // read back.
  CreateLogs();
  std::unique_ptr<Tvr_MrgFile> whole = Tvr_MrgFile::OpenOrEmpty("good.mrg");
  std::unique_ptr<Tvr_MrgFile> absent = Tvr_MrgFile::OpenOrEmpty("absent.mrg");
  std::unique_ptr<Tvr_MrgFile> cut = Tvr_MrgFile::OpenOrEmpty("cut.mrg");
  std::unique_ptr<Tvr_MrgFile> twice = Tvr_MrgFile::OpenOrEmpty(DataRoot + "twice.mrg");
  FreeLogs();
  EXPECT_EQ(ReadAll(*whole, "b"), "efgh");
  // An archive read as empty still keeps its full path, whether it was opened by a relative or a
  // full name.
  for (Tvr_MrgFile* a : {absent.get(), cut.get(), twice.get()}) {
    SCOPED_TRACE(a->Path);
    EXPECT_EQ(a->Count, 0);
    EXPECT_EQ(a->IndexOf("a"), -1);
    EXPECT_EQ(a->IndexOf("same"), -1);
    EXPECT_EQ(a->EntrySize(0), -1);
  }
  EXPECT_EQ(cut->Path, DataRoot + "cut.mrg");
  EXPECT_EQ(twice->Path, DataRoot + "twice.mrg");
  // The damaged two are named once each, with their reasons; a missing one is no damage.
  const std::vector<std::string> lines = vdtest::ErrorLogLines(dir);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(DataRoot + "cut.mrg: damaged archive, read as empty: entry 1 lies outside the file"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(DataRoot + "twice.mrg: damaged archive, read as empty: name \""), std::string::npos)
      << lines[1];
}

TEST_F(MrgFileTest, OpensReadOnlyFiles) {
  vdtest::ArchiveWriter w;
  w.Add("a", "abcd");
  dir.WriteFile("ro.mrg", w.Build());
  namespace fs = std::filesystem;
  // Without write permission an open that asks for writing fails for ordinary users, so the
  // archive has to be opened for reading only.
  fs::permissions(dir.Path() + "ro.mrg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Tvr_MrgFile a("ro.mrg");
  EXPECT_EQ(ReadAll(a, "a"), "abcd");
}

}  // namespace
