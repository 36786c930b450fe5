#pragma once
// The game-point mall: a full-screen window that pages through the catalogue
// by bracket, series and item page, shows the bulletins, collects a basket of
// up to 50 units and buys it with game points (optionally with the 80%
// coupon). One window exists; it is created once and then only shown and
// hidden. A window made before any catalogue has no page index and shows the
// bulletin page only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/mall/mall_catalogue.h"
#include "ui/form.h"
#include "ui/pell_select_form.h"

class Tvr_Button;
class TPell_AddButton;
class TPell_TabButton;
class TPell_StrBtn;
class TPell_ShowBar;
class TPell_ItemImage;
class TPell_Scroll;

struct MallBasketEntry {
  uint16_t ItemId = 0;
  uint16_t Zero = 0;
  uint8_t Durability = 0;  // byte 173 of the item record
  uint16_t Price = 0;
};

class TPell_store : public Tvr_Form {
 public:
  static constexpr int32_t kBasketMax = 50;
  static constexpr int32_t kBasketSlots = 20;
  static constexpr int32_t kInfoTexts = 11;
  static constexpr uint16_t kCouponItem = 63068;

  TPell_store();
  ~TPell_store() override;

  // Builds the page index from the catalogue and loads the bulletins; run
  // once, by the catalogue message that made the window.
  void BuildPages();
  void LoadBulletins(const std::string& Path);
  // Sends 0x31 0x77, shows the window modal and focused and resets it.
  void Open();
  void HideWindow();
  void Refresh();

  void SelectBracketTab(int32_t Tab);
  void ShowSeriesTabs();
  void SelectSeriesTab(int32_t K);
  void ScrollSeriesTabs(int32_t Tag);
  void ScrollItemPage(int32_t Tag);
  void ShowItemPage();
  void ShowBulletin(int32_t M);

  void AskQuantity(int32_t J);
  // N = -1: the question was cancelled.
  void AddToBasket(int32_t N);
  int32_t CountInBasket(uint16_t ItemId) const;
  void ShowBasket();
  // Slot S from 1.
  void RemoveFromBasket(int32_t S);
  void ClearBasket();
  void Checkout();
  void CouponAnswer(bool Yes);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // The page shown is the bulletin page (also without a page index).
  bool OnBulletinPage() const { return FPage == 0 || FPages.empty(); }
  // The current series of the current bracket page; nullptr on the bulletin
  // page or when the series does not exist.
  const TPell_Series* CurrentSeries() const;
  // Last item page of the current series (of the bulletins on the bulletin page).
  int32_t LastItemPage() const;

  std::vector<FPell_Page> FPages;
  bool FPagesBuilt = false;
  int32_t FPage = 0;
  int32_t FSeriesTabPage = 0;
  int32_t FSeries = 1;
  int32_t FItemPage = 0;
  int32_t FSelectedTab = 0;

  std::array<MallBasketEntry, kBasketMax> FBasket{};
  int32_t FBasketCount = 0;
  int64_t FBasketPoints = 0;
  int64_t FBasketWeight = 0;
  int32_t FAskedIndex = -1;  // catalogue index of the quantity question
  std::string FPendingPurchase;
  std::array<std::string, kInfoTexts> FInfoTexts;  // GBK
  std::array<TPell_StrList, 10> FPriceTexts{};
  std::array<int32_t, 10> FPriceOffsets{};
  int32_t FCarriedWeight = 0;

  Tvr_Button* FCloseButton = nullptr;
  Tvr_Button* FCheckoutButton = nullptr;
  Tvr_Button* FClearButton = nullptr;
  TPell_AddButton* FItemLeft = nullptr;
  TPell_AddButton* FItemRight = nullptr;
  TPell_AddButton* FSeriesLeft = nullptr;
  TPell_AddButton* FSeriesRight = nullptr;
  std::array<TPell_TabButton*, 5> FBracketTabs{};
  std::array<TPell_StrBtn*, 4> FSeriesTabs{};
  std::array<TPell_AddButton*, 10> FBuyButtons{};
  std::array<TPell_ItemImage*, 10> FItemIcons{};
  std::array<TPell_ItemImage*, kBasketSlots> FBasketIcons{};
  std::array<TPell_ItemImage*, 3> FFeaturedIcons{};
  std::array<TPell_ShowBar*, kMallBulletinsPerPage> FBulletinBars{};
  TPell_Scroll* FBasketScroll = nullptr;

 private:
  void SendPurchase(const std::string& Text);
  std::array<int32_t, 5> FPictures{};  // background, overlays, the mall keeper, the portrait
};

// The one mall window, created on first use.
extern TPell_store* vr_PellStore;
