#pragma once
// The surroundings of the man table for tests: a headless host whose clock
// advances in 20 ms frames (vr_NowTime follows), the known players, the man
// table, the own character, the scene controller (scene kind 0, map 1000),
// the child table, the school and organisation tables, the rankings and a
// receiver of the notices. Each is installed in its global and removed at the
// end. Walk grids for the spot search are made on demand: an outdoor map (its
// files in a fresh data folder), a scene grid, a house or headquarters
// interior, and the camera with its draw list.
//
//   vdtest::PeopleWorld w;
//   Tvr_Man& own = w.AddOwnMan(500);
//   w.Frames(10);  // 200 ms
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "handlers/rank_union.h"
#include "platform/headless_host.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace vdtest {

class PeopleWorld {
 public:
  PeopleWorld();
  ~PeopleWorld();
  PeopleWorld(const PeopleWorld&) = delete;
  PeopleWorld& operator=(const PeopleWorld&) = delete;

  // One frame of Ms milliseconds (the tick is taken as the main loop does).
  void Frame(uint32_t ms = 20);
  void Frames(int count, uint32_t ms = 20);
  // Adds the own man (the own character gets his id) and makes him MyRole.
  Tvr_Man& AddOwnMan(int32_t id);
  // Adds a man and places him.
  Tvr_Man& AddManAt(int32_t id, int32_t x, int32_t y, uint16_t map = 1000);

  // An outdoor map of Width x Height tiles with the given 16-pixel walk
  // blocks, loaded into a tile map drawer (vr_KeldDraw); scene kind 0.
  TKeld_Draw& UseOutdoorMap(uint16_t width, uint16_t height, const std::vector<std::pair<int, int>>& blocks);
  // A scene walk grid of Rows x Cols free 20-pixel cells (vr_SceneHandle);
  // scene kind 1.
  TVQ_SceneHandle& UseScene(uint16_t rows, uint16_t cols);
  // The interior drawers (vr_SivoKDraw, vr_KDraw) with every cell free, and
  // the camera for the reachability test; scene kind 8 or 6.
  void UseInterior(uint8_t sceneKind);
  // The camera (vr_MapCtrl), whose draw list the queries read.
  Tvr_MapCtrl& Camera();

  // Notices raised while the world lived (GBK), oldest first.
  std::vector<std::string> notices;
  // History lines raised while the world lived (GBK text and line kind).
  struct RaisedLine {
    std::string text;
    int32_t kind = 0;
  };
  std::vector<RaisedLine> lines;

  platform::ScopedHeadlessHost host;
  Tvr_PlayerManager players;
  Tvr_ManManager men;
  Tvr_Role role;
  Tvr_SceneCtrl scene;
  TMarn_ChildManager children;
  Tvr_FactionManager factions;
  Tvr_OrgManager orgs;
  Tvr_RankUnion rankUnion;

 private:
  std::unique_ptr<TempDir> dataDir_;
  std::unique_ptr<TKeld_Draw> outdoor_;
  std::unique_ptr<TVQ_SceneHandle> sceneGrid_;
  std::unique_ptr<TSIVO_KDraw> house_;
  std::unique_ptr<TKeld_KDraw> headquarters_;
  std::unique_ptr<Tvr_MapCtrl> camera_;
};

}  // namespace vdtest
