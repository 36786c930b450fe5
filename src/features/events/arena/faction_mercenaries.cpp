#include "features/events/arena/faction_mercenaries.h"

std::array<TFactionMercenary, 20>& FactionMercenaryList() {
  static std::array<TFactionMercenary, 20> list;
  return list;
}
