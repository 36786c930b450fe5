#pragma once
// The game as far as server message 93 reaches into it: the message log, the
// dialogs, the own character and man, known players, the tables, the reward
// list and the stage controller's hooks, each recording what it was asked to
// do. Shared by the message's tests and its fuzz target; one world at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "features/economy/bank/back_handle.h"
#include "platform/headless_host.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/own/role.h"

namespace vdtest {

class Code93World {
 public:
  static constexpr uint16_t kPotionId = 37415;  // known to the item table
  static constexpr int32_t kHasteEffect = 501;  // known to the effect table
  static constexpr int32_t kArtId = 1022;       // a listed (4-digit) martial art
  static constexpr int32_t kFriendId = 9001;    // a known player

  Code93World();
  ~Code93World();
  Code93World(const Code93World&) = delete;
  Code93World& operator=(const Code93World&) = delete;

  platform::ScopedHeadlessHost host;
  Tvr_NoteForm note;
  Tvr_MessageForm message;
  TMarn_OKCancelForm okCancel;
  TMarn_Form choice;
  Tvr_CommandForm command;
  Tvr_MenuHandler menus;
  Tvr_Role role;
  Tvr_ManManager men;
  Tvr_Player ownPlayer;  // the own man's player record
  std::unique_ptr<Tvr_Man> own;
  Tvr_PlayerManager players;
  TVQ_KFManager kf;
  TVQ_BackHandle rewards;
  TEffectTBManager effectTable;
  std::unique_ptr<TEffectManager> effects;

  // What the stage controller's hooks were asked.
  std::vector<std::pair<uint8_t, std::string>> systemNotices;
  int consentAsked = 0;
  int duelNoted = 0;
  std::vector<std::pair<bool, int32_t>> duelAnswers;

 private:
  Item3Record savedItem_;
  uint16_t savedTop_ = 0;
};

}  // namespace vdtest
