#pragma once
// The window of a Q-pet trade between two players: the owner (mode 1) sells
// the Q-pet that follows him, the partner (mode 2) pays with money and items.
// Both see the pet's figure and values on three pages, both names, the
// partner's offered items (twelve cells, 2 x 6, scrolled by rows) and the
// offered money. Only the partner offers; both confirm; the server settles.
//
// The server drives the trade through its pet messages (code 183): their
// handlers make the window once (kept in vr_PetTradeForm, registered) and
// call Open, SetPet, AddTradeEntry, RemoveOfferedItem, SetMoney, Settle,
// Cancelled and Close. The window sends the players' actions (151, 22 / 23 /
// 24) and keeps the item picker it opens from its items button.
//
// Each list holds at most 350 entries: further additions are ignored.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"
#include "windows/social/qe_item_type.h"

class Tvr_Button;
class Tvr_FixedLabel;
class Tvr_ScrollButton;
class Tqe_ItemSelectForm;
class Tqe_PetItemImage;

// The traded pet's values as the trade shows them.
struct TTradedPet {
  int32_t Kind = 0;
  uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0, Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Condition = 0, Mood = 0, State = 0, GrowthPoints = 0;
};

class Tqe_PetTradeForm : public Tvr_Form {
 public:
  static constexpr int32_t kOfferCapacity = 350;
  static constexpr int32_t kColumns = 2;
  static constexpr int32_t kRows = 6;
  static constexpr uint8_t kReservedState = 21;
  // The thumbs' travel, relative to the window.
  static constexpr int32_t kListThumbMin = 136, kListThumbMax = 289;
  static constexpr int32_t kPageThumbMin = 97, kPageThumbMax = 262;

  // At (150, 50), 536 x 425, shown, background "pad012", with its controls,
  // Reset, and the twelve cells.
  Tqe_PetTradeForm();
  ~Tqe_PetTradeForm() override;

  // -- The trade's state (qe_pet_trade_form.cpp) ------------------------------------------
  // Everything to a fresh trade: lists, money, pet, page, flags (editing and
  // trade-in-progress on).
  void Reset();
  // Reset, the mode (1 owner, 2 partner), focus and modality.
  void Open(uint8_t Mode);
  void SetPet(int32_t Kind, uint8_t Tameness, int32_t Growth, uint8_t Satiety, uint8_t Fatigue, uint8_t Learning,
              uint8_t Strength, uint8_t Stamina, uint8_t Speed, uint8_t Condition, uint8_t State, uint8_t GrowthPoints,
              const std::string& OwnerName, const std::string& PartnerName);
  // The owner's own offer of the pet that follows him (151, 23, 1, one group).
  void OfferOwnPet();
  // A pet kind joins the pet list, anything else the offered items, in the
  // first free place; a partner's offered item leaves his bags.
  void AddTradeEntry(uint16_t ItemId, uint16_t Value, const std::string& Text, int32_t Number, uint8_t Byte);
  // The first offered entry with these three fields is cleared; a partner's
  // item returns to his bags.
  void RemoveOfferedItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void SetMoney(uint32_t Amount);
  // The trade is done: the owner takes money and goods, the partner pays and
  // takes the pet entry.
  void Settle();
  // The trade is off: a partner's offered goods return to his bags.
  void Cancelled();
  // Modality off, hidden at the window manager's next pass.
  void Close();
  // The first reserved entry (state 21) with these fields in the item's list
  // (1..4, by the kind code of its record, below the list's high-water mark)
  // goes back to state 0; its index, -1 when none.
  int32_t ReleaseReservedBagEntry(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The offered entry at Index (0..349), or an empty one outside the list.
  Rqe_ItemType OfferAt(int32_t Index) const;
  // Visible rows 6; row total = offered count div 2 + 6 (odd count) or + 5.
  void RecountRows();

  // -- The players' actions -------------------------------------------------------------
  void CancelTrade();
  void ConfirmTrade();
  void WithdrawConfirmation();
  void AskMoney();
  // Only an amount of 0 or more is offered: the prompt answers -1 for an
  // empty field.
  void MoneyEntered(bool Ok, int32_t Amount);
  void OpenItemPicker();
  // Index: of the offered list (a right click on an item cell).
  void WithdrawItem(int32_t Index);

  // -- Scrolling --------------------------------------------------------------------------
  void PageLeft();
  void PageRight();
  void PlacePageThumb();
  void PageThumbMoved();
  void ScrollUp();
  void ScrollDown();
  void PlaceListThumb();
  void ListThumbMoved();

  // -- Drawing (qe_pet_trade_form_draw.cpp) ---------------------------------------------
  // The background and the list's track.
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawFigure();
  void DrawValues();
  static TPoint FigurePosition(int32_t Appearance);

  // -- Fields ---------------------------------------------------------------------------
  uint8_t FMode = 0;     // 1 owner, 2 partner
  uint8_t FEditing = 1;  // 1 while money and items may be offered and withdrawn
  uint8_t FPartnerConfirmed = 0;
  uint8_t FTradeInProgress = 0;  // read by the results of buying and abandoning a pet
  uint32_t FMoney = 0;
  std::array<Rqe_ItemType, kOfferCapacity> FOffered{};
  int32_t FOfferCount = 0;
  std::array<Rqe_ItemType, kOfferCapacity> FPets{};
  int32_t FPetCount = 0;
  TTradedPet FPet;
  int32_t FAppearance = 0;               // 0 or below: no figure
  std::string FOwnerName, FPartnerName;  // GBK
  uint8_t FPage = 1;
  uint8_t FPageCount = 3;
  int32_t FTopRow = 0;
  int32_t FRowTotal = 0;
  int32_t FVisibleRows = kRows;
  uint8_t FDirection = 5;
  uint16_t FFrameInterval = 150;
  uint32_t FLastFrameTick = 0;
  uint8_t FFrame = 0;
  // Controls.
  Tvr_Button* FCloseButton = nullptr;
  Tvr_Button* FPageLeftButton = nullptr;
  Tvr_Button* FPageRightButton = nullptr;
  Tvr_Button* FConfirmButton = nullptr;
  Tvr_Button* FWithdrawButton = nullptr;
  Tvr_Button* FMoneyButton = nullptr;
  Tvr_ScrollButton* FPageThumb = nullptr;
  Tvr_Button* FItemsButton = nullptr;
  Tvr_Button* FListUpButton = nullptr;
  Tvr_Button* FListDownButton = nullptr;
  Tvr_ScrollButton* FListThumb = nullptr;
  Tvr_FixedLabel* FMoneyLabel = nullptr;
  int32_t FTrackPicture = -1;  // "scr004"
  std::array<Tqe_PetItemImage*, kColumns * kRows> FCells{};
  // The item picker, made on first use and kept (and registered) while this
  // window lives.
  std::unique_ptr<Tqe_ItemSelectForm> FItemPicker;
};

// The pet trade window; none before the first trade.
inline Tqe_PetTradeForm* vr_PetTradeForm = nullptr;
