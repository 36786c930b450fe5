#pragma once
// The life rules of the special battles' fighters (message 169 sub-codes 30
// and 42), open to the benchmark and the tests.
#include <cstdint>
#include <string>

class TQM_Fight;

namespace fighter_life {

// Fighter ids of this value and above are NPCs: index (id mod base) div
// 100,000, type id mod 100,000.
inline constexpr int32_t kNpcIdBase = 100000000;

// The life update of fighter Index of table 1 (players) or 2 (NPCs) to Life:
// fell/rose flags, last change, the maximum raised (RaiseMaximum), the death
// check; players take the life also from 0 or below and mark the fighter
// list changed.
void ApplyLife(TQM_Fight& Fight, int32_t Index, int32_t Table, int32_t Life, bool RaiseMaximum);
// The first merged entry with the id takes the life.
void MergedLife(TQM_Fight& Fight, int32_t Id, int32_t Life);
// Sub-code 42's entries (the whole payload), at most (length - 1) div 8.
void ApplyLifeEntries(TQM_Fight& Fight, const std::string& Payload);

}  // namespace fighter_life
