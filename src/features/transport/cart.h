#pragma once
// One run of a public-transport line shown on the current map: a cart on
// lines 1..4, a ferry on lines 5 and 6. Between the server's reports it
// walks its leg's path point by point at its line's speed, stops at the end
// of the leg, animates, counts down its departure while it stands at a
// station and is drawn, and answers the player's click with the boarding
// rules. The vehicle manager owns it.
#include <array>
#include <cstdint>
#include <vector>

// The direction 0..7 (0 north, counter-clockwise to 7 north-east) whose
// 45-degree sector holds the motion (ToX - FromX, ToY - FromY), y growing down
// the screen; no motion gives 4.
uint8_t CartDirection(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);

class TMarn_Cart {
 public:
  static constexpr int32_t kSeats = 20;

  TMarn_Cart();

  // Appearance and speed of the line (FLine).
  void SetLook();
  // One movement and animation step; the manager runs it every logic tick.
  void Step();
  // A straight segment from the current target to Point (x in the low, y in
  // the high 16 bits).
  void SetTarget(uint32_t Point);
  // Goes on along the path of the current leg; false when the line has no
  // path for it or the leg has ended.
  bool ContinueLeg();
  bool FollowLeg(const std::vector<uint32_t>& Path);

  // The map's draw entry: the sprite, the mouse test and the countdown.
  void Paint(int32_t ViewX, int32_t ViewY) { Draw(ViewX, ViewY); }
  void Draw(int32_t ViewX, int32_t ViewY);
  // What the map's draw pass calls for a queued vehicle.
  void HitTest(int32_t ViewX, int32_t ViewY) { Paint(ViewX, ViewY); }
  // The caption shown while the mouse rests on the vehicle.
  void DrawInfo();

  // The window manager's click on the vehicle under the mouse.
  void Click() { HandleClick(); }
  void HandleClick();

  bool IsFerry() const { return FLine == 5 || FLine == 6; }
  bool Standing() const { return FMoving == 0 && FAtStation == 1; }
  // The own character rides this vehicle.
  bool OwnRides() const;
  int32_t OccupiedSeats() const;
  // Seat 1..20.
  int32_t& Seat(int32_t N) { return FSeats[static_cast<size_t>(N - 1)]; }
  int32_t Seat(int32_t N) const { return FSeats[static_cast<size_t>(N - 1)]; }

  uint32_t FCountTick = 0;  // last departure-countdown step
  int32_t FCountdown = 0;   // seconds until departure
  int32_t FId = 0;          // line * 100 + run
  uint8_t FRun = 0;
  uint8_t FLine = 0;
  int32_t FLook = 0;
  int32_t FX = 0, FY = 0;
  int32_t FToX = 0, FToY = 0;
  int32_t FSpeed = 0;
  uint32_t FSegStart = 0;  // tick the current segment began
  uint32_t FFrameTick = 0;
  int32_t FFromX = 0, FFromY = 0;
  uint8_t FMoving = 0;
  uint8_t FDir = 3;
  uint8_t FFrame = 0;
  uint8_t FFrameCount = 8;
  uint16_t FFrameMs = 30;  // 0 stops the animation
  uint8_t FFromWp = 0, FToWp = 0;
  uint8_t FPointIdx = 0;  // next path point
  uint8_t FStation = 0;   // the stop's station the run stands at or last left
  uint8_t FEntryIdx = 0;  // next map entry of the line
  uint8_t FAtStation = 1;
  uint8_t FInService = 1;                // 0 once the run is back at its first station
  std::array<int32_t, kSeats> FSeats{};  // man ids, 0 free

 private:
  // The end of a leg at waypoint FToWp.
  void EndOfLeg();
  void OpenInsideView();
};
