/*
 * Checks how cursor files are decoded and how Tvr_Cursor chooses, draws and times a cursor. Small
 * pictures written as rows of letters become .cur or .ani bytes; the first tests decode those
 * bytes in memory and compare pixels, hotspots and frame times. The CursorTest cases write the
 * same kind of bytes into a temporary cursor folder, let Tvr_Cursor load them into numbered slots,
 * and then follow its Kind, Shown, ActionMode and PickPending fields through calls. Timer tests
 * must advance the driver's clock and call Update after each step, since the cursor notices
 * elapsed time there.
 */
#include "ui/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "resources/plain_pic.h"
#include "support/cursor_writer.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/cursor_file.h"

namespace {

using vdtest::CursorLetterColour;
using vdtest::CursorPicture;

// A dot is a clear pixel and the other letters name colours. The picture is 4 wide and 3 high, and
// the sizes and the index y * 4 + x in the depth test rely on that.
const std::vector<std::string> kRows = {"r..k", ".gw.", "b..w"};

// An animated cursor of these frames at the default rate, without rate or sequence chunks.
std::string Ani(std::vector<CursorPicture> frames) {
  vdtest::AniLayout layout;
  layout.frames = std::move(frames);
  return vdtest::WriteAniFile(layout);
}

TEST(CursorFileTest, StaticCursorsOfEveryDepthDecode) {
  for (int bits : {4, 8, 24, 32}) {
    TCursorFrame frame;
    // The hotspot is x 2, y 1; two different numbers show up a decoder that swaps them.
    ASSERT_TRUE(DecodeCurFile(vdtest::WriteCurFile({kRows, 2, 1, bits}), frame)) << bits;
    EXPECT_EQ(frame.Width, 4);
    EXPECT_EQ(frame.Height, 3);
    EXPECT_EQ(frame.HotX, 2);
    EXPECT_EQ(frame.HotY, 1);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        char letter = kRows[y][x];
        // Decoded rows run from the top: the b of the last row belongs at 2 * 4 + 0 = 8. Cursor
        // bitmaps are normally stored bottom-up, so without the flip that b would land at index 0,
        // where r is expected.
        size_t i = static_cast<size_t>(y * 4 + x);
        EXPECT_EQ(frame.Opaque[i], letter == '.' ? 0 : 1) << bits << " " << x << "," << y;
        // The colour behind a clear pixel is left unchecked; just its Opaque value must be 0.
        if (letter != '.') {
          EXPECT_EQ(frame.Pixels[i], CursorLetterColour(letter)) << bits << " " << x << "," << y;
        }
      }
  }
}

TEST(CursorFileTest, BrokenFilesAreRefused) {
  std::string good = vdtest::WriteCurFile({kRows, 0, 0, 24});
  std::string ani = Ani({{kRows}});
  std::string badDepth = good;
  // After the 6-byte header and the 16-byte directory entry comes the bitmap header, whose bit
  // depth is at offset 14, so this is byte 36. A depth of 16 is outside the 4, 8, 24 and 32 that
  // the test above decodes.
  badDepth[6 + 16 + 14] = 16;
  std::string hugeOffset = good;
  // Byte 21 is the highest byte of the little-endian image offset in the directory entry. With
  // 0x7F there the offset is at least 0x7F000000, far past the end of the file.
  hugeOffset[6 + 12 + 3] = 0x7F;
  std::string cutAni = ani.substr(0, ani.size() - 10);
  TCursorAnimation out;
  // The 30-byte cut ends inside the bitmap header, which starts at byte 22. The last entry is a
  // RIFF header with no chunks after it; its length of 12 is given because the literal holds zero
  // bytes.
  for (const std::string& bytes :
       {std::string(), good.substr(0, 30), badDepth, hugeOffset, cutAni, std::string("RIFF\4\0\0\0ACON", 12)})
    EXPECT_FALSE(DecodeCursorFile(bytes, out)) << bytes.size();
  // The undamaged files must still decode, into the same object the failed calls were given, which
  // ties the refusals above to the damage.
  EXPECT_TRUE(DecodeCursorFile(good, out));
  EXPECT_TRUE(DecodeCursorFile(ani, out));
}

TEST(CursorFileTest, AnimatedCursorsFollowRateAndSequence) {
  vdtest::AniLayout layout;
  layout.frames = {{{"r"}}, {{"g"}}, {{"b"}}};
  // Rates are in sixtieths of a second, so 6 * 1000 / 60 gives 100 ms for a frame.
  layout.jifRate = 6;  // 100 ms
  TCursorAnimation plain;
  ASSERT_TRUE(DecodeAniFile(vdtest::WriteAniFile(layout), plain));
  ASSERT_EQ(plain.Frames.size(), 3u);

  // The sequence names frames by index, so three steps show b, r, b. The rates belong to the steps
  // and not to the frames: b lasts until 50 ms, r until 150 ms and b again until 350 ms.
  layout.seq = {2, 0, 2};
  layout.rate = {3, 6, 12};  // 50, 100, 200 ms
  TCursorAnimation timed;
  ASSERT_TRUE(DecodeAniFile(vdtest::WriteAniFile(layout), timed));

  // A frame starts exactly on its boundary: 99 ms is still r and 100 ms is g. Times past the end
  // wrap round: plain lasts 300 ms, so 300 is r again, and timed lasts 350 ms, so 410 counts as 60
  // and gives r.
  struct Case {
    const TCursorAnimation* cursor;
    uint32_t ms;
    char letter;
  } cases[] = {{&plain, 0, 'r'},   {&plain, 99, 'r'},  {&plain, 100, 'g'}, {&plain, 250, 'b'},
               {&plain, 300, 'r'}, {&timed, 0, 'b'},   {&timed, 49, 'b'},  {&timed, 50, 'r'},
               {&timed, 150, 'b'}, {&timed, 350, 'b'}, {&timed, 351, 'b'}, {&timed, 410, 'r'}};
  for (const Case& c : cases) {
    const TCursorFrame* frame = c.cursor->FrameAt(c.ms);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Pixels[0], CursorLetterColour(c.letter)) << c.ms;
  }
}

// The cursors in these tests are given no path; they find the files that Write has put in the
// cursor folder. A file must therefore be written before the call that loads it.
class CursorTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) { dir_.WriteFile("cursor/" + name, bytes); }

  vdtest::TempDir dir_;
  vdtest::UiDriver ui_;
};

TEST_F(CursorTest, KindsShowTheirSlotOrTheArrow) {
  Write("cur18_02.ani", Ani({{{"r"}}}));
  Write("cur38_01.cur", vdtest::WriteCurFile({{"g"}}));
  Tvr_Cursor cursor;
  // Two files fill three slots here, so a file can serve more than one kind.
  EXPECT_NE(cursor.SlotCursor(1), nullptr);
  EXPECT_NE(cursor.SlotCursor(10), nullptr);
  EXPECT_NE(cursor.SlotCursor(105), nullptr);
  EXPECT_EQ(cursor.SlotCursor(2), nullptr);  // no file

  cursor.SetKind(10);
  EXPECT_EQ(cursor.Shown(), 10);
  // Suspension changes what is shown and not what is stored: Kind still becomes 1 while Shown
  // answers 0.
  cursor.SuspendMode = 2;
  cursor.SetKind(1);
  EXPECT_EQ(cursor.Kind, 1);
  EXPECT_EQ(cursor.Shown(), 0);  // suspended: the arrow

  // While Locked is set, neither SetKind nor Reset changes the kind, so the 1 from before stays.
  cursor.Locked = 1;
  cursor.SetKind(5);
  cursor.Reset();
  EXPECT_EQ(cursor.Kind, 1);

  // An effect index past the table leaves slot 15 without a cursor.
  Write("cur39_02.ani", Ani({{{"b"}}}));
  // The file was written after the cursor was built, so this call has to read the folder itself.
  cursor.LoadEffectCursor(10);
  EXPECT_NE(cursor.SlotCursor(15), nullptr);
  // Slot 15 was filled by the call before, so a null here shows that the old cursor is dropped and
  // not kept.
  cursor.LoadEffectCursor(11);
  EXPECT_EQ(cursor.SlotCursor(15), nullptr);
}

// Every file a table names, each written with its own width, so that a slot
// tells which file it got.
const std::vector<std::string> kCursorFiles = {
    "cur45_01.ani", "cur44_01.ani", "cur42_02.ani", "cur42_01.ani", "cur43_01.ani", "cur14_04.ani", "cur14_03.ani",
    "cur14_02.ani", "cur08_02.cur", "cur08_04.ani", "cur08_03.ani", "cur01_02.cur", "cur01_04.ani", "cur01_03.ani",
    "cur12_01.cur", "cur12_04.ani", "cur12_02.ani", "cur46_01.ani", "cur15_01.cur", "cur15_02.ani", "cur16_01.cur",
    "cur16_02.ani", "cur04_01.cur", "cur04_02.ani", "cur02_01.cur", "cur02_02.ani", "cur10_01.cur", "cur10_02.ani",
    "cur06_02.cur", "cur03_02.ani", "cur09_02.ani", "cur29_02.ani", "cur28_02.ani", "cur37_02.ani", "cur39_02.ani"};

TEST_F(CursorTest, TablesLoadTheirFilesIntoTheirSlots) {
  // File i is i + 1 pixels wide: cur45_01.ani is 1 wide, cur44_01.ani 2, and so on up to 35.
  // Adding a name at the end keeps the widths distinct.
  for (size_t i = 0; i < kCursorFiles.size(); ++i) {
    CursorPicture picture{{std::string(i + 1, 'r')}};
    const std::string& name = kCursorFiles[i];
    Write(name, name.ends_with(".cur") ? vdtest::WriteCurFile(picture) : Ani({picture}));
  }
  // A name missing from the list would give 36, a width that no file has, so a typing error in the
  // table below fails the test.
  auto widthOf = [](const std::string& name) {
    auto it = std::find(kCursorFiles.begin(), kCursorFiles.end(), name);
    return static_cast<int32_t>(it - kCursorFiles.begin()) + 1;
  };
  enum Table { Tool, Target, Npc, Effect };
  struct Case {
    Table table;
    int32_t id;
    std::vector<std::pair<int32_t, std::string>> slots;  // empty: slots 20..25, 44 stay empty
  } cases[] = {
      {Tool, 16125, {{20, "cur45_01.ani"}, {21, "cur44_01.ani"}, {22, "cur44_01.ani"}}},
      {Tool, 44231, {{20, "cur45_01.ani"}, {21, "cur44_01.ani"}, {22, "cur44_01.ani"}}},
      {Tool, 59667, {{20, "cur45_01.ani"}, {21, "cur44_01.ani"}, {22, "cur44_01.ani"}}},
      {Tool, 45037, {{20, "cur42_02.ani"}, {21, "cur42_01.ani"}, {22, "cur43_01.ani"}}},
      {Tool, 45425, {{20, "cur14_04.ani"}, {21, "cur14_03.ani"}, {22, "cur14_02.ani"}}},
      {Tool, 45421, {{20, "cur08_02.cur"}, {21, "cur08_04.ani"}, {22, "cur08_03.ani"}}},
      {Tool, 45423, {{20, "cur01_02.cur"}, {21, "cur01_04.ani"}, {22, "cur01_03.ani"}}},
      {Tool, 45428, {{20, "cur12_01.cur"}, {21, "cur12_04.ani"}, {22, "cur12_02.ani"}}},
      {Tool, 37011, {{44, "cur46_01.ani"}}},
      {Tool, 59631, {}},
      {Target, 45019, {{23, "cur15_01.cur"}, {24, "cur15_02.ani"}}},
      {Target, 45004, {{23, "cur16_01.cur"}, {24, "cur16_02.ani"}}},
      {Target, 45022, {{23, "cur04_01.cur"}, {24, "cur04_02.ani"}}},
      {Target, 45012, {{23, "cur02_01.cur"}, {24, "cur02_02.ani"}}},
      {Target, 45025, {{23, "cur10_01.cur"}, {24, "cur10_02.ani"}}},
      {Target, 45001, {}},
      {Npc, 41027, {{25, "cur04_02.ani"}}},
      {Npc, 41008, {{25, "cur06_02.cur"}}},
      {Npc, 42116, {{25, "cur03_02.ani"}}},
      {Npc, 42115, {{25, "cur09_02.ani"}}},
      {Npc, 42002, {}},
      {Effect, 0, {{15, "cur29_02.ani"}}},
      {Effect, 1, {{15, "cur28_02.ani"}}},
      {Effect, 9, {{15, "cur37_02.ani"}}},
      {Effect, 10, {{15, "cur39_02.ani"}}},
  };
  for (const Case& c : cases) {
    // A new cursor for each row keeps slots filled by an earlier row from hiding a load that did
    // nothing.
    Tvr_Cursor cursor;
    if (c.table == Tool) cursor.LoadToolCursors(c.id);
    if (c.table == Target) cursor.LoadTargetCursors(c.id);
    if (c.table == Npc) cursor.LoadNpcCursor(c.id);
    if (c.table == Effect) cursor.LoadEffectCursor(c.id);
    // These are the slots that the four tables fill between them, so a load that also touches
    // another table's slot is noticed.
    for (int32_t slot : {15, 20, 21, 22, 23, 24, 25, 44}) {
      auto it = std::find_if(c.slots.begin(), c.slots.end(), [&](const auto& e) { return e.first == slot; });
      const TCursorAnimation* got = cursor.SlotCursor(slot);
      if (it == c.slots.end()) {
        EXPECT_EQ(got, nullptr) << c.id << " slot " << slot;
      } else {
        ASSERT_NE(got, nullptr) << c.id << " slot " << slot;
        EXPECT_EQ(got->Frames[0].Width, widthOf(it->second)) << c.id << " slot " << slot;
      }
    }
  }
}

TEST_F(CursorTest, DrawnInSoftwareAtItsHotspot) {
  // The white pixel is at 1,1, which is also the hotspot. Drawn with the mouse at 10,10, it lands
  // on 10,10 and the clear top left corner on 9,9.
  Write("cur38_02.ani", Ani({{{"..", ".w"}, 1, 1}}));
  Tvr_Cursor cursor;
  Tvr_PlainPic surface(20, 20);
  std::fill(surface.Pixels, surface.Pixels + 400, uint16_t{0x1234});
  cursor.SetKind(2);
  cursor.DrawSoftware(surface, 10, 10);
  EXPECT_EQ(surface.PixelAt(10, 10), 0xFFFF);
  EXPECT_EQ(surface.PixelAt(9, 9), 0x1234);  // clear pixel of the cursor

  // Kind 0 draws without a file of its own; the folder holds just cur38_02.ani.
  cursor.SetKind(0);
  cursor.DrawSoftware(surface, 0, 0);
  EXPECT_EQ(surface.PixelAt(0, 0), 0x0000);  // the arrow's tip

  // Kind -7, the log's edges: the vertical sizing shape centred on the mouse.
  std::fill(surface.Pixels, surface.Pixels + 400, uint16_t{0x1234});
  cursor.SetKind(-7);
  cursor.DrawSoftware(surface, 10, 10);
  EXPECT_EQ(surface.PixelAt(10, 2), 0x0000);   // the upper tip
  EXPECT_EQ(surface.PixelAt(10, 10), 0xFFFF);  // the shaft under the hotspot
  EXPECT_EQ(surface.PixelAt(10, 18), 0x0000);  // the lower tip
  EXPECT_EQ(surface.PixelAt(11, 11), 0x0000);  // the shaft's outline
  // The shape is 9 wide and 17 high with its hotspot at 4,8, so it starts at 10 - 4 = 6 and 10 - 8
  // = 2. Right and bottom are exclusive: the lower tip is on row 18 and the bottom is 19.
  EXPECT_EQ(cursor.DrawnBounds(10, 10), (TRect{6, 2, 15, 19}));
}

TEST_F(CursorTest, TimerFiresOnceAfterItsLength) {
  Tvr_Cursor cursor;
  std::vector<int32_t> fired;
  // A length of 0 starts nothing, so the callback must not be kept for later either.
  cursor.StartTimer(0, [&](int32_t ms) { fired.push_back(ms); });
  EXPECT_EQ(cursor.TimerActive, 0);
  cursor.StartTimer(100, [&](int32_t ms) { fired.push_back(ms); });
  EXPECT_EQ(cursor.Kind, 103);
  EXPECT_EQ(cursor.ActionMode, 1);
  for (int i = 0; i < 5; ++i) {
    ui_.Advance(20);
    cursor.Update(false, false, 0);
  }
  EXPECT_TRUE(fired.empty());  // 100 ms is not more than 100
  // The sixth step brings the time to 120 ms and fires the timer with the time really elapsed, not
  // with its length of 100. The further Update must not fire it again.
  ui_.Advance(20);
  cursor.Update(false, false, 0);
  ui_.Advance(20);
  cursor.Update(false, false, 0);
  EXPECT_EQ(fired, std::vector<int32_t>{120});
  EXPECT_EQ(cursor.Kind, 0);
  EXPECT_EQ(cursor.ActionMode, 0);
}

TEST_F(CursorTest, UpdateFollowsTheHover) {
  Tvr_Cursor cursor;
  // The steps run on one cursor in order. A widget under the mouse supplies its own kind, an empty
  // hover gives 0, and a hover that is no widget asks for the NPC kind: 42002 gives 25 and 41999
  // gives 0.
  struct Step {
    bool hasHover, widget;
    int32_t hoverKind, npcKind;
    int32_t expected;
  } steps[] = {
      {true, true, 9, 0, 9}, {false, false, 0, 0, 0},    {true, false, 0, 42002, 25},
      {true, true, 0, 0, 0}, {true, false, 0, 41999, 0},
  };
  int32_t npc = 0;
  cursor.World.HoverNpcKind = [&] { return npc; };
  for (const Step& s : steps) {
    npc = s.npcKind;
    cursor.Update(s.hasHover, s.widget, s.hoverKind);
    EXPECT_EQ(cursor.Kind, s.expected) << s.hoverKind << " " << s.npcKind;
  }
  cursor.SetKind(4);
  cursor.Update(false, false, 0);
  EXPECT_EQ(cursor.Kind, 4);  // kind 4 survives an empty hover
  cursor.SetActionMode(true);
  cursor.SetKind(7);
  cursor.Update(true, true, 9);
  EXPECT_EQ(cursor.Kind, 7);  // an action holds the kind
}

TEST_F(CursorTest, PickAndResume) {
  Tvr_Cursor cursor;
  int picks = 0;
  cursor.SetKind(30);
  cursor.StartTargetPick([&](int32_t, uint32_t) { ++picks; });
  EXPECT_EQ(cursor.BeltSlot, 255);
  cursor.PickPending = 0;  // cleared by the window manager
  // The click runs the pick callback, returns the cursor to kind 0 and remembers 30 in
  // LastActionKind, which ResumeAction needs to bring the pick back.
  cursor.ClickAction(0, 0, 10, 10);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(cursor.Kind, 0);
  EXPECT_EQ(cursor.LastActionKind, 30);
  cursor.ResumeAction();
  EXPECT_EQ(cursor.Kind, 30);
  EXPECT_EQ(cursor.PickPending, 1);

  // With no earlier action to remember, resuming leaves no pick pending.
  Tvr_Cursor idle;
  idle.ResumeAction();
  EXPECT_EQ(idle.PickPending, 0);
}

}  // namespace
