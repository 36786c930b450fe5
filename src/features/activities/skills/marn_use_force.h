#pragma once
// The internal-force window: the inner-force skills the own character may
// use now and how often.
//
// Placeholder: counts its CountUses calls; the window's existence is what
// the command panel reads.
// TODO(skills, activities and transport): the window, its list and the use request.
#include <cstdint>

class TMarn_UseForce {
 public:
  ~TMarn_UseForce();
  void CountUses() { ++FCounted; }
  int32_t FCounted = 0;
};

// The internal-force window; none while closed.
inline TMarn_UseForce* vr_UseForce = nullptr;

inline TMarn_UseForce::~TMarn_UseForce() {
  if (vr_UseForce == this) vr_UseForce = nullptr;
}
