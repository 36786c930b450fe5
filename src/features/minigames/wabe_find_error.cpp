/*
 * Runs a timed picture puzzle: one picture is drawn twice, and patches laid over the right copy
 * make the differences the player must click. Update prepares a picture whenever FPicturesLeft and
 * FSetUpFor differ, so a picture cleared in MouseDownAt is replaced at the next Update, and clicks
 * are ignored until then. Draw does more than paint: it advances the blinking marks, runs the
 * clock, writes the result and asks the scene to end the game. FState carries the outcome from the
 * click handler to Draw, and FEndAsked stops both Update and Draw once the end has been requested.
 */
#include "features/minigames/wabe_find_error.h"

#include <cstdio>
#include <string>

#include "features/minigames/marn_number.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

// Only the points these rows give are known. Every other candidate stays at
// (0, 0): its patch lies at the play area's corner, outside the right copy,
// where no click reaches it (the README says what a player meets).
const TWabe_FindError::TPointTable kFindErrorPoints = {
    {{467, 70}, {449, 113}, {438, 139}, {474, 140}, {455, 164}},
    {{507, 117}, {550, 133}, {415, 154}},
    {{387, 100}, {427, 122}, {448, 113}},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {{463, 103}, {402, 111}, {379, 134}},
};

namespace {

// The play area's corner on the screen. Candidate points are relative to it, the corners of the
// two copies are not: candidate (467, 70) gives a patch at screen (541, 74), inside the right copy
// that starts at (414, 55).
constexpr int32_t kPlayX = 74, kPlayY = 4;
constexpr int32_t kLeftCopyX = 128, kRightCopyX = 414, kCopyY = 55;
constexpr int32_t kTokenX = 88, kChanceY = 98, kHintY = 319, kTokenStep = 38;
constexpr uint32_t kEndMs = 3000;
constexpr int32_t kSeconds = 99;

int32_t SpotRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

void DrawKeyed(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, Pic->KeyEnabled);
}

// On, off, on, off, on, then off for good, in whatever unit T has. With Span 250 the mark shows at
// 0..250, 500..750 and 1000..1250. The hint passes milliseconds, the wrong marks pass frames.
bool BlinkOn(uint32_t T, uint32_t Span) {
  return T <= Span || (T >= 2 * Span && T <= 3 * Span) || (T >= 4 * Span && T <= 5 * Span);
}

}  // namespace

TWabe_FindError::TWabe_FindError(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FBoard = std::make_unique<TMarn_Number>();
  FBoard->X = 86;
  FBoard->Y = 16;
  for (int32_t p = 0; p < kPictures; ++p)
    for (int32_t n = 0; n < kPoints; ++n) FPoints[p][n] = kFindErrorPoints[p][n];
  FBack = LoadStageJpeg("pic\\MarnGB3.mrg", "GMIST", 640, 480);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  // The five chance tokens are one picture drawn five times.
  FChanceToken = Pell::LoadMrgPicture8(*sprites, "GCH");
  if (FChanceToken) FChanceToken->SetKeyEnabled(0);
  FFoundMark = Pell::LoadMrgPicture8(*sprites, "GOO");
  FWrongMark = Pell::LoadMrgPicture8(*sprites, "GXX");
}

TWabe_FindError::~TWabe_FindError() = default;

void TWabe_FindError::SetUpPicture() {
  // Draws again until an unused picture turns up. This ends because one game sets up five pictures
  // out of fifteen; with more rounds than pictures it would spin for ever.
  int32_t pick = SpotRandom(kPictures);
  while (FUsedPictures[pick]) pick = SpotRandom(kPictures);
  FUsedPictures[pick] = 1;
  FChosenPicture = static_cast<uint8_t>(pick);
  for (uint8_t& u : FUsedPoints) u = 0;
  for (uint16_t& b : FWrongBlink) b = 0;
  FWrongIndex = -1;
  // A last index, not a count: FPicturesLeft 4, 3, 2, 1, 0 gives 2, 4, 6, 8, 10. At most 11 of the
  // 20 points are taken, which lets the search for a free point below finish.
  FLastIndex = static_cast<uint8_t>(10 - 2 * FPicturesLeft);
  FRemainIndex = FLastIndex;
  const size_t count = size_t{FLastIndex} + 1;
  FPatches.clear();
  FPatches.resize(count);
  FChosen.assign(count, 0);
  FNotFound.assign(count, 1);
  FFoundOrder.clear();
  if (!FArchive) FArchive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  FPicture = Pell::LoadMrgPicture8(*FArchive, "GB" + std::to_string(pick + 1));
  if (FPicture) FPicture->SetKeyEnabled(0);
  FHintToken = Pell::LoadMrgPicture8(*FArchive, "GDO");
  if (!FRemainMark) FRemainMark = Pell::LoadMrgPicture8(*FArchive, "GQU");
  for (size_t i = 0; i < count; ++i) {
    int32_t n = SpotRandom(kPoints);
    while (FUsedPoints[n]) n = SpotRandom(kPoints);
    FUsedPoints[n] = 1;
    FChosen[i] = static_cast<uint8_t>(n);
    // Room for two numbers of any size: the name is never cut.
    char name[32];
    // Picture names count from 1 while the indexes count from 0: picture 0 with point 4 loads
    // "G105".
    std::snprintf(name, sizeof name, "G%d%02d", pick + 1, n + 1);
    FPatches[i] = Pell::LoadMrgPicture8(*FArchive, name);
    if (FPatches[i]) FPatches[i]->SetKeyEnabled(0);
  }
  FSetUpFor = FPicturesLeft;
}

void TWabe_FindError::Update() {
  if (FEndAsked) return;
  // FSetUpFor starts at 0 and FPicturesLeft at 4, so the first Update already prepares a picture.
  if (FPicturesLeft != FSetUpFor) SetUpPicture();
}

int32_t TWabe_FindError::IndexOfPoint(uint8_t N) const {
  for (size_t i = 0; i < FChosen.size(); ++i)
    if (FChosen[i] == N) return static_cast<int32_t>(i);
  return -1;
}

TRect TWabe_FindError::PatchRect(int32_t I) const {
  const TPoint& at = FPoints[FChosenPicture][FChosen[static_cast<size_t>(I)]];
  const Tvr_Mem8bit* patch = FPatches[static_cast<size_t>(I)].get();
  const int32_t w = patch ? patch->Width : 0, h = patch ? patch->Height : 0;
  return TRect{at.X + kPlayX, at.Y + kPlayY, at.X + kPlayX + w, at.Y + kPlayY + h};
}

void TWabe_FindError::ShowHint() {
  // Between the last find of a picture and the next set-up no difference is
  // left to show.
  if (FHints < 0 || FRemainIndex < 0) return;
  // FRemainIndex is one less than the number of differences still hidden, so past the guard above
  // at least one FNotFound entry is 1 and the search ends.
  int32_t i = SpotRandom(FLastIndex + 1u);
  while (!FNotFound[static_cast<size_t>(i)]) i = SpotRandom(FLastIndex + 1u);
  const TRect patch = PatchRect(i);
  const int32_t mw = FFoundMark ? FFoundMark->Width : 0, mh = FFoundMark ? FFoundMark->Height : 0;
  // Centres the mark on the patch. The point is kept relative to the play area, so Draw adds
  // kPlayX and kPlayY back.
  FHintAt = TPoint{patch.Left - kPlayX + patch.Width() / 2 - mw / 2, patch.Top - kPlayY + patch.Height() / 2 - mh / 2};
  FHintTime = vr_NowTime;
  FHintShown = 1;
  --FHints;
}

void TWabe_FindError::MouseDownAt(int32_t X, int32_t Y) {
  if (FState == 0) {
    // The first click only closes the instructions and starts the clock; it is not tested against
    // the picture.
    FState = 1;
    FStartTime = vr_NowTime;
    return;
  }
  // Once decided (even before the frame marks the end) clicks count no more.
  if (FEnded || FState != 1 || FSetUpFor != FPicturesLeft) return;
  const int32_t pw = FPicture ? FPicture->Width : 0, ph = FPicture ? FPicture->Height : 0;
  if (!TRect{kRightCopyX, kCopyY, kRightCopyX + pw, kCopyY + ph}.Contains(X, Y)) {
    const int32_t tw = FHintToken ? FHintToken->Width : 0, th = FHintToken ? FHintToken->Height : 0;
    // The clickable strip shrinks with the hints: FHints 2 makes it three tokens high, and -1
    // leaves it no height.
    if (TRect{kTokenX, kHintY, kTokenX + tw, kHintY + th * (FHints + 1)}.Contains(X, Y)) ShowHint();
    return;
  }
  bool hit = false;
  for (int32_t i = 0; i <= FLastIndex; ++i) {
    if (!PatchRect(i).Contains(X, Y)) continue;
    // A click on a difference found earlier still counts as a hit and costs no chance. The loop
    // runs on after a hit, so one click can find several overlapping patches.
    hit = true;
    if (!FNotFound[static_cast<size_t>(i)]) continue;
    FFoundOrder.push_back(FChosen[static_cast<size_t>(i)]);
    --FRemainIndex;
    FNotFound[static_cast<size_t>(i)] = 0;
    if (FRemainIndex == -1) {
      if (FPicturesLeft == 0) {
        FState = 3;
      } else {
        --FPicturesLeft;
      }
    }
  }
  // FWrongAt and FWrongBlink hold five entries, so index 4 is the last one that may be filled.
  if (hit || FWrongIndex >= 4) return;
  // FChances is a last index too: it starts at 4 and the fifth miss takes it to -1. It runs
  // through the whole game, while FWrongIndex starts again with each picture.
  if (--FChances == -1) FState = 2;
  ++FWrongIndex;
  const int32_t mw = FWrongMark ? FWrongMark->Width : 0, mh = FWrongMark ? FWrongMark->Height : 0;
  FWrongAt[FWrongIndex] = TPoint{X - mw / 2, Y - mh / 2};
  FWrongBlink[FWrongIndex] = 0;
}

void TWabe_FindError::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPicRect(kPlayX, kPlayY, *FBack, TRect{0, 0, 640, 480}, 0);
  if (FState == 0) {
    if (vr_Chinese)
      vr_Chinese->DrawTextOnPic16(244, 164, 0, 0xF800, 0x001F, 300, 40,
                                  GBK("游戏说明：请比较左右图片，用滑鼠在右边图片上点选出两图相异之处，"
                                      "亦可使用左下方的令牌来使用提示功能。请点选滑鼠开始游戏……"),
                                  BackBuffer, true);
    return;
  }
  if (FPicture) {
    BackBuffer.DrawPic(kLeftCopyX, kCopyY, *FPicture, 0);
    BackBuffer.DrawPic(kRightCopyX, kCopyY, *FPicture, 0);
  }
  for (int32_t i = 0; i <= FChances; ++i) DrawKeyed(FChanceToken.get(), kTokenX, kChanceY + kTokenStep * i);
  for (int32_t i = 0; i <= FHints; ++i) DrawKeyed(FHintToken.get(), kTokenX, kHintY + kTokenStep * i);
  for (int32_t i = 0; i <= FRemainIndex; ++i) DrawKeyed(FRemainMark.get(), 180 + 40 * i, 12);
  // Both copies above are the same picture; these patches make the right one differ, and they stay
  // in place after being found.
  for (size_t i = 0; i < FPatches.size(); ++i) {
    const TRect patch = PatchRect(static_cast<int32_t>(i));
    DrawKeyed(FPatches[i].get(), patch.Left, patch.Top);
  }
  for (uint8_t n : FFoundOrder) {
    const int32_t i = IndexOfPoint(n);
    if (i < 0 || !FFoundMark) continue;
    const TRect patch = PatchRect(i);
    DrawKeyed(FFoundMark.get(), patch.Left + patch.Width() / 2 - FFoundMark->Width / 2,
              patch.Top + patch.Height() / 2 - FFoundMark->Height / 2);
  }
  for (int32_t i = 0; i <= FWrongIndex; ++i) {
    if (BlinkOn(FWrongBlink[i], 5)) DrawKeyed(FWrongMark.get(), FWrongAt[i].X, FWrongAt[i].Y);
    ++FWrongBlink[i];
  }
  if (FHintShown && BlinkOn(now - FHintTime, 250)) DrawKeyed(FFoundMark.get(), FHintAt.X + kPlayX, FHintAt.Y + kPlayY);
  if (FState >= 2) {
    const bool won = FState == 3;
    vr_GameResult = won ? 1 : 0;
    if (vr_Chinese)
      vr_Chinese->DrawTextOnPic24(369, 439, 0, 0x001F, 0xF800, 300, 20, won ? GBK("胜利!") : GBK("失败!"), BackBuffer,
                                  true);
    if (!FEnded) {
      FEnded = 1;
      FEndTime = now;
    }
  }
  if (FEnded) {
    if (now - FEndTime > kEndMs) {
      // Set before the scene is called, so the end is requested once even if Draw runs again.
      FEndAsked = true;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      return;
    }
  } else {
    // The unsigned difference stays right when the clock wraps. Since this branch is skipped once
    // FEnded is set, the board freezes at the time of the outcome.
    FTimeLeft = kSeconds - static_cast<int32_t>((now - FStartTime) / 1000);
    if (FTimeLeft <= 0) {
      FTimeLeft = 0;
      FEnded = 1;
      // Time-out is decided after the result block above, so the result 0 and the failure text
      // come with the next frame.
      FState = 4;
      FEndTime = now;
    }
  }
  if (FBoard) FBoard->Draw(FTimeLeft);
}
