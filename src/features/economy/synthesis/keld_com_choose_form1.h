#pragma once
// The synthesis tool window: the crafting tools and work places that make
// whole families of products first ask which kind to make. A drop-down list
// offers the kinds of the tool; confirm opens the product window with the
// chosen kind's category code, cancel puts the tool back.
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "ui/list_box.h"

class Tvr_Button;
class Tvr_Label;

// What the two synthesis windows share: their picture drawn at their place,
// no paint while a tool use waits for its answer, and their end (modality,
// registration, freed after the handler; at once without a window manager).
class TKeld_SynthesisForm : public Tvr_Form {
 public:
  void Draw() override;

 protected:
  void PaintSynthesis(Tvr_MenuHandler& Manager);
  void ReleaseWindow();
};

// The drop-down list of the tool window; drawn and clickable only while the
// window's list is open.
class TKeld_ListBox2 : public Tvr_ListBox {
 public:
  using Tvr_ListBox::Tvr_ListBox;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Selects the line hit; a selected line becomes the window's category.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

class TKeld_ComChooseForm1 : public TKeld_SynthesisForm {
 public:
  static constexpr size_t kModes = 6;
  static constexpr size_t kCodesPerMode = 11;

  // At (350, 150); creates the recipe book when there is none.
  TKeld_ComChooseForm1();
  ~TKeld_ComChooseForm1() override;

  // Fills the drop-down for the tool or work place ItemId; an id of no tool
  // leaves the list empty and the fields unchanged.
  void FillCategories(int32_t ItemId);
  // The line Index of the list became the chosen kind.
  void TakeLine(int32_t Index);

  void ArrowClick();
  void ConfirmClick();
  void CancelClick();

  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t Mode = 0;
  uint8_t Category = 25;
  std::array<std::array<uint8_t, kCodesPerMode>, kModes> CategoryCodes{};
  Tvr_Label* KindLabel = nullptr;
  TKeld_ListBox2* KindList = nullptr;
  uint8_t DropDownOpen = 0;
  Tvr_Button* ConfirmButton = nullptr;
  Tvr_Button* CancelButton = nullptr;
  Tvr_Button* ArrowButton = nullptr;

 private:
  // Queued for freeing and the global emptied.
  void Release();
};

// The synthesis tool window; none while it is closed.
inline TKeld_ComChooseForm1* vr_ComChooseForm1 = nullptr;

// The openers' common steps: the window made when there is none and
// registered, filled for ItemId and queued to be shown.
TKeld_ComChooseForm1& OpenComChooseForm1(int32_t ItemId);

// The belt slot the cursor remembers, refreshed when a synthesis window goes.
void RefreshRememberedBeltSlot();
