#include "support/scene_switch_world.h"

#include "app/request_world_binding.h"
#include "net/commute.h"
#include "platform/host.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_handle.h"

namespace vdtest {

SceneSwitchWorld::SceneSwitchWorld() {
  vr_StageCtrl = &stage;
  vr_MsgSender = &sender;
  vr_ControlForm = &controlBar;
  vr_NoteForm = &noteForm;
  vr_Cursor = &cursor;
  MenuHandler = &menus;
  vr_NPCManager = &npcs;
  vr_HunterManager = &hunters;
  vr_HomeHandle = &homes;
  vr_SivoBuildingNpc = &building;
  vr_SivoKDraw = &house;
  vr_KDraw = &headquarters;
  house.FBlocks.SetAllCells(false);
  headquarters.FBlocks.SetAllCells(false);
  Camera();
  BindRequestWorld();
  // A quit an earlier world asked for is not this one's.
  platform::ClearQuitRequest();
  // The catalogue and textures every tile map drawer opens.
  outdoor_.WriteTo(data);
}

SceneSwitchWorld::~SceneSwitchWorld() {
  // The drawers the switch made on first use.
  scene.FreeChangeSceneObjects();
  // The stage controller frees the game's objects only while it is the
  // installed one: these belong to the world.
  vr_StageCtrl = nullptr;
  vr_MsgSender = nullptr;
  vr_ControlForm = nullptr;
  vr_NoteForm = nullptr;
  vr_Cursor = nullptr;
  MenuHandler = nullptr;
  vr_NPCManager = nullptr;
  vr_HunterManager = nullptr;
  vr_HomeHandle = nullptr;
  vr_SivoBuildingNpc = nullptr;
  vr_SivoKDraw = nullptr;
  vr_KDraw = nullptr;
  platform::ClearQuitRequest();
}

void SceneSwitchWorld::OutdoorMap(const std::string& name, const OutdoorMapBuilder& map) {
  outdoor_.Map(name, map);
  outdoor_.WriteTo(data);
}

void SceneSwitchWorld::Scene(const std::string& name, const SceneEntryBuilder& entry) {
  scenes_.Scene(name, entry);
  scenes_.WriteTo(data);
}

std::vector<std::string> SceneSwitchWorld::Take() {
  Tvr_Commute& c = stage.Commute();
  std::vector<std::string> out(c.FPriorityQueue.begin(), c.FPriorityQueue.end());
  out.insert(out.end(), c.FNormalQueue.begin(), c.FNormalQueue.end());
  c.FPriorityQueue.clear();
  c.FNormalQueue.clear();
  return out;
}

std::vector<std::string> SceneSwitchWorld::LogNotices() const {
  std::vector<std::string> out;
  for (const Tvr_NoteForm::Notice& n : noteForm.FNotices) out.push_back(n.Text);
  return out;
}

}  // namespace vdtest
