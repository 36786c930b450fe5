#pragma once
// The Q-pet shop, the pet trade with its item picker, the boarded pet list
// and the Q-pet merchant's choices in their game surroundings for tests: the
// Q-pet window world (own character, bags, requests, notices, window manager
// in 20 ms frames, shared dialogs) plus the known players and the item
// records these windows read, each installed in its global and removed again
// at the end. The windows the game keeps in globals are freed at the end.
//
//   vdtest::PetTradeWorld w;
//   Tqe_PetTradeForm& t = w.OpenTrade(2);     // the partner's window
//   w.Give(vdtest::kTradeGood);               // a tradeable third-bag good
//   Tqe_ItemSelectForm& p = w.OpenPicker();
#include <cstdint>
#include <string>
#include <vector>

#include "support/qpet_window_world.h"
#include "windows/items/marn_form.h"
#include "world/people/player_manager.h"

class Tqe_ItemSelectForm;
class Tqe_PetListForm;
class Tqe_PetStoreForm;
class Tqe_PetTradeForm;

namespace vdtest {

// Goods of the fixtures: tradeable ones of the first and third bag, one of a
// refused trade class (9), one without a price, and the merchant's scroll.
inline constexpr uint16_t kTradeGood = 30101;       // bag 3, price 50
inline constexpr uint16_t kTradeWeapon = 30102;     // bag 1, price 80
inline constexpr uint16_t kRefusedGood = 30103;     // bag 3, trade class 9
inline constexpr uint16_t kPricelessGood = 30104;   // bag 3, price -1
inline constexpr uint16_t kMerchantScroll = 30105;  // bag 3

// The item byte and price the records give a pet kind.
uint8_t PetKindByte(uint16_t Kind);
int32_t PetKindPrice(uint16_t Kind);
// The name of the prize items' records ("prize<id>").
std::string PrizeName(uint16_t ItemId);

// Records of the nineteen pet kinds, the goods above, the prize items of the
// exchange and the Q-pet window's own items.
std::vector<Item3Record> PetTradeItems();

// A game calendar count of year, month 1..12 and day 1..30.
uint32_t GameDate(uint32_t Year, uint8_t Month, uint8_t Day);

class PetTradeWorld : public QPetWindowWorld {
 public:
  PetTradeWorld();
  ~PetTradeWorld();

  // The trade window made once (as the trade's opening message does),
  // registered and opened in Mode (1 owner, 2 partner); one frame follows.
  Tqe_PetTradeForm& OpenTrade(uint8_t Mode);
  // The trade window's item picker, opened from its items button.
  Tqe_ItemSelectForm& OpenPicker();
  // The shop as the Q-pet merchant opens it; one frame follows.
  Tqe_PetStoreForm& OpenStore();
  // The boarded pet list made once, registered and opened; one frame follows.
  Tqe_PetListForm& OpenPetList();
  // Q-pet slot Slot (1..5) holds a boarded pet of the kind.
  QPetEntry& BoardPet(int32_t Slot, int32_t Kind, uint32_t BoardDate, uint8_t Tameness = 0, uint8_t Condition = 0);
  // The scene's game calendar count.
  void SetGameDate(uint32_t Count);
  // A pet of the kind follows the own man (slot 1, current).
  void FollowingPet(int32_t Kind = 52001);
  // The first bag entry (bag, index) of the item.
  std::pair<int32_t, int32_t> Find(uint16_t ItemId) const;

  ScopedItemRecords petRecords;
  Tvr_PlayerManager players;
  TMarn_Form choice;

 private:
  Tvr_PlayerManager* oldPlayers_ = nullptr;
  TMarn_Form* oldChoice_ = nullptr;
};

}  // namespace vdtest
