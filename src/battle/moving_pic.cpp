/*
 * Animates four fog sprites from the drawing call itself: Draw runs Move first, and Move makes at
 * most one step per call, so a long pause between frames is not caught up. The constructor places
 * the sprites and starts the timer that Move tests. Draw reads the view offset afresh each time,
 * so the fog follows a scrolling view.
 */
#include "battle/moving_pic.h"

#include <string>

#include "battle/engine/qm_fight.h"
#include "features/professions/item_npc.h"
#include "platform/random.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"

namespace moving_pic_detail {

constexpr const char* kFogNames[Ttolv_MovingPic::kSprites] = {"BFog1", "BFog2", "SFog1", "SFog2"};

void ViewOffset(int32_t& X, int32_t& Y) {
  X = QMFight ? QMFight->ViewX : 0;
  Y = QMFight ? QMFight->ViewY : 0;
}

int32_t Random(int32_t N) {
  return static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(N)));
}

}  // namespace moving_pic_detail

using namespace moving_pic_detail;

Ttolv_MovingPic::Ttolv_MovingPic() {
  int32_t ox = 0, oy = 0;
  ViewOffset(ox, oy);
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc3.mrg");
  for (size_t i = 0; i < kSprites; ++i) {
    // Without an archive Sprite stays null; the entry still gets a point and moves, and Draw skips
    // it.
    if (archive) FEntries[i].Sprite = TMarn_ItemNpcManager::LoadPicture(*archive, kFogNames[i]);
    FEntries[i].X = Random(1200) + ox - 200;
    FEntries[i].Y = Random(800) + oy - 200;
  }
  FTimer.StartInterval();
}

void Ttolv_MovingPic::Move() {
  // The next interval starts at the step, so a step follows every 100 ms.
  if (!FTimer.IntervalPassed(kStepMs)) return;
  FTimer.StartInterval();
  for (TEntry& e : FEntries) {
    e.X -= 5;
    e.Y -= 2;
    // Either bound alone restarts the sprite, and both coordinates are drawn anew: X -396 becomes
    // -401 and restarts, while exactly -400 stays.
    if (e.X < -400 || e.Y < -300) {
      e.X = Random(800) + kBackBufferWidth - 100;
      e.Y = Random(400) + kBackBufferHeight - 250;
    }
  }
}

void Ttolv_MovingPic::Draw() {
  Move();
  int32_t ox = 0, oy = 0;
  ViewOffset(ox, oy);
  for (const TEntry& e : FEntries)
    if (e.Sprite && e.Sprite->Pixels && BackBuffer.Pixels) BackBuffer.DrawPic(e.X + ox, e.Y + oy, *e.Sprite, 1);
}
