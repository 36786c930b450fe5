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
  AddReflexSprites(Archive, kDrinkHitSprites);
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
