#pragma once
// The organisation windows' world for tests: the window manager driven in
// 20 ms frames over a recording canvas whose pictures make every button of
// the windows a hit target, the request builder with its queues, the known
// players and the organisation table with the own organisation (fifteen
// officer places), each in its global. The Open* helpers create, register
// and fill a window with the organisation table's handlers as the server
// messages' handlers do. One world at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "support/request_world.h"
#include "support/ui_driver.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

class Tvr_ViewOrgRankForm;
class Tvr_OrgRuleForm;
class Tvr_AskJoinOrgForm;
class Tvr_OrgManOnLine;

namespace vdtest {

class OrgWindowWorld {
 public:
  static constexpr int32_t kOwnId = 500;
  static constexpr uint16_t kOwnOrg = 7;

  OrgWindowWorld();
  ~OrgWindowWorld();
  OrgWindowWorld(const OrgWindowWorld&) = delete;
  OrgWindowWorld& operator=(const OrgWindowWorld&) = delete;

  // The own organisation (kOwnOrg, "Seven") with the member ids of places
  // 1..15 (missing ones 0); the own character (kOwnId) belongs to it.
  Tvr_Organization& OwnOrg(const std::vector<int32_t>& places, const std::string& name = "Seven");
  // The own organisation with the own character in place Place (1..15).
  Tvr_Organization& OwnOrgAt(int32_t place);
  Tvr_Player& AddPlayer(int32_t id, const std::string& name, uint16_t orgId = kOwnOrg);

  // As the handlers of codes 88, 89, 84 and 92 do; the window, or nullptr
  // when it refused the payload (and was freed).
  Tvr_ViewOrgRankForm* OpenRankView(uint16_t a, int64_t b, uint16_t c, const std::string& entries);
  Tvr_OrgRuleForm* OpenRules(const std::string& payload);
  Tvr_AskJoinOrgForm* OpenInvitation(const std::string& inviter, const std::string& record);
  Tvr_OrgManOnLine* OpenMembers(const std::string& payload);

  // A left click on the centre of a control of a window.
  void ClickControl(const Tvr_GrBasic& control);
  // Spends the own character's action rate for the current second.
  void SpendActionRate();
  // Queued requests, oldest first; notices shown (GBK), oldest first.
  std::vector<std::string> Sent() { return world.Take(); }
  std::vector<std::string> Notices();

  UiDriver ui;
  RequestWorld world;
  Tvr_PlayerManager players;
  Tvr_OrgManager orgs;
};

}  // namespace vdtest
