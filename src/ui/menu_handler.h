#pragma once
// The window manager. Only the object under the mouse lives here so far:
// hit drawing of pictures reports into it.
// TODO(window manager): the forms, z-order, input routing and queues.

#include <vector>

class Tvr_Form;

class Tvr_MenuHandler {
 public:
  // Appends a top-level form at the top of the z-order; a form registered
  // twice is there twice.
  void RegisterForm(Tvr_Form* Form) { FForms.push_back(Form); }
  std::vector<Tvr_Form*> FForms;

  // The control or map object under the mouse in the current frame. Hit
  // drawing sets it and never clears it; the manager compares it with the
  // previous frame's to send mouse-enter and mouse-leave.
  void* FHoverObject = nullptr;
};

// The one window manager; none before the first surface initialisation.
extern Tvr_MenuHandler* MenuHandler;
