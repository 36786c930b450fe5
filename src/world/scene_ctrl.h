#pragma once
// The scene controller: the current map and its scene kind.
//
// Placeholder of the world scene: only the scene kind, which the request
// builder reads (no mini-game result is reported from a battlefield).
// TODO(world scene): maps, scene changes, triggers, the per-frame update.
#include <cstdint>

class Tvr_SceneCtrl {
 public:
  // 0 tile map, 1 scene, 2 battlefield, 3 stage mini-game, 4 dice table,
  // 5 shipyard, 6 headquarters, 7 headquarters furnishing, 8 house,
  // 9 house furnishing, 10 light-effect preview, 11 light-effect workshop,
  // 12 sea-headquarters zone editing.
  uint8_t FSceneKind = 0;
};

// The scene controller; none outside the game stage.
extern Tvr_SceneCtrl* vr_SceneCtrl;
