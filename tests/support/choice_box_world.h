#pragma once
// The world of the store, equipment, sparring, service and menu actions of
// the shared choice window: the list windows' world (choice window, shared
// dialogs, request builder, own character, stage controller) plus the
// countdown confirmation, the group table and the windows these actions
// create on first use, removed again at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "support/grid_fixtures.h"
#include "support/list_window_world.h"
#include "ui/marn_ok_cancel_form.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/party_manager.h"

namespace vdtest {

class ChoiceBoxWorld : public ListWindowWorld {
 public:
  ChoiceBoxWorld();
  ~ChoiceBoxWorld();

  // The own character carries n items (ids 1000.., weight 0) in bag 1.
  void CarryItems(int32_t n);
  // The entries of bag (1..4) after the ones put there before.
  void PutInBag(int bag, const std::vector<BagItem>& items);
  // A known player on the map beside the own man, with a face code.
  void AddPlayerOnMap(int32_t id, const std::string& name, uint8_t faceCode);
  // The party messages (42, 47/1) make the own man lead a travelling group
  // of `members` other men on the map (players 7101..), or join the group of
  // `leader` (a known player on the map, added when unknown); 43 disbands a
  // leader's party and its group. The first of them seats the own man in the
  // man table (OwnMan() from then on, not world.ownMan).
  void LeadGroup(int32_t members);
  void JoinGroup(int32_t leader);
  void DisbandGroup(int32_t leader);
  Tvr_Man& OwnMan();
  // The notice colours of the notices queued so far (Notices() empties them).
  std::vector<int32_t> NoticeColours() const;

  TMarn_OKCancelForm* countdown = nullptr;
  Tvr_PartyManager parties;
  Tvr_GroupManager groups;
};

// The guardian menus of the list-menu filler (kinds 34..36): one line per
// guardian slot holding a deity that is (kind 35) or is not (34, 36)
// entrusted, the deity's name beside it (FValueTexts) and the slot (FValues).
void FillGuardianMenu(TMarn_Form& form, int32_t kind);
// The server list kind of the filler: the named entries of FTextPairs, the
// one the client is connected to marked " (※目前)".
void FillServerMenu(TMarn_Form& form, const std::string& currentAddress);

}  // namespace vdtest
