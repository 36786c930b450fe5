#pragma once
// The layout the faction battle's hiring window and the story duel's
// choice share: a list of fighters nine to a page with page arrows at the
// right edge, the chosen fighter's name, technique and animated figure, an
// OK and a close button. The windows give the fighters and the texts.
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;

class TFighterPickForm : public Tvr_Form {
 public:
  static constexpr int32_t kRowsPerPage = 9;
  static constexpr uint32_t kFigureStepMs = 150;
  static constexpr int32_t kFigureSteps = 7;
  // The page arrows, in screen pixels.
  static constexpr TRect kNextPage = {640, 380, 665, 405};
  static constexpr TRect kPreviousPage = {640, 140, 665, 165};

  // At (100, 60), 599 x 422 on "merc02"; page 1, fighter 1, the figure's
  // tick now.
  TFighterPickForm();

  // Background, arrows and the page number.
  void Draw() override;
  // Draw, the details, the list, the hover, then the buttons.
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The arrows turn the page (wrapping); a row of the shown page chooses
  // its fighter.
  virtual void ClickAt(int32_t X, int32_t Y);

  // The fighter on row I (1..9) of page P; 0 for an empty row.
  virtual int32_t FighterAt(int32_t P, int32_t I) const = 0;
  // The number of pages the arrows go through.
  virtual int32_t PageCount() const = 0;
  // The page as shown ("2/3").
  virtual std::string PageText() const;
  // GBK name of fighter N.
  virtual const std::string& FighterName(int32_t N) const = 0;
  // The text right of a row (cost or type).
  virtual std::string RowValue(int32_t N) const = 0;
  virtual uint16_t FighterLook(int32_t N) const = 0;
  // The title, the chosen fighter's name and technique.
  virtual void DrawDetails() = 0;
  // The list's heading and the lines under the figure.
  virtual void DrawHeading() = 0;
  virtual void DrawFigureLines() = 0;
  // The buttons' actions.
  virtual void OkClick() = 0;
  virtual void CloseWindow() = 0;

  // Row I (1..9) of the shown page on the screen; empty for an empty row.
  TRect RowRect(int32_t I) const;

  uint8_t FPage = 1;
  uint8_t FChosen = 1;
  uint8_t FFigureStep = 0;
  uint32_t FFigureTick = 0;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  int32_t FPreviousPicture = -1;
  int32_t FNextPicture = -1;

 protected:
  // The shared drawing of the list: rows, the chosen one again in red, the
  // heading and the chosen fighter's figure.
  void DrawList(Tvr_MenuHandler& Manager);
  // The chosen fighter's name (24-pixel, green), the label "比武特技" and
  // his technique.
  void DrawChosenLines(const std::string& Name, const std::string& Technique);
  // Ends modality and queues the window to be freed.
  void Dismiss();
};
