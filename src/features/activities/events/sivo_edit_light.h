#pragma once
// The light-effect preview stage (scene kind 10).
//
// Placeholder: the drawing and animation calls of the scene's frame
// (nothing drawn yet).
// TODO(activities): the preview stage and its frames.

#include <cstdint>
#include <string>
#include <vector>

class TSIVO_EditLight {
 public:
  void Draw() {}
  void Animate() {}
  // One effect to preview: the creator, a value, the mode (1 first load, 2
  // another creator's), the effect's name and four bytes. Placeholder: kept.
  struct TLoad {
    int32_t CreatorId = 0;
    int32_t Value = 0;
    int32_t Mode = 0;
    std::string Name;
    uint8_t M = 0, L = 0, K = 0, J = 0;
  };
  void LoadEffect(int32_t CreatorId, int32_t Value, int32_t Mode, const std::string& Name, uint8_t M, uint8_t L,
                  uint8_t K, uint8_t J) {
    FLoads.push_back({CreatorId, Value, Mode, Name, M, L, K, J});
  }
  std::vector<TLoad> FLoads;
};

// The preview stage; none while it is closed.
inline TSIVO_EditLight* vr_EditLight = nullptr;
