#pragma once
// The headquarters purchase-amount window of an organisation head.
//
// Placeholder: counts its openings.
// TODO(character growth): the amount editors and their request.
#include <cstdint>

class TInputEditForm {
 public:
  void Open() { ++FOpened; }
  int32_t FOpened = 0;
};

// None while it was never opened.
inline TInputEditForm* vr_InputEditForm = nullptr;
