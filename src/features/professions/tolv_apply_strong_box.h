#pragma once
// The code dialog of the safe-deposit box: the player types his box code to
// rent a box (mode 0), take an item out (1), take out a quantity (2) or give
// the box up (3), and the dialog sends that operation with the code. The
// client keeps no code: the typed text and the request are wiped once sent.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_PasswdEditor;

class Ttolv_ApplyStrongBox : public Tvr_Form {
 public:
  static constexpr int32_t kCodeBytes = 10;

  // At (300, 200), 238 x 150, border 8.
  Ttolv_ApplyStrongBox();
  ~Ttolv_ApplyStrongBox() override;

  // Keeps the mode, focuses the code editor and makes the dialog modal.
  void AskCode(int32_t Mode);
  // Sends the mode's request with the typed code, then closes.
  void Confirm();
  // Ends the dialog; after mode 1 the box list takes the modality back.
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  int32_t FMode = 0;
  Tvr_PasswdEditor* FCode = nullptr;

  // The name of the record a single-item withdrawal was sent for; the
  // server's withdrawal answer reports it and clears it.
  static inline std::string PendingTakeName;  // GBK
};

// The code dialog; none while it is closed.
inline Ttolv_ApplyStrongBox* vr_ApplyStrongBox = nullptr;
