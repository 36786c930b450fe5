#include "data/mercenary_kind_table.h"

#include "platform/code_page.h"

const std::array<TMercenaryKind, kMercenaryKinds>& MercenaryKindTable() {
  static const std::array<TMercenaryKind, kMercenaryKinds> table = [] {
    // Stand-ins: the kinds' own names are game text not at hand; numbered
    // names keep the hire list usable.
    static const char* const kNames[kMercenaryKinds] = {"佣兵1", "佣兵2", "佣兵3", "佣兵4", "佣兵5",
                                                        "佣兵6", "佣兵7", "佣兵8", "佣兵9", "佣兵10"};
    static constexpr int32_t kPrices[kMercenaryKinds] = {3000,  5000,  6000,  7000,  8000,
                                                         10000, 13000, 14000, 20000, 21000};
    static constexpr uint16_t kLevels[kMercenaryKinds] = {2, 4, 5, 7, 10, 12, 16, 18, 25, 27};
    static constexpr int32_t kExp[kMercenaryKinds] = {48, 320, 600, 1568, 4400, 7488, 17408, 24624, 65000, 81648};
    static constexpr int32_t kQi[kMercenaryKinds] = {200, 300, 350, 450, 600, 700, 900, 1000, 1350, 1450};
    std::array<TMercenaryKind, kMercenaryKinds> t{};
    for (size_t i = 0; i < kMercenaryKinds; ++i) {
      TMercenaryKind& k = t[i];
      k.Name = platform::Utf8ToGbk(kNames[i]);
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
