#pragma once
// The stall owner's window: the own bags on the left, the stall's goods on
// the right. A left click moves one unit, a right click asks how many; the
// menu labels open the price and hawking windows and set the stall up on the
// map or pack it up; the timed stall also withdraws its money. The goods list
// changes only when the server's answer reaches the own stall store, which
// calls UpdateRow. One window per stall variant, each in its own global.
#include <array>
#include <cstdint>
#include <string>

#include "features/economy/stall/stall_variant.h"
#include "ui/form.h"
#include "world/own/role.h"

class TB_ListBox;
class TMarn_Grid;
class Tvr_Button;

class TStallInOutItemForm : public Tvr_Form {
 public:
  static constexpr int32_t kRows = Tvr_Role::kStallSlots;
  static constexpr int32_t kLabels = 4;
  // Menu actions (RunAction).
  enum : int32_t { kSetPrices = 0, kHawkLines = 1, kOpenStall = 2, kCloseStall = 3, kWithdrawMoney = 5 };

  explicit TStallInOutItemForm(const StallVariant& Variant);
  ~TStallInOutItemForm() override;

  // The goods list from the store, focus and modality.
  void ShowStall();
  // Ends modality, unregisters and frees the window; the global is emptied.
  void Close();
  void FillFromStore();
  // The row of the record's kind follows the store; with BagReturn a lower
  // count puts the difference back into the bag grid.
  void UpdateRow(const StallEntry& Record, bool BagReturn);
  // The kind's pending price, when there is one, becomes the row's price.
  void ApplyPrice(uint16_t ItemId, uint16_t Value);
  int32_t RowOf(uint16_t ItemId, uint16_t Value) const;
  int32_t RowCountOf(uint16_t ItemId, uint16_t Value) const;
  // Bag grid clicks (entry Index of the shown tab).
  void PutOneIn(uint16_t ItemId, uint16_t Value, int32_t Index, uint8_t Durability);
  void AskPutIn(uint16_t ItemId, uint16_t Value, int32_t Index, uint8_t Durability);
  void PutInAnswered(bool Ok, int32_t K);
  // Goods list clicks.
  void TakeOneOut(int32_t Row);
  void AskTakeOut(int32_t Row);
  void TakeOutAnswered(bool Ok, int32_t K);
  // The row under the mouse, every frame: its tooltip and unit price.
  void ShowRowInfo(int32_t Row);
  void RunAction(int32_t Kind);
  // The list text of a record.
  std::string RowText(const StallEntry& Record) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  const StallVariant& FVariant;
  TMarn_Grid* FBagGrid = nullptr;
  TB_ListBox* FGoodsList = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  std::array<std::string, kLabels> FLabelTexts;
  std::array<TRect, kLabels> FLabelRects{};
  std::array<StallEntry, kRows> FRows{};
  int32_t FSelectedRow = -1;
  std::string FHoverCaption;
  std::string FHoverPrice;
  struct TPendingItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    int32_t Entry = 0;
    int32_t MaxCount = 0;
  };
  TPendingItem FPendingItem;

 private:
  // The guards of every bag and list click: the open timed stall (silent),
  // the stall mark and an expired term. False when the click ends here.
  bool ChangesAllowed();
  // Steps 1..6 of a put-in: false (with its notice) when the goods may not go in.
  bool MayPutIn(uint16_t ItemId, uint16_t Value);
  void OpenStall();
  bool FootprintFree(int32_t X, int32_t Y);
  void DrawLabel(int32_t Index, const std::string& Text, const TRect& Area);
  bool LabelLive(int32_t Index) const;
};

class TB_StallInOutItemForm : public TStallInOutItemForm {
 public:
  TB_StallInOutItemForm() : TStallInOutItemForm(kFirstStall) {}
  // Made and registered when the global is empty.
  static TStallInOutItemForm& EnsureCreated();
};

class TK_StallInOutItemForm : public TStallInOutItemForm {
 public:
  TK_StallInOutItemForm() : TStallInOutItemForm(kTimedStall) {}
  static TStallInOutItemForm& EnsureCreated();
};

// The owner windows of the first and of the timed stall; none while closed.
inline TStallInOutItemForm* vr_StallInOutItemForm = nullptr;
inline TStallInOutItemForm* vr_KStallInOutItemForm = nullptr;
