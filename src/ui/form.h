#pragma once
// The window base.
//
// Placeholder: only what the windows opened by server messages need so far,
// their visibility.
// TODO(widget toolkit): bounds, controls, drawing and input.

class Tvr_Form {
 public:
  virtual ~Tvr_Form() = default;
  bool Visible = false;
};
