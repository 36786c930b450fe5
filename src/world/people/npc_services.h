#pragma once
// What a click on an NPC opens in windows: the battle pop-up's talk window,
// the tournament pop-up and the statue item pages.
#include <cstdint>
#include <functional>

class TNpcServices {
 public:
  // Every clicked NPC is offered to the battle pop-up's talk window, which
  // opens for kind 46004 on map 2000 (FOpenTalk, installed with the pop-up
  // when the main form starts). Without the pop-up there is nothing to open.
  void OpenTalkForNpc(int32_t Kind) {
    if (FOpenTalk) FOpenTalk(Kind);
  }
  std::function<void(int32_t Kind)> FOpenTalk;
  // The tournament pop-up, when it is not open: made, registered and opened
  // with Value rows of PageKind.
  void OpenTournamentPopup(int32_t Value, int32_t PageKind);
  // The multi-purpose window anew in its item-page mode showing item set 1..3.
  void ShowStatueItemSet(int32_t Set);
};

// The services; one for the program.
extern TNpcServices NpcServices;
