#pragma once
// An edit box that takes digits only and keeps the integer it shows.
#include <cstdint>
#include <functional>

#include "ui/editor.h"

class TMarn_Editor : public Tvr_Editor {
 public:
  using Tvr_Editor::Tvr_Editor;

  // Digits go to the editor; every other byte is ignored.
  void CharInput(uint8_t Byte) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  // Tells the window that tracks an active quantity editor (the sea supply
  // window) that this one was clicked.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The integer of the text with blanks trimmed, 0 when empty; a number
  // beyond the 32-bit range stays at its limit.
  static int32_t ValueOfText(const std::string& Text);

  int32_t Value = 0;

  // Set by the window that owns a group of quantity editors: told the Id of
  // the editor the player clicked.
  static std::function<void(int32_t EditorId)> OnEditorClicked;

 private:
  void UpdateValue() { Value = ValueOfText(Text); }
};
