#pragma once
// The floating notice strip near the bottom right of the screen: server
// notices scroll through it from right to left, one character per step, one
// after another with a gap between them. When the queue runs out the last
// notice is queued again, so it keeps circling.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/b_image.h"

class Ttolv_ImportantMes : public Ttolv_FloatForm {
 public:
  static constexpr int32_t kCells = 29;  // (Width - 32) div 8
  static constexpr int32_t kCellPixels = 8;
  static constexpr int32_t kLeastGap = 6;
  static constexpr uint32_t kStepMs = 250;      // a single-byte character
  static constexpr uint32_t kWideStepMs = 500;  // a double-byte character
  // Notices queued behind the one scrolling; each takes seconds to pass, so
  // more than this would only be shown long after they were sent.
  static constexpr size_t kMostQueued = 64;

  // 270 x 34 at (549, 570), border 8, on "GamePost"; not draggable.
  Ttolv_ImportantMes();

  // Queues a text behind the others: it starts at least 6 cells after the
  // end of the queued ones and not before the strip's right edge.
  void AddMessage(const std::string& Text, int32_t Colour);
  // The longest beginning of Text of at most N bytes that does not cut a
  // double-byte character; all of it when N reaches its length, "" for N <= 0.
  static std::string ClipText(const std::string& Text, int32_t N);
  // One frame: scroll by the clock, then draw the queued texts.
  void Tick();
  // The gap (in cells) and the colour index of queued message I.
  int32_t GapOf(size_t I) const { return FMessages[I].second >> 8; }
  int32_t ColourOf(size_t I) const { return FMessages[I].second & 0xFF; }
  // The screen colour of a colour index.
  static uint16_t TextColour(int32_t Index);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  int32_t FWidthChars = kCells;
  int32_t FScrollPos = 0;
  uint32_t FStepTick = 0;
  uint32_t FStepPeriod = kStepMs;
  // Queued texts (GBK) with (gap in cells) x 256 + colour index.
  std::vector<std::pair<std::string, int32_t>> FMessages;
  uint8_t FLineHeight = 15;
  int32_t FXOffset = 84, FYOffset = 10;
  std::string FDefaultText;  // GBK, the last notice the server set

 private:
  // The y of the text by the second log's state; false when nothing is drawn.
  static bool TextY(int32_t& Y);
};

// The floating notice; none outside the game stage (nor on a second server).
inline Ttolv_ImportantMes* vr_ImportantMes = nullptr;
