#pragma once
// printf-style formatting for the game's own format texts (GBK or ASCII).
// Server and table texts are never passed as the format.
#include <cstdio>
#include <string>
#include <type_traits>

namespace vd {

namespace detail {
template <class T>
auto FormatArg(const T& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return v.c_str();
  else
    return v;
}
}  // namespace detail

template <class... Args>
std::string Format(const char* fmt, const Args&... args) {
  char small[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  int n = std::snprintf(small, sizeof small, fmt, detail::FormatArg(args)...);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), fmt, detail::FormatArg(args)...);
#pragma GCC diagnostic pop
  out.resize(static_cast<size_t>(n));
  return out;
}

template <class... Args>
std::string Format(const std::string& fmt, const Args&... args) {
  return Format(fmt.c_str(), args...);
}

}  // namespace vd
