#pragma once
// The headquarters siege talk of the guard NPC.
//
// Placeholder: the talk kind it was made with and its showing (counted).
// TODO(organisation, faction, marriage and family forms): the talks and their
// answers.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_NpcTalk : public Tvr_Form {
 public:
  // 3 the siege is on, 4 no siege and no entry item.
  explicit TMarn_NpcTalk(int32_t TalkKind) : FTalkKind(TalkKind) {}
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowTalk() { ++FShows; }
  // The talk text the server sent and its mode (kinds 1 and 2).
  void ShowTalk(const std::string& Text, int32_t Mode) {
    FText = Text;
    FMode = Mode;
    ++FShows;
  }
  int32_t FTalkKind = 0;
  int32_t FShows = 0;
  std::string FText;
  int32_t FMode = 0;
};

// The siege talk; none while closed.
inline TMarn_NpcTalk* vr_MarnNpcTalk = nullptr;
