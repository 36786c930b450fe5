#pragma once
// The colour-remap tables of the figure compositor: 40 tables of 65,536
// entries, numbered 1 to 40; entry v of table k is the 5-6-5 colour that
// replaces colour v. Most tables recolour a figure in one hue by its
// brightness (tinted clothes, spirits, frozen or poisoned figures); the tables
// that are never built map every colour to 0, the transparent key.
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kRemapTableCount = 40;
inline constexpr int32_t kRemapTableSize = 65536;

// Table k starts (k - 1) * 65,536 entries into the block; read it through
// RemapTable, which makes a table on its first use.
extern std::array<uint16_t, std::size_t{kRemapTableCount} * kRemapTableSize> RemapTables;

// Computes tables 1 to 9 and 21 to 28 (for the 5-6-5 layout), each when it
// is first asked for, so that start-up makes none that no figure uses; the
// others are never written and map every colour to 0.
void BuildRemapTables();

// Table k (1..40); nullptr for any other number.
const uint16_t* RemapTable(int32_t k);
