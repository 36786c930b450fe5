// The Pell kit's free functions and its frame animation.
#include "ui/pell_functions.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/frame_sheet.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/pell_ani.h"
#include "world/own/role.h"

namespace {

// Parts that are zero are left out, even between others: three days and 59 seconds show neither
// hours nor minutes. 90061 is 86400 + 3600 + 60 + 1 and so has all four parts. Zero seconds has a
// word of its own, as the text would otherwise be empty.
TEST(PellDuration, EveryNonZeroPartWithItsUnit) {
  struct Case {
    uint32_t seconds;
    std::string text;
  } cases[] = {
      {0, GBK("无")},
      {59, GBK("59秒")},
      {60, GBK("1分")},
      {3600, GBK("1小时")},
      {86400, GBK("1天")},
      {90061, GBK("1天1小时1分1秒")},
      {3 * 86400 + 59, GBK("3天59秒")},
  };
  for (const Case& c : cases) EXPECT_EQ(Pell::DurationText(c.seconds), c.text) << c.seconds;
}

TEST(PellInventory, FirstSlotOfTheItemInTheUsedEntries) {
  Tvr_Role role;
  auto& bag = role.FBags[0];
  // Covers entries 0 to 3, so item 9 in entry 4 is not found. Item 11 lies in another bag, which
  // is not searched.
  bag.UsedLength = 4;
  bag.Entries[0].ItemId = 5;
  bag.Entries[1].ItemId = 7;
  bag.Entries[3].ItemId = 7;
  bag.Entries[4].ItemId = 9;  // past the entry count
  role.FBags[1].Entries[0].ItemId = 11;
  EXPECT_EQ(Pell::FindInventorySlot(7), -1);  // no own character yet
  vr_Role1 = &role;
  struct Case {
    uint16_t item;
    // Searching for 0 finds entry 2, the first one never filled: an empty entry is compared like
    // any other.
    int32_t slot;
  } cases[] = {{5, 0}, {7, 1}, {9, -1}, {11, -1}, {0, 2}};
  for (const Case& c : cases) EXPECT_EQ(Pell::FindInventorySlot(c.item), c.slot) << c.item;
  bag.UsedLength = 100000;  // a count beyond the bag's room stops at its end
  EXPECT_EQ(Pell::FindInventorySlot(12345), -1);
  // The global pointer must not outlive the local role it points to.
  vr_Role1 = nullptr;
}

// The table games' archive with a 4 x 2 sheet of 4 x 3 frames.
struct GameArchive {
  vdtest::TempDir dir;
  GameArchive() {
    vdtest::ArchiveWriter w;
    // The sheet is 16 x 6 pixels in all. The second entry holds only two bytes, too few for a
    // picture.
    w.Add("cards", vdtest::FrameSheet8(4, 2, 4, 3)).Add("broken", "\x05\x00");
    dir.WriteFile("pic\\PellGame.mrg", w.Build());
  }
};

TEST(PellPicture, LoadsKeyedOrGivesNone) {
  GameArchive a;
  // Upper case on purpose: the entry is stored as "cards" and must be found regardless of case.
  auto picture = Pell::LoadMrgPicture8("pic\\PellGame.mrg", "CARDS");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width, 16);
  EXPECT_EQ(picture->Height, 6);
  EXPECT_EQ(picture->KeyEnabled, 1);
  EXPECT_EQ(picture->KeyColor, 0);
  // With frames of 4 x 3, pixel (5, 4) lies in column 1 of row 1, which is frame 4 + 1 = 5.
  EXPECT_EQ(picture->PixelAt(5, 4), vdtest::FrameSheetColour(5));
  // A missing entry, a damaged one and a missing archive all give null and do not throw.
  EXPECT_EQ(Pell::LoadMrgPicture8("pic\\PellGame.mrg", "missing"), nullptr);
  EXPECT_EQ(Pell::LoadMrgPicture8("pic\\PellGame.mrg", "broken"), nullptr);
  EXPECT_EQ(Pell::LoadMrgPicture8("pic\\Nothing.mrg", "cards"), nullptr);
}

// An animation over the headless clock, drawn into a cleared back buffer.
struct AniStage {
  vdtest::UiDriver ui;
  GameArchive archive;
  int finished = 0;
  AniStage() {
    // The back buffer is global: it is sized only if nothing has done so yet, but cleared each
    // time, because pixels from an earlier test would spoil the checks.
    if (!BackBuffer.Pixels) BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    std::fill_n(BackBuffer.Pixels, kBackBufferWidth * kBackBufferHeight, uint16_t{0});
  }
  // Ticks every Step ms until Count ticks passed, noting the frame column drawn each time.
  std::vector<int32_t> Run(TPell_Ani& ani, int count, uint32_t step) {
    std::vector<int32_t> frames;
    for (int i = 0; i < count && ani.Playing; ++i) {
      ui.Advance(step);
      ani.Tick();
      // An animation without a picture has no frame width, and the division would fail. The frame
      // number is column + 4 * row, which fits sheets of four columns.
      if (ani.FrameWidth > 0)
        frames.push_back(ani.FrameRect.Left / ani.FrameWidth + 4 * (ani.FrameRect.Top / ani.FrameHeight));
    }
    return frames;
  }
};

TEST(PellAni, FramesFollowTheIntervalAndTheSheet) {
  AniStage s;
  TPell_Ani ani("pic\\PellGame.mrg", "cards", 4, 2);
  EXPECT_EQ(ani.FrameWidth, 4);
  EXPECT_EQ(ani.FrameHeight, 3);
  EXPECT_EQ(ani.PlayMode, 1);
  EXPECT_EQ(ani.SourceKind, TPell_Ani::kSourceSheet);
  // A frame lasts two ticks, as 60 ms are less than 100 and 120 are enough. The surplus 20 ms are
  // not carried over: 1200 ms show ten frames, not twelve.
  ani.Play(30, 40, 100, 0);
  // Every 60 ms: a new frame on every second tick; after frame 7 it wraps.
  EXPECT_EQ(s.Run(ani, 20, 60), (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0, 0, 1, 1}));
  EXPECT_TRUE(ani.Playing);
  // The last frame drawn is 1, and it covers x 30 to 33 and y 40 to 42; the pixel next to it must
  // stay cleared.
  EXPECT_EQ(BackBuffer.PixelAt(30, 40), vdtest::FrameSheetColour(1));
  EXPECT_EQ(BackBuffer.PixelAt(33, 42), vdtest::FrameSheetColour(1));
  EXPECT_EQ(BackBuffer.PixelAt(34, 40), 0);
}

TEST(PellAni, PlayModesStopAsTheyShould) {
  struct Case {
    const char* name;
    uint8_t mode;
    int32_t duration, stopX;
    std::vector<int32_t> frames;
    int32_t finishes, x;
  } cases[] = {
      {"mode 2: once along the first row, before its last frame", 2, 0, 0, {0, 1, 2}, 1, 30},
      {"mode 3: until the duration has passed", 3, 250, 0, {0, 1, 2, 3, 4}, 1, 30},
      {"mode 3 with duration 0 runs on", 3, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1}, 0, 30},
      {"mode 4: moves left and tells every tick", 4, 0, 21, {0, 1, 2, 3}, 4, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AniStage s;
    TPell_Ani ani("pic\\PellGame.mrg", "cards", 4, 2);
    ani.OnFinish = [&] { ++s.finished; };
    ani.PlayMode = c.mode;
    ani.StopX = c.stopX;
    // With an interval of 50 and ticks of 60 ms, each tick shows a new frame. Mode 3 stops on the
    // fifth tick, at 300 ms, the first past 250. Mode 4 moves 3 pixels a tick, from 30 to 18:
    // reaching StopX 21 does not stop it yet, passing it does.
    ani.Play(30, 40, 50, c.duration);
    EXPECT_EQ(s.Run(ani, 10, 60), c.frames);
    EXPECT_EQ(s.finished, c.finishes);
    EXPECT_EQ(ani.X, c.x);
    // Only the case that never reports a finish is still playing after ten ticks.
    EXPECT_EQ(ani.Playing, c.finishes == 0);
  }
}

TEST(PellAni, CachedPictureFramesOnTheSurface) {
  AniStage s;
  const int32_t strip = s.ui.canvas().AddPicture("ani01", 60, 10);
  auto ani = TPell_Ani::CreateFromPicture(strip, 20, 10, 3, 1);
  EXPECT_EQ(ani->SourceKind, TPell_Ani::kSourceCached);
  // With interval 0 each tick moves on by one frame, so the fourth tick is back at the first of
  // three.
  ani->Play(5, 6, 0, 0);
  for (int i = 0; i < 4; ++i) {
    s.ui.Advance(20);
    ani->Tick();
  }
  std::vector<TRect> drawn;
  for (const auto& op : s.ui.canvas().PicturesDrawn(strip)) {
    EXPECT_TRUE(op.transparent);
    EXPECT_EQ(op.x, 5);
    drawn.push_back(op.src);
  }
  EXPECT_EQ(drawn,
            (std::vector<TRect>{Rect(0, 0, 20, 10), Rect(20, 0, 40, 10), Rect(40, 0, 60, 10), Rect(0, 0, 20, 10)}));
}

TEST(PellAni, RefusesWhatCannotPlay) {
  AniStage s;
  EXPECT_THROW(TPell_Ani("pic\\PellGame.mrg", "cards", 0, 2), vd::RangeError);
  EXPECT_THROW(TPell_Ani::CreateFromPicture(7, 20, 10, 3, 0), vd::RangeError);
  TPell_Ani ani("pic\\PellGame.mrg", "cards", 4, 2);
  EXPECT_THROW(ani.Play(0, 0, -1, 0), vd::RangeError);
  EXPECT_THROW(ani.Play(0, 0, 10, -5), vd::RangeError);
  // A refused Play must not leave the animation half started.
  EXPECT_FALSE(ani.Playing);
  // Without its picture the animation plays but draws nothing.
  TPell_Ani missing("pic\\PellGame.mrg", "missing", 4, 2);
  missing.Play(30, 40, 10, 0);
  s.Run(missing, 3, 20);
  // The stage cleared this pixel, so a 0 here means that nothing was drawn on it.
  EXPECT_EQ(BackBuffer.PixelAt(30, 40), 0);
}

}  // namespace
