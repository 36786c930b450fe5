#pragma once
// The classic love phrases the flower window offers, in list order.
#include <array>
#include <string>

inline constexpr int kFlowerPhraseCount = 53;

// The phrases as GBK text, entries 0..52.
const std::array<std::string, kFlowerPhraseCount>& FlowerPhraseTable();
