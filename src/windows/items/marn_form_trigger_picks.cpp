#include "windows/items/marn_form_trigger_picks.h"

void OnHqWarSide(TMarn_Form& /*W*/, int32_t Index) {
  MarnTriggerPickCalls.push_back("OnHqWarSide " + std::to_string(Index));
}
