#include "support/demo_data.h"

#include <filesystem>
#include <fstream>

#include "app/form1.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/glyph_writer.h"
#include "support/jpeg_writer.h"
#include "support/kf_writers.h"
#include "support/menu_pic_writer.h"

namespace vdtest {

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A picture with a visible pattern, so a drawn frame is not black.
std::string DemoJpeg(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px = SolidPixels(kDemoIntroWidth, kDemoIntroHeight, {b, g, r});
  for (int y = 0; y < kDemoIntroHeight; ++y)
    for (int x = 0; x < kDemoIntroWidth; ++x)
      if (((x / 40) + (y / 40)) % 2 == 0) px[(static_cast<size_t>(y) * kDemoIntroWidth + x) * 3 + 1] = 200;
  return EncodeJpeg(px, kDemoIntroWidth, kDemoIntroHeight, 3);
}

}  // namespace

DemoInstallation WriteDemoInstallation(const std::string& Root) {
  DemoInstallation d;
  d.Root = Root;
  if (d.Root.empty() || d.Root.back() != '/') d.Root += '/';
  d.ProgramDir = d.Root + "zudiz/";
  d.DataDir = d.Root + "share/";
  fs::path data(d.DataDir), program(d.ProgramDir);

  std::string intro = DemoJpeg(40, 60, 160);
  Write(data / "pic" / "newinfo.mrg", ArchiveWriter().Add("ver001s", intro).Add("ver001", intro).Build());
  Write(data / "pic" / "menu.mrg", ArchiveWriter().Add("demo01", SolidMenuPic(4, 4, 0xFFFF)).Build());
  Write(data / "Dat" / "Item3.dat", ItemFile({MakeItem(1, "demo")}));
  Write(data / "Dat" / "Item4.dat", ItemFile({}));
  Write(data / "Dat" / "Npc3.Dat", NpcFile({MakeNpc(1, "demo")}));
  Write(data / "Dat" / "Npc4.Dat", NpcFile({MakeNpc(2, "demo")}, true));
  Write(data / "dat" / "Effect.dat", EffectFile({}));
  Write(data / "dat" / "KFName.dat", KFNameFile({}));
  Write(data / "dat" / "KFLearn.dat", KFLearnFile({}));
  Write(data / "dat" / "KFAtr.dat", KFAttrFile({}));
  Write(data / "dat" / "DayLoginItem.dat", DayLoginFile({}));
  // Both glyph sets (simplified ".jpc", traditional ".twn").
  for (const char* ext : {".jpc", ".twn"}) {
    Write(data / "font" / (std::string("tatpc1") + ext), GlyphFileBuilder(16, 1).Stored());
    Write(data / "font" / (std::string("tatpc2") + ext), GlyphFileBuilder(24, 1).Stored());
  }
  Write(program / "backpic.jpg", DemoJpeg(120, 40, 40));
  Write(program / "GameSetting.ini", "");
  fs::create_directories(data / "prlfile");
  // The expansion packs are only measured by the start-up: sparse files of
  // the required sizes take no room.
  for (const TExpansionFile& f : kExpansionFiles) {
    std::string rel = f.Name;
    for (char& c : rel)
      if (c == '\\') c = '/';
    fs::path p = data / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).close();
    fs::resize_file(p, f.MinSize);
  }
  return d;
}

}  // namespace vdtest
