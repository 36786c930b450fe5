/*
 * Shows a number over the map whose digits bounce one after another. Start stores the value and
 * has Layout split it into digits; each Tick then draws them, and Draw moves each digit one bounce
 * frame on. FDone becomes 1 once the display time is over.
 */
#include "features/sea/hit_num_jump.h"

#include <memory>
#include <string>

#include "app/game_set.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "world/scene/map_ctrl.h"

namespace hit_num_jump_detail {

// The digit sprite (entry "613" of pic\FlashPic02.mrg), loaded at its first
// use and shared by every number; none when the archive lacks it.
const Tvr_Mem8bit* DigitSprite() {
  static std::unique_ptr<Tvr_Mem8bit> sprite;
  static bool tried = false;
  // A failed attempt counts too, so the archive is searched and the failure logged only once.
  if (tried) return sprite.get();
  tried = true;
  try {
    std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\FlashPic02.mrg");
    const int32_t index = archive ? archive->IndexOf("613") : -1;
    if (index < 0) {
      WriteInfoLog("pic\\FlashPic02.mrg: no digit sprite 613");
      return nullptr;
    }
    auto s = std::make_unique<Tvr_Mem8bit>();
    s->LoadFromMrg(*archive, index);
    s->SetKeyEnabled(1);
    s->SetKeyColor(0);
    // Handed over only when fully loaded; an exception before this leaves the sprite empty.
    sprite = std::move(s);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("digit sprite: ") + e.what());
  }
  return sprite.get();
}

}  // namespace hit_num_jump_detail

using namespace hit_num_jump_detail;

void TVLT_SingleNumJump::Draw() {
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int32_t x = FX - vx, y = FY - vy - kBounce[static_cast<size_t>(FFrame)];
  const bool pictures = vr_GameSet && vr_GameSet->Special(TSpecialOption::GainAsPicture) != 0;
  if (pictures) {
    if (const Tvr_Mem8bit* sprite = DigitSprite()) BackBuffer.DrawPicRect(x, y, *sprite, FSrcRect, 1);
  } else if (vr_Chinese) {
    // Reverses the row formula of Layout: digit 5 has Top 105, and 105 / 15 - 2 = 5.
    const std::string digit = std::to_string(FSrcRect.Top / 15 - 2);
    vr_Chinese->DrawTextOnPic16(x, y, 0, 0xF800, 0, 468, 15, digit, BackBuffer, true);
  }
  // Stays on the last frame, which keeps the index inside kBounce.
  if (FFrame < static_cast<int32_t>(kBounce.size()) - 1) ++FFrame;
}

void TVLT_HitNumJump::Start(int32_t Value, int32_t X, int32_t Y) {
  FValue = Value;
  FDone = 0;
  FStartTime = 0;
  Layout(X, Y);
}

void TVLT_HitNumJump::Layout(int32_t X, int32_t Y) {
  // Negative values and values beyond six digits show as their last six
  // digits of the magnitude.
  int64_t v = FValue < 0 ? -static_cast<int64_t>(FValue) : FValue;
  const size_t length = std::to_string(v).size();
  // For -25 this is 2, with the 5 at X + 60 and the 2 at X + 45.
  FDigitCount = static_cast<uint8_t>(length > kDigits ? kDigits : length);
  for (int32_t i = 0; i < kDigits; ++i) {
    const int32_t d = static_cast<int32_t>(v % 10);
    v /= 10;
    TVLT_SingleNumJump& digit = FDigits[static_cast<size_t>(i)];
    digit.FSrcRect = {0, 30 + 15 * d, 15, 45 + 15 * d};
    digit.FX = X + 60 - 15 * i;
    digit.FY = Y;
    // Digits further left start further into the bounce, which makes the wave; kBounce needs at
    // least kDigits entries for this.
    digit.FFrame = i;
  }
}

void TVLT_HitNumJump::Tick() {
  // 0 means not yet drawn, so the time runs from the first Tick, not from Start.
  if (FStartTime == 0) {
    FStartTime = vr_NowTime;
  } else if (vr_NowTime - FStartTime > kShowMs) {
    FDone = 1;
    return;
  }
  for (int32_t i = FDigitCount - 1; i >= 0; --i) FDigits[static_cast<size_t>(i)].Draw();
}
