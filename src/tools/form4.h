#pragma once
// The batch card redemption ("批量冲卡"): a desktop window of its own.
//
// Placeholder: made at program entry; keeps whether it waits for the result
// of the card it sent, the result lines it was given and its state, as far
// as the recharge result (code 146) needs them.
// TODO(desktop tools): the card list, its redemption and the window itself.
#include <cstdint>
#include <string>
#include <vector>

class TForm4 {
 public:
  struct TResultLine {
    std::string Card;  // GBK, as the server sent it
    uint8_t Result = 0;
  };

  // True while the result of the card it sent is awaited.
  bool IsAwaitingReply() const { return FAwaitingReply; }
  void AddResultLine(const std::string& Card, uint8_t Result) { FResultLines.push_back({Card, Result}); }
  // 1: sending (the next card goes out).
  void SetState(int32_t State) { FState = State; }

  // The desktop window is on show (the point card window refuses then).
  bool Visible = false;
  bool FAwaitingReply = false;
  int32_t FState = 0;
  std::vector<TResultLine> FResultLines;
};

// The batch card redemption; made at program entry.
inline TForm4* Form4 = nullptr;
