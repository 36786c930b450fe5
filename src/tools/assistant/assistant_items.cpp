/*
 * Maps an assistant row to its fixed item ids and to the bag kind its item is used from. The
 * returned span views a constant array, so it stays valid for the whole run. The settings file
 * stores a position in these arrays, not an id, so reordering one changes what a saved choice
 * means.
 */
#include "tools/assistant/assistant_items.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 6> kAssistantLifeItems{31011, 31165, 31906, 31908, 31909, 31910};
constexpr std::array<uint16_t, 10> kAssistantInPowerItems{31094, 31165, 31032, 31035, 31037,
                                                          31039, 31158, 31159, 31160, 31101};
constexpr std::array<uint16_t, 6> kAssistantKillItems{31122, 31123, 31124, 31139, 31140, 58400};
constexpr std::array<uint16_t, 3> kAssistantSpiritItems{31165, 31909, 31101};
constexpr std::array<uint16_t, 2> kAssistantGodItems{31165, 31909};
constexpr std::array<uint16_t, 2> kAssistantTimedItems{28254, 28196};

}  // namespace

std::span<const uint16_t> AssistantRowItems(int Row) {
  switch (Row) {
    case 0:
      return kAssistantLifeItems;
    case 1:
      return kAssistantInPowerItems;
    case 2:
      return kAssistantKillItems;
    case 3:
      return kAssistantSpiritItems;
    case 4:
      return kAssistantGodItems;
    case 5:
    case 6:
      return kAssistantTimedItems;
    default:
      return {};
  }
}

// Rows are not range-checked here: -1 gives 1 and 9 gives 3.
int32_t AssistantRowBagKind(int Row) {
  return Row >= 5 ? 3 : 1;
}
