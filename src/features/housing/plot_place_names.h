#pragma once
// The village (land maps 21000..21009) or town (22000..22006) a plot lies
// in, as the tax reminders name it.
//
// Placeholder: the names are not known yet; every map gives an empty name.
// TODO(housing): the ten village and seven town names.
#include <cstdint>
#include <string>

inline std::string PlotPlaceNames(int32_t PlotMap) {
  static_cast<void>(PlotMap);
  return std::string();
}
