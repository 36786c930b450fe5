#pragma once
// The scene controller: the current map and its scene kind.
//
// Placeholder of the world scene: only the scene kind, which the request
// builder reads (no mini-game result is reported from a battlefield).
// TODO(world scene): maps, scene changes, triggers, the per-frame update.
#include <cstdint>
#include <deque>

class Tvr_SceneCtrl {
 public:
  // 0 tile map, 1 scene, 2 battlefield, 3 stage mini-game, 4 dice table,
  // 5 shipyard, 6 headquarters, 7 headquarters furnishing, 8 house,
  // 9 house furnishing, 10 light-effect preview, 11 light-effect workshop,
  // 12 sea-headquarters zone editing.
  uint8_t FSceneKind = 0;

  // Set while the own man sails the open sea map; leaving the boat clears it.
  bool FSeaFlag = false;
  // Background-music kind of the current scene (1..4; 0 none) as last picked,
  // and the kind the current map asks for.
  int32_t FMusicKind = 0;
  int32_t FMapMusicKind = 0;
  // The background-music kind of the current map (placeholder: the map's
  // kind as set by the map loader).
  int32_t PickMusicKind() const { return FMapMusicKind; }

  // Scene effects waiting to run, oldest first (placeholder: their numbers),
  // and whether one is running.
  std::deque<int32_t> FPendingEffects;
  bool FEffectRunning = false;
  // Drops the oldest pending effect and clears the running flag; the sea
  // requests call it once their request is queued.
  void PopPendingEffect();

  // Set once a game master's headquarters request (149) has left: the scene
  // waits for the server to move the game master.
  bool FWaitFlag = false;
};

// The scene controller; none outside the game stage.
extern Tvr_SceneCtrl* vr_SceneCtrl;
