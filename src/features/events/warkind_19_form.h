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

  // What the battle engine reads of the HUD: its state (0 idle, 2 choosing
  // whom to watch, 3 choosing a strike), the pending choice, the selected
  // member 1..14, the strike-pending flag and the war kind index.
  uint8_t FState = 0;
  uint8_t FPendingChoice = 0;
  uint8_t FSelectedMember = 0;
  uint8_t FStrikePending = 0;
  uint8_t FWarKindIndex = 0;
  // The chosen HUD art: its action id (0 none), whether it may only be cast
  // on others, its shape, reach and area, its cool-down and when it started.
  int32_t FArtActionId = 0;
  uint8_t FArtNotOnSelf = 0;
  int32_t FArtEffectKind = 0;
  uint8_t FArtReach = 0;
  uint8_t FArtArea = 0;
  int32_t FArtCooldownSeconds = 0;
  uint32_t FArtStartTick = 0;
  uint8_t FArtUsed = 0;  // the cool-down runs

  Tvr_Editor* ChatEdit = nullptr;
  int32_t FTalkTargetId = 0;  // the whisper partner (a player id)
};

// The HUD; none outside the arena battleground.
extern Tsivo_Warkind_19_Form* vr_Warkind19Form;
