#pragma once
// The warning shown before castration: OK passes on to the protected-action
// confirmation (password and second code, action 4); Cancel just closes.
// One window in vr_CastrateInfo, made by the castration command, modal while
// open and freed when it closes.
#include "ui/form.h"

class Tvr_Button;

class Ttolv_CastrateInfo : public Tvr_Form {
 public:
  // At (300, 200), 274 x 184, border 8, background "cwugon1"; OK "flw002"
  // and Cancel "flw003" ("…s" with simplified characters).
  Ttolv_CastrateInfo();

  // Focus and modality.
  void Open();
  // The protected confirmation for action 4 (made and registered when
  // absent), then this window closes.
  void Confirm();
  // Ends the modality, unregisters and frees the window, clears the global.
  static void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_Button* FOk = nullptr;
  Tvr_Button* FCancel = nullptr;
};

// The castration warning; none while closed.
inline Ttolv_CastrateInfo* vr_CastrateInfo = nullptr;

// The castration command's opening: refuses a female character
// ("女生无法使用此功能") and one already castrated ("你已自宫过了"); otherwise
// makes and registers the warning once and opens it.
void OpenCastration();
