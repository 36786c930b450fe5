#pragma once
// A command tag of the control bar: one of the eight buttons that run a
// command of the command panel with one click (or F1..F8). The tag shows
// the command's picture from the panel; a right-button drag carries it to
// another tag or off the bar (the bar's drop handler decides).
//
// An empty tag draws nothing, has no hint and ignores clicks and drags, but
// stays a drop target for a dragged command.
#include <cstdint>
#include <functional>

#include "ui/button.h"

class Tvr_TagButton : public Tvr_Button {
 public:
  explicit Tvr_TagButton(Tvr_GrBasic* AParent = nullptr) : Tvr_Button(AParent) {}

  // The command id := Id, not empty (the caller sets the picture).
  void SetCommand(int32_t Id) {
    FCommand = Id;
    FEmpty = false;
  }
  // -1 makes the tag empty; otherwise the tag shows the picture of the
  // command's cell on the panel (tab = the first decimal digit, 8 meaning
  // tab 6; index = the rest), and a cell without a picture leaves the tag
  // empty with its id kept.
  void LoadCommand(int32_t Id);

  // The pressed frame ends 250 ms after the press (drawn or not: a press
  // ends it too); while dragged the picture follows the mouse (its corner 18
  // pixels up and left of it).
  void Draw() override;
  // While visible: Draw, then the rectangle hit test.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The command's name; nothing while empty or dragged.
  void DrawHint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FCommand = -1;
  bool FEmpty = true;
  uint8_t FDragging = 0;
  // The command of a click; the start of a drag; the drop of a dragged tag
  // (self, target control or nullptr over the map).
  std::function<void(int32_t CommandId)> OnCommand;
  TNotifyEvent OnDragStart;
  std::function<void(Tvr_TagButton* Tag, Tvr_GrBasic* Target)> OnDrop;
};
