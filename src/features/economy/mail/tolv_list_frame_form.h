#pragma once
// The frame the archive window and the friend picker share: a 260 x 350
// window at (290, 85) with a header, a close button, two arrows and a thumb
// over a list of at most 12 rows at once. Both are modal while open.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

class Ttolv_ListFrameForm : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 12;

  // Header text (GBK), the up arrow's top and the thumb's range.
  Ttolv_ListFrameForm(const std::string& Header, int32_t UpTop, int32_t ThumbMin, int32_t ThumbMax);

  // Ends the modality and queues the window to be freed.
  virtual void CloseClick();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();

  // The window picture and the header; the track is the subclass's.
  void Draw() override;

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  int32_t FTrackPicture = -1;
  int32_t FTopRow = 0;
  int32_t FRowCount = 0;

 protected:
  // Focuses the window and makes it the modal one.
  void ShowModal();
  // The mouse lies on the window: claim the hover, then the children.
  void PaintTail(Tvr_MenuHandler& Manager);

  std::string FHeader;
  int32_t FThumbMin = 0;
  int32_t FThumbMax = 0;
};
