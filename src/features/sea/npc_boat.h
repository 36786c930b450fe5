#pragma once
// A ship of the sea's NPCs, owned by the ship world. The server places it,
// moves it and names a watcher: the player ship it engages. The client of
// the watching captain runs its behaviour: every 4 seconds it chooses where
// the ship sails (a patrol round its home area, or a chase of the watcher)
// and reports it; every 8 seconds it aims at up to three player ships and
// fires a volley a second at them through the launch angle table.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"

class TMarn_NpcBoat {
 public:
  // A ship of hull kind 1..6 (the ship world refuses other kinds).
  explicit TMarn_NpcBoat(uint8_t HullKind);

  int32_t FId = 0;
  int32_t FX = 0, FY = 0;
  int32_t FFromX = 0, FFromY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  // Aim points of slots 1..3 (the watcher, two other ships) for volleys 1..3.
  std::array<std::array<TPoint, 3>, 3> FAimPoints{};
  uint32_t FStepTime = 0, FFrameTime = 0, FGlowTime = 0;
  uint8_t FShown = 0;
  uint8_t FState = 0;  // 0 idle, 1 moving, 3 sinking
  uint8_t FDirection = 7;
  uint8_t FFrame = 0, FGlowFrame = 0, FFrameCount = 4, FGlowFrameLast = 1;
  uint16_t FFrameInterval = 0;
  int32_t FPicture = 0;
  uint8_t FHullKind = 0;
  uint16_t FBoxWidth = 0, FBoxHeight = 0, FBoxOffsetX = 0, FBoxOffsetY = 0;
  std::string FName;  // GBK
  uint16_t FDurability = 0, FMaxDurability = 0;
  int16_t FHeading = 45;
  int32_t FCourseX = 0, FCourseY = 0;
  // The man id of the player ship this ship engages (0 none).
  int32_t FWatcher = 0;
  TRect FPatrolBox;
  TRect FWatchBox;
  uint32_t FVolleyTime = 0, FPickTime = 0;
  // The watcher's ship lies in the watch box.
  uint8_t FChase = 0;
  int32_t FNamePlate = -1;  // "seaf78"
  uint32_t FDecisionTime = 0;
  std::array<TRect, 12> FPatrolAreas{};
  uint8_t FArea = 12;  // 1..12
  uint32_t FSinkTime = 0;
  // Set 4 seconds after sinking; the ship world then removes the ship.
  uint8_t FGone = 0;
  uint8_t FClass = 1;  // volleys per aim round
  uint8_t FVolley = 1;
  uint8_t FVolleysDone = 0;
  uint8_t FBlocked = 0;

  // Volleys per aim round by hull kind: 1 (kinds 1, 2), 2 (3, 4), 3 (5, 6).
  static uint8_t ClassOf(uint8_t HullKind);
  // The patrol box cut into its twelve border cells, each clamped to the map.
  void CutPatrolAreas();
  // Picks the destination: the watcher (chase) or a point of the next patrol
  // area. False when chasing a watcher the ship world does not hold.
  bool ChooseTarget(int32_t& X, int32_t& Y);
  // Sails toward (X, Y) and reports it ([0x9C][60]).
  void SailTo(int32_t X, int32_t Y);
  // Launch angle 15..85 toward (X, Y); -1 when the distance has no band.
  int32_t LaunchAngle(int32_t X, int32_t Y) const;
  void PickAimPoints();
  void FireVolley();
  // The frame's movement, decisions, aiming and animation.
  void Step();
  // The ship at its map point minus the view origin, with the night glow.
  void Draw(int32_t ViewX, int32_t ViewY);
  // The name plate and the name.
  void DrawName();
};
