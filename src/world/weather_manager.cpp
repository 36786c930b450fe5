/*
 * Keeps one global weather manager and answers map questions from a table of kinds, where an
 * absent map counts as 0.
 */
#include "world/weather_manager.h"

#include <memory>

TB_WeatherManager* MapWeather = nullptr;

namespace weather_detail {
std::unique_ptr<TB_WeatherManager> MadeMapWeather;
}  // namespace weather_detail

void CreateMapWeather() {
  if (MapWeather) return;
  weather_detail::MadeMapWeather = std::make_unique<TB_WeatherManager>();
  MapWeather = weather_detail::MadeMapWeather.get();
}

void FreeMapWeather() {
  // Compared before the reset, while the owned address is still known; a manager installed from
  // elsewhere stays in place.
  if (MapWeather == weather_detail::MadeMapWeather.get()) MapWeather = nullptr;
  weather_detail::MadeMapWeather.reset();
}
std::map<int32_t, int32_t> MapWeatherKinds;

void UpdateMapWeather(int32_t Map) {
  if (MapWeather) MapWeather->Kind = HasMapWeather(Map);
}

int32_t HasMapWeather(int32_t Map) {
  auto it = MapWeatherKinds.find(Map);
  return it == MapWeatherKinds.end() ? 0 : it->second;
}
