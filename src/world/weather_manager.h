#pragma once
// Weather over the current map.
//
// Placeholder: the weather kind and whether the map has weather; the two map
// rules answer from a small table the map loader fills.
// TODO(weather): particles, thunder, the server's weather messages.
#include <cstdint>
#include <map>

class TB_WeatherManager {
 public:
  // 0 none, 1 snow, others rain kinds.
  int32_t Kind = 0;
  // What HasMapWeather gave for the current map.
  int32_t MapHasWeather = 0;
  // How much of it falls (placeholder: kept).
  int32_t Amount = 0;
  // Sets the weather kind and amount (placeholder: both kept).
  void SetWeather(int32_t NewKind, int32_t NewAmount) {
    Kind = NewKind;
    Amount = NewAmount;
  }
};

// The map weather; none outside the game stage.
extern TB_WeatherManager* MapWeather;
// Makes the map weather when none exists; one made here lives until
// FreeMapWeather or the program's end.
void CreateMapWeather();
void FreeMapWeather();

// Placeholder map rules: the weather kind of each map (absent: 0).
extern std::map<int32_t, int32_t> MapWeatherKinds;
// Re-applies the map's weather to MapWeather (placeholder: sets its kind).
void UpdateMapWeather(int32_t Map);
// The weather kind of the map, 0 when it has none.
int32_t HasMapWeather(int32_t Map);
