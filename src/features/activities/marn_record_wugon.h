#pragma once
// The martial-art record list: the arts and levels the server keeps on
// record for the character, as a scrolling list of names and levels.
// Recorded arts the own character no longer has are reported back to the
// server in one request. Opened by message 184 sub-code 5.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/marn_scroll_form.h"

class TMarn_RecordWugon : public TMarn_ScrollForm {
 public:
  static constexpr int32_t kShownRows = 10;

  // At (290, 85), 270 x 350, hidden, with its buttons and thumb.
  TMarn_RecordWugon();
  ~TMarn_RecordWugon() override;

  // Pairs of 16-bit art id and level, little-endian, to the end (an odd
  // tail is ignored): learned arts are listed, the others reported.
  void ShowRecords(const std::string& Records);
  // The row under the screen point, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Close() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FRecordNames;  // GBK
  std::vector<uint16_t> FRecordLevels;
  int32_t FShown = 0;
};

// The record list; none while closed.
inline TMarn_RecordWugon* vr_RecordWugon = nullptr;
