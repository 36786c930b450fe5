#pragma once
// The pick action the scene triggers bind to the shared choice window for
// the side of the headquarters war. Index is the 1-based line number.
// (The tool groups of the exchange NPC are in choice_tool_groups.h.)
//
// Placeholder: records its call in MarnTriggerPickCalls ("Name index").
// TODO(items, NPC menus and world map windows): joining a side of the war.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_Form;

void OnHqWarSide(TMarn_Form& W, int32_t Index);

inline std::vector<std::string> MarnTriggerPickCalls;
