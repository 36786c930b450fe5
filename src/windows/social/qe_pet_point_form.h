#pragma once
// Spends the current Q-pet's growth points on its four trainable values
// (learning, strength, stamina, speed), point by point: a value rises only
// while points remain and it is below its cap of 200, and falls only back to
// what the pet already has. OK sends the distribution in one request and
// writes the points left back to the pet; Cancel and the close button forget
// it. Made by the Q-pet window on first use and kept with it; every Open
// reloads from the current Q-pet. Modal while open.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class Tqe_PetPointForm : public Tvr_Form {
 public:
  // The rows, in the order of the request.
  enum TRow : int32_t { kLearning = 0, kStrength = 1, kStamina = 2, kSpeed = 3 };
  static constexpr int32_t kRows = 4;
  static constexpr uint8_t kCap = 200;

  // At (250, 150), 254 x 240, shown, background "ash002", with its buttons;
  // then LoadPoints.
  Tqe_PetPointForm();

  // Everything 0 and the caps 200; with a current Q-pet its points and values.
  void LoadPoints();
  // LoadPoints, focus and modality.
  void Open();
  void Raise(int32_t Row);
  void Lower(int32_t Row);
  void RaiseLearning() { Raise(kLearning); }
  void LowerLearning() { Lower(kLearning); }
  void RaiseStrength() { Raise(kStrength); }
  void LowerStrength() { Lower(kStrength); }
  void RaiseStamina() { Raise(kStamina); }
  void LowerStamina() { Lower(kStamina); }
  void RaiseSpeed() { Raise(kSpeed); }
  void LowerSpeed() { Lower(kSpeed); }
  // Sends 151, 18 with a (code, raise) pair per changed row (nothing without
  // a change), closes, and writes the points left back to the pet.
  void Confirm();
  // Closes; nothing sent, nothing written back.
  void Cancel();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawValues();

  uint8_t FPoints = 0;
  std::array<uint8_t, kRows> FBase{};
  std::array<uint8_t, kRows> FNew{};
  std::array<uint8_t, kRows> FCaps{};
  Tvr_CloseButton* FCloseButton = nullptr;
  std::array<Tvr_Button*, kRows> FRaiseButtons{};
  std::array<Tvr_Button*, kRows> FLowerButtons{};
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
};
