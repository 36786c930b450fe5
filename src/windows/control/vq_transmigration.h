#pragma once
// The reincarnation window: after an attribute-reset item the player places
// the seven base attributes again (臂力, 胆识, 悟性, 福缘, 定力, 机敏, 根骨) with
// a "+" and a "-" per attribute, within rules that depend on the kind of
// reset (type 1..12), and sends the values (request 141). The server's
// message 176 makes, fills and opens it modal, and closes it with its result.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_AddButton;
class Tvr_Button;

class TVQTransmigration : public Tvr_Form {
 public:
  static constexpr int32_t kAttributes = 7;

  // At (250, 50), 411 x 368, background "bne001"; the values from the own
  // character, nothing to place.
  TVQTransmigration();

  // Focus and modality.
  void Open();
  // The values, starting values, type and points of an opening message.
  void Fill(const std::array<int32_t, kAttributes>& Values, uint8_t Type, int32_t Remaining);
  // The "+" and "-" of attribute N (0..6).
  void Increase(int32_t N);
  void Decrease(int32_t N);
  void Confirm();
  void Reset();
  // Hides, unregisters and frees the window; the global is cleared.
  void CloseClick();
  // The step rule: Direction > 0 a raise, else a lowering.
  static bool InRange(int32_t Current, int32_t Start, int32_t Direction);

  void Draw() override;
  // Draw, the values and the points, then the children; never the hover itself.
  void Paint(Tvr_MenuHandler& Manager) override;
  // Showing shows every child: the "+" and "-" stay hidden after a type-3 move.
  void SetVisible(bool Value) override;

  std::array<int32_t, kAttributes> FValues{};
  std::array<int32_t, kAttributes> FStart{};
  int32_t FRemaining = 0;
  uint8_t FType = 1;
  uint8_t FStepButtonsHidden = 0;
  std::array<Tvr_AddButton*, kAttributes> FPlus{};
  std::array<Tvr_AddButton*, kAttributes> FMinus{};
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FResetButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;

 private:
  void ApplyStepButtons();
};

// The open reincarnation window; none while no reset is under way.
inline TVQTransmigration* vr_Transmigration = nullptr;

// Frees the window held in vr_Transmigration (unregistered first) and clears it.
void CloseTransmigration();
