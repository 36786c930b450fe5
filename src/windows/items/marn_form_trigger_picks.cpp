#include "windows/items/marn_form_trigger_picks.h"

void OnToolGroupHover(TMarn_Form& /*W*/, int32_t Index) {
  MarnTriggerPickCalls.push_back("OnToolGroupHover " + std::to_string(Index));
}

void OnToolGroupChoice(TMarn_Form& /*W*/, int32_t Index) {
  MarnTriggerPickCalls.push_back("OnToolGroupChoice " + std::to_string(Index));
}

void OnHqWarSide(TMarn_Form& /*W*/, int32_t Index) {
  MarnTriggerPickCalls.push_back("OnHqWarSide " + std::to_string(Index));
}
