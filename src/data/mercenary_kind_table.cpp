/*
 * Supplies the figures of the mercenaries for hire. Parallel arrays are joined by position into
 * one static table at the first call, and MercenaryFigureOf indexes a further list in the same id
 * order, so moving a row means moving it in each of these lists.
 */
#include "data/mercenary_kind_table.h"

#include "platform/code_page.h"

const std::array<TMercenaryKind, kMercenaryKinds>& MercenaryKindTable() {
  static const std::array<TMercenaryKind, kMercenaryKinds> table = [] {
    // Names written for this client; the ten kinds have no names of their
    // own in the game data at hand.
    static const char* const kNames[kMercenaryKinds] = {"铁臂阿虎", "青衫剑客", "独眼刀客", "塞外游侠", "飞燕女侠",
                                                        "少林武僧", "苗疆蛊师", "漠北枪王", "东海剑侠", "天山老人"};
    static constexpr int32_t kPrices[kMercenaryKinds] = {3000,  5000,  6000,  7000,  8000,
                                                         10000, 13000, 14000, 20000, 21000};
    static constexpr uint16_t kLevels[kMercenaryKinds] = {2, 4, 5, 7, 10, 12, 16, 18, 25, 27};
    static constexpr int32_t kExp[kMercenaryKinds] = {48, 320, 600, 1568, 4400, 7488, 17408, 24624, 65000, 81648};
    static constexpr int32_t kQi[kMercenaryKinds] = {200, 300, 350, 450, 600, 700, 900, 1000, 1350, 1450};
    std::array<TMercenaryKind, kMercenaryKinds> t{};
    for (size_t i = 0; i < kMercenaryKinds; ++i) {
      TMercenaryKind& k = t[i];
      // The literals are UTF-8; four characters become 8 bytes in GBK, within the field's 10.
      k.Name = platform::Utf8ToGbk(kNames[i]);
      // Index 0 gives 43001 and index 9 gives 43010; MercenaryFigureOf subtracts the same base.
      k.Id = 43001 + static_cast<int32_t>(i);
      k.Price = kPrices[i];
      k.Level = kLevels[i];
      k.Exp = kExp[i];
      k.Qi = kQi[i];
      k.QiMax = kQi[i];
    }
    return t;
  }();
  return table;
}

int32_t MercenaryFigureOf(int32_t KindId) {
  static constexpr std::array<int32_t, kMercenaryKinds> kFigures = {10136, 10020, 10215, 10317, 10320,
                                                                    10238, 10291, 10078, 10386, 10058};
  // Must come before the subtraction: 43011 would read index 10, one past the end.
  if (KindId < 43001 || KindId > 43010) return 0;
  return kFigures[static_cast<size_t>(KindId - 43001)];
}
