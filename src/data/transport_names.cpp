#include "data/transport_names.h"

#include "platform/code_page.h"

namespace {

const std::string& TransportNoName() {
  static const std::string none;
  return none;
}

}  // namespace

// The ticket office and the timetable offer the lines as a pick list, so
// they carry numbered names: "路线1" .. "路线6".
std::array<std::string, kTransportLines>& LineNames() {
  static std::array<std::string, kTransportLines> names = [] {
    std::array<std::string, kTransportLines> t;
    for (int32_t l = 1; l <= kTransportLines; ++l) t[static_cast<size_t>(l - 1)] = GBK("路线") + std::to_string(l);
    return t;
  }();
  return names;
}

// The ticket office and the ride window offer a line's stops as the list of
// destinations, so they carry numbered names, counted along the line from its
// first stop: "站点1" .. "站点12". As every stop name of lines 1 and 2 does,
// theirs put a blank between the characters: "站 点 1" .. "站 点 10".
std::vector<std::string>& StopNames(int32_t Line) {
  static std::array<std::vector<std::string>, kTransportLines + 1> stops = [] {
    std::array<std::vector<std::string>, kTransportLines + 1> t;
    const int32_t counts[kTransportLines] = {10, 10, 12, 12, 3, 3};
    for (int32_t l = 1; l <= kTransportLines; ++l) {
      const std::string stem = l <= 2 ? GBK("站 点 ") : GBK("站点");
      for (int32_t k = 1; k <= counts[l - 1]; ++k) t[static_cast<size_t>(l)].push_back(stem + std::to_string(k));
    }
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

// The timetable's title repeats the departure picked from its list, so the
// short names are the same numbered names as the list's.
std::array<std::string, 2>& LineShortNames() {
  static std::array<std::string, 2> names = {GBK("路线1"), GBK("路线2")};
  return names;
}

const std::string& LineShortName(int32_t Line) {
  return Line == 1 || Line == 2 ? LineShortNames()[static_cast<size_t>(Line - 1)] : TransportNoName();
}
