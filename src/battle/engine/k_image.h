#pragma once
// An 8-bit picture of a fighter fetched by entry name from the martial-arts
// picture archives (KongFu2, 7, 6, 5, 4, 3, then KongFu).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "resources/mem8bit.h"

class TKImage {
 public:
  // The first open archive that holds Name gives the picture; none leaves it
  // empty (drawing skips it). A damaged entry is logged and left out.
  explicit TKImage(const std::string& Name);

  std::array<uint8_t, 16> FState{};  // the drawing's per-picture state
  std::unique_ptr<Tvr_Mem8bit> FPicture;
};
