// Placeholder of the marks the man table sets on men: only the expecting mark's
// bit and timing fields, without its pictures.
// TODO(marks): the year, fist and heart marks and the mark pictures.
#include "ui/now_time.h"
#include "world/people/man_manager.h"

namespace man_marks_detail {
constexpr uint8_t kExpectingMarkBit = 4;
constexpr uint8_t kExpectingMarkFrameTime = 180;
}  // namespace man_marks_detail

void Tvr_ManManager::SetExpectingMark(int32_t Id) {
  using namespace man_marks_detail;
  Tvr_Man* man = ManAt(IndexOfId(Id));
  if (!man) return;
  man->FMarks |= kExpectingMarkBit;
  man->FMarkFrame = 0;
  man->FMarkSteps = 0;
  man->FMarkStart = vr_NowTime;
  man->FMarkHeight = 0;
  man->FMarkFrameTime = kExpectingMarkFrameTime;
}

void Tvr_ManManager::ClearExpectingMark(int32_t Slot) {
  using namespace man_marks_detail;
  Tvr_Man* man = ManAt(Slot);
  if (man) man->FMarks &= static_cast<uint8_t>(~kExpectingMarkBit);
}
