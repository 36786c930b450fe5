#pragma once
// The stored-value window of the game stage: a prepaid card (number and
// password) is redeemed here, the current points are shown and refreshed,
// and the payment pages of the open channels are handed to the desktop's
// browser. The server decides about every card.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/form.h"

class Tvr_MonthCardForm : public Tvr_Form {
 public:
  static constexpr int32_t kLinkCount = 5;
  // Payment channel bits of the own character's mask.
  static constexpr uint16_t kAtmChannel = 16;
  static constexpr uint16_t kCardChannel = 32;

  // Built hidden at (115, 76); made once by its first opener and reused.
  Tvr_MonthCardForm();
  ~Tvr_MonthCardForm() override;

  void Draw() override;
  // Keeps the link under the mouse (FHoverLink) for the drawing.
  void Paint(Tvr_MenuHandler& Manager) override;
  // A click on a link.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Focus on the first picture button, which shows the window.
  void Open();
  void RefreshClick();
  // OK: the card is checked for its lengths and sent (193, 8).
  void CardOkClick();
  // Cancel: both editors emptied, the window hidden.
  void CloseCard();
  // The two picture buttons.
  void AtmPictureClick();
  void CardPictureClick();
  // Page 1..5 to the desktop's browser; only with the ATM channel open.
  void OpenPage(int32_t Index);

  // The link (1..5) whose hit rectangle holds a screen point, 0 none.
  int32_t LinkAt(int32_t X, int32_t Y) const;
  // The address of page 1..5: "https://", the configured host of its site
  // and the page's path; empty when the host is not configured or is no
  // plain host name.
  static std::string PageAddress(int32_t Index);

  Tvr_Editor* NumberEdit = nullptr;  // children, owned by the window
  Tvr_PasswdEditor* PasswordEdit = nullptr;
  Tvr_Button* RefreshButton = nullptr;
  Tvr_ModalButton* CloseButton = nullptr;
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_Button* CancelButton = nullptr;
  // The ATM picture button ("Mcd001", Id 1), which takes the focus on Open,
  // and the card-vendor one ("Mcd003", Id 4).
  Tvr_ModalButton2* FirstButton = nullptr;
  Tvr_ModalButton2* CardButton = nullptr;
  int32_t FHoverLink = 0;
  // The first refresh press after the window was made is always sent.
  bool FFirstRefresh = true;

 private:
  void WipeCard();
  bool ChannelOpen(uint16_t Channel) const;
  TRect LinkRect(int32_t Index) const;
};

// The stored-value window; none until it is first opened.
inline Tvr_MonthCardForm* vr_MonthCardForm = nullptr;
