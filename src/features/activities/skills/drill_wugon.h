#pragma once
// The martial-art practice window, in which the player drills the own arts.
//
// Placeholder: the two things the practice request reads: the item that
// opened the window (its exercise, sent with every practice request) and the
// offline state, in which the player goes on practising after logging out.
// TODO(practice window): the form, its list, the checks and the automatic
// replenishing.
#include <cstdint>
#include <vector>

class TMarn_DrillWugon {
 public:
  // The item that opened the window (an item of effect kind 12), 0 otherwise.
  uint16_t FItemId = 0;
  // True while the window offers practice after logging out.
  bool FOffline = false;

  // The window is shown, and a practice step runs; a stage mini-game hides
  // the window and shows it again when it ends.
  uint8_t FVisible = 1;
  uint8_t FPractising = 0;
  // The player asked the practice to stop.
  uint8_t FStopFlag = 0;
  // Where the player clicked to start the practice; a repeated step clicks
  // there again.
  int32_t FClickX = 0;
  int32_t FClickY = 0;
  // A click on the window starts a practice step (placeholder: counted).
  int32_t FSteps = 0;
  // A practice request awaits the server's answer: no automatic press.
  uint8_t FRequestPending = 0;
  // Fills the list of arts that may be practised (placeholder: the mode of
  // the last fill and how often).
  void FillSkillList(int32_t Mode) {
    FFillMode = Mode;
    ++FFills;
  }
  int32_t FFillMode = 0;
  int32_t FFills = 0;
  // The arts the window lists, in three parallel lists; the practice
  // results write the level and proficiency of a listed art.
  std::vector<int32_t> FSkillIds, FSkillLevels, FSkillProficiencies;
  // The automatic jing refill with the kept practice values (placeholder: kept).
  void StartAutoJing(uint16_t Value, uint8_t Byte) {
    FAutoJingValue = Value;
    FAutoJingByte = Byte;
    ++FAutoJingStarts;
  }
  uint16_t FAutoJingValue = 0;
  uint8_t FAutoJingByte = 0;
  int32_t FAutoJingStarts = 0;
  void LeftButtonDown(uint32_t /*Shift*/, int32_t X, int32_t Y) {
    FClickX = X;
    FClickY = Y;
    ++FSteps;
  }
};

// The practice window; none while it is closed.
extern TMarn_DrillWugon* vr_DrillWugon;

// Closes and frees the practice window and clears its global. The window
// itself frees through the window manager's deferred queue, as it may be
// inside its own click handler when it asks.
void CloseDrillWugon();
