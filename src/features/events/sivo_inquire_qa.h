#pragma once
// The points-for-prizes window of the quiz events.
//
// Placeholder: counts its openings; closing frees it and empties the global.
// TODO(events, gambling and the arena battleground): the prize lists and requests.
#include <cstdint>

class Tsivo_Inquire_QA {
 public:
  ~Tsivo_Inquire_QA();
  void Open() { ++FOpened; }
  int32_t FOpened = 0;
};

// The points window; none while closed (the command panel then may open it).
inline Tsivo_Inquire_QA* vr_SivoInquireQA = nullptr;

inline Tsivo_Inquire_QA::~Tsivo_Inquire_QA() {
  if (vr_SivoInquireQA == this) vr_SivoInquireQA = nullptr;
}
