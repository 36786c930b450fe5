#pragma once
// Weather over the map: falling or drifting sprites (snow, rain, leaves,
// flowers, maple leaves, ice, flames, the twelve-picture effect and the
// confetti pieces of the ball lottery).
//
// A TB_WeatherManager holds one weather of one kind: the picture grid of the
// kind, a sway table and up to 700 TB_WeatherElement sprites, each with its
// own fall period, sway, landing line and landed animation. Two managers live
// in globals: MapWeather, the weather of the map (snow by the map rules,
// weather announced by the server, weather forced by scenes and games), and
// PieceWeather, the confetti of the ball lottery window (kind 10, drawn in
// screen pixels).
//
// Time is vr_NowTime, compared through unsigned differences; chance comes
// from the game's one random source. Main thread only, from the frame's
// drawing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/mem8bit.h"

class TB_WeatherManager;

class TB_WeatherElement {
 public:
  // One frame of the element (fall period, sway, landing, landed frames).
  void Update(const TB_WeatherManager& Owner);
  // The landed phase (and the frame cycle of the confetti): frames by the
  // elapsed part of LandDuration; at its end the element starts over.
  void UpdateLanded(const TB_WeatherManager& Owner);

  uint8_t Amount = 0;
  bool Landed = false;
  uint32_t LandDuration = 0;  // ms
  int32_t Index = 0;          // position in the manager's list
  uint8_t Kind = 0;
  // Base position of the current fall period: map pixels, screen pixels for
  // kind 10.
  int32_t X = 0, Y = 0;
  int32_t DrawX = 0, DrawY = 0;  // position drawn this frame
  int32_t Row = 0;               // variant 0..4 (0..6 for kind 10)
  int32_t Amplitude = 0;         // sway, pixels
  int32_t Fall = 0;              // pixels per period
  uint8_t PicRow = 0, Frame = 0;
  uint32_t StartTime = 0;  // vr_NowTime at the start of the period or phase
  uint32_t Period = 0;     // ms
  bool Visible = true;     // kind 10 only
};

class TB_WeatherManager {
 public:
  static constexpr int32_t kSwayEntries = 1001;
  static constexpr uint8_t kPieces = 10;

  TB_WeatherManager() = default;
  TB_WeatherManager(const TB_WeatherManager&) = delete;
  TB_WeatherManager& operator=(const TB_WeatherManager&) = delete;

  // Kind 0 removes every element (the pictures stay); kinds 1..10 build the
  // kind with Amount (1 light .. 3 heavy); other kinds are only stored.
  void SetWeather(uint8_t NewKind, int32_t Amount = 0);
  // Loads the kind's pictures and makes its elements. Kinds 1..9 with an
  // amount other than 1, 2 or 3 change nothing.
  void Build(int32_t Amount, uint8_t BuildKind);
  // Once per frame: the map-snow rules, every element's update, the drawing
  // into the back buffer.
  void UpdateAndDraw();
  // Moves every element one frame (kind 10: only the visible ones).
  void UpdateAll();
  // Draws the elements into BackBuffer with the colour key.
  void DrawAll();
  // Kind 10 only: elements (Group - 1) * 100 .. Group * 100 - 1 show and
  // start falling around (X, Y).
  void Burst(uint8_t Group, int32_t X, int32_t Y);

  // The view origin the elements of kinds 1..9 live around (the camera's, or
  // (0, 0) without one).
  int32_t ViewLeft() const;
  int32_t ViewTop() const;
  // Picture Pictures[Row][Column]; nullptr outside the grid.
  const Tvr_Mem8bit* Picture(int32_t Row, int32_t Column) const;

  std::string ArchiveName;
  std::vector<TB_WeatherElement> Elements;
  std::vector<std::vector<std::unique_ptr<Tvr_Mem8bit>>> Pictures;
  std::array<double, kSwayEntries> SwayTable{};
  uint8_t Kind = 0;
  // The current map is one of the map-snow maps.
  bool MapHasWeather = false;
};

// The weather of the map; none while no weather runs.
extern TB_WeatherManager* MapWeather;
// The weather the server's weather messages announced last (kind and amount);
// a change of map starts it where the map allows it.
struct TWeatherSetting {
  uint8_t Kind = 0;
  uint8_t Amount = 0;
};
inline TWeatherSetting WeatherSetting;
// The ball lottery's confetti; none while its window is closed.
extern TB_WeatherManager* PieceWeather;
// Makes the map weather when none exists; FreeMapWeather frees it (a manager
// installed from outside is only let go of).
void CreateMapWeather();
void FreeMapWeather();

// -- Map rules ------------------------------------------------------------------
// The map is one of the map-snow maps.
bool HasMapWeather(int32_t MapId);
// The amount of the map's snow: 3, 2 or 1 on the map-snow maps, 0 elsewhere.
int32_t MapWeatherAmount(int32_t MapId);
// The game clock's double-hour is a snow hour (0, 1, 5, 6, 7 or 11).
bool IsWeatherHour();
// The current map shows server-announced weather of this kind.
bool MapAllowsWeather(uint8_t WeatherKind);
// Starts, rebuilds or stops the map snow for the map by the snow hour, the
// weather switch and the map.
void UpdateMapWeather(int32_t MapId);
