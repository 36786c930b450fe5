/*
 * Runs the needle-tracing mini-game by testing the needle's position against a track, six
 * checkpoints and three moving creatures, and drawing the outcome. Update and Draw work as a pair
 * through FState: Update moves the needle and works the state out anew, then Draw acts on it,
 * taking lives, sending the needle back and starting the end. The creatures move inside Draw, so
 * Update tests the hit boxes left by the previous frame. Both modes share the paths, phases and
 * offsets and differ in creatures and labels. Once the end has been asked for, both methods return
 * at once.
 */
#include "features/minigames/qe_carve_bee.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

// Narrow strips in the order of the outline. Each overlaps the next, as {-30, 244, 24, 255} and
// {15, 249, 23, 315} do, so the needle can turn a corner without a gap; keep that overlap when
// changing a strip.
const TRect Tqe_CarveBee::kTrack[69] = {
    {-30, 244, 24, 255},  {15, 249, 23, 315},   {19, 305, 73, 314},   {63, 310, 73, 375},   {71, 365, 107, 374},
    {98, 191, 107, 370},  {97, 192, 138, 201},  {129, 146, 138, 200}, {128, 148, 173, 158}, {164, 152, 173, 248},
    {124, 241, 172, 250}, {125, 240, 134, 298}, {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333},
    {127, 324, 136, 372}, {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
    {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422}, {399, 334, 449, 342},
    {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388}, {235, 275, 353, 284}, {236, 239, 245, 282},
    {195, 240, 244, 248}, {195, 196, 204, 248}, {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162},
    {228, 112, 237, 161}, {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
    {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308}, {379, 212, 454, 221},
    {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154}, {415, 148, 493, 157}, {416, 147, 425, 186},
    {419, 178, 516, 187}, {508, 182, 517, 228}, {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362},
    {511, 323, 520, 358}, {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
    {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237}, {534, 114, 675, 123},
    {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209}, {577, 201, 653, 210},
};

// The index of a checkpoint is shared by FReached, FCheckRects, kReturnPoints, kLabelAt, kLabels
// and the columns of the word picture, so these must stay in one order.
const TRect Tqe_CarveBee::kCheckpoints[6] = {{110, 193, 122, 200}, {188, 363, 204, 371}, {442, 393, 451, 405},
                                             {244, 114, 258, 121}, {444, 111, 461, 118}, {641, 200, 654, 210}};
// The last one, at the end of the track, takes the middle of its rectangle.
const TPoint Tqe_CarveBee::kReturnPoints[6] = {{116, 196}, {197, 366}, {447, 404}, {254, 118}, {453, 117}, {647, 205}};
const TPoint Tqe_CarveBee::kLabelAt[6] = {{146, 136}, {258, 392}, {559, 380}, {314, 52}, {516, 46}, {750, 187}};

namespace {

constexpr uint32_t kPlayMs = 300000, kEndWaitMs = 3000, kWingMs = 80;
// Counted in drawn frames, not milliseconds, so the length of the freeze follows the frame rate.
constexpr int32_t kErrorFramesPerLife = 50;
constexpr TPoint kNeedleHome{0, 250};

const char* const kLabels[6] = {"委中", "列缺", "合谷", "箕门", "冲门", "血海"};
// In the order of FInsects: snake, centipede, spider.
const char* const kInsectHits[3] = {"刺到毒蛇", "刺到蜈蚣", "刺到蜘蛛"};

int32_t NeedleRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

void Text24(int32_t X, int32_t Y, const std::string& Gbk) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, 0xFFE0, 0, 640, 24, Gbk, BackBuffer, true);
}

// A null picture draws nothing; Draw relies on this when it has no mark to show at the needle.
void DrawWhole(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

// Bee 1's and the snake's curve.
int32_t PathX1(int32_t Y) {
  // The bend is flatter above Y 200 than below it. Both halves give X 260 at Y 200, so the curve
  // has no jump there; at Y 390 the result is 260 - 267 = -7.
  const int32_t k = Y < 200 ? 102 : 302;
  return 260 - ((Y - 200) * k * (Y - 200)) / 40804;
}

int32_t PathX2(int32_t Y) {
  return 438 - 150 * Y / 477;
}

int32_t Arc(int32_t Y) {
  // Half the width of a circle of radius 130 around Y 200: 0 at Y 70 and 330, 130 at Y 200. The
  // absolute value keeps the root defined for a Y outside that range.
  return static_cast<int32_t>(std::trunc(std::sqrt(std::abs(16900.0 - double(Y - 200) * (Y - 200)))));
}

// The three paths shared by the bees and the insects: one step along path
// I; Down tells the direction of the step.
void StepPath(int32_t I, int32_t Phase, int32_t Offset, int32_t& X, int32_t& Y, bool& Down) {
  if (I == 0) {
    // Phases 0 to 409 step down and 410 to 819 step up, so Y is back at its start after a full
    // round. This holds only while the caller wraps the phase at 820, or at 520 for the third
    // path.
    Down = Phase < 410;
    Y += Down ? 1 : -1;
    X = PathX1(Y) + Offset;
  } else if (I == 1) {
    Down = Phase < 410;
    Y += Down ? 1 : -1;
    X = PathX2(Y) - Offset;
  } else {
    Down = Phase < 260;
    Y += Down ? 1 : -1;
    // Down the right half of the circle and up the left half, around X 550 before the offset.
    X = (Down ? 550 + Arc(Y) : 550 - Arc(Y)) - Offset;
  }
}

uint8_t ByPhase(int32_t P, const uint8_t (&Dirs)[9]) {
  // Splits the 520 phases of the circle into eight sectors of 65, the first one centred on the
  // start. It is therefore cut in two, 0 to 32 and 488 to 519, and the first and last entries of
  // Dirs must be equal.
  static constexpr int32_t kLimits[8] = {32, 97, 162, 227, 292, 357, 422, 487};
  for (int32_t i = 0; i < 8; ++i)
    if (P <= kLimits[i]) return Dirs[i];
  return Dirs[8];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tqe_Needle

Tqe_Needle::Tqe_Needle() {
  FPicture = Pell::LoadMrgPicture8("Pic\\MarnGame2.mrg", "Bee4");
}

Tqe_Needle::~Tqe_Needle() = default;

void Tqe_Needle::MoveTo(int32_t X, int32_t Y) {
  FX = X;
  FY = Y;
  // The grab box is 8 x 8 and moves with the needle; at (0, 250) it is {51, 287, 59, 295}, the
  // same as the field's initial value.
  FGrabRect = TRect{X + 51, Y + 37, X + 59, Y + 45};
}

// ---------------------------------------------------------------------------------------------
// Tqe_Insect

Tqe_Insect::Tqe_Insect(uint8_t Kind) : FKind(Kind), FShape(Kind == 3 ? 1 : 0) {
  const std::string name = "CB00" + std::to_string(Kind);
  std::unique_ptr<Tvr_MrgFile> file = Tvr_MrgFile::OpenOrEmpty("Pic\\MarnGame3.mrg");
  const int32_t entry = file->IndexOf(name);
  try {
    // Thrown here so that a missing entry ends in the same log line as a RangeError from loading.
    // The insect then exists with FLoaded false and is not drawn.
    if (entry < 0) throw vd::RangeError("no entry " + name);
    file->Seek(entry, 0);
    LoadFromMrg(*file, entry);
    SetKeyEnabled(1);
    SetKeyColor(0);
    FLoaded = true;
  } catch (const vd::RangeError& e) {
    if (WarningLog) WarningLog->WriteLine("picture " + name + " not loaded: " + e.what(), true);
  }
  FFrameTick = vr_NowTime;
}

void Tqe_Insect::Place(int32_t X, int32_t Y, uint8_t Direction) {
  FX = X;
  FY = Y;
  FDirection = Direction;
  // The sheet has 4 columns and 8 rows; hw and hh are sixteenths of one frame, rounded down.
  const int32_t fw = Width / 4, fh = Height / 8, hw = fw / 16, hh = fh / 16;
  if (FShape == 1) {
    FSpiderBox = TRect{X + 60, Y + 60, X + 60 + fw / 4, Y + 60 + fh / 4};
    return;
  }
  // Seven small boxes follow the middle of the body, since one box around a slanting body would
  // also cover empty corners. Opposite directions, such as 1 and 5, lie along the same line and
  // share a case.
  for (int32_t i = 4; i <= 10; ++i) {
    TRect& r = FBody[i - 4];
    switch (Direction % 4) {
      case 0:
        r = TRect{X + 4 * hw + 35, Y + i * hh - 10, X + 5 * hw + 35, Y + (i + 1) * hh + 20};
        break;
      case 1:
        r = TRect{X + i * hw + 5, Y + i * hh + 10, X + (i + 1) * hw + 5, Y + (i + 1) * hh + 10};
        break;
      case 2:
        r = TRect{X + i * hw, Y + 3 * hh, X + (i + 1) * hw, Y + 5 * hh};
        break;
      default:
        r = TRect{X + i * hw + 5, Y + (10 - i) * hh + 50, X + (i + 1) * hw + 5, Y + (11 - i) * hh + 50};
        break;
    }
  }
}

bool Tqe_Insect::HitTest(int32_t X, int32_t Y) const {
  // The tested spot lies 87 to the right of the needle's position. MoveBees gets a similar shift
  // by moving its boxes to the left instead.
  const int32_t qx = X + 87, qy = Y;
  if (FShape == 1) return FSpiderBox.Contains(qx, qy);
  for (const TRect& r : FBody)
    if (r.Contains(qx, qy)) return true;
  return false;
}

void Tqe_Insect::DrawOn(Tvr_PlainPic& Target) {
  if (!FActive) return;
  const uint32_t now = vr_NowTime;
  if (now - FFrameTick > FFrameInterval) {
    // Frames count from 1 to 4, hence the FFrame - 1 in the source rectangle.
    FFrame = static_cast<uint8_t>(FFrame >= 4 ? 1 : FFrame + 1);
    FFrameTick = now;
  }
  if (!FLoaded) return;
  const int32_t fw = Width / 4, fh = Height / 8;
  FSource = TRect{(FFrame - 1) * fw, FDirection * fh, FFrame * fw, (FDirection + 1) * fh};
  Target.DrawPicRect(FX, FY, *this, FSource, 1);
}

// ---------------------------------------------------------------------------------------------
// Tqe_CarveBee

Tqe_CarveBee::Tqe_CarveBee(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  const uint32_t now = vr_NowTime;
  FBack = LoadStageJpeg("Pic\\MarnGB2.mrg", "BeeBg", 800, 600);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("Pic\\MarnGame2.mrg");
  FBee1 = Pell::LoadMrgPicture8(*sprites, "Bee1");
  FBee2 = Pell::LoadMrgPicture8(*sprites, "Bee2");
  FBee3 = Pell::LoadMrgPicture8(*sprites, "Bee3");
  FBeeWord = Pell::LoadMrgPicture8(*sprites, "BeeWord");
  std::unique_ptr<Tvr_MrgFile> marks = Tvr_MrgFile::OpenOrEmpty("Pic\\CatchPic.mrg");
  FBee5 = Pell::LoadMrgPicture8(*marks, "Bee5");
  FBee6 = Pell::LoadMrgPicture8(*marks, "Bee6");
  FStatusTick = FWingTick = now;
  FEndTime = now + kPlayMs;
  // Drawn once per game, so each path is shifted sideways as a whole and keeps its shape.
  FPathOffset[0] = NeedleRandom(200);
  FPathOffset[1] = NeedleRandom(200);
  FPathOffset[2] = NeedleRandom(150);
  FTrack.assign(std::begin(kTrack), std::end(kTrack));
  for (int32_t i = 0; i < 6; ++i) FCheckRects[i] = kCheckpoints[i];
  // The insects are made in either mode, because FSecondMode is not yet known to the constructor.
  for (uint8_t k = 1; k <= 3; ++k) {
    FInsects[k - 1] = std::make_unique<Tqe_Insect>(k);
    FInsects[k - 1]->FActive = 1;
  }
  FNeedle = std::make_unique<Tqe_Needle>();
  vr_Needle = FNeedle.get();
  StopMusic("");
}

Tqe_CarveBee::~Tqe_CarveBee() {
  // Cleared only if it still points at this game's needle, so a needle set by another game stays
  // in place.
  if (vr_Needle == FNeedle.get()) vr_Needle = nullptr;
  StopMusic("");
  if (!vr_SceneCtrl) return;
  // Hands the music back to the scene and records in FMusicKind which kind is now playing.
  if (vr_SceneCtrl->PickMusicKind() == 1) {
    PlayMusic("BAK001");
    vr_SceneCtrl->FMusicKind = 1;
  } else {
    PlayMusic("SCENE1");
    vr_SceneCtrl->FMusicKind = 2;
  }
}

void Tqe_CarveBee::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  // FState still holds the last frame's result here. Any state but 0 or 4 freezes the needle, even
  // while the host keeps writing targets.
  if (FGrabbed && (FState == 0 || FState == 4)) FNeedle->MoveTo(FTargetX, FTargetY);
  // The signed difference also works when the tick counter wraps, and stops a passed end time from
  // becoming a huge unsigned number. Whole seconds are rounded down, so time is up once less than
  // 1000 ms remain.
  FRemaining = static_cast<int32_t>(FEndTime - now) <= 0 ? 0 : static_cast<int32_t>((FEndTime - now) / 1000);
  const int32_t px = FNeedle->FX, py = FNeedle->FY;
  FState = 1;
  // A hit is latched: until ReturnNeedle clears FHit, neither the track nor the creatures are
  // tested again, and away from a checkpoint the state falls to 1 on the next frame.
  if (!FHit) {
    for (const TRect& r : FTrack)
      if (r.Contains(px, py)) {
        FState = 0;
        break;
      }
    for (int32_t i = 0; i < 3; ++i) {
      const bool hit = FSecondMode ? FInsects[i]->HitTest(px, py) : FSting[i].Contains(px, py);
      if (!hit) continue;
      FState = 2;
      FHit = 1;
      FHitText = FSecondMode ? platform::Utf8ToGbk(kInsectHits[i]) : GBK("刺到蜜蜂");
      break;
    }
  }
  // Tested after track and creatures, so a checkpoint overrides both. Checkpoints count in
  // whatever order they are touched.
  for (int32_t i = 0; i < 6; ++i)
    if (FCheckRects[i].Contains(px, py)) {
      FReached[i] = 1;
      FState = 4;
    }
  // The later test wins: with all six checkpoints reached the state is 88 even if the time has run
  // out.
  if (FRemaining == 0) FState = 99;
  bool all = true;
  for (uint8_t r : FReached) all = all && r != 0;
  if (all) FState = 88;
  if (FEnding && static_cast<int32_t>(now - FEndTick) > 0) {
    // Set before the call, so the end is asked for only once.
    FEndAsked = true;
    if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
  }
}

// Picks the reached checkpoint with the highest index, not the one touched last: with 0 and 1
// reached it is (197, 366). Each return point lies inside its checkpoint and the home point lies
// on the first strip, so the next Update yields a state in which the needle can move. The player
// must grab it again.
void Tqe_CarveBee::ReturnNeedle() {
  FGrabbed = 0;
  TPoint at = kNeedleHome;
  for (int32_t i = 5; i >= 0; --i)
    if (FReached[i]) {
      at = kReturnPoints[i];
      break;
    }
  FNeedle->MoveTo(at.X, at.Y);
  DrawWhole(FNeedle->FPicture.get(), FNeedle->FX, FNeedle->FY);
  FHit = 0;
}

void Tqe_CarveBee::StartEnding() {
  // Draw calls this on every frame of an ending; without the check the end tick would keep moving
  // away.
  if (FEnding) return;
  FEnding = 1;
  FEndTick = vr_NowTime + kEndWaitMs;
}

void Tqe_CarveBee::StatusBee(int32_t X, int32_t Y) {
  if (!FBee1) return;
  const int32_t w = FBee1->Width / 4;
  BackBuffer.DrawPicRect(X, Y, *FBee1, TRect{FStatusFrame * w, 0, (FStatusFrame + 1) * w, FBee1->Height}, 1);
}

void Tqe_CarveBee::StatusBox(bool ErrorTexts) {
  const uint32_t now = vr_NowTime;
  StatusBee(655, 355);
  if (ErrorTexts) {
    if (FState == 1) {
      Text24(684, 280, GBK("刺到边线"));
      if (FHit) Text24(684, 250, FHitText);
    } else if (FHit) {
      Text24(684, 280, FHitText);
    }
  }
  Text24(684, 310, GBK("剩余时间"));
  // Pads with a blank, so 65 seconds show as " 1" and " 5".
  auto twoPlaces = [](int32_t V) { return (V < 10 ? " " : "") + std::to_string(V); };
  Text24(683, 340, twoPlaces(FRemaining / 60));
  Text24(736, 340, twoPlaces(FRemaining % 60));
  Text24(711, 340, GBK("分"));
  Text24(763, 340, GBK("秒"));
  // The status bee beats faster as time runs short: at 45 seconds left it changes frame after more
  // than 100 ms.
  FStatusInterval = FRemaining < 10 ? 10 : FRemaining < 30 ? 50 : FRemaining < 60 ? 100 : 150;
  if (now - FStatusTick > FStatusInterval) {
    FStatusFrame = static_cast<uint8_t>((FStatusFrame + 1) % 4);
    FStatusTick = now;
  }
}

void Tqe_CarveBee::FlyAway(int32_t Step, uint16_t Interval) {
  const uint32_t now = vr_NowTime;
  FFlyY -= Step;
  // X and Y keep the sum of the start point, 655 + 355 = 1010, so the bee climbs diagonally to the
  // right. With a step of 1 it reaches X 770 on the 115th call and is no longer drawn.
  FFlyX = 1010 - FFlyY;
  if (FFlyX >= 770) return;
  StatusBee(FFlyX, FFlyY);
  if (now - FStatusTick > Interval) {
    FStatusFrame = static_cast<uint8_t>((FStatusFrame + 1) % 4);
    FStatusTick = now;
  }
}

void Tqe_CarveBee::StateSound() {
  if (FState == 0) {
    FSoundFrames = 0;
    return;
  }
  // The sound is requested on up to 30 frames. The count starts again only in state 0, not when
  // one other state follows another.
  if (FSoundFrames >= 30) return;
  const char* name = nullptr;
  switch (FState) {
    case 1:
      name = "102216b";
      break;
    case 2:
      name = "100701b";
      break;
    case 4:
      name = "sg16";
      break;
    case 77:
      name = "230305b";
      break;
    case 88:
      name = "sg17";
      break;
    case 99:
      name = "110507b";
      break;
    default:
      break;
  }
  if (name) PlaySoundEffect(name, true);
  ++FSoundFrames;
}

void Tqe_CarveBee::DrawBee(int32_t X, int32_t Y, uint8_t Direction, int32_t Wing) {
  if (!FBee2) return;
  const int32_t cw = FBee2->Width / 8, half = FBee2->Height / 2;
  // Each direction has two wing pictures side by side, directions 0 to 3 in the upper half and 4
  // to 7 in the lower. Direction 5 with an odd Wing takes column 3 of the lower half.
  const int32_t col = 2 * (Direction % 4) + Wing % 2;
  const TRect src = Direction < 4 ? TRect{col * cw, 0, (col + 1) * cw, half}
                                  : TRect{col * cw, half, (col + 1) * cw, FBee2->Height - 2};
  BackBuffer.DrawPicRect(X, Y, *FBee2, src, 1);
}

void Tqe_CarveBee::MoveBees() {
  const uint32_t now = vr_NowTime;
  const int32_t w = FWingCounter % 8;
  static constexpr uint8_t kBee3Dirs[9] = {6, 7, 0, 1, 2, 3, 4, 5, 6};
  for (int32_t i = 0; i < 3; ++i) {
    bool down = true;
    StepPath(i, FPhase[i], FPathOffset[i], FBeeX[i], FBeeY[i], down);
    const int32_t y = FBeeY[i];
    uint8_t dir = 0;
    // Direction 0 points straight down and 4 straight up, used around the bend near Y 200; the
    // neighbouring values give the slant before and after it.
    if (i == 0) dir = down ? (y < 195 ? 7 : y < 216 ? 0 : 1) : (y < 195 ? 3 : y < 226 ? 4 : 5);
    if (i == 1) dir = down ? 1 : 5;
    if (i == 2) dir = ByPhase(FPhase[i], kBee3Dirs);
    // Adding i makes neighbouring bees beat their wings in opposite time.
    DrawBee(FBeeX[i], y, dir, w + i);
    const int32_t fw = FBee2 ? FBee2->Width / 8 : 0, fh = FBee2 ? FBee2->Height / 2 : 0;
    // Smaller than the drawn frame by 30 x 34 and shifted against it, to be compared directly with
    // the needle's position.
    FSting[i] = TRect{FBeeX[i] - 72, y + 18, FBeeX[i] - 72 + fw - 30, y + 18 + fh - 34};
  }
  if (now - FWingTick > kWingMs) {
    ++FWingCounter;
    FWingTick = now;
  }
  FPhase[0] = (FPhase[0] + 1) % 820;
  FPhase[1] = (FPhase[1] + 1) % 820;
  FPhase[2] = (FPhase[2] + 1) % 520;
}

void Tqe_CarveBee::MoveInsects() {
  static constexpr uint8_t kSpiderDirs[9] = {6, 5, 4, 3, 2, 1, 0, 7, 6};
  for (int32_t i = 0; i < 3; ++i) {
    bool down = true;
    StepPath(i, FPhase[i], FPathOffset[i], FInsectX[i], FInsectY[i], down);
    const int32_t y = FInsectY[i];
    uint8_t dir = 0;
    // The insect rows are turned by half a circle against the bee's: here 4 is straight down and 0
    // straight up.
    if (i == 0) dir = down ? (y <= 184 ? 5 : y < 216 ? 4 : 3) : (y <= 194 ? 1 : y < 226 ? 0 : 7);
    if (i == 1) dir = down ? 3 : 7;
    if (i == 2) dir = ByPhase(FPhase[i], kSpiderDirs);
    FInsects[i]->Place(FInsectX[i], y, dir);
  }
  FPhase[0] = (FPhase[0] + 1) % 820;
  FPhase[1] = (FPhase[1] + 1) % 820;
  FPhase[2] = (FPhase[2] + 1) % 520;
  for (auto& insect : FInsects) insect->DrawOn(BackBuffer);
}

void Tqe_CarveBee::Draw() {
  if (FEndAsked) return;
  PlayMusic("sg12");
  if (FBack) BackBuffer.DrawPicRect(10, 0, *FBack, TRect{0, 0, 800, 600}, 0);
  if (vr_Chinese)
    vr_Chinese->DrawTextOnPic16(220, 5, 1, 0xFFE0, 0, 640, 16, GBK("请使用滑鼠按住金针的中间处，拖曳进行游戏"),
                                BackBuffer, true);
  for (int32_t i = 0; i < 6; ++i) {
    if (!FReached[i]) continue;
    const TPoint& at = kLabelAt[i];
    if (FSecondMode) {
      // GBK takes two bytes per Chinese character, so a two-character label has size 4 and gets a
      // width of 56.
      const std::string text = platform::Utf8ToGbk(kLabels[i]);
      if (vr_Chinese)
        vr_Chinese->DrawTextOnPic24(at.X, at.Y + 11, 1, 0xFFFF, 0, 14 * static_cast<int32_t>(text.size()), 14, text,
                                    BackBuffer, true);
    } else if (FBeeWord) {
      const int32_t w = FBeeWord->Width / 6;
      BackBuffer.DrawPicRect(at.X, at.Y, *FBeeWord, TRect{i * w, 0, (i + 1) * w, FBeeWord->Height - 2}, 1);
    }
  }
  switch (FState) {
    case 0:
    case 4:
      StatusBox(false);
      break;
    case 88:
      FGrabbed = 0;
      Text24(684, 310, GBK("刺字成功"));
      FlyAway(1, 50);
      StartEnding();
      break;
    case 99:
      FGrabbed = 0;
      Text24(684, 310, GBK("时间结束"));
      Text24(684, 340, GBK("刺字失败"));
      FlyAway(2, 10);
      StartEnding();
      break;
    default:
      DrawWhole(FHit ? FBee5.get() : FState == 1 ? FBee6.get() : nullptr, FNeedle->FX + 85, FNeedle->FY - 35);
      // With more than one life left, the error is shown while its frames are counted. The first
      // error takes a life on its 52nd frame; a later one does so on its 51st, because the counter
      // is raised to 1 right after the reset.
      if (FLives > 1) {
        StatusBox(true);
        if (FErrorFrames > kErrorFramesPerLife) {
          --FLives;
          ReturnNeedle();
          FErrorFrames = 0;
        }
        ++FErrorFrames;
      } else {
        // On the last life the game fails on the first frame of an error, with no waiting. Update
        // sets the state anew each frame, so 77 is written here again each time, before StateSound
        // reads it.
        FState = 77;
        Text24(684, 310, GBK("刺字失败"));
        DrawWhole(FBee3.get(), 655, 355);
        // Lets the last life be taken once; the following frames find FLives at 0.
        if (FLives > 0) {
          --FLives;
          StartEnding();
        }
      }
      break;
  }
  StateSound();
  for (int32_t n = 0; n < FLives; ++n) DrawBee(10 + 45 * n, 418, 1, 1);
  DrawWhole(FNeedle->FPicture.get(), FNeedle->FX, FNeedle->FY);
  // The creatures take one step per drawn frame, also while the needle is frozen or the ending
  // runs.
  if (FSecondMode) {
    MoveInsects();
  } else {
    MoveBees();
  }
}
