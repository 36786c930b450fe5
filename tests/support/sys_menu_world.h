#pragma once
// The system buttons, the system menu, the character sheets, the
// martial-arts window and the reincarnation window in their game
// surroundings for tests: the request world (own man and character, scene,
// control bar, message log, request builder) on a window manager driven in
// 20 ms frames with a recording canvas, the per-character settings, the
// shared yes/no dialog and message box, the school and organisation tables
// and a data folder for the martial-arts tables; each installed in its global
// and removed at the end. The windows are made on demand, after the canvas
// knows their pictures. The display type is the traditional one (the
// pictures without "s").
//
//   vdtest::SysMenuWorld w;
//   w.MakeWindows();
//   w.OnMap(1300);
//   w.ui.Click(...);
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "support/kf_writers.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/info_form.h"
#include "windows/control/info_form2.h"
#include "windows/control/sys_button.h"
#include "windows/control/sys_form.h"
#include "windows/control/wugon_form.h"
#include "world/people/faction_manager.h"
#include "world/people/org_manager.h"

namespace vdtest {

class SysMenuWorld {
 public:
  SysMenuWorld();
  ~SysMenuWorld();
  SysMenuWorld(const SysMenuWorld&) = delete;
  SysMenuWorld& operator=(const SysMenuWorld&) = delete;

  // The six system buttons, the menu, both sheets and the martial-arts
  // window, registered (buttons shown, windows hidden) as the game stage
  // makes them.
  void MakeWindows();
  // The scene's map and the own man's.
  void OnMap(uint16_t map);
  // The own man's portrait code (also the character's portrait attribute).
  void SetFace(uint8_t code);
  // A battle entered with the kind its start message gives, in QMFight.
  void StartBattle(uint8_t mode = 0);
  void EndBattle();
  // The martial-arts tables from these rows and the database in vr_KFManager.
  void LoadArts(const std::vector<KFNameRow>& names, const std::vector<KFAttrRow>& attrs,
                const std::vector<TKFCustomSkill>& custom = {});
  // Appends a learned art (level given) to the own character's list.
  void Learn(uint16_t id, uint16_t level = 1);
  // The ticker notices (GBK), oldest first.
  std::vector<std::string> Notices() const;
  // Every queued request (see RequestWorld::Take).
  std::vector<std::string> Take() { return w.Take(); }
  // Screen centre of system button i at its place (no slide).
  TPoint ButtonCentre(int32_t i) const;

  UiDriver ui;
  TempDir dir;
  RequestWorld w;
  Tvr_Role& role;
  Tvr_GameSet options;
  Tvr_OKCancelForm confirm;
  Tvr_MessageForm messages;
  Tvr_FactionManager factions;
  Tvr_OrgManager orgs;
  std::unique_ptr<TVQ_KFManager> kf;
  std::unique_ptr<TQM_Fight> battle;
  // The windows' pictures on the recording canvas (opaque everywhere).
  std::array<int32_t, 6> buttonPics{};
  int32_t toggleExtraPic = -1;
  int32_t sheetBackground = -1;
  int32_t menuBackground = -1;

 private:
  int32_t savedChineseType_ = 0;
};

}  // namespace vdtest
