#include "features/activities/events/marn_let_char_fire.h"

TTextFireworks TextFireworks;

void TMarn_LetCharFire::Prepare(uint8_t Size, int32_t X, int32_t Y) {
  FSize = Size;
  FX = X;
  FY = Y;
}

void TMarn_LetCharFire::LayoutText(uint8_t Colour, uint8_t Mode, const std::string& Text) {
  FColour = Colour;
  FMode = Mode;
  FText = Text;
}

void TMarn_LetCharFire::Update() {
  ++FUpdates;
}

int32_t TTextFireworks::FirstFreeSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (!Slots[static_cast<size_t>(i)].Fire) return i + 1;
  return 0;
}

void TTextFireworks::Clear() {
  for (TSlot& slot : Slots) {
    slot.Fire.reset();
    slot.TextLength = 0;
  }
  TextFireworksActive = 0;
}
