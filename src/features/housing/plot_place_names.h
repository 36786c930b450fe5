#pragma once
// The village (land maps 21000..21009) or town (22000..22006) a plot lies
// in, as the tax reminders name it.
//
// The ten village and seven town names are game data the client does not
// carry: every map gives an empty name, and the reminders name no place.
#include <cstdint>
#include <string>

inline std::string PlotPlaceNames(int32_t PlotMap) {
  static_cast<void>(PlotMap);
  return std::string();
}
