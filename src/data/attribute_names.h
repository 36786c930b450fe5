#pragma once
// The seven attributes of a character, in the order of its attribute table:
// 臂力, 胆识, 悟性, 福缘, 定力, 机敏, 根骨.
#include <cstdint>
#include <string>

inline constexpr int32_t kAttributeCount = 7;

// The attribute's name (GBK), Index 0..6; empty outside.
const std::string& AttributeName(int32_t Index);
