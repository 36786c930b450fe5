/*
 * Builds the data folder, item table and own character that the self-made-art windows work on, and
 * the message-182 payloads that drive them. WugonWorld writes the tables and archives into its
 * temporary folder, loads the skill tables from them, and then gives the character the same arts,
 * so ids, levels and names agree. Pictures are plain colour bands whose colour encodes effect and
 * frame, so a test can tell from one pixel what was drawn. The global item table and id map are
 * swapped for empty ones and put back by the destructor.
 */
#include "support/wugon_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/jpeg_writer.h"
#include "support/kf_writers.h"
#include "support/payload_builder.h"
#include "world/own/role.h"

namespace vdtest {

namespace {

// An 8-bit picture whose rows of each band of BandHeight rows take palette
// index band + 1; the palette gives band b the colour Colour(b + 1).
template <class F>
std::string WugonBands(int32_t W, int32_t BandHeight, int32_t Bands, F Colour) {
  std::vector<uint8_t> indexes(static_cast<size_t>(W) * BandHeight * Bands);
  for (int32_t b = 0; b < Bands; ++b)
    std::fill_n(indexes.begin() + static_cast<std::ptrdiff_t>(b) * W * BandHeight, W * BandHeight,
                static_cast<uint8_t>(b + 1));
  // Entry 0 stays black and no pixel uses it, because the bands count from 1.
  std::vector<uint16_t> palette(static_cast<size_t>(Bands + 1), 0);
  for (int32_t b = 1; b <= Bands; ++b) palette[static_cast<size_t>(b)] = Colour(b);
  const int32_t h = BandHeight * Bands;
  return Pic8Entry(W, h, 0, 0, palette, PackRows8(W, h, indexes));
}

// Writes Bytes at the Windows-style path Relative under Root.
void WugonWrite(const std::string& Root, std::string Relative, const std::string& Bytes) {
  std::replace(Relative.begin(), Relative.end(), '\\', '/');
  const std::filesystem::path p = std::filesystem::path(Root) / Relative;
  // An output stream does not create folders, so the parent path has to exist first.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

std::string WugonName(const char* Format, int32_t N) {
  char text[16];
  std::snprintf(text, sizeof text, Format, N);
  return text;
}

}  // namespace

// One list feeds both the written tables and the character's learned arts, so an art added here
// appears in both. Kind counts from 0.
const std::vector<WugonArt>& WugonArts() {
  static const std::vector<WugonArt> arts = {
      {kSwordArt, 2, 90, "清风剑法"},  {kLowSwordArt, 2, 59, "落叶剑法"}, {kTaughtArt, 2, 90, "师传剑法"},
      {kStrongArt, 2, 90, "霸王剑法"}, {kListedOut, 2, 90, "禁用剑法"},   {kPalmArt, 11, 70, "开山掌"},
      {kBladeArt, 0, 80, "快刀"},
  };
  return arts;
}

// The frame sits in the low five bits and the effect above it: effect 3, frame 2 gives 3 * 32 + 2
// = 98. Effect 64 wraps to 0, which is still distinct among 1..64.
uint16_t WugonIconColour(int32_t Effect, int32_t Frame) {
  return static_cast<uint16_t>((Effect & 63) << 5 | Frame);
}

// Cells count from 0 here, and cell + 1 fills the middle bits: effect 1, cell 0 gives 2048 + 32 +
// 1 = 2081. Just five bits of the effect are kept, so effects 32 apart share their colours; 81
// counts as 17, which stays clear of the default strips 1 to 4.
uint16_t WugonStripColour(int32_t Effect, int32_t Cell) {
  return static_cast<uint16_t>((Effect & 31) << 11 | (Cell + 1) << 5 | 1);
}

void WriteWugonData(const std::string& Root, const std::vector<int32_t>& Strips6, const std::vector<int32_t>& Strips7) {
  auto write = [&Root](const std::string& Relative, const std::string& Bytes) { WugonWrite(Root, Relative, Bytes); };
  std::vector<KFNameRow> names;
  std::vector<KFAttrRow> attrs;
  for (const WugonArt& a : WugonArts()) {
    names.push_back({a.Id, platform::Utf8ToGbk(a.Name)});
    KFAttrRow r;
    r.id = a.Id;
    // Categories count from 1, with 0 for an unused place, so sword kind 2 is stored as 3.
    r.categories = {static_cast<uint8_t>(a.Kind + 1), 0, 0};
    r.factor = 0;
    r.base = 1;
    // The offset alone sets the strong art apart from the other eligible swords.
    r.offset = a.Id == kStrongArt ? 60.0f : 10.0f;
    r.teachClass = a.Id == kTaughtArt ? 1 : 2;
    attrs.push_back(r);
  }
  write("dat\\KFName.dat", KFNameFile(names));
  write("dat\\KFAtr.dat", KFAttrFile(attrs));

  ArchiveWriter set;
  set.Add("cwugon", WugonBands(800, 600, 1, [](int32_t) { return kWugonBackColour; }));
  set.Add("cwtitle", WugonBands(294, 60, 2, [](int32_t b) { return static_cast<uint16_t>(0x1000 * b); }));
  // Six bands of 80 rows make the six frames, and the band number, from 1, is the frame number.
  for (int32_t e = 1; e <= 64; ++e)
    set.Add(WugonName("L%.2d", e), WugonBands(80, 80, 6, [e](int32_t f) { return WugonIconColour(e, f); }));
  write("pic\\MarnGame4.mrg", set.Build());

  write("pic\\SceneBG.mrg", ArchiveWriter().Add("g10002", PatternJpeg(1200, 600, 3)).Build());

  // Names are 1 and three digits, so effect 81 becomes "1081". Effects up to 80 have six cells
  // (2100 rows) and later ones twelve (4200 rows). Bands count from 1 but cells from 0, hence c -
  // 1.
  auto strips = [](const std::vector<int32_t>& Effects) {
    ArchiveWriter a;
    for (int32_t e : Effects)
      a.Add(WugonName("1%.3d", e),
            WugonBands(350, 350, e <= 80 ? 6 : 12, [e](int32_t c) { return WugonStripColour(e, c - 1); }));
    return a.Build();
  };
  write("pic\\KongFu6.mrg", strips(Strips6));
  write("pic\\KongFu7.mrg", strips(Strips7));
  write("FightPic\\FightPic.mrg",
        ArchiveWriter().Add("chip2", WugonBands(840, 24, 1, [](int32_t) { return uint16_t{0x07E0}; })).Build());
}

// Learned arts take entries 0 to 6 in list order and the count becomes 7. The art slots are
// indexed by weapon kind, the same number as WugonArt::Kind.
void GiveWugonCharacter(Tvr_Role& Role) {
  Role.FCombatExp = 30000000;
  Role.FFame = 20000;
  Role.FWorldExp = 20000;
  Role.FWit = 60;
  Role.FStudyPoints = 65535;
  for (auto& b : Role.FBasicSkills) b.Level = 100;
  Role.FSkillCount = 0;
  size_t i = 0;
  for (const WugonArt& a : WugonArts()) {
    Role.FSkills[i].SkillId = a.Id;
    Role.FSkills[i].Level = a.Level;
    ++i;
  }
  Role.FSkillCount = static_cast<uint8_t>(i);
  Role.FArtSlots[2] = kSwordArt;
  Role.FArtSlots[11] = kPalmArt;
  Role.FArtSlots[0] = kBladeArt;
}

// The globals are saved before they are replaced, and the files are written before the skill
// tables are loaded from them.
WugonWorld::WugonWorld() {
  savedItems_ = ItemTable;
  savedIdMap_ = ItemIdMap;
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemIdMap.fill(0);
  WriteWugonData(dir.Path());
  kf.LoadSkillNames();
  kf.LoadSkillAttributes();
  MenuHandler = &menus;
  GiveWugonCharacter(role);
}

WugonWorld::~WugonWorld() {
  ItemTable = savedItems_;
  ItemIdMap = savedIdMap_;
}

void WugonWorld::Wield(uint16_t ItemId, uint8_t Class) {
  // The slot comes from the last three digits, so 15001 lands in slot 2 and slot 0 is left for
  // unmapped ids. Two ids with the same last three digits share a slot, and the later call
  // replaces the earlier record.
  const uint16_t slot = static_cast<uint16_t>(ItemId % 1000 + 1);
  ItemTable[slot] = Item3Record{};
  // The class is the item kind; the battle reach (byte 163) of a weapon
  // is 1, which the builder must not take for a class.
  ItemTable[slot].Kind = Class;
  ItemTable[slot].BattleClass = 1;
  ItemIdMap[ItemId] = slot;
  role.FEquip[5].ItemId = ItemId;
}

namespace Wugon182 {

std::string Result(uint8_t Sub, uint8_t Value) {
  return PayloadBuilder().Byte(Sub).Byte(Value);
}
std::string Invite(int32_t Inviter, uint8_t Kind) {
  return PayloadBuilder().Byte(5).Int(Inviter).Byte(Kind);
}
std::string Answer(int32_t Partner, uint8_t Value) {
  return PayloadBuilder().Byte(6).Int(Partner).Byte(Value);
}
std::string Challenge(uint8_t Stage, uint8_t Value, int32_t Inviter, int32_t Partner) {
  return PayloadBuilder().Byte(7).Byte(Stage).Byte(Value).Int(Inviter).Int(Partner);
}
// The name is appended without a length, so it runs to the end of the payload.
std::string Reference(uint16_t ArtId, const std::string& Name) {
  return PayloadBuilder().Byte(8).Word(ArtId).Raw(Name);
}
// The order is creator, partner, the four lights as given, then the sound; the ids are four bytes
// wide and the rest single bytes.
std::string Preview(int32_t Creator, int32_t Partner, const std::array<uint8_t, 4>& Lights, uint8_t Sound) {
  return PayloadBuilder()
      .Byte(9)
      .Int(Creator)
      .Int(Partner)
      .Byte(Lights[0])
      .Byte(Lights[1])
      .Byte(Lights[2])
      .Byte(Lights[3])
      .Byte(Sound);
}
std::string Learned(uint16_t ArtId, uint16_t Level) {
  return PayloadBuilder().Byte(15).Word(ArtId).Word(Level);
}

}  // namespace Wugon182

}  // namespace vdtest
