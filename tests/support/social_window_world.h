#pragma once
// The social windows' world for tests: the window manager in 20 ms frames
// over a recording canvas whose pictures make every button of the flower,
// sky-lantern, jail-list and name-entry windows a hit target, the request
// builder with its queues, the known players and organisations, the shared
// confirmation and the shared name entry dialog, each in its global. The
// own character is kOwnId ("Me"). One world at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/ok_cancel_form.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

class Tqe_TextInputForm;
class Tvr_Man;

namespace vdtest {

class SocialWindowWorld {
 public:
  static constexpr int32_t kOwnId = 500;

  SocialWindowWorld();
  ~SocialWindowWorld();
  SocialWindowWorld(const SocialWindowWorld&) = delete;
  SocialWindowWorld& operator=(const SocialWindowWorld&) = delete;

  Tvr_Player& AddPlayer(int32_t id, const std::string& name);
  void AddOrg(uint16_t id, const std::string& name);
  // A man of the man table at a map point, with a player record of that name.
  Tvr_Man& AddMan(int32_t id, const std::string& name);
  // Makes the window manager's hover the man (as a mouse over him does).
  void HoverOn(const void* object);

  // A left click on the centre of a control.
  void ClickControl(const Tvr_GrBasic& control);
  std::vector<std::string> Sent() { return world.Take(); }
  std::vector<std::string> Notices();
  // The message log's history lines, oldest first.
  std::vector<std::string> LogLines() const;

  UiDriver ui;
  RequestWorld world;
  Tvr_PlayerManager players;
  Tvr_OrgManager orgs;
  Tvr_OKCancelForm confirm;
  Tqe_TextInputForm* names = nullptr;

 private:
  std::vector<Tvr_Man*> men_;
};

// The chat line of a channel as the request builder queues it (no item links).
std::string ChannelLine(uint8_t channel, const std::string& text);

}  // namespace vdtest
