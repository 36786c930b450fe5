#pragma once
// The gift choice that comes with some prepaid cards: the player picks one of
// two gift items, and OK sends the card with the chosen gift (request 120).
// Cancel goes back to the account-expired form.
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_ModalButton;

class Tvr_ShoesOrDrug : public Tvr_Form {
 public:
  // Built hidden at (300, 200); its opener registers it.
  Tvr_ShoesOrDrug();
  ~Tvr_ShoesOrDrug() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // The gift item under the mouse becomes the choice.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Keeps the card, takes gift table 1 or 2, chooses item 1, focuses OK and
  // makes the window modal.
  void Open(const std::string& Number, const std::string& Password, int32_t Table);
  // OK: the card with the chosen gift.
  void SendGift();
  // Cancel: the account-expired form again.
  void CancelClick();

  // Gift item 1 or 2 of table 1 or 2 (GBK); item 0 for anything else.
  static const std::string& GiftText(int32_t Table, int32_t Item);
  // The item (1, 2) under a screen point, 0 none.
  int32_t ItemAt(int32_t X, int32_t Y) const;

  std::string FNumber;  // GBK, overwritten once sent or dropped
  std::string FPassword;
  int32_t FTable = 1;
  int32_t FChoice = 1;
  int32_t FHoverItem = 0;
  Tvr_ModalButton* OkButton = nullptr;  // children, owned by the window
  Tvr_ModalButton* CancelButton = nullptr;

 private:
  TRect ItemRect(int32_t Item) const;
  void DropCard();
};

// The gift choice; none until it is first opened.
inline Tvr_ShoesOrDrug* vr_ShoesOrDrug = nullptr;
