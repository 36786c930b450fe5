/*
 * Draws a radar that first flashes an arrow and then turns a coloured sweep with beeps, and sends
 * the player's apply or cancel request for FResourceId. Paint runs Draw, which picks the phase:
 * while FBlinkCount is below 12 the arrow shows, after that FDistanceLevel selects a row of
 * kRadarSweeps. Both phases are timed with vr_NowTime and share FLastFrame. Draw also sets the
 * visibility of the two buttons, so they follow the distance level.
 */
#include "features/professions/radar.h"

#include <array>

#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/button.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace radar_detail {

// The sweep of each distance level: its picture, frame period, beep, the
// least gap between beeps, and whether a beep may start again within 720 ms.
struct TRadarSweepRow {
  uint8_t Colour;  // 0 red, 1 yellow, 2 green
  uint32_t PeriodMs;
  const char* Beep;
  uint32_t BeepGapMs;
  bool RepeatGuard;
};
// Indexed by distance level; the last row also serves levels above 5.
constexpr std::array<TRadarSweepRow, 6> kRadarSweeps = {{
    {0, 50, "radars1", 80, false},
    {0, 80, "radars1", 400, true},
    {1, 160, "radars2", 800, true},
    {1, 200, "radars3", 1000, true},
    {2, 280, "radars4", 1500, true},
    {2, 330, "radars5", 2000, true},
}};

// The arrow's place in the radar by direction 1..8.
constexpr std::array<std::array<int32_t, 2>, 8> kRadarArrowOffsets = {
    {{28, 7}, {55, 5}, {55, 29}, {55, 56}, {30, 54}, {4, 56}, {4, 29}, {4, 5}}};

constexpr int32_t kRadarArrowSize = 41;
constexpr int32_t kRadarSweepWidth = 93, kRadarSweepHeight = 94;

std::string RadarButtonPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "_s" : Name;
}

}  // namespace radar_detail

using namespace radar_detail;

Ttolv_Radar::Ttolv_Radar() {
  SetBounds(690, 344, 101, 102);
  Visible = 1;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("radar");
  FArrowPicture = c.PictureId("radar01");
  FRedSweep = c.PictureId("radarR");
  FGreenSweep = c.PictureId("radarG");
  FYellowSweep = c.PictureId("radarY");
  FApplyCover = c.PictureId("UnApp");
  FCancelCover = c.PictureId("UnCan");
  FApplyButton = MakeChild<Tvr_Button>(this);
  FApplyButton->Picture = c.PictureId(RadarButtonPicture("AppRes"));
  FApplyButton->SetBounds(0, 102, 40, 20);
  FApplyButton->OnClick = [this] { Apply(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = c.PictureId(RadarButtonPicture("CanSer"));
  FCancelButton->SetBounds(60, 102, 40, 20);
  FCancelButton->OnClick = [this] { CancelService(); };
}

Ttolv_Radar::~Ttolv_Radar() {
  if (vr_Radar == this) vr_Radar = nullptr;
}

void Ttolv_Radar::ShowDirection(uint8_t Direction) {
  // The picture holds 41-pixel frames side by side. Frame 0 is the one Draw puts in the centre;
  // direction 3 takes x 123 to 164.
  FArrowFrame = TRect{kRadarArrowSize * Direction, 0, kRadarArrowSize * Direction + kRadarArrowSize, kRadarArrowSize};
  if (Direction >= 1 && Direction <= 8) {
    FArrowX = kRadarArrowOffsets[Direction - 1u][0];
    FArrowY = kRadarArrowOffsets[Direction - 1u][1];
  }
  if (MenuHandler) MenuHandler->SetFocus(this);
  FApplyButton->Visible = 0;
  FCancelButton->Visible = 0;
}

void Ttolv_Radar::Apply() {
  if (vr_MsgSender) vr_MsgSender->SendCmd160_2(Tvr_MsgSender::PackWord(FResourceId) + std::string(1, '\x01'));
}

void Ttolv_Radar::CancelService() {
  if (vr_MsgSender) vr_MsgSender->SendCmd160_2(Tvr_MsgSender::PackWord(FResourceId) + std::string(1, '\x02'));
}

void Ttolv_Radar::DrawSweep(int32_t SweepPicture, uint32_t PeriodMs) {
  // The unsigned difference stays right when the tick counter wraps. A call advances one frame at
  // most, so a late draw does not skip ahead; after frame 5, at x 465, the sweep returns to frame
  // 0.
  if (vr_NowTime - FLastFrame > PeriodMs) {
    FLastFrame = vr_NowTime;
    FSweepFrame = static_cast<uint8_t>(FSweepFrame >= 5 ? 0 : FSweepFrame + 1);
  }
  const int32_t x = kRadarSweepWidth * FSweepFrame;
  WidgetCanvas().DrawPictureRect(SweepPicture, Left + 4, Top + 4, TRect{x, 0, x + kRadarSweepWidth, kRadarSweepHeight},
                                 true);
}

void Ttolv_Radar::Close() {
  CloseProfessionWindow(vr_Radar, this);
}

void Ttolv_Radar::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const uint32_t now = vr_NowTime;
  c.DrawPicture(Picture, Left, Top, true);
  FApplyButton->Visible = FDistanceLevel == 0 ? 1 : 0;
  if (FDistanceLevel != 0) c.DrawPicture(FApplyCover, Left, Top + 102, true);
  // Cancelling is locked up to and including 300000 ms after FStart, unless the level is 0. With
  // FStart 1000, tick 301000 is still locked and 301001 is not.
  const bool locked = now - FStart <= kCancelLockMs && FDistanceLevel != 0;
  FCancelButton->Visible = locked ? 0 : 1;
  if (locked) c.DrawPicture(FCancelCover, Left + 60, Top + 102, true);
  // This branch returns before the increment below, so FBlinkCount stops at 12.
  if (FBlinkCount >= kBlinks) {
    const TRadarSweepRow& row = kRadarSweeps[FDistanceLevel <= 5 ? FDistanceLevel : 5];
    DrawSweep(row.Colour == 0 ? FRedSweep : row.Colour == 1 ? FYellowSweep : FGreenSweep, row.PeriodMs);
    if (now - FLastSound > row.BeepGapMs) {
      PlaySoundEffect(row.Beep, row.RepeatGuard);
      FLastSound = now;
    }
    return;
  }
  c.DrawPictureRect(FArrowPicture, Left + 29, Top + 31, TRect{0, 0, kRadarArrowSize, kRadarArrowSize}, true);
  // The arrow is drawn only in the one frame that finds more than 400 ms gone, which makes it
  // flash. Setting FLastSound here too makes the first beep wait a full gap after the last flash,
  // more than 2000 ms at level 5.
  if (now - FLastFrame > kBlinkMs) {
    FLastFrame = now;
    FLastSound = now;
    ++FBlinkCount;
    c.DrawPictureRect(FArrowPicture, Left + FArrowX, Top + FArrowY, FArrowFrame, true);
  }
}

void Ttolv_Radar::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Draw comes first so that the base Paint works with the button visibility set for this frame.
  Draw();
  Tvr_Form::Paint(Manager);
}
