#pragma once
// The world of the item-use, growth-weapon, treasure and tool choice
// actions: the list windows' world (window manager, request builder, choice
// window, confirmation, text prompt, tooltip, known players) with the
// organisation table and the ship state, a filler that binds one action,
// the confirmation's answers, and reward-box item records written byte by
// byte. The windows these actions create on first use are freed at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/item_table.h"
#include "features/sea/boat_manager.h"
#include "support/list_window_world.h"
#include "world/people/org_manager.h"

namespace vdtest {

class ChoiceGrowthWorld : public ListWindowWorld {
 public:
  using TAction = std::function<void(TMarn_Form&, int32_t)>;

  ChoiceGrowthWorld();
  ~ChoiceGrowthWorld();

  // Fills the choice window with Lines (text mode unless Mode says list)
  // the way a list menu does, binds Action as its pick and lets a frame pass.
  void FillMenu(const std::vector<std::string>& Lines, TAction Action, uint8_t Mode = 1);
  // The shared confirmation is the open (modal) question; its prompt (""
  // when it is not open) and its answers (nothing when it is not open).
  bool Asking();
  std::string Asked();
  void AnswerYes();
  void AnswerNo();
  // The title of the list menu shown (one entry, none when no menu is
  // shown); the menu is closed.
  std::vector<std::string> ListMenus();
  // The own character's equipped weapon (equipment slot 6).
  void EquipWeapon(uint16_t ItemId, uint16_t Value);
  // The own character's organisation Org with the own id in officer place
  // Place (1..15; 0 none) and the sea headquarters' owner.
  void JoinOrg(uint16_t Org, int32_t Place, int16_t SeaHqOwner);

  Tvr_OrgManager orgs;
  TMarn_BoatManager boats;

 private:
  void Settle();
};

// A reward box item record (record byte 467 = 1, 32-bit 4 at 468) with up
// to 15 rewards (item id, count) at record bytes 472 and 502, read from its
// 566 bytes; named "box<id>".
Item3Record MakeRewardBox(uint16_t Id, const std::vector<std::pair<uint16_t, uint8_t>>& Rewards);
// A named item record.
Item3Record MakeNamedItem(uint16_t Id, const std::string& Name);

}  // namespace vdtest
