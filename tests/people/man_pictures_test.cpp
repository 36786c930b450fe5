// The pictures all men share, loaded when the man table is made, and the mark
// pictures loaded on first use.
#include <gtest/gtest.h>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "world/people/man_manager.h"

namespace {

// Small archives are written to a temporary folder, a man table is made over them, and each
// picture slot is checked for the entry it should hold. The sprites differ in width, height or
// colour, so a size is usually enough to identify the entry. The order matters: archives for the
// shared pictures must exist before the Tvr_ManManager is built, since its constructor reads them,
// while the mark pictures wait for their Load calls. Loaded accepts only a slot that has both an
// object and pixels, so an empty object counts as not loaded.
bool Loaded(const std::unique_ptr<Tvr_Mem8bit>& p) {
  return p && p->Pixels != nullptr;
}

TEST(ManPictures, LoadedFromTheirArchivesAtCreation) {
  // The folder has to come before the table, whose constructor looks for these archives.
  vdtest::TempDir dir;
  dir.WriteFile("pic\\king.mrg", vdtest::ArchiveWriter().Add("king", vdtest::Sprite8(6, 5, 0x1111)).Build());
  dir.WriteFile("pic\\Tenth.mrg", vdtest::ArchiveWriter()
                                      .Add("1", vdtest::Sprite8(1, 1, 0x0001))
                                      .Add("3", vdtest::Sprite8(3, 1, 0x0003))
                                      .Add("4", vdtest::Sprite8(4, 1, 0x0004))
                                      .Build());
  dir.WriteFile("pic\\EP15.mrg", vdtest::ArchiveWriter().Add("God_bmp2", vdtest::Sprite8(2, 2, 0x2222)).Build());
  dir.WriteFile("pic\\FlashPic01.mrg", vdtest::ArchiveWriter().Add("610", vdtest::Sprite8(1, 1, 0x0610)).Build());
  dir.WriteFile("pic\\FlashPic02.mrg", vdtest::ArchiveWriter()
                                           .Add("610", vdtest::Sprite8(2, 1, 0x0611))
                                           .Add("623", vdtest::Sprite8(3, 1, 0x0623))
                                           .Build());
  dir.WriteFile("pic\\KongFu.mrg", vdtest::ArchiveWriter().Add("076", vdtest::Sprite8(7, 6, 0x0076)).Build());
  dir.WriteFile("pic\\KongFu3.mrg", vdtest::ArchiveWriter()
                                        .Add("187", vdtest::Sprite8(1, 1, 0x0187))
                                        .Add("207", vdtest::Sprite8(2, 1, 0x0207))
                                        .Add("217", vdtest::Sprite8(3, 1, 0x0217))
                                        .Add("218", vdtest::Sprite8(4, 1, 0x0218))
                                        .Add("184", vdtest::Sprite8(5, 1, 0x0184))
                                        .Build());
  dir.WriteFile("pic\\PellFlash01.mrg", vdtest::ArchiveWriter()
                                            .Add("Flash01", vdtest::Sprite8(1, 1, 0x0F01))
                                            .Add("Flash03", vdtest::Sprite8(1, 1, 0x0F03))
                                            .Add("Flash07", vdtest::Sprite8(1, 1, 0x0F07))
                                            .Build());
  // Capturing starts before the table is made, because the loading under test happens in its
  // constructor.
  vdtest::LogCapture log;
  Tvr_ManManager men;
  EXPECT_TRUE(log.TakeMainLines().empty()) << "missing entries are silent";
  EXPECT_TRUE(log.ErrorText().empty()) << "missing entries are silent";

  EXPECT_TRUE(Loaded(men.FCrownPics[0]));
  // The archive has "king" but no "kings", so the second crown stays empty without disturbing the
  // first.
  EXPECT_FALSE(Loaded(men.FCrownPics[1]));
  EXPECT_EQ(men.FCrownPics[0]->Width, 6);
  // Tenth "3", "2", "1", "6", "5", "4" in this order.
  EXPECT_EQ(men.FTitlePics[0]->Width, 3);
  EXPECT_FALSE(Loaded(men.FTitlePics[1]));
  EXPECT_EQ(men.FTitlePics[2]->Width, 1);
  EXPECT_EQ(men.FTitlePics[5]->Width, 4);
  EXPECT_TRUE(Loaded(men.FGodPics[1]));
  // The key colour is switched on for the loaded picture, so its background is left out when
  // drawn.
  EXPECT_EQ(men.FGodPics[1]->KeyEnabled, 1);
  EXPECT_FALSE(Loaded(men.FGodPics[0]));
  // The first flash archive wins; the second stands in for what it lacks.
  EXPECT_EQ(men.FFlashPics[0]->Width, 1);
  // Slot i holds entry 610 + i: slot 13 is "623", found only in the second archive. Slot 5 would
  // be "615", which neither has.
  EXPECT_EQ(men.FFlashPics[13]->Width, 3);
  EXPECT_FALSE(Loaded(men.FFlashPics[5]));
  EXPECT_EQ(men.FFistEffectPic->Width, 7);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Loaded(men.FRankGlowPics[i])) << "effect sprites 1..3 stay empty";
  EXPECT_EQ(men.FRankGlowPics[3]->Width, 1);  // "187"
  EXPECT_EQ(men.FRankGlowPics[9]->Width, 2);  // "207"
  // Slots 0 and 2 both read "217", width 3, and slot 3 reads "218". The slot between them finds no
  // entry and does not shift the later ones.
  EXPECT_EQ(men.FGlowPics[0]->Width, 3);
  EXPECT_FALSE(Loaded(men.FGlowPics[1]));
  EXPECT_EQ(men.FGlowPics[2]->Width, 3) << "the second copy of 217";
  EXPECT_EQ(men.FGlowPics[3]->Width, 4);
  EXPECT_EQ(men.FEffectPic184->Width, 5);

  struct Flash {
    size_t record;
    bool loaded;
    uint8_t frames, mode;
    int32_t w, h, value;
  };
  // Record n belongs to entry "Flash0" followed by n + 1, so record 6 is "Flash07". Frame count,
  // mode and size are fixed per record: the sprites here are 1 x 1, yet the records say 320 or
  // 150. A missing entry, as for record 1, leaves the whole record at zero.
  const Flash flashes[] = {{0, true, 24, 1, 320, 320, 100},
                           {1, false, 0, 0, 0, 0, 0},
                           {2, true, 8, 1, 320, 320, 100},
                           {6, true, 13, 2, 150, 150, 100}};
  for (const Flash& f : flashes) {
    const auto& r = men.FFlashRecords[f.record];
    EXPECT_EQ(Loaded(r.Sprite), f.loaded) << f.record;
    EXPECT_EQ(r.FrameCount, f.frames) << f.record;
    EXPECT_EQ(r.Mode, f.mode) << f.record;
    EXPECT_EQ(r.Width, f.w) << f.record;
    EXPECT_EQ(r.Height, f.h) << f.record;
    EXPECT_EQ(r.Value, f.value) << f.record;
    // A record whose entry is missing may have no sprite object at all, so the key flag is read
    // only after a successful load.
    if (f.loaded) {
      EXPECT_EQ(r.Sprite->KeyEnabled, 1);
    }
  }
  // This must stop the test, since the lines below use the pointer.
  ASSERT_TRUE(men.FJumpTint);
  EXPECT_EQ(men.FJumpTint->Width, 16);
  EXPECT_EQ(men.FJumpTint->Height, 16);
  // The tint is not read from an archive: it is a 16 x 16 picture filled with a single colour,
  // 0x0208.
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(men.FJumpTint->PixelAt(x, y), 0x0208);
  // Without a picture cache the picture numbers are -1.
  EXPECT_EQ(men.FOrg1stPic, -1);
  EXPECT_EQ(men.FActivityPics[0], -1);
  // The mark pictures wait for their first use.
  EXPECT_FALSE(men.FYearPics[0]);
  // The pointers themselves are checked here, not Loaded: before first use there is no object at
  // all.
  EXPECT_FALSE(men.FHeartPics[0]);
  EXPECT_FALSE(men.FSchoolMarkPic);
}

TEST(ManPictures, MarkPicturesOnFirstUse) {
  vdtest::TempDir dir;
  dir.WriteFile("pic\\ItemNpc1.mrg", vdtest::ArchiveWriter()
                                         .Add("year9202", vdtest::Sprite8(2, 2, 0x0202))
                                         .Add("mLheart1", vdtest::Sprite8(1, 1, 0x0101))
                                         .Build());
  dir.WriteFile("pic\\KongFu.mrg", vdtest::ArchiveWriter().Add("086", vdtest::Sprite8(8, 6, 0x0086)).Build());
  dir.WriteFile("pic\\KongFu3.mrg", vdtest::ArchiveWriter()
                                        .Add("187", vdtest::Sprite8(1, 8, 0x0187))
                                        .Add("199", vdtest::Sprite8(1, 9, 0x0199))
                                        .Build());
  // The table is made with the archives in place, yet the mark pictures appear only after the Load
  // call for each group.
  Tvr_ManManager men;
  men.LoadYearMarkPictures();
  // "year9201" is left out of the archive, and its absence does not stop "year9202" from going
  // into the second slot.
  EXPECT_FALSE(Loaded(men.FYearPics[0]));
  EXPECT_TRUE(Loaded(men.FYearPics[1]));
  EXPECT_EQ(men.FYearPics[1]->KeyEnabled, 1);
  men.LoadFistMarkPictures();
  // The fist pictures come from two archives: slot 2 is "086" from KongFu, 8 wide, and slot 3 is
  // "187" from KongFu3, 8 high.
  EXPECT_EQ(men.FFistPics[2]->Width, 8);
  EXPECT_EQ(men.FFistPics[3]->Height, 8);
  EXPECT_FALSE(Loaded(men.FFistPics[0]));
  men.LoadSchoolMarkPicture();
  // Height 9 identifies "199"; the other sprite in that archive is 8 high.
  EXPECT_EQ(men.FSchoolMarkPic->Height, 9);
  men.LoadHeartPictures();
  EXPECT_FALSE(Loaded(men.FHeartPics[0]));  // "mLheart2"
  EXPECT_TRUE(Loaded(men.FHeartPics[1]));   // "mLheart1"
  // Freeing covers the pictures loaded on demand as well as those of the constructor, and it drops
  // the objects themselves, not just their pixels.
  men.FreeSharedPictures();
  EXPECT_FALSE(men.FHeartPics[1]);
  EXPECT_FALSE(men.FCrownPics[0]);
}

TEST(ManPictures, ADamagedEntryIsLoggedAndLeftEmpty) {
  vdtest::TempDir dir;
  // The first entry states 1 << 30, which is 1,073,741,824, but carries only two characters of
  // data. The second entry is sound and shows whether loading goes on after the bad one.
  dir.WriteFile("pic\\king.mrg", vdtest::ArchiveWriter()
                                     .Add("king", vdtest::Pic8EntryStating(4, 4, 1 << 30, "xx"))
                                     .Add("kings", vdtest::Sprite8(2, 2, 0x1111))
                                     .Build());
  vdtest::LogCapture log;
  Tvr_ManManager men;
  EXPECT_FALSE(Loaded(men.FCrownPics[0]));
  // One bad entry costs only its own slot; the next picture from the same archive is still loaded.
  EXPECT_TRUE(Loaded(men.FCrownPics[1]));
  const std::string errors = log.ErrorText();
  // The " of" after the name matters: without it the search would also match a message about
  // "kings".
  EXPECT_NE(errors.find("man picture king of"), std::string::npos) << errors;
  // The sound entry must not be named in the log. The error text is printed on failure, since it
  // is the only clue to what was reported.
  EXPECT_EQ(errors.find("kings"), std::string::npos) << errors;
}

}  // namespace
