#include "data/transport_names.h"

namespace {

const std::string& TransportNoName() {
  static const std::string none;
  return none;
}

}  // namespace

std::array<std::string, kTransportLines>& LineNames() {
  static std::array<std::string, kTransportLines> names{};
  return names;
}

std::vector<std::string>& StopNames(int32_t Line) {
  static std::array<std::vector<std::string>, kTransportLines + 1> stops = [] {
    std::array<std::vector<std::string>, kTransportLines + 1> t;
    const int32_t counts[kTransportLines] = {10, 10, 12, 12, 3, 3};
    for (int32_t l = 1; l <= kTransportLines; ++l) t[static_cast<size_t>(l)].resize(static_cast<size_t>(counts[l - 1]));
    return t;
  }();
  return stops[static_cast<size_t>(Line >= 1 && Line <= kTransportLines ? Line : 0)];
}

std::array<std::string, kTransportStations>& StationNames() {
  static std::array<std::string, kTransportStations> names{};
  return names;
}

const std::string& LineName(int32_t Line) {
  return Line >= 1 && Line <= kTransportLines ? LineNames()[static_cast<size_t>(Line - 1)] : TransportNoName();
}

const std::string& StopName(int32_t Line, int32_t Index) {
  const std::vector<std::string>& stops = StopNames(Line);
  return Index >= 0 && static_cast<size_t>(Index) < stops.size() ? stops[static_cast<size_t>(Index)]
                                                                 : TransportNoName();
}

const std::string& StationName(int32_t Station) {
  return Station >= 1 && Station <= kTransportStations ? StationNames()[static_cast<size_t>(Station - 1)]
                                                       : TransportNoName();
}

std::array<std::string, 2>& LineShortNames() {
  static std::array<std::string, 2> names{};
  return names;
}

const std::string& LineShortName(int32_t Line) {
  return Line == 1 || Line == 2 ? LineShortNames()[static_cast<size_t>(Line - 1)] : TransportNoName();
}
