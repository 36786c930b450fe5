/*
 * Keeps one program-wide array of strips, its pointers null until filled.
 */
#include "world/people/damage_digits.h"

#include "resources/mem8bit.h"

std::array<std::unique_ptr<Tvr_Mem8bit>, 14>& DamageDigitPictures() {
  static std::array<std::unique_ptr<Tvr_Mem8bit>, 14> strips;
  return strips;
}
