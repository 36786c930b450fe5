#pragma once
// The trigger world with what the map-change and feature-window triggers
// reach besides: the group table, the battlefield manager, the organisation
// table, the advanced professions, the camera, the house handler, the
// command panel, the shared choice window and text prompt, each in its
// global. The feature windows and map effects the triggers make are freed
// (and unregistered) at the end.
//
//   vdtest::TriggerFamilyWorld w;
//   w.SetOwnOrg(7);
//   w.SetHqOwner(6, 7);
#include <cstdint>
#include <memory>

#include "battle/client/qm.h"
#include "features/housing/home_handle.h"
#include "features/professions/high_level_skill.h"
#include "support/trigger_world.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/org_manager.h"
#include "world/scene/map_ctrl.h"

namespace vdtest {

class TriggerFamilyWorld : public TriggerWorld {
 public:
  TriggerFamilyWorld();
  ~TriggerFamilyWorld();

  // The organisation of the own player record and of the own character.
  void SetOwnOrg(uint16_t org);
  // The organisation that owns headquarters entry n (1..9), through the
  // server's site list.
  void SetHqOwner(int32_t n, int16_t org);
  // The own organisation with the own character at its place 1 (its leader).
  void MakeOwnLeader(uint16_t org);
  // The own man travels in a group (the group table's own group) of his own.
  void JoinOwnGroup();

  Tvr_GroupManager groups;
  TQM qm;
  Tvr_OrgManager orgs;
  Ttolv_HighLevelSkill skills;
  Tvr_MapCtrl camera;
  Ttolv_homeHandle homes;
  Tvr_CommandForm commandPanel;
  Tvr_TextInputForm prompt;
  TMarn_Form* choice = nullptr;  // registered; freed with the world

 private:
  std::unique_ptr<Tvr_Group> ownGroup_;
  TQM* savedQm_ = nullptr;
};

}  // namespace vdtest
