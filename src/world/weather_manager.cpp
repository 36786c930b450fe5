#include "world/weather_manager.h"

TB_WeatherManager* MapWeather = nullptr;
std::map<int32_t, int32_t> MapWeatherKinds;

void UpdateMapWeather(int32_t Map) {
  if (MapWeather) MapWeather->Kind = HasMapWeather(Map);
}

int32_t HasMapWeather(int32_t Map) {
  auto it = MapWeatherKinds.find(Map);
  return it == MapWeatherKinds.end() ? 0 : it->second;
}
