#pragma once
// The surroundings of message 183 for table tests over the real handlers:
// the pet trade world (own character and man, window manager, message log
// and box, known players, pet kind records, battle state on demand) plus
// goods whose records carry a weight, the battlefield manager, and other
// men on the map. The windows these messages make on first use are freed at
// the end.
//
//   vdtest::PetMessageWorld w;
//   w.Send(10, PayloadBuilder().Byte(0).Byte(1).Int(500));  // a Q-pet bought
//   EXPECT_EQ(w.role.FCurQPet, 1);
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "support/data_writers.h"
#include "support/pet_trade_world.h"

namespace vdtest {

// Third-bag goods of weight 3 and 7, and the pet's backpack (58205).
inline constexpr uint16_t kLightGood = 30201;
inline constexpr uint16_t kHeavyGood = 30202;
inline constexpr uint16_t kCarriedBackpack = 58205;

class PetMessageWorld : public PetTradeWorld {
 public:
  PetMessageWorld();
  ~PetMessageWorld();

  // Message 183 with the sub-code and body, through the dispatcher as the
  // frame does; false when it ended in an error.
  bool Send(uint8_t subCode, const std::string& body = {});
  // A man in the man table (not the own man).
  Tvr_Man& AddMan(int32_t id);
  Tvr_Player& AddPlayer(int32_t id, const std::string& name);
  // The ticker's notices since the last call (text and colour), oldest first.
  std::vector<std::pair<std::string, int32_t>> TakeNotices();
  // The message boxes shown since the last call.
  std::vector<std::string> TakeMessages();

  ScopedItemRecords weighted;
  TQM qm;

 private:
  TQM* oldQm_ = nullptr;
  size_t messagesSeen_ = 0;
};

// The 5-byte item entry of the pet messages.
std::string PetItemBytes(uint16_t itemId, uint16_t value, uint8_t durability);

// One Q-pet record of the 183/12 and 183/22 lists (L + 50 bytes).
struct QPetRecordFields {
  uint16_t kind = 52001;
  std::string name = "pet";
  uint8_t tameness = 0;
  int32_t growth = 0;
  uint8_t satiety = 0, fatigue = 0, learning = 0, strength = 0, stamina = 0, speed = 0;
  uint8_t condition = 60, state = 0, growthPoints = 0;
  int32_t stamp = 0;
  std::array<int32_t, 7> skills{};
};
std::string QPetRecordBytes(const QPetRecordFields& q);

}  // namespace vdtest
