#include "features/minigames/stage_game.h"

#include <algorithm>

void ClipToPlayArea(int32_t& X, int32_t& Y, const TRect& Src, TRect& Out) {
  const int32_t left = std::max(X, kStagePlayArea.Left);
  const int32_t top = std::max(Y, kStagePlayArea.Top);
  const int32_t right = std::min(X + Src.Width(), kStagePlayArea.Right);
  const int32_t bottom = std::min(Y + Src.Height(), kStagePlayArea.Bottom);
  if (right <= left || bottom <= top) {
    Out = TRect{};
    return;
  }
  Out.Left = Src.Left + (left - X);
  Out.Top = Src.Top + (top - Y);
  Out.Right = Out.Left + (right - left);
  Out.Bottom = Out.Top + (bottom - top);
  X = left;
  Y = top;
}
