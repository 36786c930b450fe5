#pragma once
// A sprite of the skill picture archives found by its entry name, with the
// part of it to draw.
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "resources/mem8bit.h"

class TVQ_KFManager;

class TMyImage1 {
 public:
  // Looks the name up in pic\KongFu2.mrg, then KongFu9 down to KongFu3 and
  // last pic\KongFu.mrg, skipping archives the database has not opened. A
  // name in no archive leaves the object without a sprite.
  explicit TMyImage1(const std::string& Name, const TVQ_KFManager* KF);

  TRect FSrc;
  std::unique_ptr<Tvr_Mem8bit> FSprite;
};
