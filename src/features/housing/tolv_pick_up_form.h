#pragma once
// The housing menu: one list of lines chosen by the housing state's
// FMenuMode (0 grant and 1 revoke permissions on the house, 2 the signboard,
// 3 permissions on a piece of furniture, 4 the own houses whose tax is paid,
// 5 the actions on an own empty plot). A click on a line runs its action and
// closes the menu. Modal, one at a time in its global; closing frees it.
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/house_form_show.h"

class Tvr_Button;

class Ttolv_PickUpForm : public Tvr_Form {
 public:
  // At (300, 200), 254 x 240, border 8; background and cancel button by the
  // menu mode at creation.
  Ttolv_PickUpForm();

  void ShowModal();
  // Clears the command panel's tax-item flag, ends the modality, leaves the
  // window manager, is freed and empties the global.
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // The line hit at the screen point runs its action.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  struct TLine {
    std::string Text;  // GBK; empty rows are skipped
    int32_t X = 0, Y = 0;
    // The hit rectangle from the window's corner (also the highlight but
    // in mode 5, whose highlight starts 3 pixels lower).
    int32_t Top = 0, Bottom = 0;
  };
  // The title and the lines of the current mode.
  std::string Title(int32_t& X, int32_t& Wrap) const;
  std::vector<TLine> Lines() const;
  // Index of the last line whose rectangle holds the screen point; -1 none.
  int32_t LineAt(int32_t X, int32_t Y, bool Highlight) const;
  // Pays the house tax of own plot slot I.
  void PayHouseTax(size_t I);

  // Background and cancel button of the current menu mode (tall for 2 and
  // 3); done at creation and at every showing.
  void PlaceForMode();

  // Own plots listed and those with a house (mode 4).
  int32_t FListedCount = 0;
  int32_t FTypedCount = 0;
  bool FDeedFound = false;

 private:
  Tvr_Button* FCancel = nullptr;
};

// The housing menu; none while closed.
inline Ttolv_PickUpForm* vr_PickUpForm = nullptr;
