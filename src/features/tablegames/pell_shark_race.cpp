// The shark race.
#include "features/tablegames/pell_shark_race.h"

#include <cmath>

#include "base/file_log.h"
#include "data/numeral_names.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/table_game_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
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

// Plays a race that the server decides: messages bring the runners' legs, distances and speeds,
// and the code turns them into sharks swimming left on screen. HandleRace routes each message by
// its sub-code. SetUp builds the runners and waits, the countdown calls StartRace, the first
// Positions message opens the racing view, and Result shows the places until Update ends the game.
// FRunners, FRunnerUnits and FSnapAnis share one index, so they are filled in the same order. The
// handlers place the units and set their targets; Update moves them and Draw paints what FState
// calls for.
constexpr int32_t kSharkRunnerW = 123, kSharkRunnerH = 50;
// Off the area: past the right edge (715 + 123) and the left edge (85 - 123).
constexpr int32_t kSharkOffRight = 838, kSharkOffLeft = -38, kSharkStartX = 715;
// Bytes per payload entry, equal to what the read loops take: 1 + 4 + 1 + 8 = 14 in SetUp, 4 + 8 +
// 1 + 2 = 15 in Positions, 4 + 2 + 2 = 8 in Result. A field added to a loop needs its size added
// here.
constexpr size_t kSharkSetUpEntry = 14, kSharkPositionEntry = 15, kSharkResultEntry = 8;
constexpr uint8_t kSharkLastLeg = 3, kSharkLastBack = 4;

std::unique_ptr<TPell_Ani> SharkRaceAni(const std::string& Entry) {
  auto ani = std::make_unique<TPell_Ani>(kSharkGameArchive, Entry, 16, 1);
  ani->PlayMode = 2;
  return ani;
}

// "一".."十" by 0-based place; "" past the tenth.
std::string SharkRaceNumeral(int32_t K) {
  return K >= 0 && K < kNumeralNames ? NumeralNames()[static_cast<size_t>(K)] : std::string();
}

void SharkRaceText(int32_t X, int32_t Y, uint16_t Colour, int32_t Wrap, const std::string& Text) {
  if (vr_Chinese && BackBuffer.Pixels) vr_Chinese->DrawTextOnPic24(X, Y, 0, Colour, 0, Wrap, 20, Text, BackBuffer, true);
}

void SharkRaceNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The shark name the arena's table shows for a player, "" when none.
std::string SharkArenaName(int32_t Id) {
  const TPell_SharkRaceMenu* arena = vr_SharkRaceMenu;
  if (!arena || !arena->FTable || Id == 0) return {};
  for (const RaceSeat& seat : arena->FTable->FTable.Seats)
    if (seat.Player == Id) return seat.SharkName;
  return {};
}

std::string SharkPaddedName(std::string Name) {
  if (Name.size() < 17) Name.append(17 - Name.size(), ' ');
  return Name;
}

int32_t SharkFrameInterval(double Speed) {
  if (Speed < 30) return 200;
  if (Speed < 40) return 175;
  if (Speed < 50) return 150;
  if (Speed < 60) return 125;
  return 100;
}

}  // namespace

TPell_SharkRace::TPell_SharkRace() : TPell_UnitOwner(kRace, TRect{97, 12, 703, 458}) {
  auto archive = Tvr_MrgFile::OpenOrEmpty(kSharkGameArchive);
  FFramePic = Pell::LoadMrgPicture8(*archive, "F_S_BF");
  FAtkFrame = Pell::LoadMrgPicture8(*archive, "F_S_AniF");
  FGate = std::make_unique<TPell_GameUnit>(*archive, "A_S_Paling", this, 8);
  FGate->Place(407, 95, 148, 296, 0, 7);
  for (size_t i = 0; i < FEndBalls.size(); ++i) {
    auto& ball = FEndBalls[i];
    ball = std::make_unique<TPell_GameUnit>(*archive, "A_S_EndBall", this, 8);
    ball->Place(155, 95 + 65 * static_cast<int32_t>(i), 62, 61, 200, 8);
    ball->FFrameInterval = 300 + vd::Rng().Next(200);
  }
  FAtkAni = SharkRaceAni("A_S_Atk");
  struct TBackLook {
    const char* Entry;
    uint8_t Mode;
  };
  static constexpr std::array<TBackLook, kBacks> kBackLooks{
      {{"F_S_Threshold", 0}, {"F_S_Deep", 1}, {"F_S_Deep", 1}, {"F_S_Shoal", 1}, {"F_S_destination", 0}}};
  // The position in kBackLooks is the background number that FBackIndex and the server's leg bytes
  // use, so reordering the table changes what each leg shows.
  for (size_t b = 0; b < FBacks.size(); ++b) {
    FBacks[b] = std::make_unique<TPell_GameUnit>(*archive, kBackLooks[b].Entry, this, 3);
    FBacks[b]->Place(FLeft, FTop, FWidth, FHeight, 6, kBackLooks[b].Mode);
  }
  for (auto& branch : FBranches) {
    branch = std::make_unique<TPell_GameUnit>(*archive, "F_S_Branch1", this, 1);
    branch->Place(0, 0, 0, 0, 1, 2);
    branch->FSpeed = 5;
  }
  FCountdown = std::make_unique<TPell_Num>(0);
  FCountdown->SetBounds(400, 235, 55, 55);
  // The countdown moves on only in the waiting state, where Update steps it. When it expires
  // there, StartRace changes FState.
  FCountdown->OnExpire = [this] { StartRace(); };
  FCountdown->Start(5);
}

TPell_SharkRace::~TPell_SharkRace() = default;

int32_t TPell_SharkRace::RunnerOfId(int32_t Id) const {
  for (int32_t i = 0; i < RunnerCount(); ++i)
    if (FRunners[static_cast<size_t>(i)].FId == Id) return i;
  return -1;
}

int32_t TPell_SharkRace::LaneY(int32_t Lane, int32_t Count) const {
  // The lanes spread wider while racing.
  const int32_t spread = FState == kRacing ? 290 : 270;
  // Integer division sets the lane step: with 4 runners it is 290 / 5 = 58 while racing and 270 /
  // 5 = 54 otherwise, so lane 1 lies at 136 or 132. As the result depends on FState, the state
  // must be set before runners are launched.
  return 90 + Lane * (spread / (Count + 1)) - 12;
}

void TPell_SharkRace::HaltRunners() {
  for (auto& unit : FRunnerUnits) unit->FHalted = 1;
}

void TPell_SharkRace::LaunchRunner(int32_t I, int32_t X) {
  RunnerUnit(I).Launch(X, LaneY(Runner(I).FLane, RunnerCount()), 0);
}

void TPell_SharkRace::StartRace() {
  FState = kStarted;
  for (auto& unit : FRunnerUnits) {
    unit->FFrameInterval = static_cast<uint32_t>(650 - unit->FSpeed);
    unit->FRaceSpeed = 200;
  }
}

// --- Server messages ---------------------------------------------------------

void TPell_SharkRace::HandleRace(uint8_t SubCode, const std::string& Data) {
  switch (SubCode) {
    case 28:
      SetUp(Data);
      break;
    case 31:
      GaveUp(Data);
      break;
    case 32:
      Positions(Data);
      break;
    case 33:
      Result(Data);
      break;
    case 36: {
      // Only notes who snaps; Update starts the animation once that shark is far enough into view.
      // An unknown id leaves an earlier pending snap in place.
      const int32_t i = RunnerOfId(TPayloadReader(Data).Int32At(0));
      if (i >= 0) FSnapIndex = i;
      break;
    }
    case 37:
      Bite(Data);
      break;
    default:
      break;
  }
}

void TPell_SharkRace::SetUp(const std::string& Data) {
  TPayloadReader r(Data);
  // The message is read into locals and its backgrounds are checked before the object changes, so
  // a refused background leaves the present race as it was.
  std::array<uint8_t, 3> backs{r.ByteAt(0), r.ByteAt(1), r.ByteAt(2)};
  for (uint8_t b : backs)
    if (b > kSharkLastBack) throw vd::RangeError("shark race: leg background outside 0..4");
  r.Seek(3);
  const int32_t n = static_cast<int32_t>(std::min<size_t>(r.EntriesLeft(kSharkSetUpEntry), kMaxRunners));
  std::array<TShark_Data, kMaxRunners> runners{};
  for (int32_t j = 0; j < n; ++j) {
    TShark_Data& s = runners[static_cast<size_t>(j)];
    s.FLeg = backs[0];
    s.FLane = r.Byte();
    s.FId = r.Int32();
    s.FColour = r.Byte();
    s.FSpeed = r.Double();
    s.FName = SharkArenaName(s.FId);
  }
  FRunners = runners;
  // Indexed by leg 1..3. Slot 0 only fills the place of leg 0, which Positions excludes before it
  // picks a background.
  FLegBack = {0, backs[0], backs[1], backs[2]};
  FRunnerUnits.clear();
  FSnapAnis.clear();
  FSnapIndex = -1;
  FState = kWaiting;
  // Stays 0 when the own id is not among the runners, so the view then follows the first one.
  FOwnIndex = 0;
  const int32_t own = TableOwnId();
  for (int32_t j = 0; j < n; ++j)
    if (own != 0 && FRunners[static_cast<size_t>(j)].FId == own) FOwnIndex = static_cast<uint8_t>(j);
  if (n == 0) return;
  auto archive = Tvr_MrgFile::OpenOrEmpty(kSharkGameArchive);
  for (int32_t j = 0; j < n; ++j) {
    const TShark_Data& s = Runner(j);
    const std::string entry = SharkPictureEntry(s.FColour);
    auto unit = std::make_unique<TPell_GameUnit>(*archive, entry, this, 8);
    unit->Place(580, LaneY(s.FLane, n), kSharkRunnerW, kSharkRunnerH, 0, 6);
    unit->FRaceSpeed = 100;
    unit->FSpeedFactor = 2 * s.FSpeed;
    unit->SetTarget(unit->FTrailX, unit->CentreY());
    FRunnerUnits.push_back(std::move(unit));
    FSnapAnis.push_back(SharkRaceAni(entry + "J"));
  }
}

void TPell_SharkRace::Positions(const std::string& Data) {
  struct TPosition {
    int32_t Id;
    double Speed;
    uint8_t Leg;
    uint16_t Distance;
  };
  TPayloadReader r(Data);
  // The entries are read and their legs checked before one is applied, so a single bad leg rejects
  // the whole message instead of leaving it half applied.
  std::vector<TPosition> entries;
  while (r.EntriesLeft(kSharkPositionEntry) > 0) {
    TPosition p{};
    p.Id = r.Int32();
    p.Speed = r.Double();
    p.Leg = r.Byte();
    p.Distance = r.UInt16();
    if (p.Leg > kSharkLastLeg) throw vd::RangeError("shark race: leg outside 0..3");
    entries.push_back(p);
  }
  for (const TPosition& p : entries) {
    const int32_t i = RunnerOfId(p.Id);
    if (i < 0) continue;
    TShark_Data& s = Runner(i);
    s.FSpeed = p.Speed;
    s.FLeg = p.Leg;
    s.FDistance = p.Distance;
    TPell_GameUnit& unit = RunnerUnit(i);
    unit.FSpeedFactor = p.Speed;
    unit.FFrameInterval = static_cast<uint32_t>(SharkFrameInterval(p.Speed) - static_cast<int32_t>(vd::Rng().Next(25)));
  }
  const int32_t n = RunnerCount();
  if (n == 0) return;
  const TShark_Data& own = Runner(FOwnIndex);
  TPell_GameUnit& ownUnit = RunnerUnit(FOwnIndex);

  // The distance left, shown up to the next multiple of 500 above it.
  const int32_t left = (4 - own.FLeg) * 1000 - static_cast<int32_t>(std::nearbyint(own.FDistance * 5 / 3.0));
  // 600 of FDistance make up one leg of 1000. On leg 2 at distance 330, 2000 - 550 = 1450 is shown
  // as 1500, while an exact 1500 becomes 2000.
  FRemaining = left - left % 500 + 500;

  for (int32_t i = 0; i < n; ++i) {
    TShark_Data& s = Runner(i);
    // A runner's rank is one more than the number of runners ahead of it, compared by leg and then
    // by distance. Equal runners share a rank and the next one is skipped, as in 1, 1, 3. Runners
    // that gave up no longer push others down.
    int32_t ahead = 0;
    for (int32_t j = 0; j < n; ++j) {
      const TShark_Data& o = Runner(j);
      if (j != i && !o.FGaveUp && (o.FLeg > s.FLeg || (o.FLeg == s.FLeg && o.FDistance > s.FDistance))) ++ahead;
    }
    s.FRank = static_cast<uint8_t>(1 + ahead);
  }
  FOwnRank = own.FRank;

  if (FState == kWaiting || FState == kStarted) {
    // Must come before the launches, which would otherwise use the narrower lanes. The server's
    // first positions start the race even if the countdown has not run out.
    FState = kRacing;
    ownUnit.FHalted = 0;
    for (int32_t i = 0; i < n; ++i) LaunchRunner(i, kSharkStartX);
  }

  // A new background for the own leg restarts the view: the own shark goes back to the right edge
  // and is free to swim to the middle again. The test compares backgrounds, not legs.
  if (own.FLeg != 0 && FLegBack[own.FLeg] != FBackIndex) {
    FBackIndex = static_cast<uint8_t>(FLegBack[own.FLeg]);
    ownUnit.FHalted = 0;
    for (int32_t i = 0; i < n; ++i) {
      const TShark_Data& s = Runner(i);
      // Runners on the same leg keep their gaps: one that is 40 ahead starts at 715 - 40 = 675,
      // further left. Those on a later leg start past the left edge, those behind past the right
      // one.
      if (s.FLeg == own.FLeg)
        LaunchRunner(i, kSharkStartX + (own.FDistance - s.FDistance));
      else
        LaunchRunner(i, s.FLeg > own.FLeg ? kSharkOffLeft : kSharkOffRight);
    }
    if (FBackIndex != 1)
      for (auto& branch : FBranches) branch->FVisible = 0;
  }

  for (int32_t i = 0; i < n; ++i) {
    const TShark_Data& s = Runner(i);
    TPell_GameUnit& unit = RunnerUnit(i);
    if (ownUnit.FHalted) {
      // The own shark holds the middle: the others move relative to it.
      if (i != FOwnIndex) {
        unit.FTrailX = ownUnit.CentreX() - (s.FDistance - own.FDistance);
        const double factor = std::fabs(s.FSpeed - own.FSpeed);
        unit.FSpeedFactor = factor;
        // A speed difference of 25 gives 400. Differences of 10 or less get a flat 10000, which
        // also keeps 0 out of the division.
        unit.FRaceSpeed = factor > 10 ? static_cast<int32_t>(std::trunc(10000 / factor)) : 10000;
      }
    } else {
      // Until the own shark is halted, targets are absolute: distance 200 aims at 715 - 200 = 515.
      // A runner that gave up is sent off to the right.
      unit.FTrailX = s.FGaveUp ? kSharkOffRight : kSharkStartX - s.FDistance;
      unit.FSpeedFactor = s.FSpeed;
      unit.FRaceSpeed = 90;
    }
    // Comes last because it overrides both cases above: distances count within a leg, so a shark
    // on another leg cannot be placed by them and is steered out of the picture.
    if (i != FOwnIndex && s.FLeg != own.FLeg) {
      unit.FTrailX = s.FLeg < own.FLeg ? kSharkOffRight : kSharkOffLeft;
      unit.FSpeedFactor = s.FSpeed;
      unit.FRaceSpeed = 90;
    }
  }
}

void TPell_SharkRace::Result(const std::string& Data) {
  struct TPlace {
    int32_t Id;
    uint16_t Wins, Losses;
  };
  TPayloadReader r(Data);
  std::vector<TPlace> places;
  while (r.EntriesLeft(kSharkResultEntry) > 0) {
    TPlace p{};
    p.Id = r.Int32();
    p.Wins = r.UInt16();
    p.Losses = r.UInt16();
    places.push_back(p);
  }
  FState = kFinished;
  const int32_t n = RunnerCount();
  for (int32_t i = 0; i < n; ++i) {
    LaunchRunner(i, kSharkStartX);
    RunnerUnit(i).FRaceSpeed = 100;
    RunnerUnit(i).FSpeedFactor = 5 * Runner(i).FSpeed;
  }
  FBackIndex = kSharkLastBack;
  FEndTime = vr_NowTime;
  FResultLines.assign(static_cast<size_t>(n + 3), std::string());
  // The last line is the prize's; a place named twice finds no line of its own.
  const int32_t room = n + 2;
  int32_t k = 0;
  for (const TPlace& p : places) {
    const int32_t i = RunnerOfId(p.Id);
    if (i < 0) continue;
    if (k >= room) {
      WriteErrorLog("shark race: more places than runners in the result");
      break;
    }
    FResultLines[static_cast<size_t>(k)] = GBK("第") + SharkRaceNumeral(k) + GBK("名") + "  " + SharkPaddedName(Runner(i).FName) +
                                           "  " + std::to_string(p.Wins) + GBK("胜") + std::to_string(p.Losses) +
                                           GBK("负");
    // The winner leaves the screen first.
    if (k == 0) RunnerUnit(i).FSpeedFactor += 20;
    ++k;
  }
  const uint8_t stakeKind = vr_SceneCtrl ? vr_SceneCtrl->FStakeKind : 0;
  // Without a scene controller the kind is 0, so the pointer is used only when it is set. The
  // prize is the stake times the places listed, 4 at 500 giving 2000, multiplied in 64 bits
  // against overflow.
  if (stakeKind == 1 || stakeKind == 2)
    FResultLines.back() = GBK("恭喜第一名获得") + TableCoinName(stakeKind) + "  " +
                          std::to_string(int64_t{k} * vr_SceneCtrl->FStakeAmount) + GBK("两");
}

void TPell_SharkRace::GaveUp(const std::string& Data) {
  const int32_t i = RunnerOfId(TPayloadReader(Data).Int32At(0));
  if (i < 0) return;
  // The runner stays in the lists so that the indexes hold. The flag stops it from counting as
  // ahead in the ranking and from being drawn at the finish.
  Runner(i).FGaveUp = 1;
  SharkRaceNotice(Runner(i).FName + GBK("放弃比赛！"));
}

void TPell_SharkRace::Bite(const std::string& Data) {
  const TPayloadReader r(Data);
  const int32_t biter = RunnerOfId(r.Int32At(0)), bitten = RunnerOfId(r.Int32At(4));
  // Both players must be known, as both names go into the notice. No speed changes here; new
  // speeds arrive through Positions.
  if (biter < 0 || bitten < 0) return;
  FAtkAni->Play(230, 75, 100, 0);
  SharkRaceNotice(Runner(bitten).FName + GBK(" 遭 ") + Runner(biter).FName + GBK("咬伤速度减慢"));
}

// --- Frames ------------------------------------------------------------------

void TPell_SharkRace::SwimLeft(int32_t DriftLeft) {
  for (auto& unit : FRunnerUnits) {
    unit->FTrailX -= 5;
    // Until it passes DriftLeft, a shark's target closes in on the line at FTop + 210 by one pixel
    // a step, which draws the lanes together.
    if (unit->FX > DriftLeft) unit->FTrailY = unit->CentreY() < FTop + 210 ? unit->CentreY() + 1 : unit->CentreY() - 1;
    unit->Update();
    if (unit->FX < FArea.Left) HaltRunners();
  }
}

void TPell_SharkRace::SpawnBranches() {
  vd::Random& rng = vd::Rng();
  for (size_t b = 0; b < FBranches.size(); ++b) {
    TPell_GameUnit& branch = *FBranches[b];
    // A hidden branch gets its try in one of six cases. Then 4 of the 12 draws place it, and the
    // others end the scan for this step through the break.
    if (branch.FVisible || rng.Next(6) != 0) continue;
    const uint32_t draw = 1 + rng.Next(12);
    if (draw == 7 || draw == 9) {
      branch.Spawn(FArea.Left, 45 + static_cast<int32_t>(rng.Next(315)), 113, 40, 1, "F_S_Branch2");
      FBranchKinds[b] = 2;
    } else if (draw == 8 || draw == 10) {
      branch.Spawn(FArea.Left, 45 + static_cast<int32_t>(rng.Next(242)), 40, 113, 1, "F_S_Branch3");
      FBranchKinds[b] = 3;
    } else {
      break;
    }
  }
  for (auto& branch : FBranches) branch->Update();
}

void TPell_SharkRace::Update() {
  if (FBackIndex != 0) FBacks[FBackIndex]->Update();
  const int32_t n = RunnerCount();
  switch (FState) {
    case kWaiting:
      FCountdown->Update();
      for (auto& unit : FRunnerUnits) unit->Update();
      break;
    case kStarted:
      SwimLeft(FLeft + 300);
      FGate->Update();
      break;
    case kRacing:
      if (n > 0) {
        // From the middle on the view follows the own shark.
        TPell_GameUnit& ownUnit = RunnerUnit(FOwnIndex);
        // With the edges at 85 and 715 the limit is 85 + 253 = 338. The halt flag is also the
        // signal by which Positions switches to movement relative to the own shark.
        if (ownUnit.FX < FLeft + (FWidth - kSharkRunnerW) / 2) ownUnit.FHalted = 1;
      }
      // A pending snap waits until its shark is left of 715 - 340 = 375. Clearing the index
      // afterwards makes one message play one snap.
      if (FSnapIndex >= 0 && FSnapIndex < n && RunnerUnit(FSnapIndex).FX < FLeft + FWidth - 340) {
        const TPell_GameUnit& unit = RunnerUnit(FSnapIndex);
        TPell_Ani& snap = *FSnapAnis[static_cast<size_t>(FSnapIndex)];
        snap.Play(unit.FX - snap.FrameWidth / 2, unit.FY - snap.FrameHeight / 2, 100, 0);
        FSnapIndex = -1;
      }
      for (auto& unit : FRunnerUnits) unit->Update();
      if (FBackIndex == 1) SpawnBranches();
      break;
    case kFinished:
      if (vr_NowTime - FEndTime > kEndMs) {
        // The game is gone once the host ended it: nothing of it is touched after.
        if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
        return;
      }
      SwimLeft(FLeft + 100);
      for (auto& unit : FRunnerUnits)
        if (unit->FX < FEndBalls[0]->FX + FEndBalls[0]->FW) FBallsMove = 1;
      // The flag stays set: once a shark has passed the right edge of ball 0, the balls keep
      // moving. Balls 0 and 3 drift by 1 and the others by 2, so the row bends as it goes.
      if (FBallsMove) {
        for (size_t b = 0; b < FEndBalls.size(); ++b) {
          TPell_GameUnit& ball = *FEndBalls[b];
          ball.FTrailX = ball.CentreX() - (b == 0 || b == 3 ? 1 : 2);
          ball.Update();
        }
      }
      break;
    default:
      break;
  }
}

// The painting order gives the depth: the background first, the gate over the sharks, and the
// frame last, so that sharks entering or leaving pass beneath its border.
void TPell_SharkRace::Draw(Tvr_MenuHandler* Manager) {
  FBacks[FBackIndex]->Paint(Manager);
  const int32_t n = RunnerCount();
  switch (FState) {
    case kWaiting:
      if (FCountdown->FRunning) FCountdown->Draw();
      [[fallthrough]];
    case kStarted:
      for (auto& unit : FRunnerUnits) unit->Paint(Manager);
      FGate->Paint(Manager);
      break;
    case kRacing: {
      for (int32_t i = 0; i < n; ++i) {
        TPell_GameUnit& unit = RunnerUnit(i);
        TPell_Ani& snap = *FSnapAnis[static_cast<size_t>(i)];
        // While it plays, the snap stands in for the shark's own picture; the rank number below is
        // drawn in either case.
        if (snap.Playing && unit.FVisible)
          snap.Tick();
        else
          unit.Paint(Manager);
        const int32_t x = unit.CentreX() - 24, y = unit.CentreY() - 12;
        if (FArea.Contains(x, y))
          SharkRaceText(x, y, i == FOwnIndex ? 0xF800 : 0xFE04, 640, std::to_string(Runner(i).FRank));
      }
      if (FBackIndex == 1)
        for (auto& branch : FBranches) branch->Paint(Manager);
      SharkRaceText(208, 420, 0xF800, 640,
               GBK("目前名次：") + GBK("第") + SharkRaceNumeral(FOwnRank - 1) + GBK("名") + "  " + GBK("距离终点：") +
                   std::to_string(FRemaining));
      if (FAtkAni->Playing) {
        FAtkAni->Tick();
        if (FAtkFrame && BackBuffer.Pixels) BackBuffer.DrawPic(225, 70, *FAtkFrame, 1);
      }
      break;
    }
    case kFinished:
      for (int32_t i = 0; i < n; ++i)
        if (!Runner(i).FGaveUp) RunnerUnit(i).Paint(Manager);
      for (auto& ball : FEndBalls) ball->Paint(Manager);
      for (size_t k = 0; k < FResultLines.size(); ++k)
        SharkRaceText(164, 90 + 30 * static_cast<int32_t>(k), 0x07FF, 512, FResultLines[k]);
      break;
    default:
      break;
  }
  if (FFramePic && BackBuffer.Pixels) BackBuffer.DrawPic(FLeft, FTop, *FFramePic, 1);
}
