#pragma once
// The housing input: one line of text or a number for the housing questions
// (tenant and rent, buyer and sale price of a plot, names to grant or revoke,
// the signboard text, stall and furniture prices); what it asks for is the
// housing state's FInputMode. Modal, one at a time in its global; closing
// frees it, so a two-step question opens a new one.
#include <cstdint>
#include <string>

#include "features/housing/house_form_show.h"

class Tvr_Editor;

class Ttolv_InPutForm : public Tvr_Form {
 public:
  static constexpr size_t kSignboardBytes = 16;
  static constexpr int32_t kStallRows = 30;
  static constexpr int32_t kStallPriceLimit = 6000000;

  // At (300, 200), 194 x 133, border 8, background "add004", the edit box
  // (32 bytes, Enter is OK), OK and Cancel.
  Ttolv_InPutForm();

  // The edit box takes the focus, the dialog the modality.
  void ShowModal();
  // In the signboard mode with an empty box the signboard kind alone is
  // sent; then the modality ends and the dialog is freed.
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void OkClick();
  // The prompt of the current mode, its x and wrap; empty for none.
  static std::string Prompt(int32_t& X, int32_t& Wrap);
  // The furniture permission names: each name of Text split at "," as its
  // length byte and its bytes, in order; empty names are left out.
  static std::string PackNames(const std::string& Text);

  Tvr_Editor* FEdit = nullptr;

 private:
  void OkName(bool Buyer);
  void OkPermit();
  void OkSignboard();
  void OkStallPrice();
  void OkFurniturePrice();
};

// The housing input; none while closed.
inline Ttolv_InPutForm* vr_TolvInPutForm = nullptr;
