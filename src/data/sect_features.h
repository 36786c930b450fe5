#pragma once
// The ten sect features, in this order everywhere: 1 毒, 2 医, 3 刀, 4 剑,
// 5 拳掌, 6 鞭, 7 棍, 8 刺术, 9 暗器, 10 枪. The seventh is the staff, the
// weapon of 基本棍法.
#include <cstdint>
#include <string>

inline constexpr int32_t kSectFeatures = 10;

// The feature's label (GBK), empty outside 1..10.
const std::string& SectFeatureName(int32_t Feature);
