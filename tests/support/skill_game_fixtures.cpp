/*
 * Fills the caller's archive writers with one-colour sprites and plain JPEG backs, so that a test
 * can recognise a drawn sprite by its colour. The size tables drive both halves: AddSkillSprites
 * walks a table to draw, and SkillColours builds the map behind SkillSpriteColour once from the
 * same tables. The backs come from SkillJpeg, which encodes one picture per size.
 */
#include "support/skill_game_fixtures.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/jpeg_writer.h"

namespace vdtest {

namespace {

struct SkillSprite {
  const char* Name;
  int32_t W, H;
};

constexpr SkillSprite kFieldSprites[] = {
    {"Dodge01", 648, 216}, {"Dodge02", 648, 360}, {"Cut01", 100, 60},  {"Cut02", 100, 60},
    {"Cut03", 70, 236},    {"Cut04", 100, 60},    {"Cut05", 768, 212}, {"Cut06", 37, 13},
    {"WaitCut", 1560, 260}, {"BigCut", 1080, 300}, {"trunk", 172, 68},  {"rock_01", 221, 282},
    {"rock_02", 186, 83},  {"rock_03", 617, 74},  {"Jump01", 432, 252}};
constexpr SkillSprite kEagleSprites[] = {{"Eagle", 1280, 320}, {"EagleMan", 248, 186}};
constexpr SkillSprite kHospitalSprites[] = {
    {"PMLeft", kPatientW, 540}, {"PMMid", kPatientW, 540}, {"PMMRight", kPatientW, 540}, {"Angel", 75, 630},
    {"PosCan", 50, 280},        {"Sword", 30, 100},        {"Ghost", 60, 540},           {"SKL", 80, 90},
    {"SKM", 80, 90},            {"SKR", 80, 90},           {"LifeBar", 50, 5}};

// Numbers the names upwards from 0x7000 in table order: "Dodge01" gets 0x7000, "Jump01", the
// fifteenth, 0x700E, "Eagle" 0x700F and "S" 0x701C. An entry inserted in a table moves each later
// colour up by one, so expectations should ask SkillSpriteColour and not hold the number.
const std::map<std::string, uint16_t>& SkillColours() {
  static const std::map<std::string, uint16_t> colours = [] {
    std::map<std::string, uint16_t> out;
    uint16_t next = 0x7000;
    for (const auto& s : kFieldSprites) out[s.Name] = next++;
    for (const auto& s : kEagleSprites) out[s.Name] = next++;
    for (const auto& s : kHospitalSprites) out[s.Name] = next++;
    out["S"] = next++;
    for (const char* name : {"IFMan", "IFRound", "IFLife", "IFMana", "IFManb"}) out[name] = next++;
    return out;
  }();
  return colours;
}

template <size_t N>
void AddSkillSprites(ArchiveWriter& Archive, const SkillSprite (&Sprites)[N]) {
  for (const auto& s : Sprites) Archive.Add(s.Name, Sprite8(s.W, s.H, SkillSpriteColour(s.Name)));
}

// The size alone is the key, since the colour is fixed. The returned reference stays valid because
// a std::map does not move its elements when others are added.
const std::string& SkillJpeg(int32_t W, int32_t H) {
  static std::map<std::pair<int32_t, int32_t>, std::string> encoded;
  auto it = encoded.find({W, H});
  if (it == encoded.end())
    it = encoded.emplace(std::make_pair(W, H), EncodeJpeg(SolidPixels(W, H, {90, 50, 30}), W, H, 3)).first;
  return it->second;
}

}  // namespace

// A name outside the map makes at() throw std::out_of_range, so a misspelt sprite fails instead of
// getting a new colour.
uint16_t SkillSpriteColour(const std::string& Name) {
  return SkillColours().at(Name);
}

void AddSkillGameSprites(ArchiveWriter& Archive) {
  AddSkillSprites(Archive, kFieldSprites);
}

void AddSkillGameBacks(ArchiveWriter& Archive) {
  for (const char* name : {"Dodge", "CutPaper"}) Archive.Add(name, SkillJpeg(640, 480));
  // The stepping stones' field: its left 16 columns black, the key colour.
  std::vector<uint8_t> field = SolidPixels(640, 480, {90, 50, 30});
  // At three bytes a pixel, 16 columns are the first 48 bytes of each 1920-byte row. Sixteen is a
  // multiple of JPEG's 8-pixel block, so the black edge falls between blocks.
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 16 * 3; ++x) field[static_cast<size_t>(y * 640 * 3 + x)] = 0;
  Archive.Add("LightJump", EncodeJpeg(field, 640, 480, 3));
}

void AddJigsawAndHospitalBacks(ArchiveWriter& Archive) {
  for (char set : {'1', '2', '3'})
    for (char n = '1'; n <= '5'; ++n) Archive.Add(std::string{set, 'Y', n}, SkillJpeg(320, 480));
  Archive.Add("HosBack", SkillJpeg(640, 480));
}

void AddJigsawThumbnails(ArchiveWriter& Archive) {
  const std::string thumb = Sprite8(40, 60, SkillSpriteColour("S"));
  for (char set : {'1', '2', '3'})
    for (char n = '1'; n <= '5'; ++n) Archive.Add(std::string{set, 'S', n}, thumb);
}

void AddEagleSprites(ArchiveWriter& Archive) {
  AddSkillSprites(Archive, kEagleSprites);
}

void AddEagleBacks(ArchiveWriter& Archive) {
  for (const char* name : {"m1", "m2", "m3"}) Archive.Add(name, SkillJpeg(640, 480));
}

void AddInterForceBack(ArchiveWriter& Archive) {
  Archive.Add("IFBG", SkillJpeg(800, 600));
}

void AddInterForceSprites(ArchiveWriter& Archive) {
  Archive.Add("IFMan", Sprite8(100, 150, SkillSpriteColour("IFMan")))
      .Add("IFRound", Sprite8(128, 63, SkillSpriteColour("IFRound")))
      .Add("IFLife", Sprite8(16 * 35, 35, SkillSpriteColour("IFLife")));
  // The six pictures of a group share one colour: a colour tells "IFMana" from "IFManb", but not
  // "IFMana1" from "IFMana2".
  for (int i = 1; i <= 6; ++i) {
    Archive.Add("IFMana" + std::to_string(i), Sprite8(100, 150, SkillSpriteColour("IFMana")));
    Archive.Add("IFManb" + std::to_string(i), Sprite8(100, 150, SkillSpriteColour("IFManb")));
  }
}

void AddRiverBack(ArchiveWriter& Archive) {
  Archive.Add("RBG", SkillJpeg(800, 600));
}

void AddRiverSprites(ArchiveWriter& Archive) {
  // The river's sprites borrow the inner-force colours, so "LRole1" matches "IFMana1", and "RBoat"
  // and "RPButton" differ from each other in size only.
  for (int i = 1; i <= 8; ++i) {
    Archive.Add("LRole" + std::to_string(i), Sprite8(50, 100, SkillSpriteColour("IFMana")));
    Archive.Add("RRole" + std::to_string(i), Sprite8(50, 100, SkillSpriteColour("IFManb")));
  }
  for (int n = 1; n <= 3; ++n) Archive.Add("Hit" + std::to_string(n), Sprite8(160, 128, SkillSpriteColour("IFMan")));
  Archive.Add("RFight", Sprite8(80, 60, SkillSpriteColour("IFMan")))
      .Add("RBoat", Sprite8(200, 150, SkillSpriteColour("IFRound")))
      .Add("RPButton", Sprite8(42, 42, SkillSpriteColour("IFRound")));
}

void AddHospitalSprites(ArchiveWriter& Archive) {
  AddSkillSprites(Archive, kHospitalSprites);
}

}  // namespace vdtest
