// The data the compositor builds or loads once: remap tables, palette
// records, look names and the role archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "resources/item_pictures.h"
#include "resources/mainrole.h"
#include "resources/mainrole_archives.h"
#include "resources/mainrole_remap.h"
#include "resources/mrg_file.h"
#include "role_fixture.h"
#include "support/archive_writer.h"
#include "support/zero_bytes.h"

namespace {

using spritetest::RoleTest;

// A table turns a 5-6-5 colour into one brightness and spreads it over its own channels. The
// brightness s is red plus half of green plus blue, at most 31 + 31 + 31 = 93, so white reaches
// the full value in the channels a table uses.
TEST(RemapTables, BrightnessMapsOntoEachTablesChannels) {
  BuildRemapTables();
  for (int32_t k = 1; k <= 40; ++k) EXPECT_EQ(RemapTable(k)[0x0000], 0) << k;
  EXPECT_EQ(RemapTable(1)[0xFFFF], 0xF800);
  EXPECT_EQ(RemapTable(2)[0xFFFF], 0x07E0);
  EXPECT_EQ(RemapTable(7)[0xFFFF], 0xFFFF);
  // Mid grey (16, 32, 16): s = 48, Y5 = nearest(16.0) = 16, Y6 = nearest(32.52) = 33.
  EXPECT_EQ(RemapTable(4)[0x8410], (16 << 11) | (33 << 5));
  // Table 9 keeps red and gives green two thirds of its level: 2 * 33 / 3 = 22.
  EXPECT_EQ(RemapTable(9)[0x8410], (16 << 11) | (22 << 5));
  for (uint32_t v : {0x0001u, 0x1234u, 0x8410u, 0xFFFFu}) {
    EXPECT_EQ(RemapTable(6)[v], RemapTable(28)[v]);
    for (int32_t k : {10, 15, 20, 29, 35, 40}) EXPECT_EQ(RemapTable(k)[v], 0) << k;
  }
  // Tables are numbered from 1 to 40; a number outside that gives null, not a table of zeros.
  EXPECT_EQ(RemapTable(0), nullptr);
  EXPECT_EQ(RemapTable(41), nullptr);
}

// Every entry of every table against the formula worked out for that colour
// alone, the tables never built included.
TEST(RemapTables, EveryEntryIsTheFormulaOfItsColour) {
  BuildRemapTables();
  // Halves never arise here: s / 3, 21 * s / 31 and two thirds of a whole number cannot end in
  // exactly .5. How nearbyint treats ties therefore has no effect.
  auto round = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
  auto pack = [](int32_t r, int32_t g, int32_t b) { return static_cast<uint16_t>((r << 11) + (g << 5) + b); };
  for (int32_t v = 0; v < 65536; ++v) {
    const int32_t s = ((v >> 5) & 63) / 2 + (v >> 11) + (v & 31);
    const int32_t y5 = round(s / 93.0 * 31), y6 = round(s / 93.0 * 63), g23 = round(2.0 * y6 / 3);
    // Some entries round and others truncate, and the two must not be swapped. For a y5 of 16, two
    // thirds is 11 in table 8, which rounds, but 10 in table 22, which uses integer division.
    // Table 21 needs its cap, since 9 * 31 / 7 = 39 does not fit into five bits.
    const std::pair<int32_t, uint16_t> want[] = {
        {1, pack(y5, 0, 0)},
        {2, pack(0, y6, 0)},
        {3, pack(0, g23, y5)},
        {4, pack(y5, y6, 0)},
        {5, pack(y5, 0, y5)},
        {6, pack(0, y6, y5)},
        {7, pack(y5, y6, y5)},
        {8, pack(y5, g23, round(2.0 * y5 / 3))},
        {9, pack(y5, (2 * y6) / 3, 0)},
        {21, pack(std::min(31, (9 * y5) / 7), (3 * y6) / 7, (6 * y5) / 7)},
        {22, pack(y5, y6, (2 * y5) / 3)},
        {23, pack(0, g23, (2 * y5) / 3)},
        {24, pack(y5, (3 * y6) / 7, 0)},
        {25, pack(0, g23, (3 * y5) / 7)},
        {26, pack(round(2.0 * y5 / 3), 0, 0)},
        {27, pack(0, g23, 0)},
        {28, pack(0, y6, y5)},
    };
    // A wrong formula would fail for thousands of colours, so the first mismatch ends the test.
    for (const auto& [k, entry] : want) ASSERT_EQ(RemapTable(k)[v], entry) << "table " << k << ", colour " << v;
    for (int32_t k = 10; k <= 20; ++k) ASSERT_EQ(RemapTable(k)[v], 0) << k;
    for (int32_t k = 29; k <= 40; ++k) ASSERT_EQ(RemapTable(k)[v], 0) << k;
  }
}

// The palette records and look names start as fresh zero pages.
TEST(CompositorRules, PaletteRecordsAndLookNamesDefaultToZeroBytes) {
  EXPECT_TRUE(vdtest::DefaultIsZeroBytes<PaletteRecord>());
  // The inner parentheses are needed because the macro would otherwise split its argument at the
  // comma in the template list.
  EXPECT_TRUE((vdtest::DefaultIsZeroBytes<std::array<ShortString<6>, 2>>()));
}

// The M and P names here fall back to model A, whatever their second letter, while WC and WF keep
// theirs. WG and XY names pass unchanged. ZeroPad4 sets a minimum width, so 10001 keeps its five
// digits.
TEST(CompositorRules, DefaultModelNamesAndZeroPadding) {
  const std::pair<const char*, const char*> models[] = {
      {"MB0304", "MA0100"},
      {"MC0001", "MA0100"},
      {"MA0101", "MA0100"},
      {"PD1205", "PA0100"},
      {"WC0102", "WC0100"},
      {"WF0001", "WF0100"},
      {"WG0101", "WG0101"},
      {"XY0101", "XY0101"},
      {"ma0101", "ma0101"},  // the comparison is case-sensitive
      {"", ""},
  };
  for (const auto& [name, expect] : models) EXPECT_EQ(DefaultModelName(name), expect) << name;
  const std::pair<int32_t, const char*> pads[] = {
      {7, "0007"}, {42, "0042"}, {512, "0512"}, {10001, "10001"}, {0, "0000"}};
  for (const auto& [n, expect] : pads) EXPECT_EQ(ZeroPad4(n), expect) << n;
}

// Thirty-five different indices whose lowest and highest lie 34 apart must fill the range without
// a gap. The names then pin down a few places in the search order.
TEST(CompositorRules, SpecialSetsAreSearchedInEveryNpcArchiveOnce) {
  std::set<int32_t> seen(kSpecialSearchOrder.begin(), kSpecialSearchOrder.end());
  EXPECT_EQ(seen.size(), 35u);
  EXPECT_EQ(*seen.begin(), kFirstNpcArchive);
  EXPECT_EQ(*seen.rbegin(), kFirstNpcArchive + 34);
  EXPECT_STREQ(kRoleArchives[kSpecialSearchOrder[0]], "role\\npc11.mrg");
  EXPECT_STREQ(kRoleArchives[kSpecialSearchOrder[9]], "role\\NPC.mrg");
  EXPECT_STREQ(kRoleArchives[kSpecialSearchOrder[13]], "pic\\npc14.mrg");
  EXPECT_STREQ(kRoleArchives[kSpecialSearchOrder[34]], "role\\npc33.mrg");
  EXPECT_STREQ(kRoleArchives[kHorseArchive], "role\\Horse.mrg");
}

class CompositorDataTest : public RoleTest {};

// The files are added out of order to show that records are read as girl, girl2, boy01, boy02. The
// 100 bytes after the first record make no entry and do not shift the next file. Names come back
// in upper case.
TEST_F(CompositorDataTest, PaletteRecordsFollowTheFileOrderAndSkipPartialRecords) {
  std::string partial = vdtest::CodedPaletteRecord("xx", 0).substr(0, 100);
  role.AddPalette("role\\boy02.pal", vdtest::CodedPaletteRecord("b2a", 0x3000))
      .AddPalette("role\\boy01.pal", vdtest::CodedPaletteRecord("b1a", 0x2000))
      .AddPalette("role\\girl.pal", vdtest::CodedPaletteRecord("m1ma01", 0x1000) + partial)
      .AddPalette("role\\girl2.pal", vdtest::CodedPaletteRecord("g2", 0x1800));
  Tmainrole& m = Create();
  ASSERT_EQ(m.PaletteCount(), 4);
  const char* names[] = {"M1MA01", "G2", "B1A", "B2A"};
  const uint16_t bases[] = {0x1000, 0x1800, 0x2000, 0x3000};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m.Palette(i).Name.str(), names[i]);
    // Colour row 2 of a record is coded 512 above the record's base.
    EXPECT_EQ(m.Palette(i).Colours[2][5], vdtest::CodedPalette(static_cast<uint16_t>(bases[i] + 512))[5]);
  }
}

// Records r0 to r560 fill the table. The rest of that file is left out, and so is the file after
// it, without an error.
TEST_F(CompositorDataTest, PaletteTableStopsAtItsRoom) {
  std::string many;
  for (int i = 0; i < 600; ++i) many += vdtest::CodedPaletteRecord("r" + std::to_string(i), 0);
  role.AddPalette("role\\boy01.pal", many).AddPalette("role\\boy02.pal", vdtest::CodedPaletteRecord("late", 0));
  Tmainrole& m = Create();
  EXPECT_EQ(m.PaletteCount(), kPaletteRecords);
  EXPECT_EQ(m.Palette(kPaletteRecords - 1).Name.str(), "R560");
}

TEST_F(CompositorDataTest, EachRequiredPaletteFileIsNeeded) {
  for (const char* missing : {"role/girl.pal", "role/boy01.pal", "role/boy02.pal"}) {
    // Writing the files again restores the one removed in the round before, so exactly one is
    // missing each time.
    role.WriteTo(dir);
    std::remove((dir.Path() + missing).c_str());
    EXPECT_THROW(Tmainrole(), EMainRoleFileError) << missing;
  }
}

TEST_F(CompositorDataTest, WithoutTheTableBoundOnlyTheDefaultLookIsNamed) {
  AddLookItem(100, "fa01", "ma0203");
  // The source is shared beyond this test, so BindItemPictures at the end puts the usual one back
  // for the tests that follow.
  vd::InstallItemPictureSource({});
  Tmainrole& m = Create();
  EXPECT_EQ(m.LookName(100, false), "");
  EXPECT_EQ(m.LookName(100, true), "");
  EXPECT_EQ(m.LookName(kDefaultLookId, true), "MA0101");
  BindItemPictures();
}

// The flag selects the second of an item's two names. A later record replaces the earlier one
// whole: the empty second name of 101 hides "MA0101" and does not let it through.
TEST_F(CompositorDataTest, LookNamesComeFromTheItemTable) {
  AddLookItem(100, "fa01", "ma0203");
  AddLookItem(0, "XX0101", "XX0101");  // no item
  AddLookItem(101, "FA0101", "MA0101");
  AddLookItem(101, "FB02", "");  // the later record of an id wins
  Tmainrole& m = Create();
  EXPECT_EQ(m.LookName(100, false), "FA01");
  EXPECT_EQ(m.LookName(100, true), "MA0203");
  EXPECT_EQ(m.LookName(0, true), "");
  EXPECT_EQ(m.LookName(101, false), "FB02");
  EXPECT_EQ(m.LookName(101, true), "");
  EXPECT_EQ(m.LookName(kDefaultLookId, false), "MA0101");
  EXPECT_EQ(m.LookName(kDefaultLookId, true), "MA0101");
}

// A missing table file is reported in one message and construction goes on. Unlike with an unbound
// source, even the default look has no name here.
TEST_F(CompositorDataTest, MissingItemTableLeavesEveryLookEmpty) {
  AddLookItem(100, "FA0101", "MA0101");
  Tmainrole& m = Create(false);
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text, DataRoot + "dat\\item3.dat not found!");
  EXPECT_EQ(m.LookName(100, true), "");
  EXPECT_EQ(m.LookName(kDefaultLookId, true), "");
}

// Missing archives do not stop construction; they count as holding no entries. Index 42 is the
// place of the one archive written.
TEST_F(CompositorDataTest, OpensEveryRoleArchiveMissingOnesEmpty) {
  role.Add("pic\\npc14.mrg", "role\\0007.cp", "x");
  Tmainrole& m = Create();
  for (int32_t i = 0; i < kRoleArchiveCount; ++i) EXPECT_EQ(m.Archive(i).Count, i == 42 ? 1 : 0) << i;
}

}  // namespace
