#pragma once
// The tool-group exchange of the advanced-profession NPC: 27 groups of up to
// four tool items shown in the shared choice window; hovering a group lists
// its tools beside the window, picking one asks before the exchange.
#include <array>
#include <cstdint>

class TMarn_Form;

inline constexpr int32_t kToolGroups = 27;
// Group g (1..27) is entry g - 1; 0 ends a group.
const std::array<std::array<uint16_t, 4>, kToolGroups>& ToolGroupItems();

// Index 0..26 (hover).
void ToolGroupTip(TMarn_Form& W, int32_t Index);
// Index 1..27 (pick).
void ToolGroupChoose(TMarn_Form& W, int32_t Index);
// Tag is the group + 2.
void ToolGroupAnswer(bool OK, int32_t Tag);
