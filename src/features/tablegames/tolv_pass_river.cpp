/*
 * Runs a river-crossing puzzle from its per-frame Draw, while presses only seat people, put them
 * ashore or start the raft. A press on the row button flips FRaftAtRight, and Draw then steps the
 * raft through MoveRaft, which carries the seated people along and moves their bank flags.
 * CheckRules and AllAcross read just those flags and write the outcome to vr_GameResult. Draw must
 * move the raft before it tests the rules, and it keeps the clock, the failure and win texts and
 * the delays before Leave.
 */
#include "features/tablegames/tolv_pass_river.h"

#include <algorithm>
#include <string>

#include "features/tablegames/table_game_kit.h"
#include "platform/code_page.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kRiverStepMs = 30, kRiverGameMs = 120000, kRiverLostMs = 3000, kRiverWonMs = 6000;
// Indexed by person, like FPeople, so everyone has one fixed standing place on each bank.
constexpr TPoint kRiverLeftPlace[8] = {{93, 323},  {163, 363}, {90, 220},  {145, 255},
                                       {200, 290}, {255, 325}, {310, 360}, {365, 390}};
constexpr TPoint kRiverRightPlace[8] = {{580, 0},  {650, 30}, {375, -5},  {430, 10},
                                        {500, 65}, {565, 85}, {610, 120}, {655, 150}};

void RiverText16(int32_t X, int32_t Y, int32_t Colour, int32_t Wrap, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 1, Colour, 0, Wrap, 30, Text, BackBuffer, true);
}

void RiverText24(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, 0xFFE0, 0, 300, 30, Text, BackBuffer, true);
}

void RiverSprite(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

void RiverPart(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (Pic) BackBuffer.DrawPicRect(X, Y, *Pic, Src, 1);
}

// Position and press rectangle change together here; setting X and Y alone would leave the press
// area behind the picture.
void MoveTo(Rtolv_RiverPerson& P, int32_t X, int32_t Y) {
  P.X = X;
  P.Y = Y;
  P.Rect = TRect{X, Y, X + 50, Y + 100};
}

}  // namespace

Ttolv_PassRiver::Ttolv_PassRiver(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FInstructionPic = LoadStageJpeg("pic\\MarnGB3.mrg", "GMIST", 640, 480);
  FBackground = LoadStageJpeg("pic\\MarnGB3.mrg", "RBG", 800, 600);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  for (size_t i = 0; i < FPeople.size(); ++i) {
    Rtolv_RiverPerson& p = FPeople[i];
    MoveTo(p, kRiverLeftPlace[i].X, kRiverLeftPlace[i].Y);
    // Entry names count from 1 and indexes from 0, so person 0 uses "LRole1" and "RRole1".
    p.LeftSprite = Pell::LoadMrgPicture8(*sprites, "LRole" + std::to_string(i + 1));
    FRightSprites[i] = Pell::LoadMrgPicture8(*sprites, "RRole" + std::to_string(i + 1));
  }
  for (size_t n = 0; n < FHitPics.size(); ++n) FHitPics[n] = Pell::LoadMrgPicture8(*sprites, "Hit" + std::to_string(n + 1));
  FFightPic = Pell::LoadMrgPicture8(*sprites, "RFight");
  FRaftPic = Pell::LoadMrgPicture8(*sprites, "RBoat");
  // Just one of the two row pictures gets loaded. The other stays -1 or null, which Draw skips.
  if (IsSimplifiedChinese(false) && vr_CachePicDB)
    FRowCachePic = vr_CachePicDB->GetPictureId("RPBtns");
  else
    FRowSprite = Pell::LoadMrgPicture8(*sprites, "RPButton");
  PlaceSeats();
  FStartTime = vr_NowTime;
}

Ttolv_PassRiver::~Ttolv_PassRiver() = default;

// Seats are offsets from the raft: at the starting 135, 85 they lie at 160, 140 and 245, 140. Call
// it after each change of FRaftX, before anyone is placed on a seat.
void Ttolv_PassRiver::PlaceSeats() {
  FSeat1X = FRaftX + 25;
  FSeat1Y = FRaftY + 55;
  FSeat2X = FRaftX + 110;
  FSeat2Y = FRaftY + 55;
}

bool Ttolv_PassRiver::BothSeatsTaken() const {
  return FSeat1Taken && FSeat2Taken;
}

bool Ttolv_PassRiver::CanRow() const {
  const bool seated = FSeat1Taken || FSeat2Taken;
  return seated && (FPeople[0].OnRaft || FPeople[2].OnRaft || FPeople[5].OnRaft);
}

// Person 0 is the hero and person 1 the robber. People aboard count for the bank in their flags,
// so the raft is no third place. The first matching rule wins: if person 0 rows off alone, the
// robber is left with the others and kind is 1, whatever else is broken.
bool Ttolv_PassRiver::CheckRules() {
  const auto bank = [this](size_t I) { return FPeople[I].OnLeftBank; };
  const auto anyOn = [&](std::initializer_list<size_t> Who, uint8_t Bank) {
    return std::any_of(Who.begin(), Who.end(), [&](size_t I) { return bank(I) == Bank; });
  };
  uint8_t kind = 0;
  const bool apart = bank(2) != bank(5);
  if (bank(0) != bank(1) && anyOn({2, 3, 4, 5, 6, 7}, bank(1)))
    kind = 1;
  else if (apart && anyOn({6, 7}, bank(2)))
    kind = 2;
  else if (apart && anyOn({3, 4}, bank(5)))
    kind = 3;
  if (kind == 0) return false;
  FFailKind = kind;
  FLost = 1;
  vr_GameResult = 0;
  return true;
}

bool Ttolv_PassRiver::AllAcross() {
  if (!std::all_of(FPeople.begin(), FPeople.end(), [](const Rtolv_RiverPerson& p) { return p.OnRightBank; }))
    return false;
  vr_GameResult = 1;
  return true;
}

void Ttolv_PassRiver::Board(Rtolv_RiverPerson& P) {
  if (BothSeatsTaken()) return;
  // Seat 1 fills first; with one seat known to be free, a taken seat 1 means seat 2 is open.
  const uint8_t seat = FSeat1Taken ? 2 : 1;
  MoveTo(P, seat == 1 ? FSeat1X : FSeat2X, seat == 1 ? FSeat1Y : FSeat2Y);
  P.OnRaft = 1;
  P.Seat = seat;
  (seat == 1 ? FSeat1Taken : FSeat2Taken) = 1;
}

void Ttolv_PassRiver::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FLeft) return;
  FStarted = 1;
  if (AllAcross() || CheckRules() || FFailShown) return;
  // The seats and the bank flags belong to the crossing until the raft has landed, so nobody may
  // step on or off midway.
  if (FRaftMoving) return;
  for (size_t i = 0; i < FPeople.size(); ++i) {
    Rtolv_RiverPerson& p = FPeople[i];
    if (!p.Rect.Contains(X, Y)) continue;
    // Someone aboard carries the flag of the raft's bank, so this one test serves both boarding
    // and stepping off.
    const bool onRaftBank = FRaftAtRight ? p.OnRightBank : p.OnLeftBank;
    if (!onRaftBank) continue;
    if (p.OnRaft) {
      const TPoint place = FRaftAtRight ? kRiverRightPlace[i] : kRiverLeftPlace[i];
      MoveTo(p, place.X, place.Y);
      p.OnRaft = 0;
      p.FacingRight = FRaftAtRight;
      (p.Seat == 1 ? FSeat1Taken : FSeat2Taken) = 0;
      // Cleared last, because the line above reads Seat to find which seat flag to free.
      p.Seat = 0;
    } else {
      Board(p);
    }
  }
  if (FRowRect.Contains(X, Y)) {
    if (CanRow()) {
      FNoRower = 0;
      FRaftMoving = 1;
      // Flipped at departure: the flag names the destination while the raft moves and its bank
      // once it stands still.
      FRaftAtRight = FRaftAtRight ? 0 : 1;
    } else {
      FNoRower = 1;
    }
  }
}

void Ttolv_PassRiver::MoveRaft() {
  const bool right = FRaftAtRight;
  // Tested before the step, so the raft stops just past the limit. The first trip takes 32 steps
  // of 8 from 135 to 391; the way back takes 33 and ends at 127.
  if ((right && FRaftX > 385) || (!right && FRaftX < 135)) {
    FRaftMoving = 0;
    return;
  }
  FRaftTimer.StartInterval();
  if (!FRaftTimer.IntervalPassed(kRiverStepMs)) return;
  FRaftX += right ? 8 : -8;
  PlaceSeats();
  for (Rtolv_RiverPerson& p : FPeople) {
    if (!p.OnRaft) continue;
    MoveTo(p, p.Seat == 1 ? FSeat1X : FSeat2X, p.Seat == 1 ? FSeat1Y : FSeat2Y);
    // The flags change with the first step, not on landing, so a broken rule or a win shows while
    // the raft is still on the water.
    p.OnLeftBank = right ? 0 : 1;
    p.OnRightBank = right ? 1 : 0;
  }
}

// FLeft is set before the call, so later Draw and MouseDown calls return at once.
void Ttolv_PassRiver::Leave() {
  FLeft = true;
  LeaveTableGame();
}

void Ttolv_PassRiver::DrawFailure() {
  // The parity of the millisecond clock switches between the two halves of the hit picture, so the
  // flicker follows the frame times.
  const bool odd = vr_NowTime % 2 == 1;
  struct Look {
    TRect Right, Left;
    int32_t VictimY;
  };
  static constexpr Look kLooks[3] = {{{74, 0, 148, 111}, {0, 0, 74, 111}, 330},
                                     {{78, 0, 160, 116}, {0, 0, 80, 116}, 345},
                                     {{80, 0, 156, 128}, {0, 0, 78, 128}, 340}};
  // Kind 1 shows hit picture 1, kind 2 picture 3, kind 3 picture 2.
  static constexpr size_t kHitPic[3] = {0, 2, 1};
  // Needs FFailKind from 1 to 3, as Draw checks; 0 would index far outside the tables.
  const size_t k = static_cast<size_t>(FFailKind - 1);
  const Look& look = kLooks[k];
  const Tvr_Mem8bit* hit = FHitPics[kHitPic[k]].get();
  if (odd) {
    RiverPart(hit, 600, 250, look.Right);
    RiverSprite(FFightPic.get(), 600, 305);
  } else {
    RiverPart(hit, 600, 250, look.Left);
  }
  const auto bank = [this](size_t I) { return FPeople[I].OnLeftBank; };
  // Picks the lowest-numbered person the broken rule exposes, with the same index groups as
  // CheckRules.
  int32_t victim = -1;
  if (FFailKind == 1) {
    for (size_t i = 2; i < 8 && victim < 0; ++i)
      if (bank(i) == bank(1)) victim = static_cast<int32_t>(i);
  } else if (FFailKind == 2) {
    victim = bank(6) == bank(2) ? 6 : (bank(7) == bank(2) ? 7 : -1);
  } else {
    victim = bank(3) == bank(5) ? 3 : (bank(4) == bank(5) ? 4 : -1);
  }
  if (victim >= 0) RiverSprite(FRightSprites[static_cast<size_t>(victim)].get(), 570, look.VictimY);
}

void Ttolv_PassRiver::Draw() {
  if (FLeft) return;
  const uint32_t now = vr_NowTime;
  if (!FStarted) {
    if (FInstructionPic) BackBuffer.DrawPicRect(80, 0, *FInstructionPic, TRect{0, 0, 640, 480}, 0);
    RiverText16(340, 120, 0x07FF, 520, GBK("游戏说明"));
    RiverText16(150, 150, 0x07FF, 520,
                GBK("河边有一个木筏，一次可以上去两个人，但是只有师父、师母、大侠可以移动木筏，游戏目的只有一个，就是将所"
                    "有人都带到对岸去，不过有三点需要注意。"));
    RiverText16(150, 240, 0x07FF, 520, GBK("1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。"));
    RiverText16(150, 270, 0x07FF, 520, GBK("2.当师父看见师母不在的时候，会趁机教训男弟子。"));
    RiverText16(150, 300, 0x07FF, 520, GBK("3.当师母看见师父不在的时候，会趁机教训女弟子。"));
    RiverText16(280, 330, 0xF81F, 520, GBK("请点选滑鼠开始游戏……"));
    // Restarted on each frame of the instructions, so reading them costs no playing time.
    FStartTime = now;
    return;
  }
  if (FRaftMoving) MoveRaft();
  if (FBackground) BackBuffer.DrawPicRect(80, 0, *FBackground, TRect{0, 0, 800, 600}, 0);
  RiverSprite(FRaftPic.get(), FRaftX, FRaftY);
  if (FRowCachePic >= 0 && vr_CachePicDB) vr_CachePicDB->DrawToPic(FRowCachePic, BackBuffer, 436, 435, true);
  RiverSprite(FRowSprite.get(), 436, 435);
  for (size_t i = 0; i < FPeople.size(); ++i) {
    const Rtolv_RiverPerson& p = FPeople[i];
    RiverSprite(p.FacingRight ? FRightSprites[i].get() : p.LeftSprite.get(), p.X, p.Y);
  }
  if (FNoRower) RiverText16(450, 10, 0xFFE0, 300, GBK("船上没有人会开船"));
  // Must follow MoveRaft in the same frame. A press that found the break first would set FLost,
  // and this branch would then never start the failure's closing delay.
  if (!FLost && CheckRules()) {
    FFailShown = 1;
    FFailTime = now;
  }
  // Running out of time leaves FFailKind at 0, so the text appears without the fight scene.
  if (!FFailShown && now - FStartTime > kRiverGameMs) {
    FFailShown = 1;
    FFailTime = now;
  }
  // The cap keeps the unsigned subtraction from wrapping. After 45500 ms the quotient is 45 and 75
  // is shown.
  RiverText24(380, 10, std::to_string(120 - std::min<uint32_t>((now - FStartTime) / 1000, 120)));
  if (FFailShown) {
    RiverText24(325, 250, GBK("闯关失败"));
    if (now - FFailTime > kRiverLostMs) return Leave();
  }
  if (FFailKind >= 1 && FFailKind <= 3) DrawFailure();
  if (AllAcross()) {
    RiverText24(325, 250, GBK("闯关成功"));
    FWinTimer.StartInterval();
    if (FWinTimer.IntervalPassed(kRiverWonMs)) Leave();
  }
}
