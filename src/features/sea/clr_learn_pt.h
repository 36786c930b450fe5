#pragma once
// The learn-point conversion of item 48035: counts the conversion items of
// the third bag, asks the player to confirm and starts the conversion on the
// server. Never drawn nor registered; it lives only around the question.
#include <array>
#include <cstdint>

#include "ui/form.h"

class TClrLearnPt : public Tvr_Form {
 public:
  static constexpr std::array<uint16_t, 3> kConversionItems = {58182, 58265, 63524};

  ~TClrLearnPt() override;
  // Made (counts 0) and counted when none exists; nothing otherwise.
  static void Open();
  // Frees the object; the question's answer does not need it.
  static void Release();
  // The conversion items of the own character's third bag, then the question.
  void CountAndAsk();

  std::array<int32_t, 3> FCounts{};
};

// The conversion object; none outside its question.
inline TClrLearnPt* vr_ClrLearnPt = nullptr;
