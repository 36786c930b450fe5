#pragma once
// The card-set collection: the sets of the card table, which of a set's
// cards the character has placed, placing a card from the third bag,
// claiming a complete set's reward, and a page of the bonuses that go with
// numbers of completed sets. What is placed and claimed is the server's,
// mirrored in the stage controller's card bits; the window reads them every
// frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "windows/items/item_image.h"

class TMarn_ScrollBar;
class TScrollListBox;
class Tvr_Button;
class Tvr_Editor;

struct CardSetRecord {
  static constexpr size_t kSize = 407;
  static constexpr int32_t kCards = 14;
  uint16_t Number = 0;
  std::string Name;  // GBK, at most 20 bytes
  std::array<uint16_t, kCards> Cards{};
  uint16_t Reward1 = 0;
  uint8_t Count1 = 0;
  uint16_t Reward2 = 0;
  uint8_t Count2 = 0;
  int32_t Amount = 0;
  std::string Description;  // GBK, at most 160 bytes

  static CardSetRecord Read(const std::string& Record);
};

struct CardBonusRecord {
  static constexpr size_t kSize = 10;
  uint16_t Needed = 0;
  uint8_t Attribute1 = 0;
  uint16_t Value1 = 0;
  uint8_t Attribute2 = 0;
  uint16_t Value2 = 0;

  static CardBonusRecord Read(const std::string& Record);
};

// A card cell: the slot index, item id, value and byte of what it shows, at
// its place in the window.
class TCard_ItemImage : public Tvr_ItemImage {
 public:
  using Tvr_ItemImage::Tvr_ItemImage;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // A bag card cell asks to place its card into the selected set.
  void DblClick() override;
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  void RightButtonDown(TShiftState, int32_t, int32_t) override {}
  // The answer of the placing question (Tag: the card position).
  void AddCardConfirmed(bool OK, int32_t Tag);
  // Empty and hidden.
  void Clear();

  int32_t FSlot = 0;
  uint16_t FItemId = 0;
  uint16_t FValue = 0;
  uint8_t FByte = 0;
  bool FBagCell = false;
};

class TCard_System : public Tvr_Form {
 public:
  static constexpr int32_t kBagCells = 300;
  static constexpr int32_t kGridCells = 20;
  static constexpr uint16_t kFirstCard = 16101, kLastCard = 16500;

  // The tables loaded; at (65, 37), 700 x 500; the set page.
  TCard_System();
  ~TCard_System() override;

  void LoadCardTables();
  void ShowWindow();
  void CloseWindow();
  void ShowSetPage();
  void ShowBonusPage();
  void ListAllSets();
  void SearchClick();
  void ClaimClick();
  void ScanBagCards();
  void SortBagCards();

  // Counts of the set at file position Position (from 1).
  int32_t CardCount(int32_t Position) const;
  int32_t CollectedCount(int32_t Position) const;
  bool IsComplete(int32_t Position) const;
  int32_t CompletedSets() const;
  std::string SetLineText(int32_t Position) const;
  // The file position of the selected line (line 0 without a selection
  // inside the list); 0 for an empty list.
  int32_t SelectedPosition() const;
  const CardSetRecord* SelectedSet() const;
  // The bonus line of a record.
  static std::string BonusLine(const CardBonusRecord& B);
  static const std::string& BonusAttributeName(int32_t N);
  // A bag card cell asks to place its card.
  void PlaceCard(TCard_ItemImage& Cell);

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}

  int32_t FPage = 2;
  std::vector<CardSetRecord> FSets;
  std::vector<CardBonusRecord> FBonuses;
  std::vector<int32_t> FListed;  // file positions of the listed sets
  std::vector<TCard_ItemImage*> FBagCells;
  std::array<TCard_ItemImage*, CardSetRecord::kCards> FSetCells{};
  std::array<TCard_ItemImage*, 2> FRewardCells{};
  int32_t FBagCardsFound = 0;
  bool FBagSorted = false;
  TCard_ItemImage* FPendingCell = nullptr;
  TScrollListBox* FSetList = nullptr;
  TScrollListBox* FBonusList = nullptr;
  TMarn_ScrollBar* FBagScroll = nullptr;
  Tvr_Editor* FSearch = nullptr;
  Tvr_Button* FClaimButton = nullptr;
  Tvr_Button* FSortButton = nullptr;

 private:
  void ArrangeBagCells();
  std::array<int32_t, 12> FPictures{};
};

// The card-set window; none while it is closed.
inline TCard_System* vr_CardSystem = nullptr;
