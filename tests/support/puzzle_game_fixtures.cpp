/*
 * Fills picture archives with one-colour sprites and plain JPEG backgrounds, and writes three
 * archives to disk. Sizes come from the sprite tables and colours from a single map, so a drawn
 * pixel tells a test which sprite it came from. The Add functions put entries into an archive that
 * the caller owns and builds, while WritePuzzleGameFiles builds its own and mixes in pictures of
 * the other game fixtures.
 */
#include "support/puzzle_game_fixtures.h"

#include <cstdio>
#include <map>
#include <vector>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/jpeg_writer.h"
#include "support/skill_game_fixtures.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

// W and H are the whole sheet in pixels, not one cell: "Bee2" is 8 cells of 100 by 2 cells of 80,
// so 800 x 160.
struct PuzzleSprite {
  const char* Name;
  int32_t W, H;
};

constexpr PuzzleSprite kPoisonSprites[] = {{"Poison01", 368, 600}, {"Poison02", 1135, 252}, {"Poison03", 605, 94},
                                           {"Poison04", 448, 64},  {"UDframe", 618, 22},    {"LRframe", 22, 480}};
constexpr PuzzleSprite kSpotSprites[] = {{"GDO", 40, 38}, {"GOO", 20, 20}, {"GXX", 20, 20},
                                         {"GCH", 40, 38}, {"GQU", 30, 30}, {"MB010", kBallW, kBallH}};
constexpr PuzzleSprite kBallSprites[] = {{"MB001", kBallW, kBallH},
                                         {"MB002", kBallW, kBallH},
                                         {"MB004", kBallW, kBallH},
                                         {"MB005", kBallW, kBallH},
                                         {"MB006", kBallW, kBallH},
                                         {"MB007", kBallW, kBallH},
                                         {"MB008", kBallW, kBallH},
                                         {"MB011", 140, 900},
                                         {"MB012", 140, 900},
                                         {"MB013", 140, 900},
                                         {"MB014", 140, 900},
                                         {"CB001", 4 * kInsectCell, 8 * kInsectCell},
                                         {"CB002", 4 * kInsectCell, 8 * kInsectCell},
                                         {"CB003", 4 * kInsectCell, 8 * kInsectCell}};
constexpr PuzzleSprite kBeeSprites[] = {{"Bee1", 160, 40},
                                        {"Bee2", 8 * kBeeCellW, 2 * kBeeCellH},
                                        {"Bee3", 100, 100},
                                        {"BeeWord", 360, 42},
                                        {"Bee4", 120, 60}};

const std::map<std::string, uint16_t>& PuzzleColours() {
  // Built once, on first use, in table order: "Poison01" gets 0x6000, "LRframe" 0x6005 and "GDO"
  // 0x6006. A sprite inserted into a table shifts the colours of those after it, so tests should
  // ask for a colour by name.
  static const std::map<std::string, uint16_t> colours = [] {
    std::map<std::string, uint16_t> out;
    uint16_t next = 0x6000;
    for (const auto& s : kPoisonSprites) out[s.Name] = next++;
    for (const auto& s : kSpotSprites) out[s.Name] = next++;
    for (const auto& s : kBallSprites) out[s.Name] = next++;
    for (const auto& s : kBeeSprites) out[s.Name] = next++;
    // These names are in no table but need a colour too; without them the lookup in AddSpotSprites
    // would throw.
    for (int p = 1; p <= 15; ++p) out["GB" + std::to_string(p)] = next++;
    out["G"] = next++;
    return out;
  }();
  return colours;
}

template <size_t N>
void AddPuzzleSprites(ArchiveWriter& Archive, const PuzzleSprite (&Sprites)[N]) {
  for (const auto& s : Sprites) Archive.Add(s.Name, Sprite8(s.W, s.H, PuzzleSpriteColour(s.Name)));
}

const std::string& PuzzleJpeg(int32_t W, int32_t H) {
  // Each size is encoded once and kept. Adding to a std::map leaves its other entries in place, so
  // references handed out earlier stay valid.
  static std::map<std::pair<int32_t, int32_t>, std::string> encoded;
  auto it = encoded.find({W, H});
  if (it == encoded.end())
    it = encoded.emplace(std::make_pair(W, H), EncodeJpeg(SolidPixels(W, H, {60, 40, 20}), W, H, 3)).first;
  return it->second;
}

}  // namespace

// Throws std::out_of_range for a name without a colour. The difference patches share the colour of
// "G".
uint16_t PuzzleSpriteColour(const std::string& Name) {
  return PuzzleColours().at(Name);
}

void AddPoisonSprites(ArchiveWriter& Archive) {
  AddPuzzleSprites(Archive, kPoisonSprites);
}

void AddPoisonBack(ArchiveWriter& Archive) {
  Archive.Add("PoisonBG", PuzzleJpeg(640, 480));
}

void AddPuzzleBacks(ArchiveWriter& Archive) {
  Archive.Add("MB000", PuzzleJpeg(640, 480)).Add("GMIST", PuzzleJpeg(640, 480));
}

void AddSpotSprites(ArchiveWriter& Archive) {
  AddPuzzleSprites(Archive, kSpotSprites);
  for (int p = 1; p <= 15; ++p) {
    const std::string picture = "GB" + std::to_string(p);
    Archive.Add(picture, Sprite8(kSpotPictureW, kSpotPictureH, PuzzleSpriteColour(picture)));
  }
  // One encoded patch serves all 15 x 20 = 300 entries, as they differ only in name.
  const std::string patch = Sprite8(kSpotPatch, kSpotPatch, PuzzleSpriteColour("G"));
  for (int p = 1; p <= 15; ++p)
    for (int n = 1; n <= 20; ++n) {
      char name[16];
      // The two-digit patch number keeps names apart: picture 1, patch 11 is "G111" and picture
      // 11, patch 1 is "G1101"; unpadded, both would be "G111".
      std::snprintf(name, sizeof name, "G%d%02d", p, n);
      Archive.Add(name, patch);
    }
}

void WritePuzzleGameFiles(const TempDir& Dir) {
  ArchiveWriter bees;
  AddPuzzleSprites(bees, kBeeSprites);
  AddEagleSprites(bees);
  Dir.WriteFile("pic\\MarnGame2.mrg", bees.Build());
  ArchiveWriter balls;
  AddPuzzleSprites(balls, kBallSprites);
  AddHospitalSprites(balls);
  Dir.WriteFile("pic\\MarnGame3.mrg", balls.Build());
  ArchiveWriter backs;
  backs.Add("BeeBg", PuzzleJpeg(800, 600));
  AddEagleBacks(backs);
  Dir.WriteFile("pic\\MarnGB2.mrg", backs.Build());
}

}  // namespace vdtest
