// The pick of the sea-headquarters menu on the shared choice window.
#include <string>

#include "windows/items/marn_form.h"

void TMarn_Form::OnSeaHqMenu(int32_t Index) {
  FPickCalls.push_back("OnSeaHqMenu " + std::to_string(Index));
}
