#pragma once
// A player's ship on the sea map: its place and course, the 100 ms movement
// steps toward the target of the server's last move record, its hull and
// glow animation, its looks by durability, and its drawing and name.
//
// Ship ids are the man ids of the captains. A ship belongs to the ship
// world (vr_BoatManager), which creates and frees it.
#include <cstdint>
#include <string>

#include "platform/geometry.h"

class TMarn_Boat {
 public:
  // A ship of hull kind 1..8 (the ship world refuses other kinds).
  explicit TMarn_Boat(uint8_t HullKind = 1);

  int32_t FId = 0;
  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FPrevTargetX = 0, FPrevTargetY = 0;
  uint32_t FStepTime = 0;
  uint32_t FFrameTime = 0, FGlowTime = 0;
  uint8_t FState = 0;  // 0 idle, 1 moving, 3 sinking
  uint8_t FDirection = 7;
  uint8_t FFrame = 0;
  uint8_t FGlowFrame = 0;
  uint8_t FFrameCount = 4;
  uint16_t FFrameInterval = 0;
  uint8_t FShown = 0;
  int32_t FPicture = 0;
  uint8_t FHullKind = 0;
  uint8_t FGlowFrameLast = 1;
  uint16_t FBoxWidth = 0, FBoxHeight = 0, FBoxOffsetX = 0, FBoxOffsetY = 0;
  std::string FName;  // GBK
  uint16_t FDurability = 0, FMaxDurability = 0;
  uint16_t FHeading = 45;
  int32_t FCourseX = 0, FCourseY = 0;
  uint8_t FHidden = 0;
  uint8_t FSide = 0;
  uint8_t FContactReported = 0;
  int32_t FExactX = 0, FExactY = 0;
  // The turret fort the own ship asked to enter (0 none).
  uint16_t FEnteredFort = 0;

  // Hull class: 0 small (1, 2, 7, 8), 1 medium (3, 4), 2 large (5, 6).
  static int32_t HullClass(uint8_t HullKind);
  // The hull table's picture and frame interval of a kind 1..8.
  static int32_t HullPicture(uint8_t HullKind);

  // The frame's movement and animation.
  void Step();
  // The ship point plus the bow offset of its class and direction.
  TPoint BowPoint() const;
  // The bow offset of a hull kind facing Direction 0..7.
  static TPoint BowOffset(uint8_t HullKind, uint8_t Direction);
  // One 100 ms movement step of a coordinate along a course component.
  static int32_t StepCoordinate(int32_t Exact, int32_t Course);
  // The night glow of a hull kind's class round the ship drawn at screen
  // point (ScreenX, ScreenY): the larger of picture and glow, pixel by pixel.
  static void DrawNightGlow(int32_t ScreenX, int32_t ScreenY, uint8_t HullKind, uint8_t GlowFrame);
  // The window manager's mouse point into the point the figure drawing
  // tests for the hover (player and NPC ships copy it before they draw).
  static void CopyMousePoint();
  // A ship's name centred over its map point (X, Y).
  static void DrawShipName(int32_t X, int32_t Y, const std::string& Name, uint16_t Colour);
  // The own captain's steering toward map point (X, Y).
  void SetCourse(int32_t X, int32_t Y);
  // The ship at its map point minus the view origin, with the night glow.
  void Draw(int32_t VX, int32_t VY);
  void DrawName();
  // A click on the ship: the own ship's deck.
  void Click();
  // A hull-kind-8 ship's contact at the own man's point (once per ship).
  void ReportContact(int32_t X, int32_t Y);
  // The water gates of the sea-zone map follow the ships inside them.
  void UpdateWaterGates();

 private:
  bool IsOwnCaptain() const;
};
