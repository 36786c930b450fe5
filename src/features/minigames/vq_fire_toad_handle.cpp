/*
 * Runs a walk through a field of fire towards a toad, with two bats in the way and a clock
 * running. Input only sets FDirection, FPose and FState; Draw does the rest each frame. It moves
 * and draws the figure, derives the feet and body from the new position, moves the bats, and then
 * has CheckRules compare them all. FState 2 marks the end, whether by success, fall or timeout;
 * input is then ignored, the result text stays for three seconds, and Finish reports to the host.
 */
#include "features/minigames/vq_fire_toad_handle.h"

#include <algorithm>
#include <string>

#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

// BuildGrid reads one character for each of the 64 columns from every row, so an edited row must
// keep that width. Only a small 'o' is path; any other character burns.
const std::array<std::string_view, TVQ_FireToadHandle::kRows> TVQ_FireToadHandle::kFireRows = {
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXoXXXXXXXX",
    "XXXoooooooooooXXXXXXXXXXXXXXXXXXXXXXXXXXooooooooooooooooooXXXXXX",
    "ooooooooooooooooXXXXXXXXXoXXXXXXXXXXooooooooooooooooooooooooooXX",
    "oooooooooooooooooXXXXXXXooooooXXooooooooooXXXXXXXXXXXXXXXXoooooo",
    "ooooooXoXXoooXoooooooXoooooooooooooooXXXXXXooooooXXXXXXXXXXXoooo",
    "oooooooXXXXXXXXXooooooooooooooooooooXooooooooooooooXXXXXXXXXXooo",
    "ooooooooooXXXXXXXooooooooXXXXXXXXXXXooooooXooooooooooXXXXXXXXooo",
    "XoooooooooooXXXXXXXXXoXXXXXXXXXXXXXooooXXXXXXXXXXoooooooXXXXoooo",
    "XXXooooXooooooXXXXXXXXXXXXXXXXXXXXXooooXXXXXXXXXXooooooooooooooo",
    "XXXXXXXXXooooooooXXXXXXXXXXXXXXXXXXooooXXXXXXXXXXXXXXooooooooXXX",
    "XXXoooooXXooooooooooooooooooXXXXXXXXooooXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXoooooooooooooooooooooooooooXXXXXXXXooooooooooooooooooXXXXXXXXX",
    "XXooooooooooXXXXooXoooooooooooooXXXXXXooooooooooooooooooooXXXXXX",
    "XXooooooXXXXXXXXXXXXXXXXXXXXooooooXXoXXoooooooooooooooooooXXXXXX",
    "XXoooooooXXXXXXXXXXXXXXXXXXXXXoooooooXXXXXXXXXXXXXXXXXooooXXXXXX",
    "XXXoooooooXXXooXXXXXXXXoooXXXXXXooooXXoXXXXXXXXXXXXXXooooXXXXXXX",
    "XXXXXooooooooooooooooooooooooooooooooooXXXXXXXXXooooooXXXXXXXXXX",
    "XXXXXXXooooooooooooooooooooooooooooooooXXXXXXoooooooooXXXXXXXXXX",
    "XXXXXXXXooooooXooooooooXXoXooXXXXXoooXXXXXXoooooooXooooXXoXXXXXX",
    "XXXXXXXXoooooXXXXXXXXXXXXXXXXXXXXoooooXXooooooXXXXXXXXoooooXXXXX",
    "XXXXXXXXoooooooooooooXooooooXXXXoooXXoXXoooooXXXXXXXXoooooooXXXX",
    "XXXXXXXXXooXXooooooooooooooooooooooXXXXXoooooXXXXXXXXoooooooooXX",
    "XXXXXXXXXXXXXXooooooooooooooooooooooXXXXXXXooooXXXXXXXXXXXXooooX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXoXXXXoooooXoXXXXoooooooooooooooooooX",
    "XXXXoooooooXXXXXXXXXXXXXXXXXXoXoXXXoooooooXXXXXooooooooooooooooX",
    "XoooooooooooooooooXXXXoXXXoooooooooXXXooooooXXXXXXXXXXXXXXXoooXX",
    "XoooooooooooooooooooooooooooooooooooooXXXooooXXXXXXXXXXXXXXooooX",
    "XoooooooooooooooooooooooooooXXXXXXoooooooXXooXXXXXXXXXXXXooooooX",
    "XooooXoXXXXXXXXooooooXXooXXXXXXXXXXXXooooooooooXXXXXXXXoooooXXXX",
    "XoooooXXXXXXXXXXXXXXXXXoooXXXXXXXXXXXXXoXXoooooXXXXXXXooooXXXXXX",
    "XXoooooXXXXXXXXXXXXXXXXooooooooooooooooXoooooXoXXXXXXXooooXXXXXX",
    "XXooooooXXoooooooXoooooooooooooooooooooooooXXXXXXXXXXXXoooooXXXX",
    "XXXXoooooooooooooooooooooooooooooooooooooXXXXXXXXXXXXXoooooooooX",
    "XXXXXooooooooooooXoooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXoooooooooooX",
    "XXXXXoooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXoooooooooooX",
    "XXXXXXooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXoooooooXX",
    "XXXXXXooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXooooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXoooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXooooooXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
};

namespace {

constexpr uint32_t kToadBackMs = 300, kToadFrameMs = 200, kToadWalkMs = 200, kToadFallMs = 2000, kToadBatFrameMs = 80,
                   kToadBatCourseMs = 500, kToadEndMs = 3000;
// FRemaining starts at the same 120 in the class, and that value is what the first frame shows.
constexpr int32_t kToadSeconds = 120;
constexpr uint16_t kToadSpace = 32, kToadLeft = 37, kToadUp = 38, kToadRight = 39, kToadDown = 40;

// The comparisons are strict, so rectangles that only touch do not overlap: a bat ending at 145
// misses a body starting at 145. An empty rectangle never overlaps anything.
bool ToadRectsOverlap(const TRect& A, const TRect& B) {
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

void ToadText(int32_t X, int32_t Y, int32_t Wrap, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 2, 0xFFE0, 0, Wrap, 30, Text, BackBuffer, true);
}

}  // namespace

TVQ_FireToadHandle::TVQ_FireToadHandle(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  BuildGrid();
  static constexpr const char* kBacks[3] = {"BG01", "BG02", "BG03"};
  for (size_t i = 0; i < FBacks.size(); ++i) FBacks[i] = LoadStageJpeg("pic\\ToadBG.mrg", kBacks[i], 640, 480);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\ToadPic.mrg");
  for (size_t i = 0; i < FToadPics.size(); ++i)
    FToadPics[i] = Pell::LoadMrgPicture8(*sprites, "Toad0" + std::to_string(i));
  FManWalk = Pell::LoadMrgPicture8(*sprites, "ManWalk");
  FManSquat = Pell::LoadMrgPicture8(*sprites, "ManSquat");
  FFall = Pell::LoadMrgPicture8(*sprites, "Fall");
  FBatPic = Pell::LoadMrgPicture8(*sprites, "bat");
  const uint32_t now = vr_NowTime;
  // All clocks start together after the pictures are loaded, so loading takes nothing off the 120
  // seconds.
  FBackTime = FToadTime = FWalkTime = FFallTime = FStartTick = now;
  for (TBat& bat : FBats) {
    // Out of range at first; the first move brings them onto the field.
    bat.X = 300 + static_cast<int32_t>(vd::Rng().Next(720));
    bat.Y = 100 + static_cast<int32_t>(vd::Rng().Next(480));
    bat.FrameTime = bat.CourseTime = now;
  }
  // FBody has no starting value of its own and must be derived from FX and FY.
  FollowFigure();
}

TVQ_FireToadHandle::~TVQ_FireToadHandle() {
  if (vr_Cursor) vr_Cursor->ApplyCursor(0);
}

void TVQ_FireToadHandle::BuildGrid() {
  FGrid.assign(static_cast<size_t>(kColumns * kRows), TFireCell{});
  for (int32_t j = 1; j <= kColumns; ++j)
    for (int32_t k = 1; k <= kRows; ++k) {
      // Cells are stored column by column, with the same formula as Cell(), so both must change
      // together. The starting feet at (164, 475) are in column 9, row 47: index 8 * 48 + 46 =
      // 430, rectangle 160 to 170 by 470 to 480.
      TFireCell& cell = FGrid[static_cast<size_t>((j - 1) * kRows + k - 1)];
      cell.Safe = kFireRows[static_cast<size_t>(k - 1)][static_cast<size_t>(j - 1)] == 'o' ? 1 : 0;
      cell.Rect = TRect{70 + 10 * j, 10 * k, 80 + 10 * j, 10 * k + 10};
    }
}

// Only the feet are tested against fire and toad, and only the body against bats. Both are derived
// from FX and FY, so this must run after each move and before CheckRules.
void TVQ_FireToadHandle::FollowFigure() {
  FFeet = TPoint{FX + 19, FY + 35};
  FBody = TRect{FX + 8, FY + 3, FX + 30, FY + 27};
}

void TVQ_FireToadHandle::KeyDown(uint16_t& Key, uint32_t /*Shift*/) {
  // Without this an arrow key would set FState back to 1 and bring an ended game to life again.
  if (FState == 2) return;
  switch (Key) {
    // Ducking leaves FState and FDirection alone, so a walking figure goes on the same way when it
    // stands up. An arrow pressed meanwhile turns it, but it moves only once upright.
    case kToadSpace: FPose = 1; return;
    case kToadLeft: FDirection = 2; break;
    case kToadUp: FDirection = 1; break;
    case kToadRight: FDirection = 4; break;
    case kToadDown: FDirection = 3; break;
    default: return;
  }
  FState = 1;
}

void TVQ_FireToadHandle::KeyUp(uint16_t& Key, uint32_t /*Shift*/) {
  if (Key == kToadSpace && FState != 2) FPose = 0;
}

// Once ended the fallen figure stays down, as with Space.
void TVQ_FireToadHandle::MouseDown(int32_t Button, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (Button == 0 && FState != 2) FPose = 1;
}

// A release anywhere stands the figure up, even if Space is still held, since both inputs share
// FPose.
void TVQ_FireToadHandle::MouseUpAt(int32_t /*X*/, int32_t /*Y*/) {
  if (FState != 2) FPose = 0;
}

void TVQ_FireToadHandle::MouseMove(uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}

void TVQ_FireToadHandle::MoveBat(TBat& Bat) {
  const uint32_t now = vr_NowTime;
  if (now - Bat.CourseTime >= kToadBatCourseMs) {
    Bat.Course = static_cast<int32_t>(vd::Rng().Next(8));
    Bat.CourseTime = now;
  }
  static constexpr int8_t kCourses[8][2] = {{-1, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}};
  // The clamp turns a step past the edge into sliding along it. It also brings in a bat that
  // started outside: one at X 1000 is at 720 after its first move.
  Bat.X = std::clamp(Bat.X + 4 * kCourses[Bat.Course & 7][0], 80, 720);
  Bat.Y = std::clamp(Bat.Y + 4 * kCourses[Bat.Course & 7][1], 30, 450);
  // The part of the 60 x 35 picture that can hit; the margins around it do no harm.
  Bat.Hit = TRect{Bat.X + 8, Bat.Y + 4, Bat.X + 45, Bat.Y + 17};
}

// Besides drawing, this is where the figure walks. Only the upright pose moves it, and only in
// FState 1, so ducking, falling and reaching the toad all stop it on the spot.
void TVQ_FireToadHandle::DrawFigure() {
  const uint32_t now = vr_NowTime;
  // Rows of the sheets by direction: up, left, down, right.
  const int32_t row = 45 * (FDirection >= 1 && FDirection <= 4 ? FDirection - 1 : 0);
  switch (FPose) {
    case 0: {
      if (now - FWalkTime >= kToadWalkMs) {
        FWalkFrame = static_cast<uint8_t>((FWalkFrame + 1) % 4);
        FWalkTime = now;
      }
      if (FState == 1) {
        static constexpr int8_t kMoves[4][2] = {{0, -2}, {-2, 0}, {0, 2}, {2, 0}};
        // The row offset doubles as the direction's index: left is row 45, so entry 1, which takes
        // 2 pixels off FX.
        FX += kMoves[row / 45][0];
        FY += kMoves[row / 45][1];
      }
      // Before the first arrow key the figure shows the top row, whatever its direction.
      const int32_t shownRow = FState == 0 ? 0 : row;
      if (FManWalk)
        BackBuffer.DrawPicRect(FX, FY, *FManWalk, TRect{45 * FWalkFrame, shownRow, 45 * FWalkFrame + 45, shownRow + 45}, 1);
      break;
    }
    case 1:
      if (FManSquat) BackBuffer.DrawPicRect(FX, FY, *FManSquat, TRect{0, row, 45, row + 45}, 1);
      break;
    default:
      // The picture of the fall shows for two seconds, while the result stays for three, so the
      // field is without a figure for the last second or so.
      if (now - FFallTime < kToadFallMs && FFall) BackBuffer.DrawPic(FX + 5, FY + 5, *FFall, 1);
      break;
  }
}

// The fire, toad, bat and fire-count checks, run every frame until the result
// is taken: a bat hit or a third fire frame after the toad was reached still
// turns the success into a failure. The toad ends only a running game, so a
// failure stands once it is reached, also when the bat flies off again.
void TVQ_FireToadHandle::CheckRules() {
  for (const TFireCell& cell : FGrid) {
    if (cell.Safe) continue;
    // Each cell burns only inside a border of one pixel, so feet exactly on the line between two
    // cells are not on fire. As these inner areas do not overlap, one frame adds at most one to
    // FFireCount.
    const TRect inner{cell.Rect.Left + 1, cell.Rect.Top + 1, cell.Rect.Right - 1, cell.Rect.Bottom - 1};
    if (inner.Contains(FFeet.X, FFeet.Y)) ++FFireCount;
  }
  if (FState != 2 && kToadRect.Contains(FFeet.X, FFeet.Y)) {
    FState = 2;
    FSuccess = 1;
  }
  bool down = false;
  for (const TBat& bat : FBats)
    if (FPose != 1 && ToadRectsOverlap(bat.Hit, FBody)) down = true;
  // FFireCount is never set back, so the three fire frames need not follow each other. Standing
  // after the toad check, this branch wins when both happen in one frame.
  if (down || FFireCount > 2) {
    // The fall's picture runs from the moment the figure goes down.
    if (FPose != 2) FFallTime = vr_NowTime;
    FPose = 2;
    FState = 2;
    FSuccess = 0;
  }
}

void TVQ_FireToadHandle::Finish() {
  if (FEndAsked) return;
  // Set before the host is called, so that a repeated call or another Draw cannot give the notice
  // or end the stage twice.
  FEndAsked = true;
  vr_GameResult = FSuccess ? 1 : 0;
  if (!FSuccess && vr_NoteForm) vr_NoteForm->ShowNotice(GBK("被火烧伤...路人救至破庙..."), 0);
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void TVQ_FireToadHandle::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (now - FBackTime >= kToadBackMs) {
    // Counts 1, 2, 3 and back to 1, as 3 % 3 + 1 is 1; the array index is one less. The toad's
    // frames run from 1 to 4 in the same way.
    FBack = FBack % 3 + 1;
    FBackTime = now;
  }
  if (const auto& back = FBacks[static_cast<size_t>(FBack - 1)]) BackBuffer.DrawPic(80, 10, *back, 0);
  if (now - FToadTime >= kToadFrameMs) {
    FToadFrame = FToadFrame % 4 + 1;
    FToadTime = now;
  }
  DrawFigure();
  if (const auto& toad = FToadPics[static_cast<size_t>(FToadFrame - 1)]) BackBuffer.DrawPic(650, 370, *toad, 1);
  // Must stand between DrawFigure, which moves the figure, and CheckRules; otherwise the tests
  // would use the position of the frame before.
  FollowFigure();
  for (TBat& bat : FBats) {
    MoveBat(bat);
    if (now - bat.FrameTime >= kToadBatFrameMs) {
      bat.Frame = (bat.Frame + 1) % 4;
      bat.FrameTime = now;
    }
    if (FBatPic) BackBuffer.DrawPicRect(bat.X, bat.Y, *FBatPic, TRect{60 * bat.Frame, 0, 60 * bat.Frame + 60, 35}, 1);
  }
  CheckRules();
  ToadText(130, 8, 350, GBK("以方向键控制主角寻找火蟾蜍"));
  ToadText(130, 37, 350, GBK("按空白键躲避蝙蝠的攻击"));
  ToadText(550, 8, 300, GBK("剩余时间:"));
  ToadText(680, 8, 300, std::to_string(FRemaining));
  // The clock is checked after the rules, so a toad reached in the very last frame still counts.
  // Once ended, the seconds shown stay as they were.
  if (FState != 2) {
    // Whole seconds are taken off: after 119,999 ms one second is left, after 120,000 ms none, and
    // the game is lost.
    FRemaining = std::max(0, kToadSeconds - static_cast<int32_t>((now - FStartTick) / 1000));
    if (FRemaining == 0) {
      FState = 2;
      FSuccess = 0;
    }
  }
  if (FState != 2) return;
  ToadText(300, 250, 350, FSuccess ? GBK("闯 关 成 功") : GBK("闯 关 失 败"));
  // The end time is taken once, whichever way the game ended. A bat's hit during the result text
  // changes the text and the result but does not lengthen the three seconds.
  if (!FEndTaken) {
    FEndTime = now;
    FEndTaken = 1;
  }
  if (now - FEndTime >= kToadEndMs) Finish();
}
