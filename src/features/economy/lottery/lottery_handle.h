#pragma once
// The number lottery's ticket window: three numbers from 0 to 31 typed into
// three fields, bought for 300 taels; the draw and its prizes are the
// server's. One window exists while it is open.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_Editor;
class Tvr_FixedLabel;

class TVQ_LotteryHandle : public Tvr_Form {
 public:
  static constexpr int32_t kTicketPrice = 300;
  static constexpr int32_t kHighestNumber = 31;

  // At (350, 150), 200 x 100, hidden until its opener shows it.
  TVQ_LotteryHandle();
  ~TVQ_LotteryHandle() override;

  // Money, the three whole numbers and their range checked, then the ticket
  // (132) and the window closes.
  void BuyClicked();
  // Out of the window manager and freed after the current handler; the
  // global is emptied at once.
  void CloseClicked();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::array<Tvr_Editor*, 3> FNumbers{};
  Tvr_Editor* NumberEdit = nullptr;  // the first field, focused by the opener
  Tvr_Button* FBuyButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  Tvr_FixedLabel* FLabel = nullptr;
};

// The ticket window; none while it is closed.
inline TVQ_LotteryHandle* vr_LotteryHandle = nullptr;
