// The shark catch game.
#include "features/tablegames/pell_shark_game.h"

#include <string>

#include "features/tablegames/pell_num.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Runs the falling-item catch round from its countdown to the reported result. Update moves the
// catcher and the items, lets SpawnItem refill hidden slots at a pace set by the seconds left, and
// calls EndCatch once the countdown reads 0. Draw does more than paint: it also tests each visible
// item against the catcher, changes FScore and reports the catch. EndCatch sets FOver, which stops
// both movement and judging, so FScore no longer changes once it has been reported.
struct TSharkItemLook {
  const char* Entry;
  int32_t W, H, Points;
};
// By kind 1..4.
constexpr std::array<TSharkItemLook, 4> kSharkItemLooks{{
    {"F_S_Leg", 43, 95, 1},
    {"F_S_Fish", 26, 73, 3},
    {"F_S_Meet", 40, 40, 5},
    {"F_S_BombB", 42, 37, -10},
}};

const TSharkItemLook& SharkItemLook(uint8_t Kind) {
  return kSharkItemLooks[static_cast<size_t>(Kind - 1)];
}

void SendCatch(const std::string& Bytes) {
  if (vr_MsgSender) vr_MsgSender->SendCommand159(Bytes);
}

void CatchText(int32_t X, int32_t Y, uint16_t Colour, const std::string& Text) {
  if (vr_Chinese && BackBuffer.Pixels) vr_Chinese->DrawTextOnPic24(X, Y, 1, Colour, 0, 200, 60, Text, BackBuffer, true);
}

}  // namespace

TPell_SharkGame::TPell_SharkGame() : TPell_UnitOwner(kCatch, TRect{97, 12, 703, 458}) {
  auto archive = Tvr_MrgFile::OpenOrEmpty(kSharkGameArchive);
  FFramePic = Pell::LoadMrgPicture8(*archive, "F_S_BF");
  FBackPic = Pell::LoadMrgPicture8(*archive, "F_S_GetBack");
  FCatcher = std::make_unique<TPell_GameUnit>(*archive, "A_S_Get", this, 8);
  FCatcher->Place(315, 322, 116, 136, 400, 5);
  // Slots start hidden and without a picture. SpawnItem gives a slot its picture, size and speed
  // when it is needed, so FVisible tells whether a slot is in use.
  for (auto& item : FItems) {
    item = std::make_unique<TPell_GameUnit>(std::string(), this, 1);
    item->Place(0, 0, 0, 0, 0, 4);
    item->FVisible = 0;
  }
  FCountdown = std::make_unique<TPell_Num>(1);
  FCountdown->SetBounds(400, 235, 55, 55);
  FCountdown->Start(60);
}

TPell_SharkGame::~TPell_SharkGame() = default;

// With draws of 1..9 a leg and a bomb come up in 3 of 9 cases each, a fish in 2 and meat in 1.
SharkItemKind TPell_SharkGame::KindOfDraw(uint32_t Draw) {
  if (Draw <= 3) return skLeg;
  if (Draw <= 5) return skFish;
  if (Draw == 6) return skMeat;
  return skBomb;
}

int32_t TPell_SharkGame::ScoreAfter(int32_t Score, uint8_t Kind) {
  // A bomb cannot push the score below zero: 7 becomes 0, 12 becomes 2. The -10 in the look table
  // is not read on this path, so a changed penalty has to be changed here, in both numbers.
  if (Kind == skBomb) return Score < 10 ? 0 : Score - 10;
  return Kind >= skLeg && Kind <= skBomb ? Score + SharkItemLook(Kind).Points : Score;
}

void TPell_SharkGame::Update() {
  if (!FOver) {
    FCatcher->Update();
    FCountdown->Update();
    SpawnItem();
    for (auto& item : FItems) item->Update();
  }
  // EndCatch leaves FValue at 0, so later steps get past this line too and the FOver branch can
  // wait out the result time.
  if (FCountdown->FValue != 0) return;
  if (FOver) {
    // The game is gone once the host ended it: nothing of it is touched after.
    if (vr_NowTime - FEndTime > kResultMs && vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
    return;
  }
  EndCatch();
}

void TPell_SharkGame::SpawnItem() {
  if (vr_NowTime - FLastSpawn < kSpawnMs) return;
  vd::Random& rng = vd::Rng();
  // The fewer seconds left, the more slots and speed: above 40 three slots at 2..4, from 21 to 40
  // four at 3..5, then five at 4..6, before the random extra below.
  const int32_t r = FCountdown->FValue;
  int32_t wanted = 5, speed = 0;
  if (r > 40) {
    wanted = 3;
    speed = 2 + static_cast<int32_t>(rng.Next(3));
  } else if (r > 20) {
    wanted = 4;
    speed = 3 + static_cast<int32_t>(rng.Next(3));
  } else {
    speed = 4 + static_cast<int32_t>(rng.Next(3));
  }
  for (int32_t i = 1; i <= wanted; ++i) {
    TPell_GameUnit& item = Item(i);
    if (item.FVisible) continue;
    // A faster item makes the later slots of this call faster as well.
    if (rng.Next(6) == 0) speed += static_cast<int32_t>(rng.Next(3));
    const SharkItemKind kind = KindOfDraw(1 + rng.Next(9));
    const TSharkItemLook& look = SharkItemLook(kind);
    // Keeps the item inside the area: a leg 43 wide gets an offset of 0..556, so its right edge is
    // at most 97 + 556 + 43 = 696, short of 703.
    const int32_t x = FArea.Left + static_cast<int32_t>(rng.Next(static_cast<uint32_t>(599 - look.W + 1)));
    if (ItemPlaceTaken(i, x, FArea.Top, wanted)) continue;
    item.Spawn(x, FArea.Top, look.W, look.H, speed, look.Entry);
    FItemKinds[static_cast<size_t>(i - 1)] = kind;
    FLastSpawn = vr_NowTime;
    return;
  }
}

bool TPell_SharkGame::ItemPlaceTaken(int32_t Index, int32_t X, int32_t Y, int32_t Wanted) const {
  const TPell_GameUnit& item = *FItems[static_cast<size_t>(Index - 1)];
  const TRect place = Bounds(X, Y, item.FW, item.FH);
  for (int32_t j = 1; j <= Wanted; ++j) {
    const TPell_GameUnit& other = *FItems[static_cast<size_t>(j - 1)];
    if (j != Index && other.FVisible && AnyCornerIn(place, Bounds(other.FX, other.FY, other.FW, other.FH)))
      return true;
  }
  return false;
}

void TPell_SharkGame::MouseMove(uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FArea.Contains(X, Y) && !FCatcher->FHalted) FCatcher->FTrailX = X;
}

bool TPell_SharkGame::InCatchBox(const TPell_GameUnit& Item) const {
  // The box is 50 by 20 and set in from the catcher's corner: with the catcher at 315,322 it spans
  // 340..390 across and 342..362 down.
  const TRect box{FCatcher->FX + 25, FCatcher->FY + 20, FCatcher->FX + 75, FCatcher->FY + 40};
  return AnyCornerIn(Bounds(Item.FX, Item.FY, Item.FW, Item.FH), box);
}

void TPell_SharkGame::EndCatch() {
  FWon = FScore >= kWinScore ? 1 : 0;
  FResultAni = std::make_unique<TPell_Ani>(kSharkGameArchive, FWon ? "A_S_Win" : "A_S_Lost", FWon ? 8 : 1, 1);
  FResultAni->PlayMode = 0;
  FResultAni->Play(283, 191, FWon ? 300 : 2400, 0);
  SendCatch(std::string{'\x0F', static_cast<char>(SharkScoreByte(FScore))});
  // Zeroing the value matters if EndCatch is called before the time runs out, because Update
  // reaches its result branch only at 0.
  FCountdown->FValue = 0;
  FCountdown->FRunning = 0;
  for (auto& item : FItems) item->FHalted = 1;
  FCatcher->FHalted = 1;
  FOver = 1;
  FEndTime = vr_NowTime;
}

void TPell_SharkGame::Draw(Tvr_MenuHandler* Manager) {
  if (FBackPic && BackBuffer.Pixels) BackBuffer.DrawPic(FLeft, FTop, *FBackPic, 1);
  if (!FOver) {
    FCatcher->Paint(Manager);
    for (auto& item : FItems) item->Paint(Manager);
    if (FCountdown->FRunning) FCountdown->Draw();
    // Catching is judged on what was just drawn.
    for (int32_t i = 1; i <= kItems; ++i) {
      TPell_GameUnit& item = Item(i);
      if (!item.FVisible || !InCatchBox(item)) continue;
      item.FVisible = 0;
      const uint8_t kind = FItemKinds[static_cast<size_t>(i - 1)];
      FScore = ScoreAfter(FScore, kind);
      SendCatch(std::string{'\x0E', static_cast<char>(kind)});
      FCatcher->FFrame = 2 % FCatcher->FFrameCount;
    }
  }
  // The frame goes over the units, so items near the border pass beneath it. The texts follow, so
  // it cannot cover them.
  if (FFramePic && BackBuffer.Pixels) BackBuffer.DrawPic(FLeft, FTop, *FFramePic, 1);
  if (FOver) {
    CatchText(352, 150, 0xFE04, FWon ? GBK("游戏胜利") : GBK("游戏失败"));
    CatchText(352, 350, 0xFE04, GBK("得到") + std::to_string(FScore) + GBK("分"));
    if (FResultAni) FResultAni->Tick();
  } else {
    CatchText(105, 20, 0xF800, std::to_string(FScore));
  }
}
