#include "ui/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/plain_pic.h"
#include "support/cursor_writer.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/cursor_file.h"

namespace {

using vdtest::CursorLetterColour;
using vdtest::CursorPicture;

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
    ASSERT_TRUE(DecodeCurFile(vdtest::WriteCurFile({kRows, 2, 1, bits}), frame)) << bits;
    EXPECT_EQ(frame.Width, 4);
    EXPECT_EQ(frame.Height, 3);
    EXPECT_EQ(frame.HotX, 2);
    EXPECT_EQ(frame.HotY, 1);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        char letter = kRows[y][x];
        size_t i = static_cast<size_t>(y * 4 + x);
        EXPECT_EQ(frame.Opaque[i], letter == '.' ? 0 : 1) << bits << " " << x << "," << y;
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
  badDepth[6 + 16 + 14] = 16;
  std::string hugeOffset = good;
  hugeOffset[6 + 12 + 3] = 0x7F;
  std::string cutAni = ani.substr(0, ani.size() - 10);
  TCursorAnimation out;
  for (const std::string& bytes :
       {std::string(), good.substr(0, 30), badDepth, hugeOffset, cutAni, std::string("RIFF\4\0\0\0ACON", 12)})
    EXPECT_FALSE(DecodeCursorFile(bytes, out)) << bytes.size();
  EXPECT_TRUE(DecodeCursorFile(good, out));
  EXPECT_TRUE(DecodeCursorFile(ani, out));
}

TEST(CursorFileTest, AnimatedCursorsFollowRateAndSequence) {
  vdtest::AniLayout layout;
  layout.frames = {{{"r"}}, {{"g"}}, {{"b"}}};
  layout.jifRate = 6;  // 100 ms
  TCursorAnimation plain;
  ASSERT_TRUE(DecodeAniFile(vdtest::WriteAniFile(layout), plain));
  ASSERT_EQ(plain.Frames.size(), 3u);

  layout.seq = {2, 0, 2};
  layout.rate = {3, 6, 12};  // 50, 100, 200 ms
  TCursorAnimation timed;
  ASSERT_TRUE(DecodeAniFile(vdtest::WriteAniFile(layout), timed));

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
  EXPECT_NE(cursor.SlotCursor(1), nullptr);
  EXPECT_NE(cursor.SlotCursor(10), nullptr);
  EXPECT_NE(cursor.SlotCursor(105), nullptr);
  EXPECT_EQ(cursor.SlotCursor(2), nullptr);  // no file

  cursor.SetKind(10);
  EXPECT_EQ(cursor.Shown(), 10);
  cursor.SuspendMode = 2;
  cursor.SetKind(1);
  EXPECT_EQ(cursor.Kind, 1);
  EXPECT_EQ(cursor.Shown(), 0);  // suspended: the arrow

  cursor.Locked = 1;
  cursor.SetKind(5);
  cursor.Reset();
  EXPECT_EQ(cursor.Kind, 1);

  // An effect index past the table leaves slot 15 without a cursor.
  Write("cur39_02.ani", Ani({{{"b"}}}));
  cursor.LoadEffectCursor(10);
  EXPECT_NE(cursor.SlotCursor(15), nullptr);
  cursor.LoadEffectCursor(11);
  EXPECT_EQ(cursor.SlotCursor(15), nullptr);
}

TEST_F(CursorTest, DrawnInSoftwareAtItsHotspot) {
  Write("cur38_02.ani", Ani({{{"..", ".w"}, 1, 1}}));
  Tvr_Cursor cursor;
  Tvr_PlainPic surface(20, 20);
  std::fill(surface.Pixels, surface.Pixels + 400, uint16_t{0x1234});
  cursor.SetKind(2);
  cursor.DrawSoftware(surface, 10, 10);
  EXPECT_EQ(surface.PixelAt(10, 10), 0xFFFF);
  EXPECT_EQ(surface.PixelAt(9, 9), 0x1234);  // clear pixel of the cursor

  cursor.SetKind(0);
  cursor.DrawSoftware(surface, 0, 0);
  EXPECT_EQ(surface.PixelAt(0, 0), 0x0000);  // the arrow's tip
}

TEST_F(CursorTest, TimerFiresOnceAfterItsLength) {
  Tvr_Cursor cursor;
  std::vector<int32_t> fired;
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
  cursor.ClickAction(0, 0, 10, 10);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(cursor.Kind, 0);
  EXPECT_EQ(cursor.LastActionKind, 30);
  cursor.ResumeAction();
  EXPECT_EQ(cursor.Kind, 30);
  EXPECT_EQ(cursor.PickPending, 1);

  Tvr_Cursor idle;
  idle.ResumeAction();
  EXPECT_EQ(idle.PickPending, 0);
}

}  // namespace
