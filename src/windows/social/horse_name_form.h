#pragma once
// The window in which the player names his horse.
//
// Placeholder: one instance made on first use, and whether it was opened.
// TODO(organisations, social, pets and contests windows): the window itself,
// its registration with the window manager and the naming request.
#include <cstdint>
#include <memory>

class Tvr_HorseNameForm {
 public:
  static Tvr_HorseNameForm& Ensure() {
    if (!Instance()) Instance() = std::make_unique<Tvr_HorseNameForm>();
    return *Instance();
  }
  static std::unique_ptr<Tvr_HorseNameForm>& Instance() {
    static std::unique_ptr<Tvr_HorseNameForm> form;
    return form;
  }
  // Makes the window current (its button gets the focus).
  void Open() {
    FOpen = true;
    ++FOpenCount;
  }
  bool FOpen = false;
  uint32_t FOpenCount = 0;
};
