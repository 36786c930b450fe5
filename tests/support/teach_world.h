#pragma once
// The teaching of martial arts and the box storage for tests: the pastime
// world (message dispatcher, window manager, shared prompts, command panel,
// martial-arts database) plus martial arts of a given power, teach class and
// related basic art, the own basic levels, learned arts and sect, and bag
// entries. The teaching, condition, code and storage windows left open are
// freed at the end, and the attribute table is put back.
//
//   vdtest::TeachWorld w;
//   w.Art(1201, "sword", 22.0);
//   w.Learned(1201, 40);
//   w.Basic(0, 10);
#include <cstdint>
#include <string>
#include <vector>

#include "data/kf_manager.h"
#include "support/pastime_world.h"

namespace vdtest {

class TeachWorld : public PastimeWorld {
 public:
  TeachWorld();
  ~TeachWorld();

  // A listed art with its name (GBK or ASCII), power at every level, teach
  // class and related basic row (1-based, 0 none).
  void Art(uint16_t id, const std::string& name, float power, uint8_t teachClass = 0, uint8_t relatedRow = 0);
  // A self-made art's name, kept power and related basic row (0-based).
  void SelfMade(uint16_t id, const std::string& name, uint8_t power, uint8_t relatedRow = 0);
  void Basic(int32_t row, uint16_t level);
  void Learned(uint16_t id, uint16_t level);
  void Sect(uint16_t id);
  // An item of the item table with its name, kind byte (byte 176) and weight (byte 183).
  void Item(uint16_t id, const std::string& name, uint8_t tradeClass = 0, uint8_t weight = 0);
  // Entry (1..40) of the announced ancient weapons: the weapon's value word
  // at byte 0 and its item id at byte 6 of the 25-byte record.
  void Announce(size_t entry, uint16_t value, uint16_t item);
  // Bag entries (bag 1..4) from the given index on, each one piece.
  void PutBag(int32_t bag, int32_t index, uint16_t item, uint16_t value, uint8_t byte, int32_t count = 1);
  // The requests sent since the last call whose first byte is code.
  std::vector<std::string> RequestsOf(uint8_t code);

  Rtolv_TeachTable& table() { return kf.FTeachTable; }

 private:
  std::vector<TKFAttrRecord> savedAttrs_;
  std::vector<TKFCustomSkill> customs_;
  struct TItem {
    uint16_t id;
    std::string name;
    uint8_t tradeClass;
    uint8_t weight;
  };
  std::vector<TItem> items_;
};

}  // namespace vdtest
