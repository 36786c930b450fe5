#pragma once
// An edit box, a drop-down button and a select list: picking an entry copies
// it into the edit box. The button and the edit box are children of the
// combo box's window; the list is a top-level pop-up registered with the
// window manager, owned by the combo box.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/gr_basic.h"

class TB_SelectForm;
class Tvr_Button;
class Tvr_Editor;

class TB_ComboBox : public Tvr_GrBasic {
 public:
  explicit TB_ComboBox(Tvr_GrBasic* AParent);
  // Hides the list when it is visible; the list goes with the combo box.
  ~TB_ComboBox() override;

  void AddItem(const std::string& Text);
  void Clear();
  std::string GetItem(int32_t Index) const;
  int32_t IndexOf(const std::string& Text) const;
  std::string GetText() const;
  void SetText(const std::string& Text);
  // The list moves by the window's position as well, turning its offset into
  // screen coordinates: call it once.
  void MoveBy(int32_t DX, int32_t DY);
  void SetShown(uint8_t Flag);
  void DropDownClick();
  void ListSelect();

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t Shown = 0;
  Tvr_Button* DropButton = nullptr;
  Tvr_Editor* Edit = nullptr;
  TB_SelectForm* List = nullptr;

 private:
  std::unique_ptr<TB_SelectForm> OwnedList;
};
