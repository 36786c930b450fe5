#pragma once
// A text firework: a short text written in the sky with sparks after a
// particle burst. Up to ten run at once in the slots of TextFireworks; the
// firework particle system steps the filled slots every frame while the
// running flag is set.
//
// Placeholder: the calls that start a firework (Prepare, LayoutText) are
// kept, Update is counted; a firework never ends by itself (its owner empties
// the slot).
// TODO(activities): glyph layout, sparks, their flight and fading, the end.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TMarn_LetCharFire {
 public:
  TMarn_LetCharFire() = default;
  // Size 1 or 2; X, Y map pixels of the launch.
  void Prepare(uint8_t Size, int32_t X, int32_t Y);
  // Colour 1..6, Mode (the glyph size), Text GBK.
  void LayoutText(uint8_t Colour, uint8_t Mode, const std::string& Text);
  // One frame.
  void Update();

  uint8_t FSlot = 0;  // the slot number 1..10 it runs in
  uint8_t FSize = 0;
  int32_t FX = 0, FY = 0;
  uint8_t FColour = 0;
  uint8_t FMode = 0;
  std::string FText;
  int32_t FUpdates = 0;
};

// The running text fireworks: the flag is set by whoever starts one and
// cleared by the particle system once every slot is empty again.
struct TTextFireworks {
  static constexpr int32_t kSlots = 10;
  struct TSlot {
    std::unique_ptr<TMarn_LetCharFire> Fire;  // empty slot: none
    int32_t TextLength = 0;                   // bytes of the firework's text
  };
  uint8_t TextFireworksActive = 0;
  std::array<TSlot, kSlots> Slots;  // slots 1..10 at indexes 0..9
  // The first slot without a firework, 1..10; 0 when all are taken.
  int32_t FirstFreeSlot() const;
  void Clear();
};

extern TTextFireworks TextFireworks;
