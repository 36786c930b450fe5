#pragma once
// The Q-pet training window: the player picks the life skill his Q-pet is to
// develop and the choice is sent (151, 27, skill 1..6). A skill the pet has
// already developed is refused with a notice. Made by the scene's training
// NPC once, kept in its global while open, modal; its button and a sent
// choice free it.
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;

class Ttolv_SelSkillForm : public Tvr_Form {
 public:
  // At (300, 200), 254 x 240, border 8, background "add002", hidden, with its
  // close button ("flw003", "flw003s" with simplified characters).
  Ttolv_SelSkillForm();

  // Focus and modality.
  void Open();
  // Ends the modality, leaves the window manager, is freed after the running
  // handler and clears its global.
  void Close();

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The background only.
  void Draw() override;
  // Draw, the prompt and the six options (the one under the mouse in red),
  // the hover and the children.
  void Paint(Tvr_MenuHandler& Manager) override;

  // Option I (0..5) on screen: from (28, 45 + 23 I) of the window to
  // (12 x its text's length, 61 + 23 I).
  TRect OptionRect(int32_t I) const;

  Tvr_Button* FCloseButton = nullptr;
};

// The Q-pet training window; none before it is first opened.
inline Ttolv_SelSkillForm* vr_SelSkillForm = nullptr;
