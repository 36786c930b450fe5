#pragma once
// Item slots whose tooltip comes up once the mouse has rested on them for
// 400 ms. Tvr_PrizeImage serves the contest prize window; Tvr_OrderImage,
// its twin for the item exchange and daily login windows, keeps drawing
// while it is dragged and counts as filled whenever it holds an item, so
// it can always be dragged.
#include <cstdint>

#include "ui/image.h"

class Tvr_PrizeImage : public Tvr_Image {
 public:
  using Tvr_Image::Tvr_Image;

  static constexpr uint32_t kTooltipDelayMs = 400;

  // Starts the rest when it is not running.
  void MouseEnter() override;
  // Ends the rest and closes a shown tooltip.
  void MouseLeave() override;
  // The slot fires no double-click.
  void DblClick() override {}
  // The drag start of the image, then the rest starts anew.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The icon (not while dragged, nothing for item 0), then the tooltip once
  // the mouse has rested long enough.
  void Draw() override;

  uint8_t FHover = 0;
  uint32_t FHoverTime = 0;

 protected:
  void DrawIconAndTooltip(bool TooltipAllowed);
};

class Tvr_OrderImage : public Tvr_PrizeImage {
 public:
  using Tvr_PrizeImage::Tvr_PrizeImage;
  void Draw() override;
};
