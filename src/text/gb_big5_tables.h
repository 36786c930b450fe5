#pragma once
// The built-in contents of the GB2312 <-> Big5 conversion tables, generated
// once by scripts/gen_gb_big5_table.py and kept as source data.
#include <cstdint>

namespace text_tables {

// The 94 x 94 GB2312 cells (lead and trail 0xA1..0xFE) -> Big5 codes.
extern const uint16_t kGBToBig5Grid[8836];
// The 94 Big5 rows (lead 0xA1..0xFE) of 157 cells (trail 0x40..0x7E, 0xA1..0xFE) -> GBK codes.
extern const uint16_t kBig5ToGBTable[14758];

}  // namespace text_tables
