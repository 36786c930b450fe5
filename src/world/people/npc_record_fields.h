#pragma once
// The NPC record's bytes 27..236 as the NPCs and the roaming creatures keep
// them. Only the class and the good/evil value have rules in the people
// code; the rest serve the features that read NPC data through the NPC.
#include <array>
#include <cstdint>

#include "data/npc_table.h"

struct TNpcRecordFields {
  // Copies the fields from a record of the NPC table.
  void CopyRecordFields(const NpcRecord& R);

  int16_t FRecord27 = 0;
  int32_t FRecord29 = 0;
  std::array<int16_t, 2> FRecord33{};
  int32_t FRecord37 = 0;
  int16_t FRecord41 = 0;
  int32_t FRecord43 = 0;
  std::array<uint8_t, 8> FRecord47{};
  int16_t FRecord55 = 0;
  std::array<int32_t, 5> FRecord57{};
  int16_t FRecord77 = 0;
  std::array<uint8_t, 3> FRecord79{};
  uint8_t FNpcClass = 0;  // 82
  int16_t FGoodEvil = 0;  // 83
  int32_t FRecord85 = 0;
  // Fifteen values of bytes 93..122, then those of 89 and 91.
  std::array<int16_t, 17> FRecordWords{};
  std::array<int32_t, 16> FRecord123{};
  std::array<NpcEntry187, 10> FRecord187{};
};
