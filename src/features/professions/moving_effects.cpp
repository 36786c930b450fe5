// The flying sprites and the mechanism trap of the scene effects.
#include <string>

#include "features/professions/item_npc.h"
#include "features/professions/movin_gjiguan.h"
#include "features/professions/moving_arrow.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/own/npc_show_flags.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

namespace moving_effects_detail {

struct TFlight {
  const char* Sprite;
  int32_t StartX, StartY;  // from the camera
  int32_t DX, DY;
};

// Starts are the corners of an 800 x 600 view, then its left and right edges at heights 200 and
// 400. With the camera at (0, 0) the last entry ends the effect: after 11 steps its Y is 400 - 11
// * 46 = -106, below the limit of -80.
constexpr TFlight kFlights[Ttolv_MovingArrow::kSprites] = {
    {"FlyEr", 0, 0, 61, 35},      {"FlyEr2", 800, 0, -58, 41},   {"FlyEr3", 0, 600, 67, -39},
    {"FlyEr4", 800, 600, -55, -46}, {"FlyEr", 0, 200, 61, 35},   {"FlyEr2", 800, 200, -58, 41},
    {"FlyEr3", 0, 400, 67, -39},  {"FlyEr4", 800, 400, -55, -46},
};

// A missing picture or back buffer draws nothing, so an effect without its sprites still runs to
// its end.
void DrawKeyed(const Tvr_Mem8bit* Sprite, int32_t X, int32_t Y, const TRect* Source = nullptr) {
  if (!Sprite || !Sprite->Pixels || !BackBuffer.Pixels) return;
  if (Source)
    BackBuffer.DrawPicRect(X, Y, *Sprite, *Source, 1);
  else
    BackBuffer.DrawPic(X, Y, *Sprite, 1);
}

}  // namespace moving_effects_detail

using namespace moving_effects_detail;

// -- Flying sprites ---------------------------------------------------------------------

Ttolv_MovingArrow::Ttolv_MovingArrow(int32_t CameraX, int32_t CameraY) {
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc5.mrg");
  for (size_t i = 0; i < kSprites; ++i) {
    if (archive) FEntries[i].Sprite = TMarn_ItemNpcManager::LoadPicture(*archive, kFlights[i].Sprite);
    // Positions are set even when no picture was loaded, since Move needs them to end the effect.
    FEntries[i].X = CameraX + kFlights[i].StartX;
    FEntries[i].Y = CameraY + kFlights[i].StartY;
  }
  FTimer.StartInterval();
}

void Ttolv_MovingArrow::Move() {
  // The next interval starts at the step, so a step follows every 10 ms.
  if (FTimer.IntervalPassed(kStepMs)) {
    FTimer.StartInterval();
    for (size_t i = 0; i < kSprites; ++i) {
      FEntries[i].X += kFlights[i].DX;
      FEntries[i].Y += kFlights[i].DY;
    }
  }
  // The limits are map coordinates, not view coordinates, so a camera farther from the map's
  // origin makes the flight last longer.
  for (const TEntry& e : FEntries)
    if (e.X < -100 || e.Y < -80) FRunning = 0;
}

void Ttolv_MovingArrow::Draw(int32_t VX, int32_t VY) {
  Move();
  for (const TEntry& e : FEntries) DrawKeyed(e.Sprite.get(), e.X - VX, e.Y - VY);
}

// -- Mechanism trap -----------------------------------------------------------------------

Ttolv_MovinGjiguan::Ttolv_MovinGjiguan(int32_t Kind, int32_t X, int32_t Y) : FKind(Kind), FX(X), FY(Y) {
  const char* name = SpriteName(Kind);
  if (*name == 0) return;
  if (std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc5.mrg"))
    FSprite = TMarn_ItemNpcManager::LoadPicture(*archive, name);
}

const char* Ttolv_MovinGjiguan::SpriteName(int32_t Kind) {
  static const char* const kNames[] = {"jiguan11", "jiguan1", "jiguan22", "jiguan2", "jiguan33",
                                       "jiguan3",  "jiguan44", "jiguan4", "jiguan55", "jiguan5"};
  return Kind >= 1 && Kind <= 10 ? kNames[Kind - 1] : "";
}

void Ttolv_MovinGjiguan::Animate() {
  // Frame 0 steps at once, so the first Draw already shows frame 1. Frames 2 and 3 follow after
  // more than 560 ms each, and one more such wait ends the trap.
  if (FFrame == 0 || vr_NowTime - FStepTick > kFrameMs) {
    FStepTick = vr_NowTime;
    if (FFrame >= kLastFrame) {
      FRunning = 0;
      // The NPC is looked up by number only now, so one that has gone in the meantime is simply
      // skipped.
      Tvr_NPC* npc = vr_NPCManager && FNpcNumber >= 0 ? vr_NPCManager->FindByNumber(FNpcNumber) : nullptr;
      if (npc) SetNpcShowFlag(*npc, 1);
    } else {
      ++FFrame;
    }
  }
  const int32_t h = FrameHeight();
  // The frames lie below one another in the picture: type 5 at frame 2 takes rows 92 to 137.
  FFrameRect = TRect{0, FFrame * h, kFrameWidth, FFrame * h + h};
}

void Ttolv_MovinGjiguan::Draw(int32_t VX, int32_t VY) {
  Animate();
  DrawKeyed(FSprite.get(), FX - VX, FY - VY, &FFrameRect);
}
