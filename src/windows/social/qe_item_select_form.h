#pragma once
// The item picker of the pet trade: the first four bags on the left (5 x 4
// cells, scrolled by rows, one tab per bag), the up to 24 items chosen for
// the offer on the right (4 groups of 6). Dropping a bag cell chooses its
// item and reserves the bag entry (state 21), so it can neither be chosen
// twice nor used meanwhile; dropping a chosen cell gives it back. OK offers
// the whole choice in one request (151, 23, 1 and 24 places); OK, Cancel and
// the close button each release every reservation the picker made.
//
// The pet trade window makes it on first use, keeps it, registers it and
// opens it from its items button.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_GrBasic;
class Tvr_ScrollBar;
class Tvr_TabButton;
class Tqe_PetItemImage;

class Tqe_ItemSelectForm : public Tvr_Form {
 public:
  static constexpr int32_t kBags = 4;
  static constexpr int32_t kGroups = 4;
  static constexpr int32_t kPlacesPerGroup = 6;
  static constexpr int32_t kBagColumns = 5;
  static constexpr int32_t kBagRows = 4;
  static constexpr int32_t kLastEntry = 514;
  static constexpr uint8_t kReservedState = 21;

  // At (100, 30), 549 x 435, background "ivt001", with its controls; list 1
  // current; then the last rows and an empty choice.
  Tqe_ItemSelectForm();

  // Empties the choice, focus and modality. Mode is the opener's (0 for the
  // pet trade) and not read.
  void ShowPicker(int32_t Mode);
  // The tabs show the current list (the window's Id); last rows recomputed;
  // the scroll bar gets the current list's range and row.
  void TabClicked();
  // For each bag 1..4: (used entries + 4) div 5 - 1, not below 0.
  void ComputeLastRows();
  // The drop of a pressed cell: a bag cell chooses its entry, a chosen cell
  // releases its place.
  void CellDropped(Tvr_GrBasic* Source);
  // Entry Index of bag Bag joins the choice (see the .cpp for the refusals).
  void ChooseEntry(int32_t Bag, int32_t Index);
  // The place (Group, Entry) gives its reservation back and is emptied.
  void ReleasePlace(int32_t Group, int32_t Entry);
  // The 24 places in request order (rows 0..5, groups 0..3), 6 bytes each;
  // free places are six zero bytes.
  std::string ChoiceText() const;
  void OkClick();
  void CancelClick();
  // After the close button hid the window.
  void CloseClick();
  void ScrollChanged();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // -- Fields ---------------------------------------------------------------------------
  // First shown row (of 5 entries) and last row of bags 1..4.
  std::array<int32_t, kBags> FScrollRows{};
  std::array<int32_t, kBags> FLastRows{};
  // The chosen items: 4 groups of 6 places (item id 0 = free).
  std::array<std::array<Rqe_ItemType, kPlacesPerGroup>, kGroups> FChosen{};
  // Controls.
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  std::array<Tvr_TabButton*, kBags> FTabs{};
  std::array<Tqe_PetItemImage*, kBagColumns * kBagRows> FBagCells{};
  std::array<Tqe_PetItemImage*, kGroups * kPlacesPerGroup> FChosenCells{};
  Tvr_ScrollBar* FScrollBar = nullptr;

 private:
  // Frees every occupied place's reservation and empties it.
  void ReleaseAll();
  void EndAndHide();
};
