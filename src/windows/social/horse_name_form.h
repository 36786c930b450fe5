#pragma once
// The own horse's window, opened by a right click on it: rename the horse
// (159, 1 with the typed name) or release it for good (159, 5). The chosen
// option is kept between openings. Made and registered on first use and kept
// until the end; its OK and Cancel hide it 250 ms after the press.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_ModalButton;

class Tvr_HorseNameForm : public Tvr_Form {
 public:
  static constexpr int32_t kOptions = 2;

  // At (290, 180), 238 x 210, background "add005"; OK "yes001" → Confirm,
  // Cancel "yes002" without an action of its own. Option 0 chosen.
  Tvr_HorseNameForm();

  // The one window: made and registered with the window manager when absent.
  static Tvr_HorseNameForm& Ensure();

  // The focus goes to OK, which shows the window on top.
  void Open();
  // Option 0: the name prompt; option 1: the release confirmation.
  void Confirm();
  void NameEntered(bool OK, const std::string& Text);
  void ReleaseConfirmed(bool OK);

  // The option whose text lies under the screen point; -1 when none.
  int32_t OptionAt(int32_t X, int32_t Y) const;
  static const std::string& OptionText(int32_t Option);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FOption = 0;  // 0 rename, 1 release
  Tvr_ModalButton* FOk = nullptr;
  Tvr_ModalButton* FCancel = nullptr;
};

// The naming window; none before the first right click on the own horse.
inline Tvr_HorseNameForm* vr_HorseNameForm = nullptr;
