#pragma once
// The assistant ("内挂"): the player's automatic helpers, a desktop window
// of its own.
//
// Placeholder: its per-frame tick counts the frames of the game stage.
// TODO(desktop tools): the assistant's pages, hot keys and automation.
#include <cstdint>
#include <string>
#include <vector>

#include "base/call_record.h"

class TForm3 {
 public:
  // Once per frame of the game stage.
  void PollTick() { ++FTicks; }
  int32_t FTicks = 0;
  // Shows (1) or hides (0) the assistant; recorded in FCalls.
  void ToggleShow(int32_t Show) { vd::RecordCall(FCalls, "ToggleShow " + std::to_string(Show)); }
  std::vector<std::string> FCalls;
  // The automatic synthesis: its product (0 when none runs), its success
  // counter, the check box "开始自动合成" (chk1) and the label lbl10 (its
  // text as ToDisplayText gives it).
  // Placeholder: the values alone.
  int32_t FAutoSynthProduct = 0;
  int32_t FSynthSuccess = 0;
  bool FChk1Checked = false;
  std::string FLbl10Caption;
  // Its failure counter and the label lbl11 that shows it (display text).
  int32_t FSynthFailures = 0;
  std::string FLbl11Caption;
};

// The assistant; made at program entry.
inline TForm3* Form3 = nullptr;
