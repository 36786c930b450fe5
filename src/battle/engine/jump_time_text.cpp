#include "battle/engine/jump_time_text.h"

#include "base/vq_time.h"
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
  S = GBK("模拟比武再过 ") + TimeSpanText(static_cast<int64_t>(FValue) * 1000, 0) + GBK(" 即将结束");
}
