// A person's light-effect player: drawing by saturating addition, the frame
// loop and the lifetime countdown with its expiry request.
#include "world/scene/single_flash_pic_draw.h"

#include <algorithm>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/scene_ctrl.h"

namespace flash_draw_detail {

// Scene kinds whose own adjustment applies.
constexpr uint8_t kOutdoorScene = 0;
constexpr uint8_t kBattleScene = 2;

// The expiry request: 159, then 58 and 3, then the effect id as 16 bits.
void SendExpiry(int32_t Id) {
  if (!vr_MsgSender) return;
  std::string text{static_cast<char>(58), static_cast<char>(3)};
  // Low byte first: id 300 (0x012C) goes out as 0x2C, then 0x01.
  text.push_back(static_cast<char>(Id & 0xFF));
  text.push_back(static_cast<char>((Id >> 8) & 0xFF));
  vr_MsgSender->SendCommand159(text);
}

}  // namespace flash_draw_detail

// The picture is fetched on the first call only and then kept. A repeat with the same id restarts
// the loop and the lifetime. Another id is refused until Clear lets the holder go, and a refusal
// changes nothing.
bool TSingleFlashPicDraw::Start(int32_t Id, int32_t Seconds) {
  if (!FHolder) {
    if (!vr_FlashPicManager) return false;
    FHolder = vr_FlashPicManager->GetPicture(Id);
    if (!FHolder) return false;
  }
  // Busy with another effect.
  if (FHolder->Record.Id != Id) return false;
  FFrame = FHolder->Record.LoopStart;
  FLastTick = vr_NowTime;
  FSecondsLeft = Seconds;
  FActive = true;
  return true;
}

// Kind 1 also needs its pixels. Other kinds pass without them: Draw paints nothing for them but
// still runs their frames and lifetime.
bool TSingleFlashPicDraw::IsReady() const {
  if (!FActive || !FHolder || FHolder->Record.Enabled == 0) return false;
  return FHolder->Record.Kind != 1 || FHolder->Frames.Pixels != nullptr;
}

void TSingleFlashPicDraw::Draw(int32_t X, int32_t Y, int32_t OriginX, int32_t OriginY) {
  using namespace flash_draw_detail;
  if (!IsReady()) return;
  const TSingleFlashPicMem& mem = *FHolder;
  const TFlashPicRecord& rec = mem.Record;
  const int32_t w = mem.FrameWidth, h = mem.FrameHeight;
  // Frames lie in one strip, side by side for direction 1, otherwise stacked. With w = 64, frame 2
  // of a row spans x 128 to 192.
  const TRect source =
      mem.Direction == 1 ? Rect(w * FFrame, 0, w * (FFrame + 1), h) : Rect(0, h * FFrame, w, h * (FFrame + 1));
  int32_t px = X - OriginX + rec.OffsetX;
  int32_t py = Y - OriginY + rec.OffsetY;
  if (rec.AnchorMode == 2) {
    px -= w / 2;
    py -= h / 2;
  }
  const uint8_t scene = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : kOutdoorScene;
  if (scene == kBattleScene || scene == kOutdoorScene) {
    const bool battle = scene == kBattleScene;
    const uint8_t adjust = battle ? rec.BattleAdjust : rec.OutdoorAdjust;
    const int32_t ax = battle ? rec.BattleX : rec.OutdoorX;
    const int32_t ay = battle ? rec.BattleY : rec.OutdoorY;
    // Adjustment 1 shifts the position found so far. Adjustment 2 replaces it, so X, Y, the
    // record's offset and the anchor no longer count.
    if (adjust == 1) {
      px += ax;
      py += ay;
    } else if (adjust == 2) {
      px = OriginX - w / 2 + ax;
      py = OriginY - h / 2 + ay;
    }
  }
  if (rec.Kind == 1) BackBuffer.DrawPicRectAdd(px, py, mem.Frames, source, 1);

  const uint32_t elapsed = vr_NowTime - FLastTick;
  // FLastTick stays as it is here, so short draws add up until a frame is due. The lifetime below
  // therefore moves only on frame steps.
  if (elapsed <= rec.FrameTime) return;
  // Zero seconds means no time limit, so the countdown is skipped.
  if (FSecondsLeft > 0) {
    FMsCarry += static_cast<int32_t>(std::min<uint32_t>(elapsed, 1000000));
    // One second per step at most: a long pause does not eat the lifetime.
    if (FMsCarry > 1000) {
      --FSecondsLeft;
      FMsCarry -= 1000;
    }
    // Ends at 1 because 0 would read as unlimited. The holder stays, so EffectId still answers
    // after the expiry.
    if (FSecondsLeft <= 1) {
      FActive = false;
      SendExpiry(rec.Id);
      return;
    }
  }
  FLastTick = vr_NowTime;
  NextFrame();
}

void TSingleFlashPicDraw::NextFrame() {
  ++FFrame;
  // Wraps to the loop start, where Start also begins, not to frame 0.
  if (FHolder && FFrame >= FHolder->FrameCount) FFrame = FHolder->Record.LoopStart;
}

void TSingleFlashPicDraw::Clear() {
  FHolder.reset();
  FFrame = 0;
  FLastTick = 0;
  FSecondsLeft = 0;
  FActive = false;
}

int32_t TSingleFlashPicDraw::EffectId() const {
  return FHolder ? FHolder->Record.Id : 0;
}

void TSingleFlashPicDraw::RemainingText(std::string& Text) const {
  Text.clear();
  if (!FHolder) {
    Text = GBK("失效");
    return;
  }
  const int32_t s = FSecondsLeft;
  if (s == 0) {
    Text = GBK("永久");
  } else {
    // Minutes and seconds show only below one hour: 93784 s splits into 1 day, 2 hours, 3 minutes
    // and 4 seconds, but reads (1天2时).
    const int32_t d = s / 86400;
    const int32_t hr = (s - d * 86400) / 3600;
    const int32_t rest = s - d * 86400 - hr * 3600;
    const int32_t mi = rest / 60;
    const int32_t se = rest - mi * 60;
    if (d > 0) Text = std::to_string(d) + GBK("天");
    if (hr > 0) Text += std::to_string(hr) + GBK("时");
    if (d == 0 && hr == 0) {
      if (mi > 0) Text = std::to_string(mi) + GBK("分");
      if (se > 0) Text += std::to_string(se) + GBK("秒");
    }
  }
  if (!Text.empty()) Text = "(" + Text + ")";
}
