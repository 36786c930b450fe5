#pragma once
// The one exception of the game for a value that does not fit where it goes:
// checked narrowing, payload readers and writers, table indexes from the
// server. It is caught per server message, per input event and per window.
#include <cstdint>
#include <limits>
#include <utility>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vd {

class RangeError : public std::runtime_error {
public:
  explicit RangeError(const std::string& what = "range check error") : std::runtime_error(what) {}
};

// Converts between integer types, throwing RangeError when the value does not fit.
template <class To, class From>
constexpr To Narrow(From v) {
  static_assert(std::is_integral_v<To> && std::is_integral_v<From>);
  if (!std::in_range<To>(v)) throw RangeError("value out of range");
  return static_cast<To>(v);
}

// Converts a floating value (already rounded or truncated by the caller) to an integer type.
template <class To>
To NarrowFloat(double v) {
  static_assert(std::is_integral_v<To>);
  if (!(v >= static_cast<double>(std::numeric_limits<To>::min()) &&
        v <= static_cast<double>(std::numeric_limits<To>::max())))
    throw RangeError("value out of range");
  return static_cast<To>(v);
}

// Checks a table index that came from outside (server message, data file).
inline void CheckIndex(int64_t index, int64_t low, int64_t high) {
  if (index < low || index > high) throw RangeError("index out of range");
}

}  // namespace vd
