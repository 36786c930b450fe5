#pragma once
// The treasure window of the treasure map.
//
// Placeholder: the payload and flag it was shown with.
// TODO(skills, activities and transport): the treasure map and the digging.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_Treasure : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowTreasure(const std::string& Payload, int32_t Flag) {
    FPayload = Payload;
    FFlag = Flag;
    ++FShows;
  }
  std::string FPayload;
  int32_t FFlag = 0, FShows = 0;
};

// The window; none before its first opener made it.
inline TMarn_Treasure* vr_MarnTreasure = nullptr;
