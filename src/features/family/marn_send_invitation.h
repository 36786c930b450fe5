#pragma once
// The wedding-invitation window: whom the carried invitation goes to.
//
// Placeholder: counts its modal showings.
// TODO(organisation, faction, marriage and family forms): the window and its request.
#include <cstdint>

class TMarn_SendInvitation {
 public:
  void ShowModal() { ++FShown; }
  int32_t FShown = 0;
};

// Each use makes a new one.
inline TMarn_SendInvitation* vr_SendInvitation = nullptr;
