#include "windows/control/command_form.h"

#include <algorithm>
#include <array>

Tvr_CommandForm* vr_CommandForm = nullptr;

int32_t Tvr_CommandForm::CellPicture(int32_t Tab, int32_t Index) const {
  const int32_t key = Tab * 1000 + Index;
  for (const auto& [k, picture] : FCellPictures)
    if (k == key) return picture;
  return -1;
}

bool Tvr_CommandForm::IsJailMap(int32_t MapId) {
  static constexpr std::array<int32_t, 17> kJailMaps = {98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                                        3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  return std::find(kJailMaps.begin(), kJailMaps.end(), MapId) != kJailMaps.end();
}
