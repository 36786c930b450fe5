#pragma once
// The pet bank's money input: moves money between the own character and the
// Q-pet while the pet bank is open. The player picks withdrawing from the pet
// ("提领") or depositing on it ("存放"), types an amount and confirms; the
// amount is checked against both purses and their limits and one request is
// sent (151, 31 deposit, 151, 32 withdraw; nothing for 0). The money changes
// only with the server's answer. Made by the pet bank, one at a time, held in
// its global; closing frees it and hands focus and modality back to the bank.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_Editor;

class Tsivo_InputEditForm : public Tvr_Form {
 public:
  static constexpr int64_t kOwnLimit = 6000000;
  static constexpr int64_t kPetLimit = 1000000;
  // The two option marks on screen.
  static constexpr TRect kWithdrawArea{331, 291, 342, 300};
  static constexpr TRect kDepositArea{421, 291, 432, 300};

  // At (300, 200), 194 x 133, border 8, background "add004", the editor (7
  // bytes), OK and Cancel, the marks at 330 and 420; sets the bank's money
  // mode to deposit.
  Tsivo_InputEditForm();
  ~Tsivo_InputEditForm() override;

  // The editor takes the focus, the window the modality.
  void Open();
  // The option marks choose withdraw or deposit.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // OK and Enter: the checks, then at most one request and the close.
  void Confirm();
  // True when every byte is a digit (also for an empty text).
  static bool IsDigits(const std::string& Text);
  // The own character's money limit: 6,000,000, or (commerce level div 10) x
  // 100,000,000 for a merchant figure with a commerce level of 10 or more;
  // the commerce level is the stall skill level the server sends.
  static int64_t OwnMoneyLimit();
  // Ends the modality, leaves the window manager, gives focus and modality
  // back to the bank, is freed after the running handler, clears its global.
  void CloseWindow();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_Editor* FEdit = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  int32_t FPicOther = -1;   // "ash007": the option not chosen
  int32_t FPicChosen = -1;  // "ash008": the chosen option
  int32_t FOtherX = 330;
  int32_t FChosenX = 420;

 private:
  // The notice (colour 2), the text cleared, Open.
  void Refuse(const std::string& Text);
};

// The money input; none while it is closed.
inline Tsivo_InputEditForm* vr_PetMoneyInputForm = nullptr;
