#pragma once
// The five-in-a-row table of the game hall (stage game 39): two seated
// players place black and white stones in turn on the Go board; five or more
// of one colour in an unbroken line win.
//
// The client finds five itself: after the own move it claims the win with
// the line's direction, and any move that makes five sets the line blinking
// for five seconds. Each move has its own countdown of the table's seconds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/tablegames/b_class.h"
#include "features/tablegames/b_go_game.h"

class Tvr_MenuHandler;
class Tvr_Mem8bit;
class Tvr_MrgFile;

class TB_GoBang {
 public:
  static constexpr int32_t kLines = TB_GoGame::kLines;
  static constexpr int32_t kMaxDrawRequests = 3;
  static constexpr uint16_t kWinBoxDelayMs = 3000;
  // A found line blinks this long (in hundredths).
  static constexpr int32_t kBlinkHundredths = 5000 / 10;

  // The panel records of a seat.
  enum TPanelRecord { prName, prCaption, prScore, prMoves, prTime, prAvatar, kPanelRecords };

  // Makes the shared message box, the two move timers and loads the board.
  TB_GoBang();
  ~TB_GoBang();
  TB_GoBang(const TB_GoBang&) = delete;
  TB_GoBang& operator=(const TB_GoBang&) = delete;

  void Draw(Tvr_MenuHandler* WindowManager);
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);

  // The server's messages (code 184).
  void NewGame(uint8_t BlackSeatFlag, int32_t Score0, int32_t Score1);
  void PlaceStone(int32_t Seat, int32_t Column, int32_t Row, uint8_t Stone);
  void SetClock(int32_t Seat, int32_t SecondsUsed);
  void WinAnnounced(int32_t Seat);
  // [sender's seat + 1][kind][answer, not for kind 5].
  void HandleRequest(const std::string& Payload);
  void ShowGameOver();
  // [4][player id: int32][reason]; also while no five-in-a-row game runs.
  static void PlayerLeft(const std::string& Payload);

  // The direction (0 column, 1 rising diagonal, 2 row, 3 falling diagonal) of
  // the first line of five or more of Colour through (Column, Row), -1 when
  // none; a found line starts blinking.
  int32_t CheckFive(int32_t Column, int32_t Row, uint8_t Colour);

  void ResignClick();
  void DrawRequestClick();
  void MoveTimeout(int32_t Seat);
  void OnBoxAnswer(uint8_t Answer, int32_t Tag);

  uint8_t FDrawRequests = 0;
  uint8_t FMySeat = 0;
  uint8_t FMyColor = 0;
  int32_t FBoardLeft = 263, FBoardTop = 0, FBoardWidth = 537, FBoardHeight = 487;
  std::array<int32_t, 2> FMoveCount{};
  // Per seat: 1 resigned, 2 asked for a draw, 3 plays another game, 4 out
  // of time.
  std::array<uint8_t, 2> FEndReason{};
  std::array<TB_Timer, 2> FMoveTimers;
  uint8_t FWinPending = 0;
  uint32_t FWinTick = 0;
  uint16_t FWinDelay = kWinBoxDelayMs;
  uint8_t FWinner = 0;
  // One countdown per blinking stone; empty entries are free places.
  std::vector<std::unique_ptr<TB_Timer>> FBlinkTimers;
  std::unique_ptr<Tvr_MrgFile> FArchive;
  std::unique_ptr<Tvr_Mem8bit> FBoardPic, FMarkPic, FStonePic;
  std::unique_ptr<TB_SGameImage> FLastMark;
  std::unique_ptr<TB_SGameBtn> FResignButton, FDrawButton;
  TB_SGameLabel FTurnLabel;
  // By column, then row; FShown: the stone of the point is drawn.
  TB_GoGame::TPoints FCells{};
  TB_GoGame::TShown FShown{};
  uint8_t FActive = 0;
  std::array<std::array<TB_Str, kPanelRecords>, 2> FPanelTexts{};
  std::unique_ptr<Tvr_Mem8bit> FStatusPic;
  // Own avatar (bottom panel), opponent's (top panel).
  std::array<std::unique_ptr<Tvr_Mem8bit>, 2> FAvatars;
  std::array<uint8_t, 2> FAvatarHover{}, FScoreHover{};

 private:
  void SetTurn(int32_t Seat);
  void SetActive(uint8_t On);
  void CountMove(int32_t Seat);
  void ResetTimers();
  void ResetPanels();
  void LoadPlayers();
  void StartBlink(int32_t Column, int32_t Row);
  void StopBlink(int32_t Tag);
  void BlinkStep();
  void DrawPanels(Tvr_MenuHandler* WindowManager);
  std::array<TB_GoGame::TSeatPanel, 2> SeatPanels() const;
  void Box(const std::string& Text, uint8_t Style, int32_t Tag, bool Answered);
  // The action request (152/111) with the own seat.
  void SendAction(uint8_t Kind, uint8_t Answer);
  bool OwnTurn() const { return FMoveTimers[FMySeat].FRunning != 0; }
  static int32_t Other(int32_t Seat) { return Seat == 0 ? 1 : 0; }

  // Blink timers that ran out, released after the step that ran them.
  std::vector<std::unique_ptr<TB_Timer>> FSpentBlinks;
};

// The running five-in-a-row game; none while it does not run.
inline TB_GoBang* vr_GoBang = nullptr;
