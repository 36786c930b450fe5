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

  // The current map's number.
  uint16_t FMapId = 0;
  // An action of the cursor runs (work, practice, study, map effects): its
  // flag and start tick, which the action timer measures from.
  uint8_t FActionFlag = 0;
  uint32_t FActionStart = 0;
  void StartAction(uint32_t Now) {
    FActionFlag = 1;
    FActionStart = Now;
  }

  // -- The world's life and the frame (scene_ctrl_world.cpp) ------------------
  // Placeholder of the world set-up: makes the man table with the own man
  // (OwnId), the own character, the known players, the camera and, last,
  // the advanced-professions state, each only when none exists yet; TearDown
  // frees what BuildWorld made.
  // TODO(world scene): maps, people and the world's real set-up.
  void BuildWorld(int32_t OwnId);
  void TearDown();
  // The per-frame update of the game stage.
  void Update();
  // Composes the scene into the 800x600 scene picture (placeholder: the map
  // is not drawn yet) and the step after the stage's drawing.
  void DrawScene(class Tvr_PlainPic& Scene);
  void AfterDraw();
  // The stage mini-game that runs in scene kind 3 (4 jumping game; 24, 33,
  // 34, 35, 50 jigsaws), the scene's origin on the map (the game-master
  // overlay) and its counters of the frame steps above.
  int32_t FMiniGame = 0;
  int32_t FOriginX = 0, FOriginY = 0;
  int32_t FUpdates = 0, FSceneDraws = 0, FAfterDraws = 0;

 private:
  uint32_t FBuilt = 0;  // bits of the objects BuildWorld made
};

// The scene controller; none outside the game stage.
extern Tvr_SceneCtrl* vr_SceneCtrl;
