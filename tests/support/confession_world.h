#pragma once
// The confession board and the command panel's lists among what they read:
// the list-window world (window manager in frames, request builder, choice
// window, confirmation, prompt, own man 5000) with the countdown
// confirmation the board asks through, and both lists of the board emptied
// before and after.
//
//   vdtest::ConfessionWorld w;
//   w.Receive(vdtest::ConfessionRankingPayload({...}));   // message 189
//   ConfessionMenuChoose(*w.form, 1);
#include <string>
#include <vector>

#include "support/list_window_world.h"
#include "ui/marn_ok_cancel_form.h"

namespace vdtest {

class ConfessionWorld : public ListWindowWorld {
 public:
  ConfessionWorld();
  ~ConfessionWorld();

  // Message 189 with the payload (sub-code first) through its handler.
  void Receive(const std::string& payload);
  // The countdown confirmation's answer.
  void Answer(bool ok);
  // Both lists and counts empty.
  static void ClearBoard();
  // Rows the note pop-up holds.
  std::vector<std::string> NoteLines() const;

  TMarn_OKCancelForm timed;
};

}  // namespace vdtest
