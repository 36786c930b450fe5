#pragma once
// The surroundings of a change of map for tests: the people world (clock,
// men, own character, scene controller, children, organisations) with the
// stage controller and its request builder, the control bar, the message
// log, the cursor, the window manager, the camera, the NPC and creature
// tables, the house state with its furnishing and both interior drawers, and
// a fresh data folder for the maps. Each is installed in its global and
// removed at the end; the requests the client queued are read back with Take.
//
//   vdtest::SceneSwitchWorld w;
//   w.OutdoorMap("1000", vdtest::OutdoorMapBuilder(80, 60).Block(187, 125));
//   w.AddOwnMan(42).PlaceAt(3000, 2000, 4);
//   w.scene.ChangeScene(1000);
//   w.Take();  // group command 3 and the stand-at request
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/housing/home_handle.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "net/msg_sender.h"
#include "support/outdoor_map_writer.h"
#include "support/people_world.h"
#include "support/scene_writer.h"
#include "support/temp_dir.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/people/hunter_manager.h"
#include "world/people/npc_manager.h"

namespace vdtest {

class SceneSwitchWorld : public PeopleWorld {
 public:
  SceneSwitchWorld();
  ~SceneSwitchWorld();

  // Writes an outdoor map (its number in decimal) or a scene entry into the
  // data folder, with the standard catalogue and textures.
  void OutdoorMap(const std::string& name, const OutdoorMapBuilder& map);
  void Scene(const std::string& name, const SceneEntryBuilder& scene);
  // Every request queued since the last call (priority queue first).
  std::vector<std::string> Take();
  // The notices queued on the message log (GBK), oldest first.
  std::vector<std::string> LogNotices() const;

  TempDir data;
  Tvr_StageCtrl stage;
  Tvr_MsgSender sender;
  Tvr_ControlForm controlBar;
  Tvr_NoteForm noteForm;
  Tvr_Cursor cursor;
  Tvr_MenuHandler menus;
  Tvr_NPCManager npcs;
  Tvr_HunterManager hunters;
  Ttolv_homeHandle homes;
  TSIVO_KBuildingNPC building;
  TSIVO_KDraw house;
  TKeld_KDraw headquarters;

 private:
  OutdoorFiles outdoor_ = OutdoorFiles::Standard();
  SceneFiles scenes_;
};

}  // namespace vdtest
