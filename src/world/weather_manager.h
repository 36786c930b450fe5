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
};

// The map weather; none outside the game stage.
extern TB_WeatherManager* MapWeather;

// Placeholder map rules: the weather kind of each map (absent: 0).
extern std::map<int32_t, int32_t> MapWeatherKinds;
// Re-applies the map's weather to MapWeather (placeholder: sets its kind).
void UpdateMapWeather(int32_t Map);
// The weather kind of the map, 0 when it has none.
int32_t HasMapWeather(int32_t Map);
