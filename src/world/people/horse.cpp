/*
 * Runs a horse through its four states and draws it with its caption. Follow, RequestMount, Halt
 * and SetRidden set the state and the current leg; Tick then moves the horse along that leg on
 * every frame, or copies its rider's position. An approach ends in a request to the server once
 * the horse stands on its man, and the horse counts as ridden only when SetRidden is called.
 */
#include "world/people/horse.h"

#include <algorithm>
#include <cmath>

#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "windows/social/horse_name_form.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/follower_place.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"

// The row order matters twice: SetKind reads a row by kind, ExperienceBarWidth by level - 1.
const std::array<Tvr_Horse::THorseRow, Tvr_Horse::kKinds> Tvr_Horse::kHorseTable = {{
    {"汗血宝马", 34560, 1400, 55, 20581, 1000},
    {"流云马", 51840, 800, 50, 20582, 1000},
    {"乌孙马", 69120, 1000, 45, 20583, 1000},
    {"黄鬃马", 86400, 1200, 35, 20584, 1000},
    {"飞影马", 20000000, 1400, 40, 20585, 1000},
    {"大宛马", 103680, 1600, 30, 20586, 1000},
}};

namespace horse_detail {

// A bar of the caption on the back buffer, clipped to it.
void HorseFillBar(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t Colour) {
  if (!BackBuffer.Pixels) return;
  const int32_t l = std::max(Left, 0), t = std::max(Top, 0);
  // Right and Bottom are exclusive, so Left 10 and Right 13 fill three columns; an area wholly
  // outside the buffer leaves both loops empty.
  const int32_t r = std::min(Right, BackBuffer.Width), b = std::min(Bottom, BackBuffer.Height);
  for (int32_t y = t; y < b; ++y)
    for (int32_t x = l; x < r; ++x) BackBuffer.Row(y)[x] = Colour;
}

// Figures 20..25 and 146..151 draw the horse with the rider.
bool FigureCarriesHorse(uint8_t Figure) {
  return (Figure >= 20 && Figure <= 25) || (Figure >= 146 && Figure <= 151);
}

int32_t HorseSpeedPlus20(Tvr_Man& Owner) {
  // A man's speed is never below 20; the guard keeps a corrupt value from
  // dividing by zero.
  return std::max(1, Owner.GetEffectiveSpeed() + 20);
}

}  // namespace horse_detail

void Tvr_Horse::SetKind(int32_t Kind) {
  vd::CheckIndex(Kind, 0, kKinds - 1);
  const THorseRow& row = kHorseTable[static_cast<size_t>(Kind)];
  FKind = Kind;
  // The names converted once, on the first horse.
  static const std::array<std::string, kKinds> names = [] {
    std::array<std::string, kKinds> gbk;
    for (size_t k = 0; k < gbk.size(); ++k) gbk[k] = platform::Utf8ToGbk(kHorseTable[k].Name);
    return gbk;
  }();
  FName = names[static_cast<size_t>(Kind)];
  FSpeed = row.Speed;
  FFigure = row.Figure;
  // The horse starts fully fed and under its kind's name, so a saved name or food value has to be
  // set after this call.
  FFood = row.FoodMax;
  FFoodMax = row.FoodMax;
}

bool Tvr_Horse::IsOwnHorse() const {
  // The last test rules out a horse that its owner no longer holds in FHorse.
  return FOwner && FOwner->IsOwnMan() && FOwner->FHorse.get() == this;
}

void Tvr_Horse::RequestMount() {
  if (!IsOwnHorse()) return;
  const Tvr_Man& o = *FOwner;
  // The order of the tests decides: a man in a group gets the notice even while riding, and the
  // cart matters only to a man who is not riding yet.
  if (o.FGroup) {
    vd::RaiseNotice(GBK("组队不可骑马"), 0);
  } else if (o.FRiding) {
    SendDismount();
  } else if (o.FCart && o.FCart->IsValuableEscort()) {
    vd::RaiseNotice(GBK("保贵重镖无法骑马"), 0);
  } else {
    FTargetX = o.FX;
    FTargetY = o.FY;
    FStartX = FX;
    FStartY = FY;
    FWalkTime = vr_NowTime;
    FState = 2;
    // Rearms the request, so that Tick asks the server once for this approach.
    FMountRequested = 0;
  }
}

void Tvr_Horse::OpenNameWindow() {
  Tvr_HorseNameForm::Ensure().Open();
}

void Tvr_Horse::Follow(int32_t X, int32_t Y) {
  int32_t n = 0, p = 0;
  uint8_t dir = 0;
  if (FOwner) {
    const Tvr_Man& o = *FOwner;
    // Counts the kinds of follower the owner has, this horse among them: a cart and a horse give n
    // = 2. Together with p, the scene kind and his direction it selects the offset.
    n = (o.FCart ? 1 : 0) + (o.FMercenary ? 1 : 0) + (o.FHorse ? 1 : 0) + (o.FMaster ? 1 : 0);
    p = o.CountFollowers();
    dir = o.FDir;
  }
  const uint8_t kind = FollowerSceneKind();
  const TFollowerOffset off = FollowerOffset(kind, n, p, dir);
  int32_t px = std::max(0, X + off.DX), py = std::max(0, Y + off.DY);
  SnapFollowerPoint(kind, px, py);
  FTargetX = px;
  FTargetY = py;
  FStartX = FX;
  FStartY = FY;
  FWalkTime = vr_NowTime;
  // Worked out after the snap, so the horse faces the point it will really walk to.
  FDir = FacingTo(FX, FY, FTargetX, FTargetY);
  FState = 1;
}

void Tvr_Horse::Halt() {
  FTargetX = FX;
  FTargetY = FY;
  FStartX = FX;
  FStartY = FY;
  FWalkTime = vr_NowTime;
  FState = 0;
}

void Tvr_Horse::SetRidden() {
  FState = 3;
  FMountRequested = 0;
}

void Tvr_Horse::SendDismount() {
  if (vr_MsgSender) vr_MsgSender->SendCmd159_2(2);
}

// Places the horse by the time since the leg began, not by adding steps, so uneven frames do not
// change its pace. From 0 to 100 along X at Speed 200, 500 ms give 100 * 200 * 500 / (2000 * 100)
// = 50. The leg must have a length, since len is a divisor; Tick tests for that before each call.
bool Tvr_Horse::WalkLeg(int32_t Speed, uint32_t Now) {
  const int64_t dx = int64_t{FTargetX} - FStartX, dy = int64_t{FTargetY} - FStartY;
  const double len = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  const double e = static_cast<double>(Now - FWalkTime);
  const double den = 2000.0 * len;
  // Rounded half to even, clamped at the target before the conversion.
  auto point = [&](int32_t start, int64_t d, int32_t target) {
    double v = std::nearbyint(static_cast<double>(start) + static_cast<double>(d) * Speed * e / den);
    if (d > 0) v = std::min(v, static_cast<double>(target));
    if (d < 0) v = std::max(v, static_cast<double>(target));
    return static_cast<int64_t>(v);
  };
  int64_t nx = point(FStartX, dx, FTargetX);
  const int64_t ny = point(FStartY, dy, FTargetY);
  // Keeps the sum of the coordinates even by stepping one pixel right: (51, 20) becomes (52, 20).
  if (((nx + ny) & 1) != 0) ++nx;
  // Also takes back that extra pixel where it would pass the target, so on a purely vertical leg X
  // stays put.
  if (dx >= 0) nx = std::min<int64_t>(nx, FTargetX);
  if (dx < 0) nx = std::max<int64_t>(nx, FTargetX);
  auto apply = [&](int32_t& cur, int64_t v, int32_t target) {
    const bool moves = target >= cur ? v >= cur : v < cur;
    if (moves) {
      cur = static_cast<int32_t>(v);
    } else {
      // No step the right way: the leg starts again from here.
      FStartX = FX;
      FStartY = FY;
      FWalkTime = Now;
    }
  };
  apply(FX, nx, FTargetX);
  apply(FY, ny, FTargetY);
  return FX == FTargetX && FY == FTargetY;
}

void Tvr_Horse::Tick() {
  const uint32_t now = vr_NowTime;
  if (!FOwner) return;
  Tvr_Man& o = *FOwner;
  int32_t gap = FFrameGap;
  if (FState == 1 || FState == 2) {
    // The extra 20 makes the horse faster than its man, so it can catch up with him.
    const int32_t s = horse_detail::HorseSpeedPlus20(o);
    const int32_t dx = FTargetX - FStartX, dy = FTargetY - FStartY;
    if (FState == 1) {
      gap = 26000 / s;
      if (dx == 0 && dy == 0) {
        FState = 0;
      } else if (dx < -3000 || dx > 3000 || dy < -3000 || dy > 3000) {
        FX = FTargetX;
        FY = FTargetY;
        FState = 0;
      } else if (WalkLeg(s, now)) {
        FState = 0;
      }
    } else if ((dx == 0 && dy == 0) || WalkLeg(s, now)) {
      // The leg is over but state 2 goes on: a new leg starts here, and its target is chosen below
      // if the man has moved or the request is already out.
      FStartX = FX;
      FStartY = FY;
      FWalkTime = now;
      if (o.FX == FX && o.FY == FY && FMountRequested == 0) {
        // Standing on its man: the mount is asked for, once per approach.
        FMountRequested = 1;
        if (vr_MsgSender) vr_MsgSender->SendCmd159_2(1);
      } else if (o.FAction == 1) {
        // A walking man is met at the end of his walk rather than chased from point to point.
        FTargetX = o.FTargetX;
        FTargetY = o.FTargetY;
      } else {
        FTargetX = o.FX;
        FTargetY = o.FY;
      }
    }
  } else if (FState == 3) {
    FX = o.FX;
    FY = o.FY;
    FDir = o.FDir;
    // Uses the man's own speed without the extra 20, since the horse now moves exactly with him:
    // speed 200 gives a frame gap of 130 ms.
    if (o.FAction == 1) gap = 26000 / std::max(1, o.GetEffectiveSpeed());
  }
  // An FFrameGap of 0 stops the animation altogether, whatever gap was worked out from the speed.
  if (FFrameGap != 0 && now - FFrameTime > static_cast<uint32_t>(std::max(gap, 0))) {
    FFrameTime = now;
    ++FFrame;
    if (FFrame >= FFrameCount) FFrame = 0;
  }
  if (FSpeechShown && now - FSpeechTime > kSpeechLife) {
    FSpeechShown = 0;
    FSpeechText.clear();
  }
}

void Tvr_Horse::Draw(int32_t VX, int32_t VY) {
  if (!FOwner) return;
  const Tvr_Man& o = *FOwner;
  if ((o.FMode & 0x3F) == 10 || o.FPublicCart != 0) return;
  if (FollowerSceneKind() != 0) return;
  // The rider's figure already shows the horse, which would otherwise appear twice.
  if (o.FRiding && horse_detail::FigureCarriesHorse(o.GetFigureCode())) return;
  const bool walking = FState == 1 || FState == 2 || (FState == 3 && o.FAction == 1);
  TManFigureDraw figure;
  figure.Kind = 3;
  figure.X = FX - VX;
  figure.Y = FY - VY;
  figure.Code = static_cast<uint32_t>(std::max(FFigure, 0));
  figure.Action = walking ? 1 : 2;
  figure.Direction = FDir;
  figure.Frame = FFrame;
  figure.Man = FOwner;
  figure.HitOwner = this;  // the mouse over the horse picks the horse, not its man
  ManDrawFigure(figure);
}

int32_t Tvr_Horse::ExperienceBarWidth(uint8_t Level, uint32_t Experience) {
  // Level 5 has a full bar whatever the experience, so the step in the fifth row is not used here.
  if (Level == 5) return 50;
  // The step is read by level - 1; a level outside the table has no bar.
  if (Level < 1 || Level > kKinds) return 0;
  const int64_t step = kHorseTable[static_cast<size_t>(Level - 1)].ExperienceStep;
  // Multiplied in 64 bits because the product can exceed 32. At level 1, an experience of 17280
  // against a step of 34560 gives 25.
  return static_cast<int32_t>(int64_t{Experience} * 50 / step);
}

int32_t Tvr_Horse::FoodBarWidth(int32_t Food, int32_t FoodMax) {
  // The server may give a maximum of 0: no bar rather than a division by 0.
  if (FoodMax <= 0) return 0;
  return static_cast<int32_t>(int64_t{Food} * 50 / FoodMax);
}

uint16_t Tvr_Horse::FoodBarColour(int32_t Width) {
  // The limits are about two thirds and one third of the 50-pixel bar. Food 680 of 1000 is 34 wide
  // and takes the first colour; 670 is 33 wide and takes the second.
  if (Width > 33) return 0x07E0;
  if (Width > 17) return 0xFFE0;
  return 0xF800;
}

void Tvr_Horse::DrawCaption(int32_t VX, int32_t VY) {
  // Shifts left by 4 pixels per byte of the name: four two-byte GBK characters start 32 pixels
  // left of the horse.
  const int32_t x = FX - VX - 4 * static_cast<int32_t>(FName.size());
  int32_t y = FY - VY - 118;
  TManTextLine line;
  line.X = x;
  line.Y = y;
  line.Fore = 0xFFE0;
  line.LineHeight = 15;
  line.Wrap = 200;
  line.Text = FName;
  ManDrawText(line);
  y += 20;
  // Other players' horses show their name only; the lines below need the own role's record.
  if (!IsOwnHorse() || !vr_Role1) return;
  const Tvr_Role& role = *vr_Role1;
  const std::string attack = GBK("攻") + std::to_string(role.FHorseAttack);
  line.Y = y;
  line.Fore = 0xFFFF;
  line.Text = attack;
  ManDrawText(line);
  y += 20;
  const std::string lf = "Lf";
  line.Y = y;
  line.Fore = 0x07FF;
  line.Text = lf;
  ManDrawText(line);
  const int32_t w = ExperienceBarWidth(role.FHorseLevel, role.FHorseExp);
  // Starts 18 pixels in, leaving room for the label drawn on the same line.
  horse_detail::HorseFillBar(x + 18, y + 6, x + 18 + w, y + 9, 0x07FF);
  y += 16;
  const int32_t f = FoodBarWidth(FFood, FFoodMax);
  horse_detail::HorseFillBar(x, y, x + f, y + 3, FoodBarColour(f));
  y += 4;
  const std::string food = std::to_string(FFood) + "/" + std::to_string(FFoodMax);
  line.Y = y;
  line.Fore = 0xFC00;
  line.Wrap = 300;
  line.Text = food;
  ManDrawText(line);
}
