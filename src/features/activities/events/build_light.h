#pragma once
// The light-effect workshop page (scene kind 11).
//
// Placeholder: its animation step (frames 1..6 every 200 ms), counted.
// TODO(activities): the workshop page, its drawing and its frames.
#include <cstdint>

class TMarn_BuildLight {
 public:
  void Animate() { ++FAnimations; }
  int32_t FAnimations = 0;
  // The workshop page into the back buffer (placeholder: nothing drawn).
  void Draw() {}
  // The self-made skill whose light is edited (placeholder: kept).
  void SetSkill(int32_t SkillId) { FSkillId = SkillId; }
  int32_t FSkillId = 0;
};

// The light-effect workshop; none while it is closed.
extern TMarn_BuildLight* vr_BuildLight;
