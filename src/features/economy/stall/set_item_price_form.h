#pragma once
// The stall's price windows: the list of goods (a left click asks for the
// unit price of the row, a right click on a priced row offers to take it off
// sale) and the unit-price input (a number of one other item, named by its
// name, plus money). A price is sent and kept pending; the row changes only
// when the server's answer calls ApplyPrice. One of each per stall variant.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "features/economy/stall/stall_variant.h"
#include "ui/form.h"
#include "world/own/role.h"

class TB_ListBox;
class Tvr_Button;
class Tvr_Editor;

class TSetItemPriceForm : public Tvr_Form {
 public:
  static constexpr int32_t kRows = Tvr_Role::kStallSlots;

  explicit TSetItemPriceForm(const StallVariant& Variant);
  ~TSetItemPriceForm() override;

  // Owner: the owner window that opened it (made modal again on close).
  void ShowFor(TStallInOutItemForm* Owner);
  void Close();
  void FillFromStore();
  int32_t RowOf(uint16_t ItemId, uint16_t Value) const;
  void ApplyPrice(uint16_t ItemId, uint16_t Value);
  void EditPrice(int32_t Row);
  void AskCancel(int32_t Row);
  void ShowRowInfo(int32_t Row);
  void PriceEntered(int32_t Row, uint16_t PriceItemId, int32_t Money, uint16_t Count);
  void CancelConfirmed(bool Ok, int32_t Row);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  const StallVariant& FVariant;
  TB_ListBox* FGoodsList = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  std::array<StallEntry, kRows> FRows{};
  int32_t FSelectedRow = -1;
  TStallInOutItemForm* FOwner = nullptr;
  std::string FHoverCaption;
  std::string FHoverPrice;

 private:
  bool ValidRow(int32_t Row) const { return Row >= 0 && Row < kRows && FRows[static_cast<size_t>(Row)].ItemId != 0; }
};

class TInputPriceForm : public Tvr_Form {
 public:
  using TPriceEvent = std::function<void(int32_t Row, uint16_t PriceItemId, int32_t Money, uint16_t Count)>;

  explicit TInputPriceForm(const StallVariant& Variant);
  ~TInputPriceForm() override;

  // Title empty: the default title stays. Name: the price item's name.
  void Ask(int32_t Row, const std::string& Title, const std::string& Name, int32_t Money, uint16_t Count,
           TPriceEvent Callback, Tvr_Form* Owner);
  // Checks the three fields; a refusal keeps the window and its input.
  void OkClick();
  // Ends modality, unregisters and frees; modality is not given back.
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  const StallVariant& FVariant;
  Tvr_Editor* FNameEdit = nullptr;
  Tvr_Editor* FCountEdit = nullptr;
  Tvr_Editor* FMoneyEdit = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  std::string FTitle;
  TRect FTitleRect{};
  int32_t FRow = -1;
  TPriceEvent FCallback;
  Tvr_Form* FOwner = nullptr;
};

class TB_SetItemPriceForm : public TSetItemPriceForm {
 public:
  TB_SetItemPriceForm() : TSetItemPriceForm(kFirstStall) {}
};
class TK_SetItemPriceForm : public TSetItemPriceForm {
 public:
  TK_SetItemPriceForm() : TSetItemPriceForm(kTimedStall) {}
};
class TB_InputPriceForm : public TInputPriceForm {
 public:
  TB_InputPriceForm() : TInputPriceForm(kFirstStall) {}
};
class TK_InputPriceForm : public TInputPriceForm {
 public:
  TK_InputPriceForm() : TInputPriceForm(kTimedStall) {}
};

// Made and registered when the variant's global is empty.
TSetItemPriceForm& EnsureStallPriceWindow(const StallVariant& V);
TInputPriceForm& EnsureStallPriceInput(const StallVariant& V);

// The price windows and price inputs of the first and of the timed stall.
inline TSetItemPriceForm* vr_SetItemPriceForm = nullptr;
inline TSetItemPriceForm* vr_KSetItemPriceForm = nullptr;
inline TInputPriceForm* vr_InputPriceForm = nullptr;
inline TInputPriceForm* vr_KInputPriceForm = nullptr;
