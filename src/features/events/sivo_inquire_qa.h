#pragma once
// The quiz event's score window: a menu of two rows, the first showing the
// accumulated correct answers and points (which the server sends in answer
// to the window's opening request), the second opening the prize exchange.
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_CloseButton;

class Tsivo_Inquire_QA : public Tvr_Form {
 public:
  static constexpr int32_t kLeft = 300, kTop = 200, kWidth = 254, kHeight = 240;

  // Shown with the menu; asks the server for the scores.
  Tsivo_Inquire_QA();
  // The global empties with the window.
  ~Tsivo_Inquire_QA() override;

  // The background shortened to its top 100 and last 10 rows.
  void Draw() override;
  // Draw, the focus and modality, the scores or the menu, the hover, then the
  // close button.
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // A click on the menu: row 0 shows the scores, row 1 opens the exchange
  // window and closes this one; nothing once the scores show.
  void ChooseAt(int32_t X, int32_t Y);
  // Ends the modality, unregisters and frees the window, empties the global.
  void CloseWindow();
  void TakeFocus();
  // The menu texts (GBK).
  static const std::string& MenuRow(int32_t I);
  // The click box of menu row I relative to the window.
  static TRect MenuRowRect(int32_t I);

  uint8_t FShowScores = 0;
  uint32_t FTotalRight = 0;
  uint32_t FTotalPoints = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
};

// The score window; none while closed (command 8021 then opens it).
inline Tsivo_Inquire_QA* vr_SivoInquireQA = nullptr;
