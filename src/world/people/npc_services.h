#pragma once
// What a click on an NPC opens or sends in windows and services: the
// battle pop-up's talk window, the tournament pop-up, and those not built
// yet.
//
// Placeholder: each service not built yet records its call ("Name arg ...")
// in FCalls unless a function is installed for it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/call_record.h"

class TNpcServices {
 public:
  // Every clicked NPC is offered to the battle pop-up's talk window, which
  // opens for kind 46004 on map 2000 (FOpenTalk, installed with the pop-up).
  void OpenTalkForNpc(int32_t Kind) {
    if (FOpenTalk)
      FOpenTalk(Kind);
    else
      Call("OpenTalkForNpc", {Kind});
  }
  std::function<void(int32_t Kind)> FOpenTalk;
  // The tournament pop-up, when it is not open: made, registered and opened
  // with Value rows of PageKind.
  void OpenTournamentPopup(int32_t Value, int32_t PageKind);
  // The multi-purpose window anew in its item-page mode showing item set 1..3.
  void ShowStatueItemSet(int32_t Set);

  // Installed services; the call goes there instead of FCalls.
  std::function<void(const std::string& Name, const std::vector<int32_t>& Args, const std::string& Text)> FHandler;
  // The most recent calls: at most vd::kRecordedCallLimit, the oldest dropped.
  std::vector<std::string> FCalls;

 private:
  void Call(const char* Name, const std::vector<int32_t>& Args, const std::string& Text = {}) {
    if (FHandler) {
      FHandler(Name, Args, Text);
      return;
    }
    std::string line = Name;
    for (int32_t a : Args) line += " " + std::to_string(a);
    if (!Text.empty()) line += " " + Text;
    vd::RecordCall(FCalls, std::move(line));
  }
};

// The services; one for the program.
extern TNpcServices NpcServices;
