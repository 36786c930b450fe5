/*
 * Keeps the latest body of each kind in a function-local static string; a new load replaces it
 * whole, and before the first load the readers return an empty string.
 */
#include "handlers/own_state_stand_in.h"

namespace {
std::string& StandInFullStateBody() {
  static std::string body;
  return body;
}
std::string& StandInNameAndStatsBody() {
  static std::string body;
  return body;
}
}  // namespace

void TemporaryLoadOwnFullState(const std::string& Body) {
  StandInFullStateBody() = Body;
}

void TemporaryLoadOwnNameAndStats(const std::string& Body) {
  StandInNameAndStatsBody() = Body;
}

const std::string& TemporaryLastOwnFullState() {
  return StandInFullStateBody();
}

const std::string& TemporaryLastOwnNameAndStats() {
  return StandInNameAndStatsBody();
}
