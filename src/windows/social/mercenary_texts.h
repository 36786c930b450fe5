#pragma once
// The texts of the mercenary window: the eight action modes with their
// explanations, the background of each mercenary kind, the figure drawn for
// a kind and the cutting of long texts into lines.
#include <cstdint>
#include <string>
#include <vector>

#include "data/mercenary_kind_table.h"

inline constexpr int32_t kMercenaryModes = 8;

// Mode 0..7: its name and its explanation (GBK); empty outside.
const std::string& MercenaryModeName(int32_t Mode);
const std::string& MercenaryModeExplanation(int32_t Mode);
// Kind ids 43001..43010 give texts 1..10; 0 or less gives text 1; others
// give an empty text.
const std::string& MercenaryBackgroundText(int32_t KindId);
// The baseline y a mercenary's figure (MercenaryFigureOf, of the data
// layer's mercenary kinds) stands on.
int32_t MercenaryBaselineOf(int32_t Figure);
// Text in lines of at most Width bytes, never splitting a double-byte
// character.
std::vector<std::string> MercenaryTextLines(const std::string& Text, size_t Width);
