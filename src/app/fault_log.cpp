/*
 * Counts exceptions under a text key and writes to the error log only when a count reaches 1 or a
 * power of ten. Note and Count share KeyOf, so both tell kinds apart alike.
 */
#include "app/fault_log.h"

#include <typeinfo>

#include "base/file_log.h"
#include "platform/text_format.h"
#include "platform/type_name.h"

namespace {
// Texts of exceptions are cut to this many bytes in the kind and the log line.
constexpr size_t kTextBytes = 120;
const char kOtherKinds[] = "(further kinds of faults)";

// Strips trailing zeros: 100 ends at 1 and passes, 250 stops at 25; 0 gives false.
bool IsPowerOfTen(uint64_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}
}  // namespace

std::string TFaultLog::KeyOf(const std::string& Where, const std::exception* Error) const {
  std::string key = Where + ": ";
  if (!Error) return key + "unknown exception";
  // Dereferencing makes typeid name the thrown class, not std::exception.
  key += platform::TypeName(typeid(*Error));
  key += ": ";
  key += std::string(Error->what()).substr(0, kTextBytes);
  return key;
}

uint64_t TFaultLog::Count(const std::string& Where, const std::exception* Error) const {
  auto it = FCounts.find(KeyOf(Where, Error));
  return it == FCounts.end() ? 0 : it->second;
}

void TFaultLog::Note(const std::string& Where, const std::exception* Error) {
  std::string key = KeyOf(Where, Error);
  // Known kinds keep their own count when the map is full; the shared entry makes at most
  // kMaxKinds + 1.
  if (FCounts.find(key) == FCounts.end() && FCounts.size() >= kMaxKinds) key = kOtherKinds;
  const uint64_t n = ++FCounts[key];
  if (n == 1) {
    WriteErrorLog("ended by an exception, " + key);
  } else if (IsPowerOfTen(n)) {
    WriteErrorLog(
        vd::Format("ended by an exception for the %llu. time, %s", static_cast<unsigned long long>(n), key.c_str()));
  }
}
