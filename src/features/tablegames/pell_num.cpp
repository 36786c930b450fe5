// The large-digit countdown of the hall's tables.
#include "features/tablegames/pell_num.h"

#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"

// Counts down whole seconds and draws the rest in large digits from one strip picture. Start sets
// the value and the tick, Update lowers the value once more than 1000 ms have passed, and Draw
// cuts the digits from the squares laid out here, digit d at x = 55 * d.
TPell_Num::TPell_Num(uint8_t AKind) : FKind(AKind) {
  FDigits = Pell::LoadMrgPicture8("pic\\PellGame.mrg", "Str_Num");
  for (int32_t d = 0; d < 10; ++d) FDigitRects[static_cast<size_t>(d)] = Rect(kDigitSize * d, 0, kDigitSize * d + kDigitSize, kDigitSize);
}

TPell_Num::~TPell_Num() = default;

void TPell_Num::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FLeft = vd::Narrow<uint16_t>(X);
  FTop = vd::Narrow<uint16_t>(Y);
  FWidth = vd::Narrow<uint16_t>(Width);
  FHeight = vd::Narrow<uint16_t>(Height);
}

void TPell_Num::Start(int32_t Seconds) {
  FStartTick = vr_NowTime;
  FValue = Seconds;
  FRunning = 1;
}

void TPell_Num::Update() {
  if (FRunning && FValue != 0 && vr_NowTime - FStartTick > 1000) {
    // A late frame takes off every whole second it missed.
    FValue -= FKind == 0 ? static_cast<int32_t>((vr_NowTime - FStartTick) / 1000) : 1;
    // A late frame can take off more than is left; clamping to 0 lets the equality test below
    // still catch the expiry.
    if (FValue < 0) FValue = 0;
    FStartTick = vr_NowTime;
  }
  if (FRunning && FValue == 0) {
    // Cleared before the handler runs, so the expiry is reported once per Start.
    FRunning = 0;
    // The handler may end the game: nothing of the countdown is touched after it.
    const std::function<void()> expire = OnExpire;
    if (expire) expire();
  }
}

void TPell_Num::Paint(Tvr_MenuHandler& /*Manager*/) {
  if (FRunning) Draw();
}

void TPell_Num::Draw() {
  if (FValue < 1 || FValue > 99 || !FDigits || !BackBuffer.Pixels) return;
  const int32_t tens = FValue / 10, ones = FValue % 10;
  if (tens > 0) {
    BackBuffer.DrawPicRect(FLeft - kDigitSize, FTop, *FDigits, FDigitRects[static_cast<size_t>(tens)], 1);
    BackBuffer.DrawPicRect(FLeft, FTop, *FDigits, FDigitRects[static_cast<size_t>(ones)], 1);
  } else {
    // 27 is half a digit, which centres a single digit on X.
    BackBuffer.DrawPicRect(FLeft - 27, FTop, *FDigits, FDigitRects[static_cast<size_t>(ones)], 1);
  }
}
