#pragma once
// The quantity input of the purchase stall: for the item type the holder
// clicked, the quantity to buy and the money offered for all of it. Its OK
// checks both against the limits and the money carried, takes the stall's
// first free slot and asks for the row. Modal, one at a time in its global.
#include <cstdint>
#include <string>

#include "features/housing/house_form_show.h"

class Tvr_Editor;

class Ttolv_InPutQForm : public Tvr_Form {
 public:
  static constexpr int32_t kMostQuantity = 200;
  static constexpr int32_t kMostAmount = 6000000;

  // At (300, 200), 192 x 192, border 8: the two boxes, OK and cancel.
  Ttolv_InPutQForm();

  // The quantity box takes the focus, the dialog the modality.
  void ShowInput();
  void OkClicked();
  // Ends the modality, leaves the window manager, is freed, empties the global.
  void CloseInput();
  // Every byte a decimal digit (true for an empty text).
  static bool IsDigits(const std::string& Text);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Editor* FQuantityEdit = nullptr;
  Tvr_Editor* FAmountEdit = nullptr;
  int32_t FItemId = 0;
  int32_t FQuantity = 0;
  int32_t FAmount = 0;
};

// The quantity input; none while closed.
inline Ttolv_InPutQForm* vr_InPutQForm = nullptr;
