// The shark games' moving sprite.
#include "features/tablegames/pell_game_unit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"

namespace {

int32_t UnitClamp(int32_t V, int32_t Low, int32_t High) {
  if (V < Low) V = Low;
  // The upper bound is applied last, so it wins if Low is ever greater than High.
  if (V > High) V = High;
  return V;
}

// A step of the runner toward its target on one axis: nearest with halves to
// even, never past the target. A value that is no number (a broken speed)
// also lands on the target.
int32_t UnitStep(int32_t D, double F) {
  // Halves go to the even neighbour under the default rounding mode: D 5 with F 0.5 gives 2.5 and
  // steps 2, D 7 gives 3.5 and steps 4.
  const double step = std::nearbyint(static_cast<double>(D) * F);
  // The test is written as a negated <= because comparisons with NaN are false, which sends NaN to
  // the target too. An overshoot is cut the same way: D 10 with F 1.5 would step 15 and returns
  // 10.
  if (!(std::fabs(step) <= std::abs(D))) return D;
  return static_cast<int32_t>(step);
}

}  // namespace

std::string SharkPictureEntry(int32_t Colour) {
  static constexpr std::array<const char*, 4> kEntries{"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  return Colour >= 1 && Colour <= 4 ? kEntries[static_cast<size_t>(Colour - 1)] : "";
}

bool AnyCornerIn(const TRect& R, const TRect& Box) {
  // Only the corners of R count, so the argument order matters: R 0,0,100,100 around Box
  // 40,40,60,60 gives false, while the two swapped give true.
  return Box.Contains(R.Left, R.Top) || Box.Contains(R.Right, R.Top) || Box.Contains(R.Left, R.Bottom) ||
         Box.Contains(R.Right, R.Bottom);
}

uint8_t SharkScoreByte(int32_t Value) {
  return static_cast<uint8_t>(std::clamp(Value, 0, 255));
}

// The frame count is raised to at least 1 because Update takes the frame number modulo this count.
TPell_GameUnit::TPell_GameUnit(const std::string& EntryName, const TPell_UnitOwner* Owner, uint8_t FrameCount)
    : FOwner(Owner), FFrameCount(std::max<uint8_t>(FrameCount, 1)), FFrameTick(vr_NowTime) {
  LoadPicture(nullptr, EntryName);
}

TPell_GameUnit::TPell_GameUnit(Tvr_MrgFile& Archive, const std::string& EntryName, const TPell_UnitOwner* Owner,
                               uint8_t FrameCount)
    : FOwner(Owner), FFrameCount(std::max<uint8_t>(FrameCount, 1)), FFrameTick(vr_NowTime) {
  LoadPicture(&Archive, EntryName);
}

TPell_GameUnit::~TPell_GameUnit() = default;

void TPell_GameUnit::LoadPicture(Tvr_MrgFile* Archive, const std::string& EntryName) {
  FEntryName = EntryName;
  if (EntryName.empty())
    FPicture.reset();
  else
    FPicture = Archive ? Pell::LoadMrgPicture8(*Archive, EntryName) : Pell::LoadMrgPicture8(kSharkGameArchive, EntryName);
  // FWrapPicture is a plain pointer into FPicture. It must follow each reload, or mode 1 would
  // draw from the picture just freed.
  if (FWrapPicture) FWrapPicture = FPicture.get();
}

void TPell_GameUnit::Place(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Speed, uint8_t Mode) {
  FX = X;
  FY = Y;
  FW = W;
  FH = H;
  FSource = TRect{0, 0, W, H};
  // Lead and trail both start at the centre, so a steering mode has distance zero and stands still
  // until SetTarget. X 100 with W 40 puts both at 120. The halted flag keeps its value here,
  // unlike in Launch and Spawn.
  FLeadX = FTrailX = X + W / 2;
  FLeadY = FTrailY = Y + H / 2;
  FSpeed = Speed;
  FMode = Mode;
  if (Mode == 1) FWrapPicture = FPicture.get();
  FVisible = 1;
}

void TPell_GameUnit::Launch(int32_t X, int32_t Y, int32_t Speed) {
  FX = X;
  FY = Y;
  FLeadX = X;
  FLeadY = Y;
  // Size, mode and picture stay as they were. The trail starts one sprite width before the right
  // edge, so for a launch at the left edge it reaches the right edge just as the lead has moved in
  // by one width; SlideRight relies on that.
  if (OwnerKind() == TPell_UnitOwner::kTraining) FTrailX = Area().Right - FW;
  if (OwnerKind() == TPell_UnitOwner::kRace) {
    FLeadX = X + FW / 2;
    FTrailY = FLeadY;
  }
  FSpeed = Speed;
  FVisible = 1;
  FHalted = 0;
}

void TPell_GameUnit::Spawn(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Speed, const std::string& EntryName) {
  FX = X;
  FY = Y;
  FW = W;
  FH = H;
  FLeadX = X;
  FLeadY = Y;
  const uint8_t kind = OwnerKind();
  if (kind == TPell_UnitOwner::kTraining || kind == TPell_UnitOwner::kRace) FTrailX = Area().Right - W;
  if (kind == TPell_UnitOwner::kCatch) FTrailY = Area().Bottom - H;
  // The same picture again needs no second read of the archive.
  if (EntryName != FEntryName || !FPicture) LoadPicture(nullptr, EntryName);
  FSpeed = Speed;
  FSource = TRect{0, 0, W, H};
  FVisible = 1;
  FHalted = 0;
}

void TPell_GameUnit::Update() {
  const uint32_t now = vr_NowTime;
  // Mode 7 stays on its last frame: with 5 frames it stops at frame 4. A strip of one frame
  // returns at once.
  if (FMode == 7 && FFrame + 1 >= FFrameCount) return;
  // One call advances at most one frame, and the tick restarts from now, so a long pause does not
  // make the animation race to catch up.
  if (now - FFrameTick > FFrameInterval) {
    FFrame = static_cast<uint8_t>((FFrame + 1) % FFrameCount);
    FFrameTick = now;
  }
  // The 30 ms limit and the halted flag come after the frame step, so a waiting or halted sprite
  // keeps animating. RunToTarget and PlaceAtTarget stamp FStepTick themselves.
  if ((FMode == 6 || FMode == 8) && now - FStepTick < kStepMs) return;
  if (FHalted) return;
  const uint8_t kind = OwnerKind();
  const bool training = kind == TPell_UnitOwner::kTraining, catchGame = kind == TPell_UnitOwner::kCatch,
             race = kind == TPell_UnitOwner::kRace;
  switch (FMode) {
    case 1:
      if (race) ScrollRight();
      break;
    case 2:
      if (training || race) SlideRight();
      break;
    case 3:
      if (training || catchGame) Steer(false);
      break;
    case 4:
      if (training || catchGame) SlideDown();
      break;
    case 5:
      if (catchGame) Steer(true);
      break;
    case 6:
      if (race) RunToTarget();
      break;
    case 8:
      if (race) PlaceAtTarget();
      break;
    default:
      break;
  }
}

void TPell_GameUnit::ScrollRight() {
  const TRect a = Area();
  const int32_t edge = a.Left - 12;
  FLeadX += FSpeed;
  FTrailX += FSpeed;
  if (FTrailX > a.Right + 12) FTrailX = edge;
  // While the trail is behind the lead, the strip is drawn from its trail. Otherwise only its last
  // columns have come in: with Left 0, FW 400 and the lead at 88, the edge is -12 and columns 300
  // to 400 are drawn there.
  if (FTrailX < FLeadX) {
    FX = FTrailX;
    FSource = FLeadX > a.Right + 12 ? TRect{0, 0, a.Right - FTrailX, FH} : TRect{0, 0, FW, FH};
  } else {
    FX = edge;
    FSource = TRect{FW - (FLeadX - edge), 0, FW, FH};
  }
  // The part that scrolled out at the right comes back in at the left.
  if (FX > edge) {
    FWrapX = a.Left;
    // This fills the gap left of the strip: with Left 0, FX 60 and FW 400, columns 340 to 400 land
    // on x 0 to 60.
    FWrapSource = TRect{FW - FX + a.Left, 0, FW, FH};
  } else if (FX == edge) {
    FWrapX = FTrailX;
    FWrapSource = TRect{0, 0, a.Right - FTrailX, FH};
  }
}

void TPell_GameUnit::SlideRight() {
  const TRect a = Area();
  FLeadX += FSpeed;
  FTrailX += FSpeed;
  if (FLeadX > a.Right + FW) FVisible = 0;
  if (FTrailX > a.Right) FTrailX = a.Left;
  // Example with area 0 to 500, FW 40, speed 10, lead 0 and trail 460: the first step gives lead
  // 10 and trail 470, so columns 30 to 40 show at the left edge. At the fifth step the trail
  // passes 500 and returns to 0, and from then on the whole sprite follows it.
  if (FTrailX < FLeadX) {
    FX = FTrailX;
    FSource = FLeadX > a.Right ? TRect{0, 0, a.Right - FTrailX, FH} : TRect{0, 0, FW, FH};
  } else {
    FX = a.Left;
    FSource = TRect{FW - (FLeadX - a.Left), 0, FW, FH};
  }
}

void TPell_GameUnit::SlideDown() {
  // Without this return, a resting sprite whose lead is at the top edge would get a source
  // starting at row FH, which is empty.
  if (FSpeed == 0) return;
  const TRect a = Area();
  FLeadY += FSpeed;
  FTrailY += FSpeed;
  if (FLeadY > a.Bottom + FH) FVisible = 0;
  if (FTrailY > a.Bottom) FTrailY = a.Top;
  if (FTrailY < FLeadY) {
    FY = FTrailY;
    FSource = FLeadY > a.Bottom ? TRect{0, 0, FW, a.Bottom - FTrailY} : TRect{0, 0, FW, FH};
  } else {
    FY = a.Top;
    FSource = TRect{0, FH - (FLeadY - a.Top), FW, FH};
  }
}

void TPell_GameUnit::Steer(bool PointerX) {
  const TRect a = Area();
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0, mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  // Under the pointer the sprite stays where it is.
  const bool under = PointerX ? std::abs(mouseX - FLeadX) < 5
                              : TRect{FLeadX - 5, FY, FLeadX + 5, FY + FH}.Contains(mouseX, mouseY);
  // Making the target equal to the lead cancels the rest of the way, so the sprite does not move
  // on when the pointer leaves; it waits for the next SetTarget.
  if (under) {
    FTrailX = FLeadX;
    FTrailY = FLeadY;
    return;
  }
  const int32_t dx = FTrailX - FLeadX, dy = FTrailY - FLeadY;
  // A zero distance would divide by zero below.
  if (dx == 0 && dy == 0) return;
  // Scaling by the distance makes the step length 15 * FSpeed / 2000 pixels per call, however far
  // the target is. FSpeed 400 gives 3 pixels: dx 30 and dy 40 become 1.8 and 2.4, both rounded to
  // 2.
  const float f = static_cast<float>(15 * FSpeed) / (2000.0f * std::sqrt(static_cast<float>(dx * dx + dy * dy)));
  FLeadX += static_cast<int32_t>(std::nearbyint(static_cast<float>(dx) * f));
  FLeadY += static_cast<int32_t>(std::nearbyint(static_cast<float>(dy) * f));
  FLeadX = UnitClamp(FLeadX, a.Left + FW / 2, a.Right - FW / 2);
  // The centre stays half a sprite inside the area; mode 3 keeps a further 45 pixels free above
  // and 70 below. With an area 0 to 400 high and FH 40, mode 5 allows 20 to 380 and mode 3 allows
  // 65 to 310.
  FLeadY = PointerX ? UnitClamp(FLeadY, a.Top + FH / 2, a.Bottom - FH / 2)
                    : UnitClamp(FLeadY, a.Top + FH / 2 + 45, a.Bottom - FH / 2 - 70);
  FX = FLeadX - FW / 2;
  FY = FLeadY - FH / 2;
}

void TPell_GameUnit::RunToTarget() {
  FStepTick = vr_NowTime;
  const int32_t dx = FTrailX - FLeadX, dy = FTrailY - FLeadY;
  if (dx == 0 && dy == 0) return;
  // The step length is FRaceSpeed * FSpeedFactor / 2000 pixels, so 4000 with factor 1 moves 2
  // pixels a step. The squares are taken in double, where a long distance cannot overflow an int.
  const double f = (FRaceSpeed * FSpeedFactor) / (2000.0 * std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  int32_t mx = UnitStep(dx, f);
  // A fast runner never stalls a pixel short of another column.
  if (FRaceSpeed >= 10000 && mx == 0) mx = (dx > 0) - (dx < 0);
  const int32_t my = UnitStep(dy, f);
  FLeadX += mx;
  FLeadY += my;
  FX = FLeadX - FW / 2;
  FY = FLeadY - FH / 2;
  FSource = TRect{0, 0, FW, FH};
  // The runner may reach 11 pixels past the right edge: with Right 500, FX 480 and FW 40 only 31
  // columns remain. Further out the width falls to zero or below, and Draw then skips the blit.
  const int32_t room = Area().Right + 11 - FX;
  if (room < FW) FSource.Right = room;
  ShowInArea();
}

void TPell_GameUnit::PlaceAtTarget() {
  FStepTick = vr_NowTime;
  FLeadX = FTrailX;
  FSource = TRect{0, 0, FW, FH};
  // Only x follows the target; FY keeps the row set before.
  FX = FLeadX - FW / 2;
  ShowInArea();
}

void TPell_GameUnit::ShowInArea() {
  const TRect a = Area();
  int32_t x = FX;
  if (x < a.Left) {
    // The columns left of the area are cut from the source while FX keeps the true position: Left
    // 100 and FX 85 cut 15 columns. Draw moves the x to the area's left edge for modes 6 and 8;
    // the two must stay in step or the runner is drawn shifted.
    FSource.Left += a.Left - x;
    x = a.Left;
  }
  FVisible = a.Contains(x, FY) ? 1 : 0;
}

void TPell_GameUnit::Paint(Tvr_MenuHandler* /*Manager*/) {
  if (FVisible) Draw();
}

void TPell_GameUnit::Draw() {
  if (!FOwner || !FPicture || !BackBuffer.Pixels) return;
  const int32_t shift = FFrame * FW;
  // A source part is cut to the frame, so a neighbouring frame never shows.
  const auto blit = [&](const Tvr_Mem8bit& Pic, int32_t X, int32_t Y, TRect Src) {
    // A negative source start moves the drawing point by the same amount, so the remaining columns
    // stay in place: Left -5 draws from column 0, 5 pixels further right.
    if (Src.Left < 0) {
      X -= Src.Left;
      Src.Left = 0;
    }
    if (Src.Top < 0) {
      Y -= Src.Top;
      Src.Top = 0;
    }
    Src.Right = std::min(Src.Right, FW);
    Src.Bottom = std::min(Src.Bottom, FH);
    if (Src.Right <= Src.Left || Src.Bottom <= Src.Top) return;
    BackBuffer.DrawPicRect(X, Y, Pic, TRect{Src.Left + shift, Src.Top, Src.Right + shift, Src.Bottom}, 1);
  };
  int32_t x = FX;
  if ((FMode == 6 || FMode == 8) && x < FOwner->FArea.Left) x = FOwner->FArea.Left;
  blit(*FPicture, x, FY, FSource);
  if (FWrapPicture) blit(*FWrapPicture, FWrapX, FY, FWrapSource);
}
