#include "battle/engine/jump_time_text.h"

#include "base/text_helpers.h"
#include "platform/code_page.h"

void TJumpTimeText::Start(uint8_t Kind, int32_t Value) {
  FActive = 1;
  FKind = Kind;
  FValue = Value;
  FTimer.Restart();
}

void TJumpTimeText::Stop() {
  FActive = 0;
  FKind = 0;
  FValue = 0;
  FTimer.Restart();
}

bool TJumpTimeText::IsShowing() {
  if (FValue <= 0 || FKind == 0 || FActive != 1) return false;
  if (FTimer.ElapsedMs() <= 1000) return true;
  Stop();
  return false;
}

void TJumpTimeText::Text(std::string& S) const {
  if (FKind != 1) return;
  // The shared short duration: days and hours, or minutes and seconds, each
  // part only when it is not zero.
  S = GBK("模拟比武再过 ") + FormatDurationShort(static_cast<int64_t>(FValue) * 1000) + GBK(" 即将结束");
}
