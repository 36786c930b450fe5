#pragma once
// The champion team's prize box: the prizes the stage controller holds for
// the player, ten rows a page; a click asks for a quantity and withdraws it.
// Not modal.
#include <cstdint>

#include "features/events/event_window_kit.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

class TZR_KingBox : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 10;

  // At (280, 120), 290 x 340 on "child02".
  TZR_KingBox();
  ~TZR_KingBox() override;

  // The handler lists Count prizes of the stage controller's table; the
  // rows shown never pass the end of the list.
  void Open(int32_t Count);
  // Nothing is sent; the window goes.
  void CloseWindow();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The quantity prompt's answer: the first entry of the picked item.
  void QuantityEntered(bool OK, int32_t Value);

  // Row R (0..9) on the screen.
  TRect RowRect(int32_t R) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FCount = 0;
  TEventScroll FScroll;  // First: the first shown entry minus 1
  int32_t FShownRows = 0;
  uint16_t FPickedItem = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;

 private:
  // Rows from the first shown entry to the list's end, at most a page.
  void CountShownRows();
};

// The prize window; none while it is closed.
inline TZR_KingBox* vr_ZRKingBox = nullptr;
