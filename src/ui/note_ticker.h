#pragma once
// The one-line notice marquee of the message log. Every subsystem reports
// short notices through it (refusals, confirmations, state changes). A
// notice enters at the right edge and moves left one character column per
// step until it has left the line; notices follow each other at gaps of at
// least six columns, and the steps get faster while many notices wait.
//
// The ticker lives in the log window and takes the log's geometry: columns
// C = (Width - 32) div 8, cells of 8x15, the line at (Left + 20, Top + 10).
// It is stepped by the frame tick (vr_NowTime) when DrawTicker runs.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class Tvr_NoteTicker {
 public:
  struct TEntry {
    std::string Text;  // GBK
    // Indent (blank columns before the text, 6 or more) x 256 + colour index.
    uint32_t Packed = 0;
    uint8_t Indent() const { return static_cast<uint8_t>(Packed >> 8); }
    uint8_t ColourIndex() const { return static_cast<uint8_t>(Packed & 0xFF); }
  };

  // The log's rectangle the ticker draws in.
  void SetGeometry(int32_t ALeft, int32_t ATop, int32_t AWidth);
  int32_t Columns() const { return (Width - 32) / 8; }

  // Queues a notice; colour indexes 0..4 (others are drawn as 0).
  void ShowNotice(const std::string& Text, int32_t ColourIndex);
  // Steps by the time passed and draws the line. Draw false steps without
  // drawing (the log's system-notice option off).
  void DrawTicker(bool Draw = true);
  // The longest prefix of at most N bytes that does not end inside a
  // double-byte character; N <= 0 gives "".
  static std::string CutToWidth(const std::string& Text, int32_t N);

  std::deque<TEntry> Queue;
  int32_t RevealPos = 0;
  uint32_t LastStep = 0;
  uint8_t StepInterval = 100;
  int32_t Left = 0, Top = 0, Width = 280;
};
