#pragma once
// The light-effect preview stage (scene kind 10).
//
// Placeholder: the drawing and animation calls of the scene's frame
// (nothing drawn yet).
// TODO(activities): the preview stage and its frames.

class TSIVO_EditLight {
 public:
  void Draw() {}
  void Animate() {}
};

// The preview stage; none while it is closed.
inline TSIVO_EditLight* vr_EditLight = nullptr;
