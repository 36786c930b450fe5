#pragma once
// A small installation for trying the client without the game's data: the
// program folder "zudiz" and the shared data folder "share" beside it, with
// the intro picture, the login background, an empty menu archive, the tables
// the start-up needs, the two expansion packs (sparse files of the required
// sizes) and a small outdoor map 1000 (again as map 1001) with its textures,
// sheets, picture catalogue and sea blocks.
#include <cstdint>
#include <string>

namespace vdtest {

struct DemoInstallation {
  std::string Root;        // with a trailing '/'
  std::string ProgramDir;  // Root + "zudiz/"
  std::string DataDir;     // Root + "share/"
};

DemoInstallation WriteDemoInstallation(const std::string& Root);

// The demo's battle map: battle kind 4 on map kDemoBattleMap loads scene
// "g" + that number, whose battle block is a grid of 41 x 41 open cells
// (GridMax 40).
inline constexpr int32_t kDemoBattleMap = 1000;
inline constexpr uint8_t kDemoBattleKind = 4;
// The demo's arena: the governor's-office map, whose arena battlefield
// (1,700,100) loads battle block 0 of scene "17001": 121 x 121 open cells
// (GridMax 120).
inline constexpr uint16_t kDemoArenaMap = 17001;
inline constexpr int32_t kDemoArenaGridMax = 120;
// The demo's house room: scene and map 23001.
inline constexpr uint16_t kDemoHouseMap = 23001;

// The demo map's grass texture (dark enough for the bright chat colours
// written over it).
inline constexpr unsigned char kDemoGrassRgb[3] = {34, 92, 38};

// The 16-bit colour the demo's intro picture is filled with (as decoded).
inline constexpr int kDemoIntroWidth = 800;
inline constexpr int kDemoIntroHeight = 600;

}  // namespace vdtest
