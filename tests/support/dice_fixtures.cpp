/*
 * Fills each archive in memory with an ArchiveWriter, builds it into one byte string and writes
 * that string below "pic". A single encoded JPEG serves all three background entries. The sprites
 * are plain one-colour pictures, so what a drawn pixel shows is the entry's colour rather than any
 * artwork.
 */
#include "support/dice_fixtures.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/jpeg_writer.h"

namespace vdtest {

namespace {

void WriteDiceArchive(const std::string& DataDir, const char* Name, const ArchiveWriter& Archive) {
  const std::filesystem::path pic = std::filesystem::path(DataDir) / "pic";
  // Does nothing when the folder is already there, so every archive can go through here in any
  // order.
  std::filesystem::create_directories(pic);
  const std::string bytes = Archive.Build();
  // Binary mode keeps newline bytes in the archive from being translated on Windows; trunc drops
  // the rest of a longer older file.
  std::ofstream out(pic / Name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void WriteDiceArchives(const std::string& DataDir) {
  const std::string background = EncodeJpeg(PhotoPixels(800, 600, 7), 800, 600, 3, 85);
  WriteDiceArchive(DataDir, "GambleBG.mrg", ArchiveWriter().Add("DiceBG1s", background).Add("DiceBG", background));
  WriteDiceArchive(DataDir, "GambleB2.mrg", ArchiveWriter().Add("BG2", background));

  ArchiveWriter single;
  for (int d = 1; d <= 6; ++d) {
    single.Add("Dice" + std::to_string(d), Sprite8(24, 24, DiceFixtureColours::kFace));
    // The cups differ in their lowest colour bits: "Cup1" is 0x07E1 and "Cup6" is 0x07E6, while
    // the plain "Cup" below stays 0x07E0.
    single.Add("Cup" + std::to_string(d), Sprite8(110, 120, static_cast<uint16_t>(DiceFixtureColours::kCup + d)));
  }
  for (const char* name : {"BtnDice1bs", "BtnDice1a", "BtnDice1as", "BtnDice1b", "BtnDice2bs", "BtnDice2a",
                           "BtnDice2as", "BtnDice2b", "Leaveas", "Leavea", "Leavebs", "Leaveb"})
    single.Add(name, Sprite8(138, 43, 0x7BEF));
  single.Add("Cup", Sprite8(110, 120, DiceFixtureColours::kCup))
      .Add("CupBase", Sprite8(120, 40, 0x8410))
      .Add("5o", Sprite8(52, 40, DiceFixtureColours::kChip));
  WriteDiceArchive(DataDir, "Gamble1.mrg", single);

  ArchiveWriter group;
  for (const char* name : {"Con1s", "Con1", "Con2s", "Con2", "Throw1s", "Throw1", "Throw2s", "Throw2"})
    group.Add(name, Sprite8(138, 43, 0x7BEF));
  // Thirteen entries, "100" in 0x1000 up to "112" in 0x100C, each with its own colour.
  for (int n = 0; n < 13; ++n) group.Add(std::to_string(100 + n), Sprite8(270, 300, static_cast<uint16_t>(0x1000 + n)));
  for (int d = 1; d <= 6; ++d) group.Add(std::to_string(d), Sprite8(24, 24, DiceFixtureColours::kFace));
  for (const char* name : {"Bets", "Bet", "Totals", "Total", "Moneys", "Money", "Space"})
    group.Add(name, Sprite8(100, 24, 0x4208));
  WriteDiceArchive(DataDir, "Gamble2.mrg", group);
}

}  // namespace vdtest
