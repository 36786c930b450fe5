#pragma once
// The own-values, social-table, battle-entry, name and gathering handlers
// among what they reach, for table tests over the real dispatcher: the
// command-panel world (stage controller, request builder, own man 5000 on
// map 1000, known players, groups, shared questions and prompts, cursor,
// battlefield manager, parties) plus the schools, organisations, the
// gathering work, the advanced professions and the assistant; a battle state
// on demand and a small item table of named items.
//
//   vdtest::OwnMsgsWorld w;
//   w.AddMan(6000, 360, 240, GBK("对手"));
//   ASSERT_TRUE(w.Send(50, ...));
//   w.confirm.CancelClick();
//   auto sent = w.Sent();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/professions/high_level_skill.h"
#include "support/cmd_target_world.h"
#include "tools/form3.h"
#include "world/people/faction_manager.h"
#include "world/people/org_manager.h"
#include "world/people/party_manager.h"
#include "world/scene/keld_work.h"

namespace vdtest {

class OwnMsgsWorld : public CmdTargetWorld {
 public:
  OwnMsgsWorld();
  ~OwnMsgsWorld();

  // One server message through the dispatcher as the frame runs it; false
  // when it ended in an exception (the guard's range error).
  bool Send(uint8_t code, const std::string& payload);
  // A battle state (QMFight) with the own fighter (id 5000) present and
  // Others more present player fighters.
  TQM_Fight& StartBattle(const std::vector<std::pair<int32_t, std::string>>& others = {});
  struct NamedItem {
    uint16_t id;
    std::string name;  // GBK
    uint8_t kind = 0;
  };
  // The item table holds these items; every other id is unknown.
  void UseItems(const std::vector<NamedItem>& items);
  // The last notice shown; empty when none was.
  std::string LastNotice() const;

  Tvr_FactionManager factions;
  Tvr_OrgManager orgs;
  TKeld_Work work;
  Ttolv_HighLevelSkill professions;
  TForm3 assistant;
  std::unique_ptr<TQM_Fight> fight;
};

}  // namespace vdtest
