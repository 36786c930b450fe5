/*
 * Runs a match between two falling-ball boards: Update advances the timers and each side's state,
 * and Draw paints the result. A side in state 1 has LandingCheck wait for the ball to come to
 * rest, in state 2 Rescan looks for follow-up groups after a pause, and in state 3 NewBall brings
 * the next ball into play. GroupSearch serves both landing and rescanning: it collects one colour
 * group, empties it if large enough, closes the columns and may raise the other board. Both sides
 * share FGameState and FOutcome, which LandingCheck sets when a top row is occupied. Draw also
 * feeds Update, since it computes the FElapsed seconds that start the garbage rises.
 */
#include "features/minigames/qe_magic_ball.h"

#include <cmath>
#include <string>

#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The landing limit is the offset of the bottom row: 14 rows of 25 pixels make 350.
constexpr int32_t kCell = 25, kBoardTop = 38, kLandingLimit = 350;
constexpr int32_t kBoardLeft[2] = {70, 367};
constexpr int32_t kNextX[2] = {12, 601}, kNextY = 67;
constexpr uint32_t kRemovalWaitMs = 300, kRiseEveryMs = 60000;
constexpr int32_t kRiseAfterSeconds = 120;
constexpr uint16_t kKeyLeft = 37, kKeyRight = 39, kKeyDown = 40;
// The burst colour of a removed ball of colour 1..7.
constexpr uint8_t kBoomColor[8] = {1, 1, 2, 4, 1, 2, 3, 4};

uint8_t BallRandom(uint32_t Range) {
  return static_cast<uint8_t>(vd::Rng().Next(Range));
}

uint8_t NewColor() {
  return static_cast<uint8_t>(1 + BallRandom(7));
}

void BallText24(int32_t X, int32_t Y, int32_t Colour, int32_t Wrap, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, Colour, 0, Wrap, 24, Text, BackBuffer, true);
}

// Counts characters of the decimal text, so a minus sign would count too; Draw uses it to centre
// and right-align numbers.
int32_t Digits(int32_t V) {
  return static_cast<int32_t>(std::to_string(V).size());
}

// Cell content moves with the cell's colour, flags and look; its place stays.
void TakeContent(Tqe_Ball& To, const Tqe_Ball& From) {
  To.Color = From.Color;
  To.Used = From.Used;
  To.Shown = From.Shown;
  To.Look = From.Look;
}

// The old colour stays behind, so readers must test Holds before trusting Color. Look matters even
// here: an empty cell with Look 3 is a hole that GroupSearch still has to close.
void Empty(Tqe_Ball& Ball, uint8_t Look) {
  Ball.Used = 0;
  Ball.Shown = 0;
  Ball.Look = Look;
}

}  // namespace

Tqe_MagicBall::Tqe_MagicBall(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  // Args has already been moved into the base class, hence FArgs. Every first argument other than
  // 1 means side 0.
  FLocalSide = static_cast<uint8_t>(!FArgs.empty() && FArgs[0] == 1 ? 1 : 0);
  FBack = LoadStageJpeg("Pic\\MarnGB3.mrg", "MB000", 640, 480);
  // Reset restores timers, scores and states but touches neither the cells nor the balls, so these
  // are built separately below.
  Reset();
  for (int32_t s = 0; s < 2; ++s) {
    Side& side = FSides[s];
    for (int32_t r = 0; r < kRows; ++r)
      for (int32_t c = 0; c < kCols; ++c) {
        Tqe_Ball& b = side.Board[r][c];
        b = Tqe_Ball{};
        b.X = kBoardLeft[s] + kCell * c;
        b.Y = kBoardTop + kCell * r;
      }
    for (Tqe_BallBoom& boom : side.Booms) boom = Tqe_BallBoom{};
    for (Tqe_Ball* b : {&side.Falling, &side.Next}) {
      *b = Tqe_Ball{};
      b->Color = NewColor();
      b->Used = b->Shown = 1;
    }
    // Only the next ball has a fixed place; Update derives the falling ball's from Column and
    // Offset.
    side.Next.X = kNextX[s];
    side.Next.Y = kNextY;
  }
  PlayMusic(FMusic);
}

Tqe_MagicBall::~Tqe_MagicBall() {
  StopMusic(FMusic);
  if (!vr_SceneCtrl) return;
  // FMusicKind is set together with the track so that it matches the music just started.
  if (vr_SceneCtrl->PickMusicKind() == 2) {
    PlayMusic("SCENE1");
    vr_SceneCtrl->FMusicKind = 2;
  } else {
    PlayMusic("BAK001");
    vr_SceneCtrl->FMusicKind = 1;
  }
}

// All timers start from the same tick, so no interval counts as already elapsed when play begins.
void Tqe_MagicBall::Reset() {
  const uint32_t now = vr_NowTime;
  for (Side& side : FSides) {
    side.Column = 3;
    side.Offset = 0;
    side.FallInterval = 150;
    side.FallStep = 1;
    side.LastFall = now;
    side.Score = 0;
    side.BoomCount = 0;
    side.State = 1;
    side.RemovalTick = now;
    side.QueueRead = side.QueueWrite = side.QueuePending = 0;
    for (uint8_t& t : side.Touched) t = 0;
    side.LandingLimit = kLandingLimit;
    side.LandingRow = 14;
  }
  FSound.clear();
  FSoundRepeat = 0;
  FOverSound = 1;
  FOriginX = 75;
  FOriginY = 0;
  FGameState = 4;
  FOutcome = 255;
  FStartTick = FLastMove = FLastDrop = FLastRise = now;
  FElapsed = 0;
  FComputerOn = 0;
  FMoveInterval = 500;
  FDropInterval = 100;
  FTarget = 0;
  FEndCounter = 0;
}

// Judged from side 0's view. Outcome 2 falls through to the scores: 900 against 1200 gives 1,
// while 900 against 900 gives 0.
int8_t Tqe_MagicBall::GetResult() const {
  if (FGameState == 4) return -1;
  if (FOutcome == 0) return 1;
  if (FOutcome == 1) return 0;
  return FSides[1].Score > FSides[0].Score ? 1 : 0;
}

// Holds a single pending sound, so a later request replaces an earlier one: the burst sound takes
// over from the landing sound when a landed ball completes a group.
void Tqe_MagicBall::Sound(const std::string& Name, uint8_t Repeat) {
  FSound = Name;
  FSoundRepeat = Repeat;
}

void Tqe_MagicBall::Update() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  // Places come from the Column and Offset left by the previous Update and by key presses;
  // movement made further down reaches the picture one Update later.
  for (int32_t s = 0; s < 2; ++s) {
    FSides[s].Falling.X = kBoardLeft[s] + kCell * FSides[s].Column;
    FSides[s].Falling.Y = kBoardTop + FSides[s].Offset;
  }
  if (FComputerOn) ComputerMove();
  // The pace quickens every minute for the first three.
  const uint32_t t = now - FStartTick;
  // During the first minute the values from Reset stand, 1 pixel per 150 ms. After that the ball
  // falls 5 pixels per 100 ms, then 10 per 70, and the initial values here, 12 per 50, hold from
  // the fourth minute on.
  if (t > 60000) {
    uint8_t step = 12;
    uint16_t interval = 50, move = 190;
    if (t <= 120000) {
      step = 5;
      interval = 100;
      move = 300;
    } else if (t <= 180000) {
      step = 10;
      interval = 70;
      move = 200;
    }
    for (Side& side : FSides) {
      side.FallStep = step;
      side.FallInterval = interval;
    }
    FMoveInterval = move;
  }
  // FElapsed is in whole seconds, so the first rise comes at second 121; by then FLastRise is more
  // than a minute old. Later rises are spaced by FLastRise alone.
  if (FGameState == 4 && FElapsed > kRiseAfterSeconds && now - FLastRise > kRiseEveryMs) {
    RiseColumns(0, kCols);
    RiseColumns(1, kCols);
    FLastRise = now;
  }
  for (Side& side : FSides) {
    if (now - side.LastFall <= side.FallInterval) continue;
    // At most one step is taken per Update, and it may overshoot: 348 + 12 gives 360. LandingCheck
    // accepts any offset at or beyond its limit, so the ball still lands in the right row.
    if (side.Offset < kLandingLimit) side.Offset += side.FallStep;
    side.LastFall = now;
  }
  for (int32_t s = 0; s < 2; ++s) {
    // One handler runs per side and Update; a state it sets is acted on at the next Update.
    switch (FSides[s].State) {
      case 1:
        LandingCheck(s);
        break;
      case 2:
        if (now - FSides[s].RemovalTick > kRemovalWaitMs) Rescan(s);
        break;
      case 3:
        NewBall(s);
        break;
      default:
        break;
    }
  }
  // One repetition is played per Update. Playing in state 5 clears FOverSound, which stops
  // LandingCheck from requesting the closing sound again.
  if (FSoundRepeat > 0) {
    PlaySoundEffect(FSound, true);
    --FSoundRepeat;
    if (FGameState == 5) FOverSound = 0;
  }
  if (FGameState == 5) {
    // The result stays up for a number of Updates, not a time: the counter must reach 31 before
    // the game asks to end. FEndAsked is set before the call so that later Updates and Draws
    // return at once.
    if (FEndCounter > 30) {
      FEndAsked = true;
      if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
      return;
    }
    ++FEndCounter;
  }
}

// True means the step is refused. A ball in row r of the neighbouring column blocks once Offset
// exceeds 25 * (r - 1): with its highest ball in row 10, the column can be entered at offset 225
// but not at 226.
bool Tqe_MagicBall::MoveBlocked(int32_t S, int32_t Dir) const {
  const Side& side = FSides[S];
  const int32_t col = side.Column + Dir;
  if (col < 0 || col >= kCols) return true;
  for (int32_t r = 1; r < kRows; ++r)
    if (side.Board[r][col].Holds() && side.Board[r - 1][col].Y - kBoardTop < side.Offset) return true;
  return false;
}

void Tqe_MagicBall::StepColumn(int32_t S, int32_t Dir) {
  if (!MoveBlocked(S, Dir)) FSides[S].Column = static_cast<uint8_t>(FSides[S].Column + Dir);
}

void Tqe_MagicBall::KeyDown(uint16_t& Key) {
  Side& side = FSides[FLocalSide];
  if (Key == kKeyLeft) {
    StepColumn(FLocalSide, -1);
  } else if (Key == kKeyRight) {
    StepColumn(FLocalSide, 1);
  } else if (Key == kKeyDown && side.Offset < kLandingLimit) {
    // Each accepted press moves the ball 10 pixels and earns one point. Passing the resting place
    // does no harm, because LandingCheck stores the ball by row and not by offset.
    side.Offset += 10;
    ++side.Score;
  }
}

// The preview foretells the colour only; the column is drawn at random here. Offset must return to
// 0, since Update keeps increasing it while the side waits in states 2 and 3.
void Tqe_MagicBall::NewBall(int32_t S) {
  Side& side = FSides[S];
  side.Column = BallRandom(8);
  side.Offset = 0;
  side.Falling.Color = side.Next.Color;
  side.Falling.Used = side.Falling.Shown = 1;
  side.Next.Color = NewColor();
  side.State = 1;
}

// Checks for the end of the match first, then settles the falling ball once Offset reaches the
// resting place of its column.
void Tqe_MagicBall::LandingCheck(int32_t S) {
  Side& side = FSides[S];
  if (FGameState == 5) {
    side.Falling.Used = side.Falling.Shown = 0;
    if (FOverSound) Sound(FOutcome == 1 ? "sg17" : "800901", 1);
    return;
  }
  side.LandingLimit = kLandingLimit;
  side.LandingRow = 14;
  // Both boards are examined, so either side's check ends the match for both. The leftmost column
  // with an occupied top cell decides: 0 or 1 if one board holds it, 2 if both do.
  for (int32_t c = 0; c < kCols; ++c) {
    const bool mine = FSides[0].Board[0][c].Holds(), theirs = FSides[1].Board[0][c].Holds();
    if (!mine && !theirs) continue;
    FOutcome = mine ? (theirs ? 2 : 0) : 1;
    FGameState = 5;
    return;
  }
  const int32_t col = side.Column;
  // The highest ball in the column decides: if it is in row 10, the falling ball rests in row 9 at
  // offset 225. An empty column keeps the bottom row set above. Row 0 is known to be empty here,
  // so r - 1 is a valid, free row.
  for (int32_t r = 1; r < kRows; ++r) {
    if (!side.Board[r][col].Holds()) continue;
    side.LandingLimit = side.Board[r - 1][col].Y - kBoardTop;
    side.LandingRow = static_cast<uint8_t>(r - 1);
    break;
  }
  if (side.Offset < side.LandingLimit) return;
  side.Falling.Used = side.Falling.Shown = 0;
  Tqe_Ball& cell = side.Board[side.LandingRow][col];
  cell.Color = side.Falling.Color;
  cell.Used = cell.Shown = 1;
  cell.Look = 1;
  Sound("sg19", 1);
  if (GroupSearch(side.LandingRow, col, S)) {
    side.State = 2;
    side.RemovalTick = vr_NowTime;
  } else {
    side.State = 3;
  }
}

// Copying runs from the top down so that each row is read before it is overwritten. The old top
// row is lost, and a ball lifted from row 1 into row 0 ends the match at the next LandingCheck.
void Tqe_MagicBall::RiseColumns(int32_t B, int32_t Count) {
  Side& side = FSides[B];
  for (int32_t c = 0; c < Count && c < kCols; ++c) {
    for (int32_t r = 0; r < kRows - 1; ++r) TakeContent(side.Board[r][c], side.Board[r + 1][c]);
    Tqe_Ball& bottom = side.Board[kRows - 1][c];
    bottom.Color = kGarbage;
    bottom.Used = bottom.Shown = 1;
    bottom.Look = 1;
  }
}

// A breadth-first search from one occupied cell over its four neighbours. The queue has 15 * 8 =
// 120 places, and Mark lets each cell enter once, so it cannot overflow.
bool Tqe_MagicBall::GroupSearch(int32_t Row, int32_t Col, int32_t S) {
  Side& side = FSides[S];
  auto& board = side.Board;
  side.QueueRead = 0;
  side.QueueWrite = 0;
  auto enqueue = [&](int32_t R, int32_t C) {
    side.Queue[side.QueueWrite][0] = static_cast<uint8_t>(R);
    side.Queue[side.QueueWrite][1] = static_cast<uint8_t>(C);
    ++side.QueueWrite;
    // Cleared on entry and not on removal from the queue; otherwise a cell reached from two
    // neighbours would be queued and counted twice.
    board[R][C].Mark = 0;
  };
  enqueue(Row, Col);
  int32_t count = 1;
  side.QueuePending = 1;
  static constexpr int32_t kNear[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  while (side.QueueRead < side.QueueWrite) {
    const int32_t r = side.Queue[side.QueueRead][0], c = side.Queue[side.QueueRead][1];
    ++side.QueueRead;
    --side.QueuePending;
    Tqe_Ball& cell = board[r][c];
    if (cell.Color == kGarbage) continue;
    for (const auto& d : kNear) {
      const int32_t nr = r + d[0], nc = c + d[1];
      if (nr < 0 || nr >= kRows || nc < 0 || nc >= kCols) continue;
      Tqe_Ball& near = board[nr][nc];
      if (!near.Holds() || near.Color != cell.Color || near.Mark == 0) continue;
      enqueue(nr, nc);
      ++side.QueuePending;
      ++count;
      // Look 3 marks a cell as part of a group and also makes DrawBall alternate its frames. It
      // stays set when the group is too small, so pairs and triples are animated on the board.
      cell.Look = 3;
      near.Look = 3;
    }
  }
  // Marks must be restored before the early return, or the next search would skip these cells.
  for (auto& row : board)
    for (Tqe_Ball& b : row) b.Mark = 1;
  if (count <= 3) return false;

  Sound("sg16", 2);
  side.BoomCount = 0;
  for (int32_t i = 0; i < side.QueueWrite; ++i) {
    const int32_t r = side.Queue[i][0], c = side.Queue[i][1];
    Tqe_Ball& b = board[r][c];
    if (!b.Holds() || b.Look != 3) continue;
    // Look stays 3 on the emptied cell, which is how the closing loop below recognises a hole.
    b.Used = b.Shown = 0;
    Tqe_BallBoom& boom = side.Booms[side.BoomCount];
    boom.X = b.X - 58;
    boom.Y = b.Y - 76;
    boom.Color = b.Color >= 1 && b.Color <= 7 ? kBoomColor[b.Color] : 1;
    boom.Used = boom.Shown = 1;
    boom.Frame = 1;
    boom.FrameTick = vr_NowTime;
    // Stops at 19, the last slot, so a larger group overwrites that slot. Index BoomCount can
    // therefore hold a live burst, and Draw includes it.
    if (side.BoomCount < 19) ++side.BoomCount;
    side.Touched[c] = 1;
  }
  // Each touched column closes up over its emptied cells. The top cell
  // empties with every step down, so a ball above never stays behind as a
  // copy of itself.
  for (int32_t c = 0; c < kCols; ++c) {
    if (!side.Touched[c]) continue;
    side.Touched[c] = 0;
    // After a shift the same row is tested again, because another hole may have moved into it.
    // With holes in rows 13 and 14 and a ball in row 12, the first shift brings the ball to row 13
    // and the second to row 14. The guard caps the passes at 225.
    int32_t r = kRows - 1, guard = kRows * kRows;
    while (r >= 0 && guard-- > 0) {
      Tqe_Ball& cell = board[r][c];
      if (!cell.Holds() && cell.Look == 3) {
        for (int32_t k = r; k >= 1; --k) TakeContent(board[k][c], board[k - 1][c]);
        Empty(board[0][c], 2);
        continue;
      }
      --r;
    }
    Empty(board[0][c], 2);
  }
  if (count > 5) {
    Sound("390903b", 2);
    // The other board gets one garbage ball per ball removed, filled from the left: 6 balls raise
    // columns 0 to 5, while 10 raise a full row and then columns 0 and 1.
    for (int32_t left = count; left > 0; left -= kCols) RiseColumns(1 - S, left < kCols ? left : kCols);
  }
  if (count == 4) side.Score += 300;
  if (count == 5) side.Score += 500;
  if (count >= 6) side.Score += static_cast<int32_t>(std::trunc(count * 1.5));
  return true;
}

void Tqe_MagicBall::Rescan(int32_t S) {
  Side& side = FSides[S];
  for (int32_t c = 0; c < kCols; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      const Tqe_Ball& b = side.Board[r][c];
      if (!b.Holds() || b.Color == kGarbage) continue;
      // A burst moves cells, so the scan stops here and starts afresh after the next pause; this
      // is how chains continue until no group is left and a new ball is called.
      if (GroupSearch(r, c, S)) {
        side.State = 2;
        side.RemovalTick = vr_NowTime;
        return;
      }
    }
  side.State = 3;
}

// Plays side 1 on two separate clocks: one chooses a target column and steps towards it, the other
// pushes the ball down once it is there.
void Tqe_MagicBall::ComputerMove() {
  if (FGameState != 4) return;
  const uint32_t now = vr_NowTime;
  Side& side = FSides[1];
  auto& board = side.Board;
  if (now - FLastMove > FMoveInterval) {
    const uint8_t colour = side.Falling.Color;
    auto holds = [&](int32_t R, int32_t C) { return board[R][C].Holds() && board[R][C].Color == colour; };
    auto empty = [&](int32_t R, int32_t C) { return !board[R][C].Holds(); };
    int32_t target = -1;
    // Columns are searched from the left and rows from the bottom for a ball of the falling
    // colour. The gap between two such balls is preferred: with matches in columns 2 and 4 and
    // column 3 empty, the target is 3. Next come the cells beside the match, then the top of its
    // column if nothing lies above.
    for (int32_t c = 0; c < kCols && target < 0; ++c)
      for (int32_t r = kRows - 1; r >= 0 && target < 0; --r) {
        if (!holds(r, c)) continue;
        if (c >= 2 && holds(r, c - 2) && empty(r, c - 1)) {
          target = c - 1;
        } else if (c <= 5 && holds(r, c + 2) && empty(r, c + 1)) {
          target = c + 1;
        } else if (c > 0 && empty(r, c - 1)) {
          target = c - 1;
        } else if (c < 7 && empty(r, c + 1)) {
          target = c + 1;
        } else {
          bool open = true;
          for (int32_t k = r - 1; k >= 0 && open; --k) open = empty(k, c);
          if (open) target = c;
        }
      }
    // With no match usable, the leftmost empty cell of the lowest row that has one is taken; on a
    // full board the ball keeps its column.
    for (int32_t r = kRows - 1; r >= 0 && target < 0; --r)
      for (int32_t c = 0; c < kCols && target < 0; ++c)
        if (empty(r, c)) target = c;
    if (target < 0) target = side.Column;
    if (target < side.Column) StepColumn(1, -1);
    if (target > side.Column) StepColumn(1, 1);
    // Remembered because the drop below also runs between two choices of target.
    FTarget = static_cast<uint8_t>(target);
    FLastMove = now;
  }
  if (now - FLastDrop > FDropInterval && side.Column == FTarget) {
    side.Offset += 9;
    ++side.Score;
    FLastDrop = now;
  }
}

// Pictures load on first use and stay cached, a null result included, so a failed load is not
// repeated. The numbering skips MB003: colour 2 is MB002, colour 3 is MB004 and colour 7 is MB008.
// Garbage, colour 10, is MB010 in the other archive.
const Tvr_Mem8bit* Tqe_MagicBall::BallPicture(uint8_t Color) {
  auto it = FBallPics.find(Color);
  if (it != FBallPics.end()) return it->second.get();
  std::string name;
  std::string archive = "Pic\\MarnGame3.mrg";
  if (Color >= 1 && Color <= 2) {
    name = "MB00" + std::to_string(Color);
  } else if (Color >= 3 && Color <= 9) {
    name = "MB00" + std::to_string(Color + 1);
  } else {
    name = "MB0" + std::to_string(Color);
    archive = "Pic\\MarnGame4.mrg";
  }
  std::unique_ptr<Tvr_MrgFile> file = Tvr_MrgFile::OpenOrEmpty(archive);
  return (FBallPics[Color] = Pell::LoadMrgPicture8(*file, name)).get();
}

const Tvr_Mem8bit* Tqe_MagicBall::BoomPicture(uint8_t Color) {
  auto it = FBoomPics.find(Color);
  if (it != FBoomPics.end()) return it->second.get();
  std::unique_ptr<Tvr_MrgFile> file = Tvr_MrgFile::OpenOrEmpty("Pic\\MarnGame3.mrg");
  return (FBoomPics[Color] = Pell::LoadMrgPicture8(*file, "MB01" + std::to_string(Color))).get();
}

// Drawing also advances the animation, hence the non-const ball. For a picture 50 pixels high,
// half 1 takes rows 0 to 25 and half 2 takes rows 25 to 50.
void Tqe_MagicBall::DrawBall(Tqe_Ball& Ball) {
  const uint32_t now = vr_NowTime;
  uint8_t half = Ball.Look == 1 ? 1 : 2;
  if (Ball.Look == 3) {
    if (now - Ball.FrameTick > Ball.FrameInterval) {
      Ball.Frame = Ball.Frame == 1 ? 2 : 1;
      Ball.FrameTick = now;
    }
    half = Ball.Frame;
  }
  const Tvr_Mem8bit* pic = BallPicture(Ball.Color);
  if (!pic) return;
  const int32_t h = pic->Height / 2;
  BackBuffer.DrawPicRect(FOriginX + Ball.X, FOriginY + Ball.Y, *pic, TRect{0, (half - 1) * h, pic->Width, half * h}, 1);
}

void Tqe_MagicBall::DrawBoom(Tqe_BallBoom& Boom) {
  const uint32_t now = vr_NowTime;
  if (now - Boom.FrameTick > Boom.FrameInterval) {
    Boom.FrameTick = now;
    // After the sixth frame the burst hides itself; Shown at 0 keeps Draw from calling it until
    // GroupSearch reuses the slot.
    if (++Boom.Frame > 6) {
      Boom.Frame = 1;
      Boom.Shown = 0;
      return;
    }
  }
  const Tvr_Mem8bit* pic = BoomPicture(Boom.Color);
  if (!pic) return;
  const int32_t h = pic->Height / 6;
  BackBuffer.DrawPicRectAdd(FOriginX + Boom.X, FOriginY + Boom.Y, *pic,
                            TRect{0, (Boom.Frame - 1) * h, pic->Width, Boom.Frame * h}, 1);
}

void Tqe_MagicBall::Draw() {
  if (FEndAsked) return;
  if (FBack) BackBuffer.DrawPicRect(FOriginX, FOriginY, *FBack, TRect{0, 0, 640, 480}, 0);
  for (Side& side : FSides) {
    for (auto& row : side.Board)
      for (Tqe_Ball& b : row)
        if (b.Used) DrawBall(b);
    if (side.Falling.Used) DrawBall(side.Falling);
    if (side.Next.Used) DrawBall(side.Next);
  }
  for (Side& side : FSides)
    for (int32_t i = 0; i <= side.BoomCount && i < kBooms; ++i)
      if (side.Booms[i].Used && side.Booms[i].Shown) DrawBoom(side.Booms[i]);
  // The count freezes when the match ends.
  if (FGameState == 4) FElapsed = static_cast<int32_t>((vr_NowTime - FStartTick) / 1000);
  // Centred in 101 pixels at 14 per digit: three digits leave (101 - 42) / 2 = 29 pixels on the
  // left. The scores are right-aligned over ten places of 12 pixels, so 300 is shifted by 84.
  BallText24(FOriginX + 275 + (101 - 14 * Digits(FElapsed)) / 2, FOriginY + 443, 0xFFE0, 640, std::to_string(FElapsed));
  BallText24(FOriginX + 115 + 12 * (10 - Digits(FSides[0].Score)), FOriginY + 450, 0x07FF, 640,
             std::to_string(FSides[0].Score));
  BallText24(FOriginX + 416 + 12 * (10 - Digits(FSides[1].Score)), FOriginY + 450, 0x07FF, 640,
             std::to_string(FSides[1].Score));
  if (vr_Chinese)
    vr_Chinese->DrawTextOnPic16(FOriginX + 100, FOriginY, 0, 0xFFE0, 0, 648, 12,
                                GBK("请使用键盘的左右键控制球的方向，向下键加速球的落下速度"), BackBuffer, true);
  if (FGameState != 5) return;
  const int32_t mine = FSides[0].Score, theirs = FSides[1].Score;
  // Scores only matter for outcome 2; if they are equal as well, neither flag is set and the draw
  // text appears.
  const bool lost = FOutcome == 0 || (FOutcome == 2 && theirs > mine);
  const bool won = FOutcome == 1 || (FOutcome == 2 && mine > theirs);
  if (lost) {
    BallText24(FOriginX + 263, FOriginY + 120, 0xF800, 126, "You Lose!");
  } else if (won) {
    BallText24(FOriginX + 270, FOriginY + 113, 0xFFE0, 112, "You Win!");
  } else {
    BallText24(FOriginX + 270, FOriginY + 113, 0xFFE0, 112, GBK("不分胜负"));
  }
}
