/*
 * Plays a sequence of JPEG frames on a timer inside a small modal window. Open creates the window,
 * whose constructor looks up the archive entry of each frame and decodes the first one. After that
 * Draw drives everything: it calls Step, which moves on by at most one frame when the current
 * one's time is up and decodes it into the single shared picture. After the last frame Step runs
 * OnFinished and then Close, which queues the window for freeing.
 */
#include "features/minigames/b_jpg_anim.h"

#include <algorithm>
#include <cstdio>

#include "resources/jpeg_entry.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"

namespace {

constexpr int32_t kAnimFrameW = 240, kAnimFrameH = 180;

// The time a frame stays from the position that starts it on.
int32_t AnimStepAt(uint8_t Mode, int32_t Pos, int32_t Current) {
  struct Change {
    int32_t Pos, Ms;
  };
  // Positions count from 0, and a time holds until the next change: the short sequence starts at
  // 130 ms, drops to 60 at position 128, returns to 130 at 133 and holds its last frame, 156, for
  // 1000.
  static constexpr Change kShort[] = {{128, 60}, {133, 130}, {156, 1000}};
  static constexpr Change kLong[] = {{171, 60}, {203, 115}, {234, 1500}, {235, 115}, {238, 1000}};
  if (Mode == 0) {
    for (const Change& c : kShort)
      if (c.Pos == Pos) return c.Ms;
  } else {
    for (const Change& c : kLong)
      if (c.Pos == Pos) return c.Ms;
  }
  return Current;
}

}  // namespace

void TB_JPGAnim::Open(uint8_t Mode) {
  // While a window exists Mode is ignored and that window is only focused again.
  if (!vr_JPGAnim) {
    vr_JPGAnim = new TB_JPGAnim(Mode);
    if (MenuHandler) {
      MenuHandler->RegisterForm(vr_JPGAnim);
      MenuHandler->SetFormVisible(vr_JPGAnim, true);
    } else {
      vr_JPGAnim->Visible = 1;
    }
  }
  vr_JPGAnim->MakeModal();
}

TB_JPGAnim::TB_JPGAnim(uint8_t Mode) : FAnimMode(Mode) {
  Left = 273;
  Top = 130;
  Width = 254;
  Height = 194;
  FAnimBack = Pell::LoadMrgPicture8("pic\\MarnGame4.mrg", "antibg");
  if (Mode == 0) {
    LoadShortSequence();
  } else {
    LoadLongSequence();
  }
}

TB_JPGAnim::~TB_JPGAnim() {
  // Close has already cleared the global, and a new window may be in it by the time this one is
  // freed; that pointer must survive.
  if (vr_JPGAnim == this) vr_JPGAnim = nullptr;
}

std::string TB_JPGAnim::FrameName(uint8_t Mode, int32_t K, bool Simplified) {
  char name[16];
  char letter = 'T';
  if (Simplified && Mode == 0 && K >= 40 && K <= 48) letter = 'G';
  if (Simplified && Mode != 0 && K == 235) letter = 'G';
  // Mode 0, frame 1 gives "T10001"; mode 1, frame 235 gives "G20235" when simplified, else
  // "T20235".
  std::snprintf(name, sizeof name, "%c%s%03d", letter, Mode == 0 ? "10" : "20", K);
  return name;
}

void TB_JPGAnim::LoadShortSequence() {
  LoadSequence(kShortFrames, 130);
}

void TB_JPGAnim::LoadLongSequence() {
  LoadSequence(kLongFrames, 115);
}

void TB_JPGAnim::LoadSequence(int32_t Frames, int32_t StepMs) {
  FFrameEntries.assign(static_cast<size_t>(Frames), -1);
  FFramePos = 0;
  FLastStep = vr_NowTime;
  FStepMs = StepMs;
  FFrameArchive = Tvr_MrgFile::OpenOrEmpty("pic\\smlanti.mrg");
  FFramePic = std::make_unique<Tvr_PlainPic>(kAnimFrameW, kAnimFrameH);
  // Zeroed so that a missing first frame shows a blank picture.
  for (int32_t y = 0; y < kAnimFrameH; ++y) std::fill_n(FFramePic->Row(y), kAnimFrameW, uint16_t{0});
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t k = 1; k <= Frames; ++k)
    FFrameEntries[static_cast<size_t>(k - 1)] = FFrameArchive->IndexOf(FrameName(FAnimMode, k, simplified));
  DecodeFrame();
}

void TB_JPGAnim::DecodeFrame() {
  const int32_t entry = FFrameEntries[FFramePos];
  if (entry < 0 || !FFrameArchive) return;
  TIJL_JpgToBmp decoder;
  FFrameArchive->Seek(entry, 0);
  decoder.LoadFromMrg(entry, *FFrameArchive);
  decoder.DecodeToPic(*FFramePic, TRect{0, 0, kAnimFrameW, kAnimFrameH});
}

void TB_JPGAnim::MakeModal() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void TB_JPGAnim::Close() {
  if (vr_JPGAnim != this) return;
  // Painted no more until it is freed: its end may not come twice.
  Visible = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->QueueFree(this);
  }
  vr_JPGAnim = nullptr;
}

void TB_JPGAnim::Step() {
  // A frame timed at 130 ms is still kept at a difference of exactly 130 and replaced from 131 on.
  if (vr_NowTime - FLastStep <= static_cast<uint32_t>(FStepMs)) return;
  if (FFramePos + 1 >= static_cast<int32_t>(FFrameEntries.size())) {
    // The handler may open the next window; this one goes all the same.
    if (OnFinished) OnFinished();
    Close();
    return;
  }
  ++FFramePos;
  // Looked up after the increment, so the time belongs to the frame about to be shown.
  FStepMs = AnimStepAt(FAnimMode, FFramePos, FStepMs);
  DecodeFrame();
  FLastStep = vr_NowTime;
}

void TB_JPGAnim::Draw() {
  // Step may close the window, but it is only queued for freeing, so its pictures can still be
  // drawn below.
  Step();
  if (FAnimBack) BackBuffer.DrawPicRect(Left, Top, *FAnimBack, TRect{0, 0, Width, Height}, 1);
  // The offset of 7 centres the frame: 240 + 14 = 254 and 180 + 14 = 194.
  if (FFramePic) BackBuffer.DrawPic(Left + 7, Top + 7, *FFramePic, 0);
}

void TB_JPGAnim::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  Draw();
}
