#pragma once
// The command panel's families among what their actions read and open, for
// tests: the command-target world (panel, shared questions and prompts,
// choice window, own man 5000 at (320, 240) on map 1000, camera) with the
// advanced-professions state, the house state, the school table, the
// organisation list (through SetOwnOrg), a map of 2000 x 2000 pixels and a
// character that passes the common checks. The windows the actions make
// and keep in globals are freed again at the end.
//
//   vdtest::CmdFamilyWorld w;
//   w.role.FMoney = 1000;
//   w.Run(2036);                  // DoCommand through the common checks
//   EXPECT_EQ(w.Sent(), ...);
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/home_handle.h"
#include "features/professions/high_level_skill.h"
#include "support/cmd_target_world.h"
#include "world/people/faction_manager.h"

namespace vdtest {

class CmdFamilyWorld : public CmdTargetWorld {
 public:
  CmdFamilyWorld();
  ~CmdFamilyWorld();

  // The command through the dispatcher, with the throttle's count emptied
  // first so that each call counts alone (the clock does not move).
  void Run(int32_t commandId);
  // The log's whole messages, oldest first.
  std::vector<std::string> LogMessages() const;
  // The last notice, or "" without one.
  std::string LastNotice() const;
  // The own man's post in his organisation (1 head, 2..15 officers, -1 none):
  // an organisation 77 named "本帮" with the own man in that place.
  void SetOwnPost(int32_t post);

  Ttolv_HighLevelSkill professions;
  Ttolv_homeHandle homes;
  Tvr_FactionManager factions;
};

}  // namespace vdtest
