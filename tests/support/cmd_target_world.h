#pragma once
// The command panel among the things its picks and answers reach, for
// tests: the trigger world (request builder, own man and character, scene,
// message log, window manager and cursor) with the command panel, the shared
// questions and prompts, the known players, the NPC table of the map, the
// battlefield's start record, the party and group tables, the camera and an
// outdoor map of 40 x 40 tiles whose walk blocks a test may set.
//
//   vdtest::CmdTargetWorld w;
//   Tvr_Man& other = w.AddMan(6000, 360, 240, GBK("对手"));
//   w.panel->DoFightTeamAction(2000);
//   w.Click(&other);             // the armed pick runs on the man
//   w.confirm.OkClick();         // the question's answer
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "support/trigger_world.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/people/group_manager.h"
#include "world/people/npc_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"

namespace vdtest {

class CmdTargetWorld : public TriggerWorld {
 public:
  // Own man 5000 (a known player named "自己") at (320, 240) on map 1000,
  // scene kind 0, the camera at (0, 0).
  CmdTargetWorld();
  ~CmdTargetWorld();

  // A man of the table on map 1000 with a known player record of that name.
  Tvr_Man& AddMan(int32_t id, int32_t x, int32_t y, const std::string& name);
  // A known player who is not on the map.
  Tvr_Player& AddPlayer(int32_t id, const std::string& name);
  // An NPC of the map's NPC table: code, map code and school byte.
  Tvr_NPC& AddMapNpc(uint16_t code, int16_t mapCode, uint8_t school, const std::string& name = {});
  // The own man's school, in his player record and among the known players.
  void SetOwnSchool(uint16_t school);
  // The walk blocks in 16-pixel units.
  void Block(int32_t cx, int32_t cy);
  // The own man's organisation (with its name in the organisation list).
  void SetOwnOrg(uint16_t orgId, const std::string& name);
  // The own group (the group table's own group) with Members members.
  void SetOwnGroup(int32_t members);
  // The party messages (42, 47/1) make the own man lead a travelling group
  // of `members` men on the map (ids 6101..), or join the group of `leader`
  // (a man on the map, added when unknown); 43 disbands a leader's party and
  // its group. Their notices are dropped. The first of them seats the own
  // man in the man table: Own() from then on, not ownMan.
  void LeadTeam(int32_t members);
  void JoinTeam(int32_t leader);
  void DisbandTeam(int32_t leader);
  // The same messages put two other men on the map (added when unknown) in
  // one travelling group, `leader` at its head.
  void FormTeam(int32_t leader, int32_t member);
  // Code 130: the own man's action state (his activity mode) and the states
  // drawn on him; seats him as above.
  void ReceiveOwnActionState(uint8_t state, uint8_t flags = 0);
  Tvr_Man& Own();

  // The map click of an armed pick: the mouse at (x, y) on the screen, Hover
  // the thing under it (nullptr: the bare map), then the cursor's click.
  void Click(const void* hover, int32_t x = 100, int32_t y = 100);

  // Requests queued since the last call.
  std::vector<std::string> Sent() { return Take(); }

  Tvr_PlayerManager players;
  Tvr_NPCManager npcs;
  Tvr_PartyManager parties;
  Tvr_GroupManager groups;
  TQM qm;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm prompt;
  TMarn_OKCancelForm timed;
  TMarn_Form choice;
  std::unique_ptr<Tvr_MapCtrl> camera;
  std::unique_ptr<TKeld_Draw> map;
  Tvr_CommandForm* panel = nullptr;

 private:
  std::unique_ptr<Tvr_Group> ownGroup_;
};

}  // namespace vdtest
