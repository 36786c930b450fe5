/*
 * Writes route files and kid records by appending the fields in file order, so the order of the
 * calls is the layout. The two file builders put a 16-bit count first; an override changes that
 * count and leaves the records behind it as they are. Short groups and names are padded with zeros
 * to keep their fixed size.
 */
#include "support/child_route_writer.h"

#include <algorithm>

namespace vdtest {

namespace {

void PutWord(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutInt(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

}  // namespace

std::array<RoutePointSpec, 20> PointsAlongX(uint16_t x0, uint16_t y, uint16_t step) {
  std::array<RoutePointSpec, 20> points{};
  // x is cut to 16 bits. With x0 = 100 and step = 10 the last point lies at 290.
  for (size_t i = 0; i < points.size(); ++i) points[i] = {static_cast<uint16_t>(x0 + i * step), y};
  return points;
}

// 1 + 2 + 2 + 20 x 4 + 1 bytes make up the 86.
std::string ChildLineRecordBytes(const ChildLineSpec& record) {
  std::string out;
  out.push_back(static_cast<char>(record.line));
  PutWord(out, record.map);
  PutWord(out, record.nextCode);
  for (const RoutePointSpec& p : record.points) {
    PutWord(out, p.x);
    PutWord(out, p.y);
  }
  out.push_back(static_cast<char>(record.extra));
  return out;
}

std::string ChildLineFile(const std::vector<ChildLineSpec>& records, int countOverride) {
  std::string out;
  PutWord(out, static_cast<uint16_t>(countOverride >= 0 ? countOverride : static_cast<int>(records.size())));
  for (const ChildLineSpec& r : records) out += ChildLineRecordBytes(r);
  return out;
}

std::string CityChildFile(const std::vector<std::vector<TownPointSpec>>& groups, int countOverride) {
  std::string out;
  PutWord(out, static_cast<uint16_t>(countOverride >= 0 ? countOverride : static_cast<int>(groups.size())));
  for (const std::vector<TownPointSpec>& group : groups) {
    const size_t n = std::min<size_t>(group.size(), 100);
    for (size_t k = 0; k < n; ++k) {
      PutInt(out, group[k].map);
      PutWord(out, group[k].x);
      PutWord(out, group[k].y);
    }
    // A group takes 800 bytes whatever it holds: 3 points are followed by 97 x 8 = 776 zero bytes.
    out.append((100 - n) * 8, '\0');
  }
  return out;
}

std::string RouteKidRecordBytes(const RouteKidSpec& kid) {
  std::string out;
  PutInt(out, kid.id);
  out.push_back(static_cast<char>(kid.figure));
  out.push_back(static_cast<char>(kid.sex));
  for (uint16_t look : kid.looks) PutWord(out, look);
  // Cut before the length is taken, so a 20-byte name gets length 16 unless nameLength sets
  // another. The padding below relies on the cut too, as its size is an unsigned subtraction.
  const std::string name = kid.name.substr(0, 16);
  out.push_back(static_cast<char>(kid.nameLength >= 0 ? kid.nameLength : static_cast<int>(name.size())));
  out += name;
  out.append(16 - name.size(), '\0');
  out.push_back(static_cast<char>(kid.state));
  PutWord(out, kid.routeCode);
  out.push_back(static_cast<char>(kid.walked));
  PutWord(out, kid.costume);
  return out;
}

}  // namespace vdtest
