// Light effects: the definitions file, loading the frame strips, the players'
// drawing, frame loop and lifetime countdown, and the remaining-time text.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/flash_pic_writer.h"
#include "support/people_world.h"
#include "support/temp_dir.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/single_flash_pic_draw.h"

namespace {

using vdtest::FlashPicFile;
using vdtest::FlashPicSpec;
using vdtest::StripEntry;

// Each colour is a multiple of 0x0800, so only the red field of the 5-6-5 pixel is set, to 1 up to
// 5. A pixel therefore names its frame, and with 96-pixel frames the five of them make a strip 480
// pixels long.
const std::vector<uint16_t> kFrameColours = {0x0800, 0x1000, 0x1800, 0x2000, 0x2800};

// One effect per record, its pictures in pic\Flash.mrg; the manager loaded and
// installed in its global while the test lives.
class FlashPics : public ::testing::Test {
 protected:
  // The previous global is kept before the fixture's manager replaces it. The destructor body puts
  // it back before the members are destroyed, so the global never points at a dead manager.
  FlashPics() : old_(vr_FlashPicManager) { vr_FlashPicManager = &manager; }
  ~FlashPics() override { vr_FlashPicManager = old_; }

  // Both files must be on disk before Load reads the definitions. A test may call this again: the
  // files are rewritten and the same manager loads anew. `stated` puts a record count into the
  // file that may differ from the number of specs.
  void Install(const std::vector<FlashPicSpec>& specs, const std::vector<std::pair<std::string, std::string>>& pictures,
               std::optional<uint32_t> stated = {}) {
    vdtest::ArchiveWriter archive;
    for (const auto& [name, data] : pictures) archive.Add(name, data);
    dir.WriteFile("pic\\Flash.mrg", archive.Build());
    dir.WriteFile("dat\\SingleFlashPic.dat", FlashPicFile(specs, stated));
    manager.Load();
  }
  // Fields not set here keep the writer's defaults, among them kind 1 and size mode 1, so a test
  // changes only the field it is about.
  static FlashPicSpec Spec(int32_t id, const std::string& entry) {
    FlashPicSpec s;
    s.id = id;
    s.archive = "pic\\Flash.mrg";
    s.entry = entry;
    return s;
  }
  // The back buffer in one colour, then a frame of 20 ms.
  void Frame(uint16_t background = 0) {
    // Drawing adds to what is already in the buffer, so without this refill the light of earlier
    // frames would pile up and the exact pixel checks would fail.
    FillRows800(BackBuffer.Pixels, background, kBackBufferHeight);
    world.Frame();
  }

  vdtest::PeopleWorld world;
  vdtest::TempDir dir;
  TFlashPicManager manager;

 private:
  TFlashPicManager* old_;
};

// The text shows at most the two largest units and leaves out a part that is zero. 90061 s is 1
// day, 1 hour, 1 minute and 1 second but reads as days and hours only; 3600 s reads as one hour
// with no minutes.
TEST(FlashPicText, RemainingTime) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  const Case cases[] = {{90061, "(1天1时)"}, {125, "(2分5秒)"}, {3600, "(1时)"}, {59, "(59秒)"}, {0, "(永久)"},
                        {86400, "(1天)"},    {60, "(1分)"},     {-5, ""},        {-90061, ""}};
  TSingleFlashPicDraw player;
  // The old content must be replaced, not appended to. The negative cases rely on this as well,
  // since they expect an empty string.
  std::string text = "old";
  player.RemainingText(text);
  EXPECT_EQ(text, GBK("失效"));
  // Having a holder, even a default one with no picture, is what moves the text from "expired" to
  // the countdown. Zero seconds then means permanent.
  player.FHolder = std::make_shared<TSingleFlashPicMem>();
  for (const Case& c : cases) {
    player.FSecondsLeft = c.seconds;
    player.RemainingText(text);
    EXPECT_EQ(text, platform::Utf8ToGbk(c.text)) << c.seconds;
  }
}

// The same five frames are laid out side by side and one below the other; the loader has to find
// the direction and the frame count from the strip's size.
TEST_F(FlashPics, StripsAcrossAndDown) {
  FlashPicSpec across = Spec(1, "across"), down = Spec(2, "down");
  FlashPicSpec stored = Spec(3, "stored");
  stored.sizeMode = 0;  // the frame size stored in the picture entry
  // Five frames of 96 give 480 pixels along one axis and 96 along the other. The third entry
  // carries its own frame size of 32 x 16, which size mode 0 uses in place of the record's.
  Install({across, down, stored}, {{"across", StripEntry(96, 96, kFrameColours, true)},
                                   {"down", StripEntry(96, 96, kFrameColours, false)},
                                   {"stored", StripEntry(32, 16, {1, 2, 3}, true, 32, 16)}});
  ASSERT_EQ(manager.Records.size(), 3u);
  const auto a = manager.GetPicture(1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Frames.Width, 480);
  // 480 / 96 = 5 frames.
  EXPECT_EQ(a->FrameCount, 5);
  EXPECT_EQ(a->Direction, 1);
  const auto d = manager.GetPicture(2);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Frames.Height, 480);
  EXPECT_EQ(d->FrameCount, 5);
  EXPECT_EQ(d->Direction, 2);
  const auto s = manager.GetPicture(3);
  ASSERT_NE(s, nullptr);
  // The size comes from the picture entry, so three colours give three frames of 32 x 16.
  EXPECT_EQ(s->FrameWidth, 32);
  EXPECT_EQ(s->FrameHeight, 16);
  EXPECT_EQ(s->FrameCount, 3);
  // Loaded once: the same frames for every later use.
  EXPECT_EQ(manager.GetPicture(1), a);
  // The cache is indexed by id - 1: id 1 sits in slot 0.
  EXPECT_EQ(manager.Loaded[0], a);

  // Each strip plays its frames in order, one every frame time (100 ms).
  for (int id : {1, 2}) {
    // A new player for each strip starts at frame 0, so the count of n matches the frame shown.
    TSingleFlashPicDraw player;
    ASSERT_TRUE(player.Start(id, 0));
    // 36 draws are six steps of six, one more than the strip has frames. Draws 30 to 35 show frame
    // 0 again, which covers the wrap at the end.
    for (int n = 0; n < 36; ++n) {
      Frame();
      player.Draw(500, 400, 100, 100);  // the frame's top-left at (400, 300)
      // Frames of 20 ms: a step on every 6th frame (120 ms, more than 100 ms),
      // after that frame was drawn.
      const int frame = n / 6 % 5;
      ASSERT_EQ(BackBuffer.PixelAt(400, 300), kFrameColours[static_cast<size_t>(frame)]) << id << " " << n;
      // The frame covers 400 to 495 across and 300 to 395 down, so this is its far corner; column
      // 496 is the first one outside it and must stay black.
      ASSERT_EQ(BackBuffer.PixelAt(495, 395), BackBuffer.PixelAt(400, 300));
      ASSERT_EQ(BackBuffer.PixelAt(496, 300), 0);
    }
  }
}

TEST_F(FlashPics, TheLoopStartsAgainAtItsLoopStartAndDrawingAdds) {
  // With a frame time of 0 the 20 ms of one frame already exceed it, so each draw is followed by a
  // step. The loop start is also the first frame shown, which leaves frames 0 and 1 unseen.
  FlashPicSpec spec = Spec(1, "glow");
  spec.loopStart = 2;
  spec.frameTime = 0;
  Install({spec}, {{"glow", StripEntry(96, 96, kFrameColours, true)}});
  TSingleFlashPicDraw player;
  ASSERT_TRUE(player.Start(1, 0));
  EXPECT_EQ(player.FFrame, 2);
  const int expected[] = {2, 3, 4, 2, 3};
  for (int n : expected) {
    Frame(0x0841);
    player.Draw(200, 200, 0, 0);
    // Saturating addition per channel.
    ASSERT_EQ(BackBuffer.PixelAt(200, 200), kFrameColours[static_cast<size_t>(n)] + 0x0841) << n;
  }
  // Around the frame the scene stays as it is.
  EXPECT_EQ(BackBuffer.PixelAt(199, 200), 0x0841);
}

TEST_F(FlashPics, AnchorsAndTheSceneAdjustments) {
  // Offsets, anchor and scene adjustments are set one per record, so a wrong position points to
  // one rule. Owner minus origin gives (400, 300), the base point of the cases below.
  FlashPicSpec plain = Spec(1, "glow"), centred = Spec(2, "glow"), outdoorAdd = Spec(3, "glow"),
               outdoorCentre = Spec(4, "glow"), battle = Spec(5, "glow");
  plain.offsetX = 7;
  plain.offsetY = -3;
  centred.anchorMode = 2;
  outdoorAdd.outdoorAdjust = 1;
  outdoorAdd.outdoorX = 11;
  outdoorAdd.outdoorY = 13;
  outdoorCentre.outdoorAdjust = 2;
  outdoorCentre.outdoorX = 5;
  outdoorCentre.outdoorY = 6;
  battle.battleAdjust = 2;
  battle.battleX = 1;
  battle.battleY = 2;
  // This outdoor shift must stay unused in the battle scene and in scene 1; if it were applied,
  // the frame would land 300 pixels to the right.
  battle.outdoorAdjust = 1;
  battle.outdoorX = 300;
  Install({plain, centred, outdoorAdd, outdoorCentre, battle}, {{"glow", StripEntry(96, 96, kFrameColours, true)}});
  struct Case {
    int32_t id;
    uint8_t scene;
    int32_t x, y;  // where the frame's top-left lands for owner (500, 400), origin (100, 100)
  };
  // Record 1 adds its offset: 400 + 7 and 300 - 3. Record 2 is centred, so half of 96 comes off:
  // 352 and 252. Adjustment 1 adds its shift to the base point, while adjustment 2 drops the
  // owner's position and centres the frame on the origin: 100 - 48 + 5 = 57.
  const Case cases[] = {
      {1, 0, 407, 297},
      {2, 0, 352, 252},
      {3, 0, 411, 313},
      {4, 0, 100 - 48 + 5, 100 - 48 + 6},
      {5, 2, 100 - 48 + 1, 100 - 48 + 2},
      {5, 1, 400, 300},  // other scenes: no adjustment
  };
  for (const Case& c : cases) {
    world.scene.FSceneKind = c.scene;
    TSingleFlashPicDraw player;
    ASSERT_TRUE(player.Start(c.id, 0)) << c.id;
    Frame();
    player.Draw(500, 400, 100, 100);
    EXPECT_EQ(BackBuffer.PixelAt(c.x, c.y), kFrameColours[0]) << c.id << " " << int(c.scene);
    // The frame is one flat colour, so the check above would pass anywhere inside it. The dark
    // pixels to the left and above prove that this point is the corner.
    EXPECT_EQ(BackBuffer.PixelAt(c.x - 1, c.y), 0) << c.id << " " << int(c.scene);
    EXPECT_EQ(BackBuffer.PixelAt(c.x, c.y - 1), 0) << c.id << " " << int(c.scene);
  }
}

TEST_F(FlashPics, ATenSecondEffectEndsAfterNineCountedSeconds) {
  Install({Spec(1, "glow")}, {{"glow", StripEntry(96, 96, kFrameColours, true)}});
  TSingleFlashPicDraw player;
  ASSERT_TRUE(player.Start(1, 10));
  int frames = 0;
  // The cap of 1000 frames, 20 seconds, ends the loop if the effect never stops.
  while (player.IsReady() && frames < 1000) {
    Frame();
    player.Draw(500, 400, 100, 100);
    ++frames;
  }
  EXPECT_FALSE(player.IsReady());
  // The player stops being ready when one second is left, not at zero, which makes nine counted
  // seconds out of ten.
  EXPECT_EQ(player.FSecondsLeft, 1);
  // Nine seconds of frames, counted in steps of 120 ms.
  EXPECT_GE(frames * 20, 9000);
  // The bound shows that time left over from a second is carried on. A second takes nine steps of
  // 120 ms, 1080 ms; dropping the rest each time would need 9720 ms.
  EXPECT_LE(frames * 20, 9200);
  EXPECT_FALSE(player.IsEmpty()) << "it keeps its effect until cleared";
  EXPECT_EQ(player.EffectId(), 1);
  player.Clear();
  EXPECT_TRUE(player.IsEmpty());
  EXPECT_EQ(player.EffectId(), 0);
  // A permanent effect never counts down.
  ASSERT_TRUE(player.Start(1, 0));
  // 600 frames are 12 seconds, longer than the timed effect above lasted.
  for (int n = 0; n < 600; ++n) {
    Frame();
    player.Draw(500, 400, 100, 100);
  }
  EXPECT_TRUE(player.IsReady());
  EXPECT_EQ(player.FSecondsLeft, 0);
}

TEST_F(FlashPics, ABusyPlayerRefusesAnotherEffectAndRestartsItsOwn) {
  Install({Spec(1, "glow"), Spec(2, "glow")}, {{"glow", StripEntry(96, 96, kFrameColours, true)}});
  TSingleFlashPicDraw player;
  ASSERT_TRUE(player.Start(1, 100));
  // 120 frames are 2.4 seconds, enough for the countdown to leave 100.
  for (int n = 0; n < 120; ++n) {
    Frame();
    player.Draw(500, 400, 100, 100);
  }
  EXPECT_LT(player.FSecondsLeft, 100);
  // The refused start must leave the running effect as it was; only the id already playing may
  // start over, and it gets its full time back.
  EXPECT_FALSE(player.Start(2, 50));
  EXPECT_EQ(player.EffectId(), 1);
  EXPECT_TRUE(player.Start(1, 100));
  EXPECT_EQ(player.FSecondsLeft, 100);
  EXPECT_EQ(player.FFrame, 0);
}

TEST_F(FlashPics, ADisabledRecordIsNeverDrawnNorCountedDown) {
  FlashPicSpec off = Spec(1, "glow");
  off.enabled = 0;
  Install({off}, {{"glow", StripEntry(96, 96, kFrameColours, true)}});
  TSingleFlashPicDraw player;
  // Starting such a record succeeds, unlike the broken records of the next test; it is only never
  // ready, so Draw leaves both the buffer and the countdown alone.
  ASSERT_TRUE(player.Start(1, 10));
  EXPECT_FALSE(player.IsReady());
  for (int n = 0; n < 600; ++n) {
    Frame();
    player.Draw(500, 400, 100, 100);
    ASSERT_EQ(BackBuffer.PixelAt(400, 300), 0);
  }
  EXPECT_EQ(player.FSecondsLeft, 10);
}

TEST_F(FlashPics, RecordsThatCannotBePlayedRefuseTheStart) {
  FlashPicSpec farId = Spec(9, "glow");  // 9 of 7 records
  FlashPicSpec noWidth = Spec(2, "glow");
  // A width of 0 cannot divide the strip into frames.
  noWidth.frameWidth = 0;
  FlashPicSpec badSize = Spec(3, "glow");
  badSize.sizeMode = 2;
  FlashPicSpec badAnchor = Spec(4, "glow");
  badAnchor.anchorMode = 3;
  FlashPicSpec escape = Spec(5, "glow");
  // The path leads back to the existing archive, so a refusal can only come from the ".." in it.
  escape.archive = "..\\pic\\Flash.mrg";
  FlashPicSpec noPicture = Spec(6, "none");
  FlashPicSpec kind2 = Spec(1, "glow");
  kind2.kind = 2;
  Install({kind2, noWidth, badSize, badAnchor, escape, noPicture, farId},
          {{"glow", StripEntry(96, 96, kFrameColours, true)}});
  ASSERT_EQ(manager.Records.size(), 7u);
  // Id 7 lies within the seven records, but no record carries it: the seventh one has id 9, past
  // the count. 0 and -1 lie below the first id.
  for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 9, 0, -1}) {
    TSingleFlashPicDraw player;
    EXPECT_FALSE(player.Start(id, 10)) << id;
    EXPECT_TRUE(player.IsEmpty()) << id;
  }
  // A refused record must not leave a half-loaded picture in the cache.
  for (const auto& entry : manager.Loaded) EXPECT_EQ(entry, nullptr);
  // An absolute archive path is refused too.
  FlashPicSpec absolute = Spec(1, "glow");
  absolute.archive = "/pic/Flash.mrg";
  Install({absolute}, {{"glow", StripEntry(96, 96, kFrameColours, true)}});
  EXPECT_EQ(manager.GetPicture(1), nullptr);
}

TEST_F(FlashPics, TheCountIsBoundByTheFileAndAMissingFileLeavesNoEffects) {
  // The file states a million records and holds two; both lists must follow what is really there.
  Install({Spec(1, "glow"), Spec(2, "glow")}, {{"glow", StripEntry(96, 96, kFrameColours, true)}}, 1000000);
  EXPECT_EQ(manager.Records.size(), 2u);
  EXPECT_EQ(manager.Loaded.size(), 2u);
  ASSERT_NE(manager.FindRecord(2), nullptr);
  EXPECT_EQ(manager.FindRecord(2)->Archive, "pic\\Flash.mrg");
  // A record cut short by the end of the file is not read.
  dir.WriteFile("dat\\SingleFlashPic.dat", FlashPicFile({Spec(1, "glow"), Spec(2, "glow")}).substr(0, 4 + 283 + 100));
  manager.Load();
  // The cut file keeps the 4-byte count, one record of 283 bytes and 100 bytes of the second, so
  // one record remains.
  EXPECT_EQ(manager.Records.size(), 1u);
  // The manager still holds a record from the previous load, so this load must also empty the list
  // when the file cannot be found.
  std::remove((dir.Path() + "dat/SingleFlashPic.dat").c_str());
  manager.Load();
  EXPECT_TRUE(manager.Records.empty());
  TSingleFlashPicDraw player;
  EXPECT_FALSE(player.Start(1, 0));
}

TEST_F(FlashPics, RecordFieldsAreReadFieldByField) {
  // Nearly every field gets a value of its own, so two fields read in the wrong order show up; the
  // negative ones show that offsets are read as signed.
  FlashPicSpec s = Spec(1, "glow");
  s.loopStart = 3;
  s.frameTime = 250;
  s.frameWidth = 64;
  s.frameHeight = 32;
  s.anchorMode = 2;
  s.offsetX = -5;
  s.offsetY = 9;
  s.battleAdjust = 1;
  s.battleX = -7;
  s.battleY = 8;
  s.outdoorAdjust = 2;
  s.outdoorX = 70;
  s.outdoorY = -80;
  s.name = GBK("光环");
  // No pictures are written. Load reads the records alone, and the archive is only needed once an
  // effect starts.
  Install({s}, {});
  const TFlashPicRecord& r = manager.Records.at(0);
  EXPECT_EQ(r.Entry, "glow");
  EXPECT_EQ(r.Kind, 1);
  EXPECT_EQ(r.LoopStart, 3);
  EXPECT_EQ(r.FrameTime, 250);
  EXPECT_EQ(r.SizeMode, 1);
  EXPECT_EQ(r.FrameWidth, 64);
  EXPECT_EQ(r.FrameHeight, 32);
  EXPECT_EQ(r.AnchorMode, 2);
  EXPECT_EQ(r.OffsetX, -5);
  EXPECT_EQ(r.OffsetY, 9);
  EXPECT_EQ(r.BattleAdjust, 1);
  EXPECT_EQ(r.BattleX, -7);
  EXPECT_EQ(r.BattleY, 8);
  EXPECT_EQ(r.OutdoorAdjust, 2);
  EXPECT_EQ(r.OutdoorX, 70);
  EXPECT_EQ(r.OutdoorY, -80);
  EXPECT_EQ(r.Name, GBK("光环"));
  // A picture that is not in the archive leaves the entry empty; a later start tries again.
  TSingleFlashPicDraw player;
  EXPECT_FALSE(player.Start(1, 0));
  EXPECT_EQ(manager.Loaded[0], nullptr);
}

}  // namespace
