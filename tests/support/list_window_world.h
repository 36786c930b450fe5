#pragma once
// The world of the list windows: the window manager driven in frames, the
// request builder with its queues, the shared choice window and dialogs, and
// the tables and windows the lists read, each in its global. Shared by the
// list window tests and the list payloads' fuzz target; one world at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/marn_main_sel_form.h"
#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"
#include "world/own/child_manager.h"
#include "world/people/faction_manager.h"
#include "world/people/player_manager.h"

namespace vdtest {

class ListWindowWorld {
 public:
  ListWindowWorld();
  ~ListWindowWorld();
  ListWindowWorld(const ListWindowWorld&) = delete;
  ListWindowWorld& operator=(const ListWindowWorld&) = delete;

  // A known player.
  void AddPlayer(int32_t id, const std::string& name, const std::string& schoolTitle = {});
  // Fills the window and lets one frame pass.
  void Fill(uint8_t code, uint8_t sub, const std::string& payload = {});
  // A left (or right) click on the n-th row on screen (1-based).
  void Pick(int32_t row, platform::MouseButton button = platform::MouseButton::Left);
  // The queued requests, as bytes.
  std::vector<std::string> Sent() { return world.Take(); }
  std::vector<std::string> Notices();

  UiDriver ui;
  RequestWorld world;
  ScopedItemKinds items;
  TMarn_Form* form = nullptr;
  Tvr_OKCancelForm* confirm = nullptr;
  Tvr_TextInputForm* prompt = nullptr;
  Tvr_PlayerManager players;
  Tvr_FactionManager factions;
  Tvr_CommandForm commands;
  Tvr_GameSet gameSet;
  TMarn_ChildManager children;
  Tvr_ItemInfoForm tooltip;
  TMarn_MainSelForm shipyard;
  Ttolv_HighLevelSkill skills;
};

}  // namespace vdtest
