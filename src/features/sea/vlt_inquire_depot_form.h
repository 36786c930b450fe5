#pragma once
// The sea-headquarters depot list.
//
// Placeholder: only its existence; the list comes with request 166, 6's answer.
// TODO(sea): the list window.
#include <cstdint>

class TVLT_InquireDepotForm {
 public:
  int32_t FEntries = 0;
};

// Created on first use.
inline TVLT_InquireDepotForm* vr_InquireDepotForm = nullptr;
