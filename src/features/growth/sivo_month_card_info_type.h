#pragma once
// The value-card market: the prepaid cards players offer for money, for a
// quantity of an item or both, as ten parallel lists in the server's order,
// 14 rows on screen with a scroll thumb. The player buys the selected card,
// withdraws the own offer, offers a card in the sell form or goes to the
// game-point mall; every command but the sell form closes the market.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Editor;
class Tvr_ScrollButton;

class Tsivo_MonthCard_info_type : public Tvr_Form {
 public:
  static constexpr int32_t kVisibleRows = 14;
  static constexpr int32_t kThumbMin = 42;
  static constexpr int32_t kThumbMax = 345;

  // At (280, 40), 500 x 450, border 8, on "cser_1".
  Tsivo_MonthCard_info_type();
  ~Tsivo_MonthCard_info_type() override;

  // Empties the ten lists and the counts and takes the focus; the first
  // shown row and the selection stay.
  void Clear();
  // The listing count and the rows shown for the lists filled; the first
  // shown row and the selection are kept within the new list.
  void UpdateCounts();
  // Appends one listing.
  void AddListing(int32_t SellerId, uint16_t Points, uint16_t Days, int32_t Price, uint16_t ItemCount,
                  uint16_t ItemId, uint16_t ItemValue, uint8_t ItemByte, const std::string& SellerName,
                  uint8_t CardKind);

  void OpenSellForm();
  void CancelOwnSale();
  void BuySelected();
  void OpenMall();
  void Close();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The window rectangle of shown row Row, in screen pixels.
  TRect RowRect(int32_t Row) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FSellerNames;  // GBK
  std::vector<int32_t> FSellerIds, FPoints, FDays, FPrices, FItemCounts, FItemIds, FItemValues, FItemBytes,
      FMarketKinds;
  int32_t FCount = 0;
  int32_t FRowCount = 0;  // rows shown, at most 14
  int32_t FTopRow = 0;
  int32_t FSelected = -1;
  Tvr_ScrollButton* FThumb = nullptr;

 private:
  void ClearLists();
  void DrawRow(int32_t Row, bool Hover, bool Selected);
};

// The sell form: card number, masked password, asked item, quantity and price.
class Tsivo_InputPriceForm : public Tvr_Form {
 public:
  enum TField { kCardNumber = 0, kPassword = 1, kItemName = 2, kQuantity = 3, kPrice = 4 };
  static constexpr int64_t kQuantityMost = 65000;
  static constexpr int64_t kPriceMost = 6000000;

  // At (350, 80), 300 x 400 on "ash004".
  Tsivo_InputPriceForm();
  ~Tsivo_InputPriceForm() override;

  static bool IsAllDigits(const std::string& Text);
  // A short card number written as its first two characters and the rest
  // as eight digits ("ab12" -> "ab00000012"); "" when the rest is no number.
  static std::string NormaliseCardNumber(const std::string& Number);

  // Focus on field N and the form modal.
  void ShowField(int32_t N);
  // The named item may be asked for: its item id and byte 173, or a notice.
  bool CheckItemName(const std::string& Name, uint16_t& ItemId, uint8_t& ItemByte);
  // Checks the fields in order; the offer request goes out and both windows close.
  void Submit();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::array<Tvr_Editor*, 5> FFields{};

 private:
  // Notice (colour index 2) and field N.
  void Refuse(const std::string& Text, int32_t N);
};

// The market and the sell form; none while closed.
inline Tsivo_MonthCard_info_type* vr_MonthCardInfo = nullptr;
inline Tsivo_InputPriceForm* vr_SivoInputPriceForm = nullptr;
