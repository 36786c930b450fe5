#pragma once
// The carried service menus (portable bank, logistics and escort agency):
// numbered lines on the "alf001" board, 599 x 422 at (92, 12), under a title
// in the 24-pixel font. A click on a line runs its action.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Ttolv_VIMenu : public Tvr_Form {
 public:
  Ttolv_VIMenu(std::string Title, std::vector<std::string> Lines);

  // Shown, focused and modal.
  void ShowModal();
  // The line under the point (screen coordinates) runs its action.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Clicks on the line under (X, Y); nothing between lines.
  void ClickLine(int32_t X, int32_t Y);
  virtual void ChooseLine(int32_t Line) = 0;
  // The line whose rectangle holds the point, -1 when none.
  int32_t LineAt(int32_t X, int32_t Y) const;
  const std::string& LineText(int32_t Line) const;
  int32_t LineCount() const { return static_cast<int32_t>(FLines.size()); }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

 private:
  std::string FTitle;               // GBK
  std::vector<std::string> FLines;  // GBK
};
