#pragma once
// The escort agency's windows: the item window where the player picks the
// bag items to send (left button one, right button a typed quantity), the
// waiting-items window that lists what others sent him, and the job list.
// Each lives in its global while it exists; the visit opens and closes them.
#include <array>
#include <cstdint>
#include <functional>

#include "features/economy/items/bag_item_cell.h"
#include "features/economy/items/bag_tab_scroll.h"
#include "features/economy/jobs/body_gaurd_list_box.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollBar;
class Tvr_TabButton;

class TVQ_BodyGaurdItemImage : public TBagItemCell {
 public:
  using TBagItemCell::TBagItemCell;
  TShown ShownEntry() const override;
  // A pick, never a drag: the left button picks one, the right a quantity.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::function<void(TVQ_BodyGaurdItemImage*)> FOnPick;

 private:
  void Pick(uint8_t Mode);
};

class TVQ_BodyGaurdItemForm : public Tvr_Form {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;

  // At (150, 30), 523 x 458, tab 1, hidden.
  TVQ_BodyGaurdItemForm();
  ~TVQ_BodyGaurdItemForm() override;

  int32_t Tab() const { return Id; }
  void UpdateBagRanges();
  void TabClick();
  void RefreshSlots();
  void ScrollChanged();
  void SlotClick(TVQ_BodyGaurdItemImage* Slot);
  // The bag entry index a slot shows; -1 outside the bag.
  int32_t EntryIndex(const TVQ_BodyGaurdItemImage& Slot) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TBagRows FFirstRow{};
  TBagRows FMaxFirstRow{};
  std::array<Tvr_TabButton*, 4> FTabs{};
  std::array<TVQ_BodyGaurdItemImage*, kColumns * kRows> FSlots{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
};

class TVQ_BodyGaurdReciveObjForm : public Tvr_Form {
 public:
  // At (250, 100), 411 x 368, hidden.
  TVQ_BodyGaurdReciveObjForm();
  ~TVQ_BodyGaurdReciveObjForm() override;

  void PageUp();
  void PageDown();
  // OK: request 63 with the 1-based numbers of the selected lines, then the
  // visit closes; nothing while no line is selected.
  void ConfirmClick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void RightButtonDown(TShiftState, int32_t, int32_t) override {}

  uint8_t FHint = 0;
  TVQ_BodyGaurdListBox* FList = nullptr;
  Tvr_Button* FPageUp = nullptr;
  Tvr_Button* FPageDown = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
};

class TVQ_BodyGaurdListCanSendForm : public Tvr_Form {
 public:
  // At (250, 100), 411 x 368, hidden.
  TVQ_BodyGaurdListCanSendForm();
  ~TVQ_BodyGaurdListCanSendForm() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TVQ_BodyGaurdListBox* FList = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
};

inline TVQ_BodyGaurdItemForm* vr_BodyGaurdItemForm = nullptr;
inline TVQ_BodyGaurdReciveObjForm* vr_BodyGaurdReciveObjForm = nullptr;
inline TVQ_BodyGaurdListCanSendForm* vr_BodyGaurdListCanSendForm = nullptr;

// One line of a job list: "报酬", a blank for rewards up to 1000, the reward
// and " 元的工作".
std::string JobRewardLine(int32_t Reward);
