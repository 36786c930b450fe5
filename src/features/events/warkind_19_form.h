#pragma once
// The arena battleground HUD: the chat bar that stands in for the control
// bar during the arena battle.
//
// Placeholder: its chat line, which the chat channel button focuses while
// the HUD exists and the control bar is hidden, and the whisper partner a
// double click on a log row chooses then.
// TODO(arena battleground): scores, Esc action, chat sending.
#include <array>
#include <cstdint>

#include "ui/editor.h"
#include "ui/form.h"

class Tsivo_Warkind_19_Form : public Tvr_Form {
 public:
  Tsivo_Warkind_19_Form() { ChatEdit = MakeChild<Tvr_Editor>(this); }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void SetTalkTarget(int32_t PlayerId) { FTalkTargetId = PlayerId; }
  // The HUD's own chat channel choice (the channel pop-up uses it while the
  // HUD stands in for the control bar). Placeholder: the position is kept.
  void SelectChannel(int32_t Position) { FChannelPosition = Position; }
  int32_t FChannelPosition = 0;

  // The seven players of the arena battle (0: an empty entry); their chat
  // lines are shown under the arena's tag.
  std::array<int32_t, 7> FPlayerIds{};

  Tvr_Editor* ChatEdit = nullptr;
  int32_t FTalkTargetId = 0;  // the whisper partner (a player id)
};

// The HUD; none outside the arena battleground.
extern Tsivo_Warkind_19_Form* vr_Warkind19Form;
