#pragma once
// The bank's withdrawal window: the stored items, one line each, 18 a page;
// a left click takes out one unit, a right click asks how many.
#include "features/economy/bank/bank_list_box.h"
#include "ui/button.h"
#include "ui/form.h"

// The corner button: closes the bank once its pressed frame has shown.
class TVQ_BankCloseButton : public Tvr_Button {
 public:
  explicit TVQ_BankCloseButton(Tvr_GrBasic* AParent = nullptr);
  void Draw() override;
};

class TVQ_BankReciveObjForm : public Tvr_Form {
 public:
  // At (230, 80), 232 x 278, hidden until the stored items show it.
  TVQ_BankReciveObjForm();
  ~TVQ_BankReciveObjForm() override;

  void PageUp();
  void PageDown();

  // The portable-bag check first; then the picture.
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TVQ_BankListBox* FList = nullptr;
  Tvr_Button* FPageUp = nullptr;
  Tvr_Button* FPageDown = nullptr;
  Tvr_Button* FOkButton = nullptr;
  TVQ_BankCloseButton* FCloseButton = nullptr;
};

// The withdrawal window of the current bank visit.
inline TVQ_BankReciveObjForm* vr_BankReciveObjForm = nullptr;
