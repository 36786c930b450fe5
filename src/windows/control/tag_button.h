#pragma once
// A command tag of the control bar: one of the eight buttons that run a
// command of the command panel with one click (or F1..F8).
//
// Placeholder: the command id, the empty mark, the picture, the click that
// hands the command to the bar, and the drop hook the bar answers.
// TODO(command panel): the right-button drag protocol and the hint.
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
  // An empty tag draws nothing and takes no click.
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FCommand = -1;
  bool FEmpty = true;
  // The command of a click; the drop of a dragged tag (self, target control
  // or nullptr over the map).
  std::function<void(int32_t CommandId)> OnCommand;
  std::function<void(Tvr_TagButton* Tag, Tvr_GrBasic* Target)> OnDrop;
};
