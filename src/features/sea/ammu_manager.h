#pragma once
// The thrown ammunition on the sea map.
//
// Placeholder: the instance, made on the first throw; the shots' frame step
// and the clearing, counted.
// TODO(sea): the flying shots and their hits.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_AmmuManager {
 public:
  // Frees every shot (a change of map); counted.
  void Clear() { ++FClears; }
  int32_t FClears = 0;
  // The per-frame flight of the shots; placeholder: counted.
  void DrawShells() { ++FShellSteps; }
  int32_t FShellSteps = 0;
  // The overlay's shells: their state, then their drawing at the view
  // origin while any flies (placeholder: nothing drawn).
  void UpdateShells() {}
  void DrawIfActive(int32_t /*ViewX*/, int32_t /*ViewY*/) {}

  // Thrown items and firecrackers of the leisure messages (kind, records).
  // Placeholder: the bodies are kept, one line per call in FThrowCalls.
  // TODO(sea): the flights toward the targets and the bursts.
  void OnThrowMessage(int32_t Kind, const std::string& Body) {
    FThrowCalls.push_back("Throw " + std::to_string(Kind) + " " + std::to_string(Body.size()));
  }
  void OnFirecrackerMessage(int32_t Kind, const std::string& Body) {
    FThrowCalls.push_back("Firecracker " + std::to_string(Kind) + " " + std::to_string(Body.size()));
  }
  std::vector<std::string> FThrowCalls;
  // The fort's and the ships' shells and their bursts. Placeholder: one
  // line per call in FShellCalls, arguments in the order given.
  // TODO(sea): the shell slots (1000) and burst slots.
  void AddShell(int32_t Owner, int32_t Kind, int32_t Type, int32_t Flag1, int32_t Flag2, int32_t ToY, int32_t ToX,
                int32_t FromY, int32_t FromX, int32_t Value) {
    FShellCalls.push_back("AddShell " + std::to_string(Owner) + " " + std::to_string(Kind) + " " +
                          std::to_string(Type) + " " + std::to_string(Flag1) + " " + std::to_string(Flag2) + " " +
                          std::to_string(ToY) + " " + std::to_string(ToX) + " " + std::to_string(FromY) + " " +
                          std::to_string(FromX) + " " + std::to_string(Value));
  }
  void AddBurst(int32_t Value, int32_t Kind, int32_t Flag, int32_t ManId, int32_t Y, int32_t X) {
    FShellCalls.push_back("AddBurst " + std::to_string(Value) + " " + std::to_string(Kind) + " " +
                          std::to_string(Flag) + " " + std::to_string(ManId) + " " + std::to_string(Y) + " " +
                          std::to_string(X));
  }
  std::vector<std::string> FShellCalls;
};

// The ammunition; none before the first throw.
extern TMarn_AmmuManager* vr_AmmuManager;
