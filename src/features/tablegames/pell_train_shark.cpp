// The shark training.
#include "features/tablegames/pell_train_shark.h"

#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/tablegames/pell_num.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Runs one round of shark training: a countdown from 30, a pool of reusable bombs and the own
// shark steered by the mouse. Update spawns and moves bombs, steps the countdown, then tests the
// visible bombs against the shark. When the countdown reaches zero, EndTraining halts the sprites
// and sends the score, and later Updates wait out the result time before ending the stage game.
// FEating, set by MouseDown and cleared by the animation's finish callback, swaps the shark sprite
// for the eat animation and suspends the touch test.
void SendTraining(const std::string& Bytes) {
  if (vr_MsgSender) vr_MsgSender->SendCommand159(Bytes);
}

}  // namespace

TPell_TrainShark::TPell_TrainShark() : TPell_UnitOwner(kTraining, TRect{85, 0, 715, 470}) {
  auto archive = Tvr_MrgFile::OpenOrEmpty(kSharkGameArchive);
  FFramePic = Pell::LoadMrgPicture8(*archive, "F_S_BF");
  FShoal = std::make_unique<TPell_GameUnit>(*archive, "F_S_Shoal", this, 3);
  FShoal->Place(85, 0, 630, 470, 1, 0);
  const std::string shark = SharkPictureEntry(pet_shark::Record()[pet_shark::kColour]);
  FShark = std::make_unique<TPell_GameUnit>(*archive, shark, this, 8);
  FShark->Place(268, 243, kSharkW, kSharkH, 600, 3);
  // An empty entry name leaves FEatAni null, and MouseDown then ignores the click, so FEating can
  // never get stuck without an animation to clear it.
  if (!shark.empty()) {
    FEatAni = std::make_unique<TPell_Ani>(kSharkGameArchive, shark + "J", 16, 1);
    FEatAni->PlayMode = 2;
    FEatAni->OnFinish = [this] { EatDone(); };
  }
  for (auto& bomb : FBombs) {
    bomb = std::make_unique<TPell_GameUnit>(*archive, "f_S_Bomb", this, 1);
    bomb->Place(0, 0, kBombW, kBombH, 1, 2);
    bomb->FVisible = 0;
  }
  FCountdown = std::make_unique<TPell_Num>(1);
  FCountdown->SetBounds(400, 235, 55, 55);
  FCountdown->Start(30);
}

TPell_TrainShark::~TPell_TrainShark() = default;

void TPell_TrainShark::Update() {
  FShoal->Update();
  if (!FOver) SpawnBombs();
  FCountdown->Update();
  if (FEating && FEatAni)
    FEatAni->Advance();
  else
    FShark->Update();
  if (FCountdown->FValue == 0) {
    // The first pass at zero still finds FOver clear and goes on to EndTraining; later passes stop
    // in this branch, so the score is sent once.
    if (FOver) {
      // The game is gone once the host ended it: nothing of it is touched after.
      if (vr_NowTime - FEndTime > kResultMs && vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      return;
    }
    EndTraining();
  }
  if (FEating || FFinished) return;
  for (auto& bomb : FBombs) {
    if (!bomb->FVisible || !TouchesShark(*bomb)) continue;
    bomb->FVisible = 0;
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("误触炸弹"), 0);
    SendTraining(std::string(1, 0x0A));
    ++FHits;
    --FActiveBombs;
  }
}

bool TPell_TrainShark::TouchesShark(const TPell_GameUnit& Bomb) const {
  // The box is a strip 30 pixels high inside the 50-pixel sprite. A bomb (28 by 25) is smaller
  // than it both ways, so testing the bomb's corners is enough.
  const TRect box{FShark->FX, FShark->FY + 10, FShark->FX + kSharkW, FShark->FY + 40};
  return AnyCornerIn(Bounds(Bomb.FX, Bomb.FY, kBombW, kBombH), box);
}

void TPell_TrainShark::SpawnBombs() {
  // The countdown value drives the difficulty: 30 gives 6 bombs at speed 2, 10 gives 16 at speed
  // 4, and 1 gives 20 at speed 4, well inside the 40 slots.
  const int32_t r = FCountdown->FValue;
  // One bomb more every two seconds, and faster ones as time runs out.
  const int32_t wanted = (40 - r) / 2 + 1, speed = (40 - r) / 15 + 2;
  if (FActiveBombs != wanted) {
    for (int32_t i = 1; i <= wanted && i <= kBombs; ++i) {
      TPell_GameUnit& bomb = Bomb(i);
      // A free slot launches only when the draw comes up 0, which staggers the bombs instead of
      // releasing them together.
      if (bomb.FVisible || vd::Rng().Next(6) != 0) continue;
      const int32_t y = 45 + static_cast<int32_t>(vd::Rng().Next(330));
      if (BombPlaceTaken(i, FLeft, y, wanted)) continue;
      bomb.Launch(FLeft, y, speed);
      ++FActiveBombs;
    }
  }
  for (auto& bomb : FBombs) bomb->Update();
}

bool TPell_TrainShark::BombPlaceTaken(int32_t Index, int32_t X, int32_t Y, int32_t Wanted) const {
  // Both boxes have the same size, so two that overlap always have a corner of one inside the
  // other.
  const TRect place = Bounds(X, Y, kBombW, kBombH);
  for (int32_t j = 1; j <= Wanted && j <= kBombs; ++j) {
    const TPell_GameUnit& other = *FBombs[static_cast<size_t>(j - 1)];
    if (j != Index && other.FVisible && AnyCornerIn(place, Bounds(other.FX, other.FY, kBombW, kBombH))) return true;
  }
  return false;
}

void TPell_TrainShark::MouseMove(uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FArea.Contains(X, Y) && !FShark->FHalted) FShark->SetTarget(X, Y);
}

void TPell_TrainShark::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (FEating || !FEatAni) return;
  FEating = 1;
  FEatAni->Play(FShark->FX - FEatAni->FrameWidth / 2, FShark->FY - FEatAni->FrameHeight / 2, 100, 0);
}

void TPell_TrainShark::EatDone() {
  FEating = 0;
}

void TPell_TrainShark::EndTraining() {
  for (auto& bomb : FBombs) bomb->FHalted = 1;
  FShark->FHalted = 1;
  FOver = 1;
  FEndTime = vr_NowTime;
  FFinished = 1;
  // The final report is 0x0B plus a byte made from the hits; a single touch was sent as 0x0A
  // alone.
  SendTraining(std::string{'\x0B', static_cast<char>(SharkScoreByte(FHits))});
}

void TPell_TrainShark::Draw(Tvr_MenuHandler* Manager) {
  FShoal->Paint(Manager);
  for (auto& bomb : FBombs) bomb->Paint(Manager);
  if (FEating && FEatAni)
    FEatAni->Tick();
  else
    FShark->Paint(Manager);
  if (FCountdown->FRunning) FCountdown->Draw();
  if (FOver && vr_Chinese && BackBuffer.Pixels)
    vr_Chinese->DrawTextOnPic24(316, 235, 0, 0x07FF, 0, 240, 24, GBK("误触炸弹数:") + std::to_string(FHits), BackBuffer,
                                true);
  if (FFramePic && BackBuffer.Pixels) BackBuffer.DrawPic(FLeft, FTop, *FFramePic, 1);
}
