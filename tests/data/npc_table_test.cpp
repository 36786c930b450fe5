/*
 * Checks loading, merging and lookup of the NPC table, a global array whose slot 0 holds no NPC
 * and whose last used slot is NpcTopSlot. Most tests write small Npc3.Dat and Npc4.Dat files into
 * a temporary folder, call LoadNpcTable, then look at the slots, the id lookups and the messages
 * or log lines. LoadNpcTable(1) reads Npc3.Dat alone, while LoadNpcTable(0) also merges Npc4.Dat
 * into it. Tests that read NpcIdMap call BuildNpcIdMap after the load. Two tests call
 * MergeNpcTables directly on local tables, one of them against a simple reference merge.
 */
#include "data/npc_table.h"

#include <gtest/gtest.h>

#include <random>

#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/data_writers.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

using vdtest::MakeNpc;
using vdtest::NpcFile;

// The tag travels in Dword29, so a test can tell which file or record a slot came from even when
// the ids are equal.
NpcRecord Npc(uint16_t id, const std::string& name = "n", int32_t tag = 0) {
  NpcRecord r = MakeNpc(id, name);
  r.Dword29 = tag;
  return r;
}

// Lists slots 1 to top inclusive; slot 0 is skipped because it holds no NPC, so a top of 0 gives
// an empty list.
std::vector<uint16_t> Ids(const std::vector<NpcRecord>& t, uint16_t top) {
  std::vector<uint16_t> ids;
  for (size_t s = 1; s <= top; ++s) ids.push_back(t[s].NpcId);
  return ids;
}

TEST(NpcTable, StoredRecordIsRestoredFieldByField) {
  vdtest::TempDir dir;
  // Distinct values, some negative or with the high bit set, make a swapped, shifted or wrongly
  // extended field show up in the byte comparison.
  NpcRecord want = MakeNpc(41001, GBK("店小二"));
  want.Portrait = 123;
  want.TalkValue = 0xBEEF;
  want.Word27 = 27;
  want.Dword29 = -29;
  want.Word33 = 33;
  want.Word35 = 35;
  want.Dword37 = 0x37373737;
  want.Word41 = 41;
  want.Dword43 = -43;
  want.Bytes47 = {1, 2, 3, 4, 5, 6, 7, 8};
  want.Word55 = 55;
  want.Dwords57 = {57, -61, 65, 69, 73};
  want.Word77 = 77;
  want.Bytes79 = {0xF9, 0xFA, 0xFB, 0xFC};
  want.Word83 = 83;
  want.Dword85 = 85;
  want.Word89 = 89;
  want.Word91 = 91;
  for (size_t i = 0; i < 15; ++i) want.Words93[i] = static_cast<uint16_t>(9300 + i);
  for (size_t i = 0; i < 16; ++i) want.Dwords123[i] = static_cast<int32_t>(-12300 - static_cast<int32_t>(i));
  for (size_t i = 0; i < 10; ++i) want.Entries187[i] = {static_cast<int32_t>(187000 + i), static_cast<uint8_t>(i + 1)};
  dir.WriteFile("Dat/Npc3.Dat", NpcFile({Npc(1, "zero"), want}));
  LoadNpcTable(1);
  ASSERT_EQ(NpcTopSlot, 1);
  EXPECT_EQ(vdtest::NpcRecordBytes(NpcTable[1]), vdtest::NpcRecordBytes(want));
  EXPECT_EQ(NpcTable[1].Name.str(), GBK("店小二"));
}

// The file's first record is no NPC and stays as stored: an id the table
// lacks reads an empty record, not that one.
TEST(NpcTable, AnIdTheTableLacksReadsNoRecord) {
  vdtest::TempDir dir;
  NpcRecord first = MakeNpc(3, "first");
  first.Portrait = 7;
  first.TalkValue = 1001;
  dir.WriteFile("Dat/Npc3.Dat", NpcFile({first, Npc(9, "nine")}));
  LoadNpcTable(1);
  // Slot 0 doubles as the "not found" answer, which is why its stored contents must not leak out
  // through NpcRecordInSlot.
  ASSERT_EQ(NpcIndexOfId(8), 0);
  const NpcRecord& none = NpcRecordInSlot(NpcIndexOfId(8));
  EXPECT_EQ(none.Name.str(), "");
  EXPECT_EQ(none.Portrait, 0);
  EXPECT_EQ(none.TalkValue, 0);
  EXPECT_EQ(NpcRecordInSlot(NpcIndexOfId(9)).Name.str(), "nine");
  EXPECT_EQ(NpcRecordInSlot(kNpcTableSlots).Name.str(), "") << "outside the table";
}

TEST(NpcTable, SecondFileReplacesInsertsAndAppends) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  dir.WriteFile("Dat/Npc3.Dat",
                NpcFile({Npc(0, "zero"), Npc(10, "ten", 1), Npc(20, "twenty", 1), Npc(30, "thirty", 1)}));
  dir.WriteFile(
      "Dat/Npc4.Dat",
      NpcFile({Npc(0, "zero"), Npc(5, "five", 2), Npc(20, "new20", 2), Npc(25, "mid", 2), Npc(60000, "top", 2)}, true));
  // Id 5 goes in before 10, 20 is replaced in place, 25 lands between 20 and 30, and 60000 is
  // appended: six records out of three and four.
  LoadNpcTable(0);
  BuildNpcIdMap();
  EXPECT_EQ(Ids(NpcTable, NpcTopSlot), (std::vector<uint16_t>{5, 10, 20, 25, 30, 60000}));
  EXPECT_EQ(NpcTable[3].Name.str(), "new20");  // the extra first byte of the second file is gone
  EXPECT_EQ(NpcTable[3].Dword29, 2);
  EXPECT_EQ(NpcTable[2].Name.str(), "ten");  // first-file names stay as read
  EXPECT_EQ(NpcIdMap[25], 4);
  EXPECT_EQ(NpcIdMap[60000], 6);
  EXPECT_EQ(NpcIdMap[11], 0);
  EXPECT_TRUE(host->Messages().empty());
}

// The merge rule one record at a time, as the table has always been built.
void ReferenceMerge(std::vector<NpcRecord>& table, uint16_t& top, const std::vector<NpcRecord>& second, uint16_t top2) {
  std::vector<NpcRecord> live(table.begin(), table.begin() + top + 1);
  for (size_t j = 1; j <= top2; ++j) {
    // The scan stops at the first id that is equal or greater. In an unsorted table that can be
    // short of an equal id: merging 10 into 30, 10 stops at 30 and gives 10, 30, 10.
    size_t s = 1;
    while (s < live.size() && live[s].NpcId != second[j].NpcId && live[s].NpcId < second[j].NpcId) ++s;
    // The size counts slot 0, so kNpcMax + 1 elements mean a full table. A replacement needs no
    // room and is still taken then; a new id is dropped.
    if (s < live.size() && live[s].NpcId == second[j].NpcId)
      live[s] = second[j];
    else if (live.size() <= static_cast<size_t>(kNpcMax))
      live.insert(live.begin() + static_cast<std::ptrdiff_t>(s), second[j]);
  }
  std::copy(live.begin(), live.end(), table.begin());
  top = static_cast<uint16_t>(live.size() - 1);
}

TEST(NpcTable, MergeGivesTheTableOfTheRecordByRecordRule) {
  std::mt19937 rng(8);
  for (int round = 0; round < 300; ++round) {
    // Every third round leaves the ids unsorted, where the result depends on the exact stopping
    // rule and not just on the set of ids.
    bool sorted = round % 3 != 0;
    // Rounds 1, 51, 101 and so on start three records short of the limit, so the merge can run
    // into it partway through the second table.
    bool nearFull = round % 50 == 1;
    size_t n1 = nearFull ? kNpcMax - 3 : rng() % 40, n2 = rng() % 30;
    // Only 60 different ids in the ordinary rounds make duplicates common, both within a table and
    // between the two.
    uint16_t range = static_cast<uint16_t>(nearFull ? 65535 : 60);
    auto make = [&](size_t n, int tagBase) {
      // Slot 0, up to n1 + n2 merged records and one spare, so even a merge without a single
      // replacement fits.
      std::vector<NpcRecord> t(n1 + n2 + 2);
      std::vector<uint16_t> ids;
      for (size_t i = 0; i < n; ++i) ids.push_back(static_cast<uint16_t>(rng() % range));
      if (sorted) std::sort(ids.begin(), ids.end());
      // Tags number the records from tagBase. The second table starts at 100000, above any tag of
      // the first, so a tag names both the table and the position.
      for (size_t i = 0; i < n; ++i) t[i + 1] = Npc(ids[i], "x", tagBase + static_cast<int32_t>(i));
      return t;
    };
    std::vector<NpcRecord> a = make(n1, 0), b = make(n2, 100000);
    std::vector<NpcRecord> expect = a;
    uint16_t topA = static_cast<uint16_t>(n1), topExpect = topA;
    ReferenceMerge(expect, topExpect, b, static_cast<uint16_t>(n2));
    MergeNpcTables(a, topA, b, static_cast<uint16_t>(n2));
    ASSERT_EQ(topA, topExpect) << "round " << round;
    for (size_t s = 1; s <= topA; ++s) {
      ASSERT_EQ(a[s].NpcId, expect[s].NpcId) << "round " << round << " slot " << s;
      // Equal ids alone would not show whether a record was kept or replaced, or which of several
      // duplicates stands in the slot.
      ASSERT_EQ(a[s].Dword29, expect[s].Dword29) << "round " << round << " slot " << s;
    }
  }
}

TEST(NpcTable, FullTableStillTakesReplacementsButNoNewIds) {
  std::vector<NpcRecord> t(kNpcTableSlots), second(kNpcTableSlots);
  // Even ids 2, 4, 6 and so on fill the table to its last slot and leave odd gaps for a new id to
  // aim at.
  for (size_t s = 1; s <= static_cast<size_t>(kNpcMax); ++s) t[s] = Npc(static_cast<uint16_t>(2 * s), "x", 1);
  second[1] = Npc(3, "new", 2);  // would go between 2 and 4
  second[2] = Npc(4, "rep", 2);  // replaces
  second[3] = Npc(65000, "end", 2);
  uint16_t top = kNpcMax;
  MergeNpcTables(t, top, second, 3);
  EXPECT_EQ(top, kNpcMax);
  EXPECT_EQ(t[2].NpcId, 4);
  EXPECT_EQ(t[2].Dword29, 2);
  // The last record is still the original one: id 3 pushed nothing off the end and 65000 was not
  // appended.
  EXPECT_EQ(t[kNpcMax].NpcId, 2 * kNpcMax);
}

TEST(NpcTable, SearchByIdBinaryThenLinear) {
  vdtest::TempDir dir;
  for (size_t n : {size_t{5}, size_t{200}}) {
    std::vector<NpcRecord> recs{Npc(0, "zero")};
    // Ids run from 40003 up in steps of 3, all above 32767, so a comparison as signed 16-bit
    // numbers would see them as negative.
    for (size_t i = 1; i <= n; ++i) recs.push_back(Npc(static_cast<uint16_t>(3 * i + 40000)));
    dir.WriteFile("Dat/Npc3.Dat", NpcFile(recs));
    LoadNpcTable(1);
    ASSERT_EQ(NpcTopSlot, n);
    for (size_t i = 1; i <= n; ++i) ASSERT_EQ(NpcIndexOfId(static_cast<uint16_t>(3 * i + 40000)), i) << n;
    // The three misses lie just below the first id, far below it and above the last one.
    EXPECT_EQ(NpcIndexOfId(40001), 0) << n;
    EXPECT_EQ(NpcIndexOfId(1), 0) << n;
    EXPECT_EQ(NpcIndexOfId(65535), 0) << n;
  }
}

TEST(NpcTable, MissingAndUnreadableFilesAreReported) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  dir.WriteFile("Dat/Npc3.Dat", NpcFile({Npc(0), Npc(7, "seven")}));
  LoadNpcTable(0);  // no Npc4.Dat
  EXPECT_EQ(Ids(NpcTable, NpcTopSlot), (std::vector<uint16_t>{7}));
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text, "Npc4.Dat" + GBK("档不存在"));

  // A file without one whole record: the table keeps what it held.
  host->ClearMessages();
  // 200 bytes are fewer than the 237 of one record.
  dir.WriteFile("Dat/Npc3.Dat", std::string(200, 'x'));
  LoadNpcTable(1);
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text, "Npc3.Dat" + GBK("读档错误"));
  // Id 7 is still in slot 1 from the first load, so the failed read did not clear the table.
  EXPECT_EQ(NpcIndexOfId(7), 1);
}

TEST(NpcTable, WorkingFolderIsTheFallback) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  // The file lies outside Dat and has a lower-case name, yet it is found without a message.
  dir.WriteFile("npc3.dat", NpcFile({Npc(0), Npc(9, "nine")}));
  LoadNpcTable(1);
  EXPECT_TRUE(host->Messages().empty());
  EXPECT_EQ(NpcIndexOfId(9), 1);
}

TEST(NpcTable, ACutLastRecordIsLeftOutWithOneWarning) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  CreateLogs();
  const std::string whole = NpcFile({Npc(0), Npc(7, "seven"), Npc(9, "nine")});
  // 2 * 237 + 100 = 574 bytes: the records of ids 0 and 7 are whole, and 100 bytes of id 9 remain.
  dir.WriteFile("Dat/Npc3.Dat", whole.substr(0, 2 * NpcRecord::kSize + 100));
  // The merge drops the first byte of a second-file name, so "xeight" is read as "eight".
  dir.WriteFile("Dat/Npc4.Dat", NpcFile({Npc(0), Npc(8, "xeight")}));
  LoadNpcTable(0);
  BuildNpcIdMap();
  FreeLogs();
  EXPECT_EQ(Ids(NpcTable, NpcTopSlot), (std::vector<uint16_t>{7, 8}));
  EXPECT_EQ(NpcTable[NpcIdMap[8]].Name.str(), "eight");
  EXPECT_TRUE(host->Messages().empty());
  const std::vector<std::string> lines = vdtest::WarningLogLines(dir);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Npc3.Dat: last record cut short (100 of 237 bytes), left out"), std::string::npos)
      << lines[0];
}

TEST(NpcTable, FileLargerThanTheTableIsCutWithAWarning) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  CreateLogs();
  std::vector<NpcRecord> recs;
  // Each id equals its record's index, so a record that fits sits in the slot of its own number;
  // the last two records have no slot.
  for (size_t i = 0; i < static_cast<size_t>(kNpcTableSlots) + 2; ++i) recs.push_back(Npc(static_cast<uint16_t>(i)));
  dir.WriteFile("Dat/Npc3.Dat", NpcFile(recs));
  LoadNpcTable(1);
  // The name is fetched while WarningLog still exists; the file is read after FreeLogs.
  std::string logName = WarningLog->FileName();
  FreeLogs();
  EXPECT_EQ(NpcTopSlot, kNpcMax);
  EXPECT_EQ(NpcIndexOfId(10000), 10000);
  EXPECT_EQ(NpcIndexOfId(10001), 0);
  EXPECT_NE(dir.ReadFile(logName).find("Npc3.Dat"), std::string::npos);
}

}  // namespace
