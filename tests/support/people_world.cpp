/*
 * Gives tests a small world by pointing the program's global managers at objects this fixture
 * owns, and clears those pointers when it ends. The constructor sets up the managers, the clock
 * and a message sink that records notices and lines. The Use methods then add an outdoor map, a
 * scene grid or interiors on demand and switch the scene kind to suit.
 */
#include "support/people_world.h"

#include "base/frame_tick.h"
#include "base/message_sink.h"

namespace vdtest {

PeopleWorld::PeopleWorld() {
  SetTickOrigin();
  UpdateFrameTick();
  vr_PlayerManager = &players;
  vr_Mans = &men;
  vr_Role1 = &role;
  vr_SceneCtrl = &scene;
  scene.FSceneKind = 0;
  scene.FMapId = 1000;
  vr_ChildManager = &children;
  vr_FactionManager = &factions;
  vr_OrgManager = &orgs;
  vr_RankUnion = &rankUnion;
  vd::MessageSink sink;
  // Both callbacks capture this, which is why the destructor installs an empty sink before
  // anything else.
  sink.Notice = [this](const std::string& gb, int32_t) { notices.push_back(gb); };
  sink.Line = [this](const std::string& gb, int32_t kind, int32_t, bool) { lines.push_back({gb, kind}); };
  vd::InstallMessageSink(sink);
}

PeopleWorld::~PeopleWorld() {
  vd::InstallMessageSink(vd::MessageSink{});
  // The men go first: they hold pointers into the known players.
  men.ClearForMapChange();
  vr_Mans = nullptr;
  vr_PlayerManager = nullptr;
  vr_Role1 = nullptr;
  vr_SceneCtrl = nullptr;
  vr_ChildManager = nullptr;
  vr_FactionManager = nullptr;
  vr_OrgManager = nullptr;
  vr_RankUnion = nullptr;
  // The optional globals are cleared only if this object created what they point to; one set
  // elsewhere is left alone.
  if (outdoor_) vr_KeldDraw = nullptr;
  if (sceneGrid_) vr_SceneHandle = nullptr;
  if (house_) vr_SivoKDraw = nullptr;
  if (headquarters_) vr_KDraw = nullptr;
  if (camera_) vr_MapCtrl = nullptr;
}

void PeopleWorld::Frame(uint32_t ms) {
  // The clock moves first, or the frame tick would still take the old time.
  host->Advance(ms);
  UpdateFrameTick();
}

void PeopleWorld::Frames(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) Frame(ms);
}

Tvr_Man& PeopleWorld::AddOwnMan(int32_t id) {
  role.FMyId = id;
  men.MyRole = men.ManAt(men.AddMan(id));
  return *men.MyRole;
}

Tvr_Man& PeopleWorld::AddManAt(int32_t id, int32_t x, int32_t y, uint16_t map) {
  Tvr_Man& man = *men.ManAt(men.AddMan(id));
  man.SetX(x);
  man.SetY(y);
  man.NowMap = map;
  return man;
}

TKeld_Draw& PeopleWorld::UseOutdoorMap(uint16_t width, uint16_t height,
                                       const std::vector<std::pair<int, int>>& blocks) {
  OutdoorMapBuilder map(width, height);
  for (const auto& [cx, cy] : blocks) map.Block(cx, cy);
  // Held as a member so that the directory outlives this call. The map is written to it as files
  // and then loaded by name.
  dataDir_ = std::make_unique<TempDir>();
  OutdoorFiles().Map("1000", map).WriteTo(*dataDir_);
  outdoor_ = std::make_unique<TKeld_Draw>();
  outdoor_->LoadMap("1000");
  vr_KeldDraw = outdoor_.get();
  scene.FSceneKind = 0;
  return *outdoor_;
}

TVQ_SceneHandle& PeopleWorld::UseScene(uint16_t rows, uint16_t cols) {
  sceneGrid_ = std::make_unique<TVQ_SceneHandle>();
  sceneGrid_->GridRows = rows;
  sceneGrid_->GridCols = cols;
  vr_SceneHandle = sceneGrid_.get();
  scene.FSceneKind = 1;
  return *sceneGrid_;
}

// Both interiors are created with their cells reset whatever the kind, so either global can be
// used. Camera is called only to make sure vr_MapCtrl is set.
void PeopleWorld::UseInterior(uint8_t sceneKind) {
  house_ = std::make_unique<TSIVO_KDraw>();
  headquarters_ = std::make_unique<TKeld_KDraw>();
  house_->FBlocks.SetAllCells(false);
  headquarters_->FBlocks.SetAllCells(false);
  vr_SivoKDraw = house_.get();
  vr_KDraw = headquarters_.get();
  Camera();
  scene.FSceneKind = sceneKind;
}

Tvr_MapCtrl& PeopleWorld::Camera() {
  // Created once and then reused, so references to it and its settings survive a later
  // UseInterior.
  if (!camera_) {
    camera_ = std::make_unique<Tvr_MapCtrl>();
    vr_MapCtrl = camera_.get();
  }
  return *camera_;
}

}  // namespace vdtest
