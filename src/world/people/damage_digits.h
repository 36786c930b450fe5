#pragma once
// The damage-digit pictures of the men: one strip per colour index 1..14 (at
// 0..13), 15 pixels wide: "+" on rows 0..14, "-" on rows 15..29 and digit d
// on rows 30 + 15 d .. 44 + 15 d. The battle numbers draw with them when the
// number-pictures option is on.
// TODO(people on the map): loaded with the men's shared pictures; every
// strip is empty until then, and an empty strip draws nothing.
#include <array>
#include <memory>

class Tvr_Mem8bit;

std::array<std::unique_ptr<Tvr_Mem8bit>, 14>& DamageDigitPictures();
