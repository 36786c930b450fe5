#pragma once
// The pet bank, its money input, the errand window and the skill windows in
// their game surroundings for tests: the own character's item rules world
// (bags, requests, notices), a window manager driven in 20 ms frames with a
// recording canvas, a player table, and item records of third-bag goods:
// members and non-members of the buy errand's list with the prices 100, 15,
// 25 and 10, the goods the pet bank refuses, and the pet's backpack.
//
//   vdtest::PetBankWorld w;
//   w.GivePet();                         // current Q-pet with its companion
//   w.Stored(0, 0, vdtest::kBankCloth);  // the stage controller's storage
//   Tsivo_PetBankForm& bank = w.OpenBank();
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/item_table.h"
#include "platform/geometry.h"
#include "support/item_rules_world.h"
#include "support/ui_driver.h"
#include "ui/message_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace vdtest {

// Goods of the buy errand's list (item class 1 or 2) with their prices.
inline constexpr uint16_t kErrandBread = 11001;  // 100, weight 2
inline constexpr uint16_t kErrandTea = 12001;    // 15, weight 1
inline constexpr uint16_t kErrandRice = 13015;   // 25, weight 1
inline constexpr uint16_t kErrandFree = 14003;   // 0, weight 0
// On the list but of item class 3: neither bought nor sold.
inline constexpr uint16_t kErrandClass3 = 11002;
// Not on the list: class 1, price 10, weight 3 (sold, stored, taken).
inline constexpr uint16_t kBankCloth = 20012;
// Class 2, price 40, weight 5.
inline constexpr uint16_t kBankLamp = 20013;
// Refused by the pet bank: trade class 4, item class 10.
inline constexpr uint16_t kBankBound = 20014;
inline constexpr uint16_t kBankClass10 = 20015;
inline constexpr uint16_t kBankHeavy = 20016;  // weight 50
inline constexpr uint16_t kPetBackpack = 58205;

class PetBankWorld : public ItemRulesWorld {
 public:
  // Extra records join the fixture goods.
  explicit PetBankWorld(const std::vector<Item3Record>& Extra = {});
  ~PetBankWorld();

  // Q-pet slot 1, current, with its companion; strength + stamina give the
  // pet's load (div 6).
  QPetEntry& GivePet(int32_t Kind = 52003, const std::string& Name = "Bao", uint8_t Strength = 60,
                     uint8_t Stamina = 60);
  // The companion's life skill counter Skill 1..6 (and the Q-pet's value).
  void Learn(int32_t Skill, int32_t Counter = 10);
  // Entries of the stage controller's Q-pet storage and carried goods.
  void Stored(int32_t Column, int32_t Row, uint16_t ItemId, uint16_t Value = 0, uint8_t Byte = 1);
  void Carried(int32_t Column, int32_t Row, uint16_t ItemId, uint16_t Value = 0, uint8_t Byte = 1);
  // A known player of the table.
  Tvr_Player& AddPlayer(int32_t Id, const std::string& Name);
  // The bank as the Q-pet window opens it (made, registered, shown), then
  // one frame.
  Tsivo_PetBankForm& OpenBank();
  // The errand window as the skill list opens it for life skill Skill, then
  // one frame.
  Tsivo_PetLifeSkillForm& OpenErrand(int32_t Skill);
  // Drags a cell of the bank or errand window onto itself (press, release).
  void DropCell(const Tvr_GrBasic& Cell);
  // The screen centre of a control.
  static TPoint Centre(const Tvr_GrBasic& Control);
  // The notices since the last call, with their colours.
  std::vector<std::pair<std::string, int32_t>> ColouredNotices();

  UiDriver ui;
  Tvr_PlayerManager players;
  Tvr_MessageForm messageBox;
};

// The fixture goods, all third-bag items.
std::vector<Item3Record> PetBankItems();
// A third-bag item with a price, an item class (record byte 176) and a weight.
Item3Record MakePricedItem(uint16_t Id, int32_t Price, uint8_t ItemClass, uint8_t Weight);

}  // namespace vdtest
