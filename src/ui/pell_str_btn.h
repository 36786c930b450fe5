#pragma once
// Text and picture buttons of the Pell windows. Both are drawn only while
// Active, take the window manager's hover where the mouse is on them, and
// report a left click with their Tag; Pressed is set by the click and reset
// by the owning window.
//
//   TPell_StrBtn   a centred text, yellow under the mouse or while pressed,
//                  in the 16-pixel glyphs or the large 24-pixel ones
//   TPell_ShowBar  a picture with a caption at (20, 15), yellow under the mouse
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

class TPell_StrBtn : public Tvr_GrBasic {
 public:
  // Active, white text.
  explicit TPell_StrBtn(Tvr_GrBasic* AParent = nullptr);

  // Centres Text on the button's width (12 pixels a byte when ALarge is 1,
  // else 8; from the left edge when it is wider).
  void SetText(const std::string& AText, uint8_t ALarge, uint8_t AShade);

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::string Text;  // GBK
  uint8_t Large = 0;
  uint8_t Shade = 0;
  int32_t TextX = 0;
  uint16_t Color = 0xFFFF;
  uint8_t Active = 1;
  uint8_t Pressed = 0;
  int32_t Tag = 0;
  TIdEvent OnClick;
};

class TPell_ShowBar : public Tvr_GrBasic {
 public:
  // Active, showing picture APicture.
  TPell_ShowBar(Tvr_GrBasic* AParent, int32_t APicture);

  void SetBarText(const std::string& AText) { BarText = AText; }

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::string BarText;  // GBK
  uint8_t Active = 1;
  uint8_t Pressed = 0;
  int32_t Tag = 0;
  TIdEvent OnClick;
};
