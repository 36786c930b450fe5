/*
 * Keeps the installed answers in one function-local static, built on first use, so AskOwn before
 * installation returns zeroed facts.
 */
#include "net/request_world.h"

namespace vd {
namespace {
RequestWorld& World() {
  static RequestWorld world;
  return world;
}
}  // namespace

void InstallRequestWorld(RequestWorld world) {
  World() = std::move(world);
}
const RequestWorld& CurrentRequestWorld() {
  return World();
}

OwnFacts AskOwn() {
  const RequestWorld& w = World();
  return w.Own ? w.Own() : OwnFacts{};
}

}  // namespace vd
