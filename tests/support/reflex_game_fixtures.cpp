#include "support/reflex_game_fixtures.h"

#include <map>
#include <utility>
#include <vector>

#include "support/archive_writer.h"
#include "support/catch_game_fixtures.h"
#include "support/effect_writer.h"
#include "support/jpeg_writer.h"
#include "support/puzzle_game_fixtures.h"
#include "support/skill_game_fixtures.h"

namespace vdtest {

namespace {

struct ReflexSprite {
  const char* Name;
  int32_t W, H;
};

// Sizes cover every cell the games cut. The arrow sheets "QKBarr" and
// "QKOarr" are the mahjong table's (AddMahjongSprites).
constexpr ReflexSprite kBladeFlySprites[] = {
    {"QKLeft", 270, 18},   {"QKRight", 270, 18},  {"QKPStop", 90, 120},  {"QKNStop", 90, 120},
    {"QKInBG", 545, 50},   {"QKIN", 100, 50},   {"QKPAtck1", 90, 120}, {"QKPAtck2", 90, 120},
    {"QKNDefe", 90, 120},  {"QKNAtck1", 90, 120}, {"QKNAtck2", 90, 120}, {"QKPDefe", 90, 120},  {"QKBlood", 564, 204},
    {"FlyMan", 60, 60},    {"FlyManL", 60, 60},   {"FlyManU", 60, 60},   {"FlyManR", 60, 60},   {"FlyHit", 77, 36},
    {"FlyShow", 200, 50},  {"FlyLR", 181, 45}};
constexpr ReflexSprite kDrinkHitSprites[] = {
    {"Drink01", 557, 297}, {"Drink02", 1012, 289}, {"WineQty", 69, 236}, {"Hit01", 132, 66}, {"Hit02", 198, 36}};
constexpr ReflexSprite kToadSprites[] = {{"Toad00", 20, 20},    {"Toad01", 20, 20},  {"Toad02", 20, 20},
                                         {"Toad03", 20, 20},    {"ManWalk", 180, 180}, {"ManSquat", 45, 180},
                                         {"Fall", 40, 40},      {"bat", 240, 35}};

const std::map<std::string, uint16_t>& ReflexColours() {
  static const std::map<std::string, uint16_t> colours = [] {
    std::map<std::string, uint16_t> out;
    uint16_t next = 0x4000;
    for (const auto& s : kBladeFlySprites) out[s.Name] = next++;
    for (const auto& s : kDrinkHitSprites) out[s.Name] = next++;
    for (const auto& s : kToadSprites) out[s.Name] = next++;
    return out;
  }();
  return colours;
}

template <size_t N>
void AddReflexSprites(ArchiveWriter& Archive, const ReflexSprite (&Sprites)[N]) {
  for (const auto& s : Sprites) Archive.Add(s.Name, Sprite8(s.W, s.H, ReflexSpriteColour(s.Name)));
}

// A drinker in a W x H cell from (X, 0): head and face up top, the trunk
// below; with CupUp the cup raised to the mouth, Wine rows of wine in it.
void Drinker(DemoPic& P, int32_t X, int32_t W, int32_t H, uint16_t Body, bool CupUp, int32_t Wine) {
  const int32_t cx = X + W / 2;
  P.Disc(cx, 50, 34, Body).Disc(cx, 56, 24, kDrinkFaceColour);
  P.Box(cx - 45, 92, 90, H - 92, Body);
  if (!CupUp) return;
  // The arm up to the mouth and the cup tipped there.
  P.Box(cx + 30, 60, 16, 60, Body);
  P.Box(cx + 10, 50, 36, 3, kDrinkCupColour).Box(cx + 10, 50, 3, 30, kDrinkCupColour);
  P.Box(cx + 43, 50, 3, 30, kDrinkCupColour).Box(cx + 10, 77, 36, 3, kDrinkCupColour);
  if (Wine > 0) P.Box(cx + 13, 77 - Wine, 30, Wine, kDrinkWineColour);
}

// A cup of W x H at (X, Y): walls and bottom three pixels thick, hollow.
void Cup(DemoPic& P, int32_t X, int32_t Y, int32_t W, int32_t H) {
  P.Box(X, Y, 3, H, kDrinkCupColour).Box(X + W - 3, Y, 3, H, kDrinkCupColour).Box(X, Y + H - 3, W, 3, kDrinkCupColour);
}

// The player's sheet (1012 x 289): swallowing frames 1-3 in the cells
// (193(c - 1), 0)-(193c, 289), the wine going down; the empty swallow at
// (579, 0); at rest at (772, 0); the cup at (944, 53)-(1005, 106) and the
// wine that fills it from the bottom at (944, 0)-(1005, 53); the spill
// frames at (944, 106) and (944, 174), 68 x 68.
std::string PlayerDrinkSheet() {
  DemoPic p(1012, 289, 0);
  for (int32_t c = 1; c <= 3; ++c) Drinker(p, 193 * (c - 1), 193, 289, kDrinkPlayerColour, true, 24 - 8 * c);
  Drinker(p, 579, 193, 289, kDrinkPlayerColour, true, 0);
  Drinker(p, 772, 172, 289, kDrinkPlayerColour, false, 0);
  Cup(p, 944, 53, 61, 53);
  // Inside the walls; the bottom rows stay the cup's.
  p.Box(947, 0, 55, 50, kDrinkWineColour);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t y = 106 + 68 * f;
    Cup(p, 944 + 6, y + 24, 54, 40);
    p.Box(953, y + 44 - 10 * f, 48, 17 + 10 * f, kDrinkWineColour);
    for (int32_t d = 0; d < 4; ++d) p.Disc(952 + 14 * d, y + 8 + 8 * f + (d % 2) * 6, 4, kDrinkWineColour);
  }
  return Pixels8(1012, 289, p.Pixels());
}

// The opponent's sheet (557 x 297): the swallowing heads 1-3 in the cells
// (119(c - 1), 0)-(119c, 145); the head at rest with its cup at
// (145, 145)-(290, 290), the cup at the cell's right edge; the wine that
// fills that cup from the bottom at (111, top)-(144, 290); the body at
// (290, 145)-(557, 297).
std::string OpponentDrinkSheet() {
  DemoPic p(557, 297, 0);
  for (int32_t c = 1; c <= 3; ++c) {
    const int32_t cx = 119 * (c - 1) + 59;
    p.Disc(cx, 60 - 8 * c, 40, kDrinkOpponentColour).Disc(cx, 66 - 8 * c, 28, kDrinkFaceColour);
    Cup(p, cx + 14, 70 - 8 * c, 30, 34);
    p.Box(cx + 17, 70 - 8 * c + 31 - (12 - 4 * c), 24, 12 - 4 * c, kDrinkWineColour);
  }
  p.Disc(200, 210, 45, kDrinkOpponentColour).Disc(200, 218, 32, kDrinkFaceColour);
  Cup(p, 256, 200, 34, 90);
  p.Box(114, 145, 28, 142, kDrinkWineColour);
  p.Box(300, 150, 247, 147, kDrinkOpponentColour).Disc(423, 160, 30, kDrinkOpponentColour);
  return Pixels8(557, 297, p.Pixels());
}

// The gauge (69 x 236): the frame (0, 0)-(40, 236), four pixels thick with
// quarter marks, hollow where the filling (42, top)-(69, 228) shows through.
std::string WineGauge() {
  DemoPic p(69, 236, 0);
  p.Box(0, 0, 40, 4, kGaugeFrameColour).Box(0, 232, 40, 4, kGaugeFrameColour);
  p.Box(0, 0, 4, 236, kGaugeFrameColour).Box(36, 0, 4, 236, kGaugeFrameColour);
  for (int32_t q = 1; q < 4; ++q) p.Box(0, 4 + 56 * q, 6, 2, kGaugeFrameColour);
  p.Box(42, 0, 27, 228, kGaugeFillColour);
  return Pixels8(69, 236, p.Pixels());
}

// One JPEG of each size, encoded once for all tests.
const std::string& ReflexJpeg(int32_t W, int32_t H) {
  static std::map<std::pair<int32_t, int32_t>, std::string> encoded;
  auto it = encoded.find({W, H});
  if (it == encoded.end()) it = encoded.emplace(std::make_pair(W, H), EncodeJpeg(SolidPixels(W, H, {40, 80, 120}), W, H, 3)).first;
  return it->second;
}

}  // namespace

uint16_t ReflexSpriteColour(const std::string& Name) {
  return ReflexColours().at(Name);
}

void AddBladeAndFlySprites(ArchiveWriter& Archive) {
  AddReflexSprites(Archive, kBladeFlySprites);
}

void AddDrinkAndAcupointSprites(ArchiveWriter& Archive) {
  for (const auto& s : kDrinkHitSprites) {
    const std::string name = s.Name;
    if (name == "Drink01")
      Archive.Add(name, OpponentDrinkSheet());
    else if (name == "Drink02")
      Archive.Add(name, PlayerDrinkSheet());
    else if (name == "WineQty")
      Archive.Add(name, WineGauge());
    else
      Archive.Add(name, Sprite8(s.W, s.H, ReflexSpriteColour(name)));
  }
}

void AddBladeAndFlyBacks(ArchiveWriter& Archive) {
  Archive.Add("QKBG", ReflexJpeg(640, 480)).Add("FlyBG", ReflexJpeg(800, 600));
}

std::string DrinkAndAcupointBackArchive() {
  ArchiveWriter w;
  w.Add("DrinkBG", ReflexJpeg(640, 480)).Add("HitBG", ReflexJpeg(640, 480));
  AddBirdBack(w);
  AddPoisonBack(w);
  AddSkillGameBacks(w);
  return w.Build();
}

std::string ToadBackArchive() {
  ArchiveWriter w;
  for (const char* name : {"BG01", "BG02", "BG03"}) w.Add(name, ReflexJpeg(640, 480));
  return w.Build();
}

std::string ToadSpriteArchive() {
  ArchiveWriter w;
  AddReflexSprites(w, kToadSprites);
  return w.Build();
}

}  // namespace vdtest
