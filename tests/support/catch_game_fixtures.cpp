#include "support/catch_game_fixtures.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "support/archive_writer.h"
#include "support/cursor_writer.h"
#include "support/effect_writer.h"
#include "support/jpeg_writer.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

constexpr uint16_t kCatchSpriteColour = 0x5000;

// Solid backgrounds, encoded once for all tests.
const std::string& CatchJpeg(int32_t W, int32_t H) {
  // Function statics, so the encoding happens on the first call and later calls return references
  // to the same bytes. Any size other than 800 by 600 gets the 640 by 480 picture.
  static const std::string small = EncodeJpeg(SolidPixels(640, 480, {40, 80, 120}), 640, 480, 3);
  static const std::string large = EncodeJpeg(SolidPixels(800, 600, {40, 80, 120}), 800, 600, 3);
  return W == 800 && H == 600 ? large : small;
}

std::string HandCursor() {
  CursorPicture frame;
  frame.rows = {"kk..", "kwk.", "kwwk", "kkkk"};
  AniLayout layout;
  // Both frames are the same picture, so the cursor looks alike at whatever moment it is drawn.
  layout.frames = {frame, frame};
  return WriteAniFile(layout);
}

}  // namespace

void AddBirdSprites(ArchiveWriter& Archive) {
  Archive.Add("Bird01", Sprite8(480, 174, kCatchSpriteColour + 1)).Add("Bird02", Sprite8(220, 464, kCatchSpriteColour + 2));
}

void AddBirdBack(ArchiveWriter& Archive) {
  Archive.Add("GrabBird", CatchJpeg(640, 480));
}

void WriteCatchGameFiles(const TempDir& Dir) {
  // Starts at 0x5008, clear of the bird sprites at 0x5001 and 0x5002. The counter runs on through
  // all the archives below, so inserting or reordering a name shifts the colour of every later
  // sprite.
  uint16_t colour = kCatchSpriteColour + 8;
  Dir.WriteFile("pic\\CatchMan.mrg", ArchiveWriter().Add("CatchMan", CatchJpeg(640, 480)).Build());
  ArchiveWriter catcher;
  for (int i = 1; i <= 11; ++i) {
    char name[8];
    // Gives "001" to "011", with room for the closing zero in the eight bytes.
    std::snprintf(name, sizeof name, "%03d", i);
    catcher.Add(name, Sprite8(kCatcherW, kCatcherH, colour++));
  }
  // The eleven catcher sprites end at 0x5012, so "00" gets 0x5013 and "Dead" 0x5018.
  for (const char* name : {"00", "01", "02", "03", "Safe", "Dead"}) catcher.Add(name, Sprite8(kFigureW, kFigureH, colour++));
  Dir.WriteFile("pic\\CatchMp.mrg", catcher.Build());
  // Each level's figures in an archive of their own.
  auto figures = [&](std::initializer_list<const char*> Names) {
    ArchiveWriter w;
    for (const char* name : Names) w.Add(name, Sprite8(kFigureW, kFigureH, colour++));
    return w.Build();
  };
  // The lambda holds colour by reference, so these three calls carry on the count: "sdown" gets
  // 0x5019 and "953" ends it at 0x5021.
  Dir.WriteFile("pic\\ItemNpc1.mrg", figures({"sdown", "sbubble", "sbroken1"}));
  Dir.WriteFile("pic\\ItemNpc2.mrg", figures({"sdown2", "sbubble", "kbroken1"}));
  Dir.WriteFile("pic\\KongFu9.mrg", figures({"951", "952", "953"}));
  Dir.WriteFile("pic\\CatchBG.mrg", ArchiveWriter().Add("FishBG", CatchJpeg(800, 600)).Build());
  ArchiveWriter fish;
  for (const char* name : {"WaterFall", "FishFar", "FishNear", "NearFish2", "FishHand", "FishKF", "FishCol", "EmptyCol",
                           "Cursor", "Cursor2", "snow", "TableBG", "Table", "FishLeft", "FishLeft2", "FishRed", "Yellow",
                           "green", "Bee5", "Bee6"})
    fish.Add(name, Sprite8(16, 16, colour++));
  Dir.WriteFile("pic\\CatchPic.mrg", fish.Build());
  Dir.WriteFile("pic\\ux_jpg.mrg", ArchiveWriter().Add("fruit", CatchJpeg(640, 480)).Add("bee", CatchJpeg(640, 480)).Build());
  // Taken before the chained calls, so that fruit gets 0x5036 and bee 0x5037 whatever order the
  // arguments are evaluated in.
  const uint16_t fruitColour = colour++, beeColour = colour++;
  Dir.WriteFile("pic\\ux_bmp.mrg", ArchiveWriter()
                                       .Add("fruit", Sprite8(480, 410, fruitColour))
                                       .Add("bee", Sprite8(320, 200, beeColour))
                                       .Build());
  // Built once, as the six cursor files hold the same bytes.
  const std::string hand = HandCursor();
  for (const char* name : {"Cur80_01", "Cur80_03", "Cur80_04", "Cur82_01", "Cur82_02", "Cur82_03"})
    Dir.WriteFile(std::string("cursor\\") + name + ".ani", hand);
}

}  // namespace vdtest
