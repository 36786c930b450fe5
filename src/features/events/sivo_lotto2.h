#pragma once
// The lotto prize exchange: after a number-lottery draw the player takes one
// prize of each of the four tiers (quantities from the control bar's four
// lotto counts) and sends the choice with the period and the entry chosen in
// the number lottery's prize window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/events/event_window_kit.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

// Prizes to pick per tier.
inline constexpr std::array<uint8_t, 4> LottoGroupLimits = {1, 1, 1, 1};

class TSivo_Lotto2 : public Tvr_Form {
 public:
  static constexpr int32_t kTiers = 4;

  // One tier's list: its rows, picks and scroll state.
  struct TPrizeTier {
    std::vector<std::string> List;  // GBK row texts
    std::vector<uint8_t> Picked;    // one flag per table entry
    TEventScroll Scroll;
    int32_t Count = 0;
    int32_t ShownRows = 0;
    Tvr_Button* Up = nullptr;
    Tvr_Button* Down = nullptr;
    Tvr_ScrollButton* Thumb = nullptr;
  };

  // At (150, 60), 600 x 400 on "ash005" with the second frame style.
  TSivo_Lotto2();
  ~TSivo_Lotto2() override;

  // The item ids of tier T (0..3), in table order.
  static std::vector<uint16_t> TierIds(int32_t T);

  // The rows anew from the item table and the control bar's lotto counts
  // (picks and scroll positions kept), then focus and modality.
  void FillPrizeLists();
  // Nothing is sent; the window goes.
  void CloseWindow();
  // With one pick in every tier: request 0xA2 0x1C with the period, the
  // entry chosen in the prize window and the four picks, and the window goes.
  void Confirm();
  void ScrollUp(int32_t T);
  void ScrollDown(int32_t T);
  void ThumbMoved(int32_t T);
  void PlaceThumb(int32_t T);
  // Shown row R of tier T on the screen.
  TRect RowRect(int32_t T, int32_t R) const;
  int32_t PickedCount(int32_t T) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<TPrizeTier, kTiers> FTiers;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FConfirmButton = nullptr;
  int32_t FTrackPicture = -1;
};

// None before it is first made.
inline TSivo_Lotto2* vr_Lotto2 = nullptr;
