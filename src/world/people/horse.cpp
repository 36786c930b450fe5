#include "world/people/horse.h"

#include "platform/code_page.h"
#include "platform/range_error.h"

const std::array<Tvr_Horse::THorseRow, Tvr_Horse::kKinds> Tvr_Horse::kHorseTable = {{
    {"汗血宝马", 34560, 1400, 55, 20581},
    {"流云马", 51840, 800, 50, 20582},
    {"乌孙马", 69120, 1000, 45, 20583},
    {"黄鬃马", 86400, 1200, 35, 20584},
    {"飞影马", 20000000, 1400, 40, 20585},
    {"大宛马", 103680, 1600, 30, 20586},
}};

void Tvr_Horse::SetKind(int32_t Kind) {
  vd::CheckIndex(Kind, 0, kKinds - 1);
  const THorseRow& row = kHorseTable[static_cast<size_t>(Kind)];
  FKind = Kind;
  // The names converted once, on the first horse.
  static const std::array<std::string, kKinds> names = [] {
    std::array<std::string, kKinds> gbk;
    for (size_t k = 0; k < gbk.size(); ++k) gbk[k] = platform::Utf8ToGbk(kHorseTable[k].Name);
    return gbk;
  }();
  FName = names[static_cast<size_t>(Kind)];
  FSpeed = row.Speed;
  FFigure = row.Figure;
  FFood = row.FoodMax;
  FFoodMax = row.FoodMax;
}
