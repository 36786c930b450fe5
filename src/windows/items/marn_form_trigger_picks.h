#pragma once
// The pick and hover actions the scene triggers bind to the shared choice
// window for their own menus: the tool groups an exchange NPC offers and the
// side of the headquarters war. Index is the 1-based line number for picks
// and the 0-based line index for hover.
//
// Placeholder: each records its call in MarnTriggerPickCalls ("Name index").
// TODO(items, NPC menus and world map windows): the item names of the tool
// groups under the hovered line, the exchange question and its request, and
// joining a side of the war.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_Form;

void OnToolGroupHover(TMarn_Form& W, int32_t Index);
void OnToolGroupChoice(TMarn_Form& W, int32_t Index);
void OnHqWarSide(TMarn_Form& W, int32_t Index);

inline std::vector<std::string> MarnTriggerPickCalls;
