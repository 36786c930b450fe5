#pragma once
// The arena battleground's shop: the own hero buys goods with its arena gold
// and sells what its six item slots hold. The upper grid lists the goods of
// the shop table the arena map chooses, the lower one the hero's item slots;
// two tabs pick the buy zone or the sell zone. Buying and selling are
// requests; the server answers with arena messages that change the player
// record (and, through them, the lower grid).
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_CloseButton;
class Tvr_TabButton;
class TMarn_Grid;

// One record of the shop table (96 bytes in the file; the rest is unread).
struct TArenaShopRecord {
  int16_t FItemId = 0;  // 0 empty
  uint8_t FCount = 0;   // shown as the goods entry's count byte
  int32_t FPrice = 0;   // arena gold; negative: no gold check
};

inline constexpr size_t kArenaShopRecordSize = 96;
inline constexpr size_t kArenaShopRecords = 500;
inline constexpr size_t kArenaShopFileSize = kArenaShopRecordSize * kArenaShopRecords;  // 48,000

// The shop table, one for the whole program, read again at each opening.
inline std::array<TArenaShopRecord, kArenaShopRecords> ArenaShopTable{};

// The table file of the own map for opening argument Kind.
std::string ArenaShopTablePath(int32_t Map, uint8_t Kind);

class TSivo_ArenaStore : public Tvr_Form {
 public:
  // Builds the window and fills both grids; Kind chooses the table on the
  // maps that have two.
  explicit TSivo_ArenaStore(uint8_t Kind);
  ~TSivo_ArenaStore() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // Focused and modal.
  void Open();
  // Ends the modality, unregisters and frees the window and empties the
  // global; outside the map set B the HUD goes back to moving.
  void Close();
  void SelectBuy();
  void SelectSell();
  void BuyClick(int32_t ItemId);
  void SellClick(int32_t ItemId, uint8_t Count);

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_TabButton* FBuyTab = nullptr;
  Tvr_TabButton* FSellTab = nullptr;
  TMarn_Grid* FGoodsGrid = nullptr;
  TMarn_Grid* FOwnItemsGrid = nullptr;
  uint8_t FCount = 0;
  uint8_t FSellMode = 0;  // 0 buy zone, 1 sell zone

 private:
  // Reads the table file into the shop table; false when it is missing or
  // cannot be read whole.
  static bool LoadTable(const std::string& Path);
};

// The arena shop; none while it is closed.
inline TSivo_ArenaStore* vr_ArenaStore = nullptr;
