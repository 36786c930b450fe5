#include "support/demo_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/form1.h"
#include "platform/files.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/glyph_writer.h"
#include "support/jpeg_writer.h"
#include "support/kf_writers.h"
#include "support/menu_pic_writer.h"
#include "support/outdoor_map_writer.h"
#include "support/scene_writer.h"

namespace vdtest {

namespace {

namespace fs = std::filesystem;

// Folders already there are reused whatever their case, as the client finds them.
void Write(const fs::path& given, const std::string& bytes) {
  const fs::path path(platform::ResolvePath(given.string()));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A picture with a visible pattern, so a drawn frame is not black. Encoded
// once per colour and process: every test that starts the client writes it.
std::string EncodeDemoJpeg(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px = SolidPixels(kDemoIntroWidth, kDemoIntroHeight, {b, g, r});
  for (int y = 0; y < kDemoIntroHeight; ++y)
    for (int x = 0; x < kDemoIntroWidth; ++x)
      if (((x / 40) + (y / 40)) % 2 == 0)
        px[(static_cast<size_t>(y) * kDemoIntroWidth + x) * 3 + 1] = static_cast<uint8_t>(std::min(255, g + 40));
  return EncodeJpeg(px, kDemoIntroWidth, kDemoIntroHeight, 3);
}

const std::string& DemoJpeg(uint8_t r, uint8_t g, uint8_t b) {
  static std::map<uint32_t, std::string> encoded;
  const uint32_t key = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  auto it = encoded.find(key);
  if (it == encoded.end()) it = encoded.emplace(key, EncodeDemoJpeg(r, g, b)).first;
  return it->second;
}

// A small outdoor map 1000: grass crossed by a road, a pond with water
// frames, a few stones and trees; the edge and the pond are walk-blocked, the
// land is sea-blocked. Built once per process: packing the walk table is the
// slow part, and every demo installation holds the same files.
const OutdoorFiles& DemoOutdoorFiles() {
  static const OutdoorFiles files = [] {
    constexpr int kCols = 40, kRows = 30;
    auto inPond = [](int c, int r) { return c >= 26 && c < 34 && r >= 6 && r < 12; };
    OutdoorMapBuilder map(kCols, kRows);
    map.Fill(44);
    for (int c = 0; c < kCols; ++c) map.Terrain(c, 15, 20).Terrain(c, 16, 20);
    SeaBlockBuilder sea;
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r) {
        if (inPond(c, r))
          map.Terrain(c, r, 80);
        else
          sea.Block(c, r);
      }
    for (int cx = 0; cx < kCols * 3; ++cx)
      for (int cy = 0; cy < kRows * 3; ++cy)
        if (cx == 0 || cy == 0 || cx == kCols * 3 - 1 || cy == kRows * 3 - 1 || inPond(cx / 3, cy / 3))
          map.Block(cx, cy);
    for (auto [c, r] : {std::pair{5, 5}, std::pair{12, 22}, std::pair{20, 8}}) map.Place(0, 1, c, r);
    for (auto [c, r] : {std::pair{8, 10}, std::pair{18, 24}, std::pair{30, 20}, std::pair{36, 4}})
      map.Place(1, 2, c, r);

    KeldComRecord stone{1, "stone01.bmp", 1};
    KeldComRecord tree{2, "tree01.bmp", 2, 96, 144, 24, 96};
    OutdoorFiles f = OutdoorFiles::Standard();
    // Map 1001 is the same ground under another number: a second map to travel to.
    f.Map("1000", map).Sea("1000", sea.Bytes()).Map("1001", map).Sea("1001", sea.Bytes()).Catalogue({stone, tree});
    f.Texture("Grass1", GroundTextureJpeg(kDemoGrassRgb[0], kDemoGrassRgb[1], kDemoGrassRgb[2]))
        .Texture("Road1", GroundTextureJpeg(150, 120, 80));
    const uint8_t water[3][3] = {{40, 80, 170}, {45, 90, 180}, {50, 100, 190}};
    for (int k = 0; k < 3; ++k)
      f.Texture("Water" + std::to_string(k + 1), GroundTextureJpeg(water[k][0], water[k][1], water[k][2]));
    f.Add("pic\\Keld_Com.mrg", "stone01", SheetEntry(48, 48, 0x8410));
    f.Add("pic\\Keld_Com.mrg", "tree01", SheetEntry(96, 144, 0x2444));
    return f;
  }();
  return files;
}

}  // namespace

DemoInstallation WriteDemoInstallation(const std::string& Root) {
  DemoInstallation d;
  d.Root = Root;
  if (d.Root.empty() || d.Root.back() != '/') d.Root += '/';
  d.ProgramDir = d.Root + "zudiz/";
  d.DataDir = d.Root + "share/";
  fs::path data(d.DataDir), program(d.ProgramDir);

  const std::string& intro = DemoJpeg(40, 60, 160);
  Write(data / "pic" / "newinfo.mrg", ArchiveWriter().Add("ver001s", intro).Add("ver001", intro).Build());
  Write(data / "pic" / "menu.mrg", ArchiveWriter().Add("demo01", SolidMenuPic(4, 4, 0xFFFF)).Build());
  Write(data / "dat" / "Item3.dat", ItemFile({MakeItem(1, "demo")}));
  Write(data / "dat" / "Item4.dat", ItemFile({}));
  Write(data / "dat" / "Npc3.Dat", NpcFile({MakeNpc(1, "demo")}));
  Write(data / "dat" / "Npc4.Dat", NpcFile({MakeNpc(2, "demo")}, true));
  Write(data / "dat" / "Effect.dat", EffectFile({}));
  Write(data / "dat" / "KFName.dat", KFNameFile({}));
  Write(data / "dat" / "KFLearn.dat", KFLearnFile({}));
  Write(data / "dat" / "KFAtr.dat", KFAttrFile({}));
  Write(data / "dat" / "DayLoginItem.dat", DayLoginFile({}));
  // Both glyph sets (simplified ".jpc", traditional ".twn").
  // Built once per process: every demo installation holds the same glyphs.
  static const std::string glyphs16 = GlyphFileBuilder(16, 1).Stored();
  static const std::string glyphs24 = GlyphFileBuilder(24, 1).Stored();
  for (const char* ext : {".jpc", ".twn"}) {
    Write(data / "font" / (std::string("tatpc1") + ext), glyphs16);
    Write(data / "font" / (std::string("tatpc2") + ext), glyphs24);
  }
  Write(program / "backpic.jpg", DemoJpeg(50, 70, 90));
  Write(program / "GameSetting.ini", "");
  fs::create_directories(data / "prlfile");
  DemoOutdoorFiles().WriteUnder(d.DataDir);
  // A battle map with a grid and a house room, for the battles and houses
  // the fuzz targets enter; in the newest scene archive, so that the scenes
  // a test writes into dat\WSG.dat stay as they are.
  SceneEntryBuilder battle(800, 600, 30, 40);
  battle.BattleBlock({.originX = 0,
                      .originY = 0,
                      .gridX = 700,
                      .gridY = 540,
                      .size = 41,
                      .cells = std::vector<std::array<uint8_t, 4>>(41 * 41, {1, 0, 0, 1})});
  // The arena's block: (gridY - originY + 100) / 16 rows.
  SceneEntryBuilder arena(800, 600, 30, 40);
  constexpr int32_t arenaCells = kDemoArenaGridMax + 1;
  arena.BattleBlock({.originX = 0,
                     .originY = 0,
                     .gridX = 1800,
                     .gridY = 16 * kDemoArenaGridMax - 100,
                     .size = arenaCells,
                     .cells = std::vector<std::array<uint8_t, 4>>(arenaCells * arenaCells, {1, 0, 0, 1})});
  // The room has the size of the rooms the house tests write for
  // themselves: this archive is the newest and overrides theirs.
  SceneEntryBuilder room(960, 640, 32, 48);
  SceneFiles()
      .Scene("g" + std::to_string(kDemoBattleMap), battle, "dat\\WSG99.dat")
      .Scene(std::to_string(kDemoHouseMap), room, "dat\\WSG99.dat")
      .Scene(std::to_string(kDemoArenaMap), arena, "dat\\WSG99.dat")
      .WriteUnder(d.DataDir);
  // The data files the login reports checksums of, where the tables above
  // have not written them: archives empty, the move-map table without
  // records, the rest a few bytes.
  const std::string emptyArchive = ArchiveWriter().Build();
  const std::pair<const char*, std::string> checksumFiles[] = {
      {"pic/EvtMrg2.Mrg", emptyArchive},
      {"pic/NpcMrg2.Mrg", emptyArchive},
      {"pic/EvtMrg3.Mrg", emptyArchive},
      {"pic/NpcMrg3.Mrg", emptyArchive},
      {"rol/beh.mrg", emptyArchive},
      {"rol/Lim.mrg", emptyArchive},
      {"rol/Rol.mrg", emptyArchive},
      {"rol/Sce.mrg", emptyArchive},
      {"rol/Tlk.mrg", emptyArchive},
      {"Dat/Cmpnent.Dat", std::string("\x01\x02\x03", 3)},
      {"FightDat/RandomTab.Dat", std::string("\x04\x05\x06", 3)},
      {"Dat/PlugIn_MoveMap.dat", std::string(4, '\0')},
  };
  for (const auto& [name, bytes] : checksumFiles) Write(data / name, bytes);
  // The expansion packs are only measured by the start-up: sparse files of
  // the required sizes take no room.
  for (const TExpansionFile& f : kExpansionFiles) {
    std::string rel = f.Name;
    for (char& c : rel)
      if (c == '\\') c = '/';
    const fs::path p(platform::ResolvePath((data / rel).string()));
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).close();
    fs::resize_file(p, f.MinSize);
  }
  return d;
}

}  // namespace vdtest
