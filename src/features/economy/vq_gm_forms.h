#pragma once
// The game master's windows that the server fills: the attribute view of a
// player's record and the list of locked accounts; and the game-master
// command window, which the attribute view replaces on the screen.
//
// Placeholder: the line lists and line counts the messages fill and the
// number of times a list was shown.
// TODO(economy and NPC services): the scrolled 12-line views and the
// game master's command window with its commands.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

// A modal view of text lines, 12 at a time.
class TVQ_LineView : public Tvr_Form {
 public:
  TVQ_LineView() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Shows the lines (12 visible), focused and modal.
  void ShowLines() {
    ++FShowCount;
    Visible = 1;
  }
  std::vector<std::string> FLines;  // GBK
  int32_t FLineCount = 0;           // the scroll range
  int32_t FShowCount = 0;
};

class TVQ_ShowAtrForm : public TVQ_LineView {};
class TVQ_LockForm : public TVQ_LineView {};

class TVQ_GMForm : public Tvr_Form {
 public:
  TVQ_GMForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// Each none until first made.
inline TVQ_ShowAtrForm* vr_ShowAtrForm = nullptr;
inline TVQ_LockForm* vr_LockForm = nullptr;
inline TVQ_GMForm* vr_GMForm = nullptr;
