// Sprite sets and their caches: entry names and archives, composing one
// direction, round-robin reuse, budgets and trimming, refused sets, looks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/file_log.h"
#include "role_fixture.h"
#include "support/archive_writer.h"
#include "support/text_store.h"

namespace {

using spritetest::RoleTest;
using vdtest::CodedIndex;
using vdtest::CodedSet;

// A set of one w x h frame per direction.
std::string OneFramePerDirection(uint16_t w, uint16_t h, uint16_t base = 0x100) {
  return CodedSet(1, w, h, base);
}

class SpriteCacheTest : public RoleTest {};

TEST_F(SpriteCacheTest, ComposesOnlyTheRequestedDirectionAndFindsItAgain) {
  role.Add("role\\boy01.mrg", "role\\m10000.cp3", CodedSet(3, 4, 2, 0x100, -7, 5));
  Tmainrole& m = Create();
  int32_t slot;
  m.GetBodySet(1, 3, 6, 0, slot);
  ASSERT_EQ(slot, 0);
  const TBodySlot& s = m.BodyCache().Slots[0];
  EXPECT_EQ(s.Set.FrameCount, 3);
  EXPECT_EQ(s.Set.Size, 3 * 8);
  EXPECT_EQ(m.BodyCache().BytesInUse, 24);
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(s.Set.Frames[f][7], CodedIndex(6, f));
    EXPECT_EQ(s.Set.Records[f].dx, -7);
    EXPECT_EQ(s.Set.Records[f].dy, 5);
  }
  EXPECT_EQ(s.Palette[9], 0x109);

  m.GetBodySet(1, 3, 6, 0, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(m.BodyCache().BytesInUse, 24);
  EXPECT_EQ(m.BodyCache().Cursor, 0);
  m.GetBodySet(1, 3, 2, 0, slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(m.BodyCache().Slots[1].Set.Frames[2][0], CodedIndex(2, 2));
}

TEST_F(SpriteCacheTest, EntryNamesAndArchivesOfTheFigureCodes) {
  struct Case {
    uint32_t code;
    uint8_t action, shadow;
    const char* archive;
    const char* entry;
  };
  const Case cases[] = {
      {1, 3, 0, "role\\boy01.mrg", "role\\m10000.cp3"},    {9, 1, 1, "role\\boy09.mrg", "role\\b90s.cp1"},
      {1, 8, 0, "role\\Horse.mrg", "role\\m10000.cp8"},    {6, 9, 0, "role\\boy06.mrg", "role\\m60000.cp9"},
      {22, 4, 0, "role\\boy12.mrg", "role\\b30000.cp4"},   {25, 4, 1, "role\\boy15.mrg", "role\\b100s.cp4"},
      {128, 1, 0, "role\\girl.mrg", "role\\g10000.cp1"},   {131, 9, 1, "role\\Horse.mrg", "role\\g40s.cp9"},
      {135, 2, 1, "role\\girl08.mrg", "role\\g80s.cp2"},   {147, 1, 0, "role\\girl10.mrg", "role\\f20000.cp1"},
      {151, 4, 0, "role\\girl14.mrg", "role\\f70000.cp4"}, {151, 4, 1, "role\\girl14.mrg", "role\\b100s.cp4"},
  };
  for (const Case& c : cases) role.Add(c.archive, c.entry, OneFramePerDirection(1, 1));
  // A code without a row finds nothing even where an entry of its pattern exists.
  role.Add("role\\boy10.mrg", "role\\m100000.cp1", OneFramePerDirection(1, 1));
  Tmainrole& m = Create();
  int32_t slot;
  for (const Case& c : cases) {
    m.GetBodySet(c.code, c.action, 0, c.shadow, slot);
    EXPECT_GE(slot, 0) << c.entry;
  }
  for (uint32_t code : {0u, 10u, 19u, 26u, 136u, 152u}) {
    m.GetBodySet(code, 1, 0, 0, slot);
    EXPECT_EQ(slot, -1) << code;
  }
  m.GetBodySet(1, 1, 0, 0, slot);  // a missing entry
  EXPECT_EQ(slot, -1);
}

TEST_F(SpriteCacheTest, FramesBeyondWholeDirectionsAreIgnored) {
  std::vector<vdtest::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 2; ++f) frames.push_back(vdtest::SolidFrame(1, 1, CodedIndex(d, f)));
  for (int extra = 0; extra < 7; ++extra) frames.push_back(vdtest::SolidFrame(3, 3, 200));
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", vdtest::SpriteSetEntry(frames, vdtest::CodedPalette(0), true));
  Tmainrole& m = Create();
  int32_t slot;
  m.GetBodySet(1, 1, 7, 0, slot);
  ASSERT_EQ(slot, 0);
  const TBodySlot& s = m.BodyCache().Slots[0];
  EXPECT_EQ(s.Set.FrameCount, 2);
  EXPECT_EQ(s.Set.Frames[1][0], CodedIndex(7, 1));
  EXPECT_EQ(s.Set.Size, 2);
}

TEST_F(SpriteCacheTest, AFullCacheReplacesTheSlotAfterTheCursor) {
  // Figure 6 keeps its riding actions in its own archive, so actions 0..50 all come from one.
  for (int a = 0; a < 51; ++a)
    role.Add("role\\boy06.mrg", "role\\m60000.cp" + std::to_string(a), OneFramePerDirection(1, 1));
  Tmainrole& m = Create();
  int32_t slot;
  for (int k = 0; k < 400; ++k) {
    m.GetBodySet(6, static_cast<uint8_t>(k / 8), k % 8, 0, slot);
    ASSERT_EQ(slot, k);
  }
  m.GetBodySet(6, 50, 0, 0, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(m.BodyCache().Slots[0].Action, 50);
  m.GetBodySet(6, 50, 1, 0, slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(m.BodyCache().BytesInUse, 400);
  EXPECT_FALSE(m.BodyCache().Slots[400].Occupied());
  // A request for a missing entry still moves the cursor on, and changes no slot.
  m.GetBodySet(6, 60, 0, 0, slot);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(m.BodyCache().Cursor, 2);
  EXPECT_EQ(m.BodyCache().Slots[2].Action, 0);
}

TEST_F(SpriteCacheTest, OverBudgetEvictsTheSetsAfterTheCursorFirst) {
  // Figure 6 keeps its riding actions in its own archive, so actions 0..50 all come from one.
  for (int a = 0; a < 51; ++a)
    role.Add("role\\boy06.mrg", "role\\m60000.cp" + std::to_string(a), OneFramePerDirection(1, 1));
  role.Add("role\\boy02.mrg", "role\\m20000.cp1", OneFramePerDirection(1, 2));
  Tmainrole& m = Create();
  int32_t slot;
  for (int k = 0; k < 400; ++k) m.GetBodySet(6, static_cast<uint8_t>(k / 8), k % 8, 0, slot);
  m.BodyCache().Budget = 400;
  // The cursor wraps to slot 0; the 2-byte set there leaves the cache one byte over.
  m.GetBodySet(2, 1, 0, 0, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(m.BodyCache().Cursor, 0);
  EXPECT_EQ(m.BodyCache().BytesInUse, 400);
  const auto& slots = m.BodyCache().Slots;
  EXPECT_EQ(slots[0].Code, 2);
  // Slot 1 (the oldest) went; the rest moved down behind the cursor.
  EXPECT_EQ(slots[1].Action, 0);
  EXPECT_EQ(slots[1].Direction, 2);
  EXPECT_EQ(slots[398].Action, 49);
  EXPECT_EQ(slots[398].Direction, 7);
  EXPECT_FALSE(slots[399].Occupied());
  // The next new set takes the free slot, and being over the budget again
  // evicts from slot 0 on: the cursor stands at the end, so nothing follows it.
  m.GetBodySet(6, 50, 0, 0, slot);
  EXPECT_EQ(slot, 398);
  EXPECT_EQ(slots[0].Code, 6);
  EXPECT_EQ(slots[398].Action, 50);
}

TEST_F(SpriteCacheTest, OverBudgetThenEvictsFromSlotZeroAndTheNewSetMovesDown) {
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", OneFramePerDirection(5, 8))  // 40 bytes
      .Add("role\\boy01.mrg", "role\\m10000.cp2", OneFramePerDirection(5, 8))
      .Add("role\\boy01.mrg", "role\\m10000.cp3", OneFramePerDirection(5, 8))
      .Add("role\\boy01.mrg", "role\\m10000.cp4", OneFramePerDirection(20, 10));  // 200 bytes
  Tmainrole& m = Create();
  m.BodyCache().Budget = 100;
  int32_t slot;
  m.GetBodySet(1, 1, 0, 0, slot);
  m.GetBodySet(1, 2, 0, 0, slot);
  m.GetBodySet(1, 3, 0, 0, slot);
  EXPECT_EQ(slot, 1);  // lower than the slot it was composed in
  EXPECT_EQ(m.BodyCache().Slots[0].Action, 2);
  EXPECT_EQ(m.BodyCache().Slots[1].Action, 3);
  EXPECT_FALSE(m.BodyCache().Slots[2].Occupied());
  EXPECT_EQ(m.BodyCache().BytesInUse, 80);
  // A set larger than the whole budget evicts everything else and ends in slot 0.
  m.GetBodySet(1, 4, 0, 0, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(m.BodyCache().Slots[0].Action, 4);
  EXPECT_FALSE(m.BodyCache().Slots[1].Occupied());
  EXPECT_FALSE(m.BodyCache().Slots[2].Occupied());
  EXPECT_EQ(m.BodyCache().BytesInUse, 200);
  EXPECT_EQ(m.BodyCache().Cursor, 0);
}

TEST_F(SpriteCacheTest, FreeAndTrimKeepTheByteCount) {
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", OneFramePerDirection(4, 4));
  Tmainrole& m = Create();
  int32_t slot;
  m.GetBodySet(1, 1, 0, 0, slot);
  m.GetBodySet(1, 1, 1, 0, slot);
  m.FreeBodySet(5);    // free already
  m.FreeBodySet(999);  // beyond the cache
  EXPECT_EQ(m.BodyCache().BytesInUse, 32);
  m.BodyCache().Budget = 16;
  m.TrimBodyCache();  // cursor 1: slot 0 goes, slot 1 moves down
  EXPECT_EQ(m.BodyCache().BytesInUse, 16);
  EXPECT_EQ(m.BodyCache().Slots[0].Direction, 1);
  EXPECT_EQ(m.BodyCache().Cursor, 0);
  m.FreeBodySet(0);
  EXPECT_EQ(m.BodyCache().BytesInUse, 0);
}

TEST_F(SpriteCacheTest, SetsThatCannotBeHeldAreRefused) {
  // Entries whose frame records point past the packed data or run backwards.
  std::string shortEntry = OneFramePerDirection(2, 2);
  shortEntry.resize(shortEntry.size() - 3);
  std::string backwards = OneFramePerDirection(2, 2);
  backwards[516 + 12 * 3 + 8] = 0;  // frame 3 ends at 0, before frame 2's end
  std::string manyRecords = vdtest::Le32(1000) + std::string(512, '\0');
  struct Case {
    const char* entry;
    std::string data;
    int32_t direction;
  };
  const Case cases[] = {
      {"role\\m10000.cp1", CodedSet(16, 1, 1, 0), 0},  // 16 frames a direction: a slot holds 15
      {"role\\m10000.cp2", manyRecords, 0},            // more records than the scratch holds
      {"role\\m10000.cp3", shortEntry, 7},
      {"role\\m10000.cp4", backwards, 3},
      {"role\\m10000.cp5", std::string(100, '\0'), 0},  // shorter than its header
  };
  role.Add("role\\boy01.mrg", "role\\m10000.cp0", OneFramePerDirection(1, 1));
  for (const Case& c : cases) role.Add("role\\boy01.mrg", c.entry, c.data);
  Tmainrole& m = Create();
  int32_t slot;
  m.GetBodySet(1, 0, 0, 0, slot);
  ASSERT_EQ(slot, 0);
  for (int a = 1; a <= 5; ++a) {
    m.GetBodySet(1, static_cast<uint8_t>(a), cases[a - 1].direction, 0, slot);
    EXPECT_EQ(slot, -1) << cases[a - 1].entry;
  }
  EXPECT_EQ(m.BodyCache().BytesInUse, 1);
  EXPECT_EQ(m.BodyCache().Slots[0].Action, 0);
  EXPECT_FALSE(m.BodyCache().Slots[1].Occupied());
  // The good directions of the short entry are still there.
  m.GetBodySet(1, 3, 0, 0, slot);
  EXPECT_EQ(slot, 1);
}

// A figure asks for its sets in every frame it is drawn: a damaged set is
// refused each time, and said in the error log once, with its reason.
TEST_F(SpriteCacheTest, ARefusedSetIsLoggedOnceHoweverOftenItIsDrawn) {
  std::string shortEntry = OneFramePerDirection(2, 2);
  shortEntry.resize(shortEntry.size() - 3);
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", CodedSet(16, 1, 1, 0));  // 16 frames a direction
  role.Add("role\\boy01.mrg", "role\\m10000.cp2", shortEntry);
  Tmainrole& m = Create();
  CreateLogs();
  Canvas pic;
  std::array<uint16_t, 3> looks{65534, 0, 0};
  for (int frame = 0; frame < 3; ++frame)
    for (uint8_t action : {1, 2}) m.DrawRole(100, 200, nullptr, 1, action, 7, 0, looks, pic, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(PixelsOf(pic, 0).size() == static_cast<size_t>(pic.Width) * pic.Height) << "nothing drawn";
  FreeLogs();
  using testing::HasSubstr;
  EXPECT_THAT(
      vdtest::ErrorLogLines(dir),
      testing::ElementsAre(
          AllOf(HasSubstr("boy01.mrg: sprite set role\\m10000.cp1 refused: "), HasSubstr("16 frames a direction")),
          AllOf(HasSubstr("boy01.mrg: sprite set role\\m10000.cp2 refused: "), HasSubstr("packed frames cut short"))));
}

TEST_F(SpriteCacheTest, SpecialSetsHoldTwentyFramesAndFollowTheSearchOrder) {
  role.Add("role\\npc33.mrg", "role\\0100w.cp", CodedSet(20, 1, 1, 0x300))
      .Add("role\\npc33.mrg", "role\\0100s.cp", CodedSet(21, 1, 1, 0x300))
      .Add("role\\NPC.mrg", "role\\20484a.cp", CodedSet(1, 1, 1, 0x400))
      .Add("role\\npc11.mrg", "role\\20484a.cp", CodedSet(1, 1, 1, 0x500));
  const std::pair<uint8_t, const char*> suffixes[] = {
      {4, "role\\0007.cp"}, {5, "role\\0007w-s.cp"}, {6, "role\\0007s-s.cp"}, {3, "role\\0007a.cp"}};
  for (const auto& [kind, entry] : suffixes) role.Add("role\\npc101.mrg", entry, CodedSet(1, 1, 1, 0x600 + kind));
  Tmainrole& m = Create();
  int32_t slot;
  m.GetSpecialSet(100, 1, 3, slot);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(m.SpecialCache().Slots[slot].Set.FrameCount, 20);
  m.GetSpecialSet(100, 2, 3, slot);
  EXPECT_EQ(slot, -1);
  // npc11 comes before NPC in the search.
  m.GetSpecialSet(20484, 3, 0, slot);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(m.SpecialCache().Slots[slot].Palette[1], 0x501);
  for (const auto& [kind, entry] : suffixes) {
    m.GetSpecialSet(7, kind, 0, slot);
    ASSERT_GE(slot, 0) << entry;
    EXPECT_EQ(m.SpecialCache().Slots[slot].Palette[1], 0x601 + kind) << entry;
  }
  m.GetSpecialSet(7, 0, 0, slot);
  EXPECT_EQ(slot, -1);
}

TEST_F(SpriteCacheTest, FramesTooLargeForTheDecoderAreNotKept) {
  std::vector<vdtest::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d) {
    frames.push_back(vdtest::SolidFrame(2, 2, 1));
    frames.push_back(d == 0 ? vdtest::SolidFrame(701, 700, 1) : vdtest::SolidFrame(1, 1, 1));
  }
  role.Add("role\\boy01.mrg", "role\\m10000.cp1", vdtest::SpriteSetEntry(frames, vdtest::CodedPalette(0)));
  Tmainrole& m = Create();
  int32_t slot;
  m.GetBodySet(1, 1, 0, 0, slot);
  ASSERT_EQ(slot, 0);
  const TBodySlot& s = m.BodyCache().Slots[0];
  EXPECT_NE(s.Set.FrameAt(0), nullptr);
  EXPECT_EQ(s.Set.FrameAt(1), nullptr);
  EXPECT_EQ(s.Set.FrameAt(2), nullptr);
  EXPECT_EQ(s.Set.Size, 4);
}

class LookTest : public RoleTest {};

TEST_F(LookTest, ModelAndColourOfALook) {
  AddLookItem(10, "FA0203", "MA0104");
  AddLookItem(11, "", "MB0302");        // male only
  AddLookItem(12, "FC0405", "");        // female only
  AddLookItem(13, "FA0109", "MA01x1");  // colour beyond the six variants; not a number
  AddLookItem(14, "FA01", "MA0");
  struct Case {
    uint16_t look;
    uint32_t code;
    const char* model;
    int32_t colour;
  };
  const Case cases[] = {
      {10, 1, "MA01", 4},   {10, 128, "FA02", 3}, {10, 5, "MA01", 0},   {10, 131, "FA02", 3}, {11, 22, "MA01", 0},
      {11, 128, "MB03", 2}, {12, 3, "FC04", 5},   {12, 146, "FC04", 5}, {13, 130, "FA01", 5}, {13, 1, "MA01", 0},
      {14, 1, "MA0", 0},    {14, 128, "FA01", 0}, {99, 1, "", 0},       {10, 10, "", 0},
  };
  Tmainrole& m = Create();
  for (const Case& c : cases) {
    int32_t colour = -1;
    std::string model;
    m.LookModelOf(c.look, c.code, colour, model);
    EXPECT_EQ(model, c.model) << c.look << "/" << c.code;
    EXPECT_EQ(colour, c.colour) << c.look << "/" << c.code;
  }
}

TEST_F(LookTest, LookSetsTakeTheirPaletteRecordByName) {
  AddLookItem(20, "", "MA0102");
  AddLookItem(21, "", "MC0101");
  role.Add("role\\boy01.mrg", "role\\m1MA01.cp3", OneFramePerDirection(1, 1))
      .Add("role\\boy01.mrg", "role\\m1MC01.cp3", OneFramePerDirection(1, 1))
      .AddPalette("role\\girl.pal", vdtest::CodedPaletteRecord("G1MA01", 0x100))
      .AddPalette("role\\boy01.pal", vdtest::CodedPaletteRecord("M1MA01", 0x200))
      .AddPalette("role\\boy02.pal", vdtest::CodedPaletteRecord("M1MA01", 0x300));
  Tmainrole& m = Create();
  int32_t slot, colour;
  m.GetLookSet(1, 3, 0, 20, slot, colour);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(m.LookCache().Slots[0].Model, "MA01");
  EXPECT_EQ(m.LookCache().Slots[0].PaletteIndex, 1);
  // No record named M1MC01: record 0 colours it.
  m.GetLookSet(1, 3, 0, 21, slot, colour);
  ASSERT_EQ(slot, 1);
  EXPECT_EQ(m.LookCache().Slots[1].PaletteIndex, 0);
  // An item without look names has no set.
  m.GetLookSet(1, 3, 0, 22, slot, colour);
  EXPECT_EQ(slot, -1);
}

TEST_F(LookTest, FigureFourSwapsStandingAndWalkingOfMbModels) {
  AddLookItem(30, "", "MB0100");
  AddLookItem(31, "", "MA0100");
  role.Add("role\\boy04.mrg", "role\\m4MB01.cp3", OneFramePerDirection(1, 1))
      .Add("role\\boy04.mrg", "role\\m4MA01.cp2", OneFramePerDirection(1, 1));
  Tmainrole& m = Create();
  int32_t slot, colour;
  m.GetLookSet(4, 2, 0, 30, slot, colour);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(m.LookCache().Slots[0].Action, 3);
  m.GetLookSet(4, 2, 0, 31, slot, colour);
  ASSERT_EQ(slot, 1);
  EXPECT_EQ(m.LookCache().Slots[1].Action, 2);
}

}  // namespace
