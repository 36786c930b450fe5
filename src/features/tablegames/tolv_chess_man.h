#pragma once
// The Chinese chess table of the game hall (stage game 37). The board is
// always shown from the own side: the own pieces stand at the bottom. The
// player drags an own piece to a cell; the client checks the move against
// its own rules (the server referees the rest), sends it, reports a check it
// gives and answers the draw and continue questions. The opponent's moves
// come from the server and are applied unchecked.
//
// Cells 1..90 run row by row from the top left (cell = row * 9 + column + 1)
// in the own screen numbering; requests and server messages number the
// cells as the side-1 player sees them, so a side-2 player mirrors them
// (91 - c). Pieces 1..16 are side 1's, 17..32 side 2's.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;

struct Rtolv_ChessPiece {
  uint8_t Id = 0;
  uint8_t Captured = 0;
  uint8_t Held = 0;
  uint8_t Marked = 0;
  uint8_t Cell = 0;  // 0 when captured
  int32_t X = 0, Y = 0;
  TRect PressRect{};
  std::unique_ptr<Tvr_Mem8bit> Picture;
};

struct Rtolv_ChessCell {
  uint8_t Id = 0;
  int32_t X = 0, Y = 0;
  TRect DropRect{};
  uint8_t Side = 0;  // 0 empty, 1 or 2
  uint8_t General = 0;
};

class Ttolv_ChessMan : public TStageGame {
 public:
  static constexpr int32_t kCells = 90;
  static constexpr int32_t kPieces = 32;
  // The automatic leave after a refusal to go on, and the life of the draw
  // refusal's text.
  static constexpr uint32_t kLeaveDelayMs = 5000;

  enum TPieceKind { pkGeneral, pkAdvisor, pkElephant, pkChariot, pkHorse, pkCannon, pkSoldier };

  // Builds the table for the scene controller's current table.
  explicit Ttolv_ChessMan(std::vector<int32_t> Args = {});
  ~Ttolv_ChessMan() override;

  void Draw() override;
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  // The server's messages (code 184, sub-codes 70..78); cells in the
  // side-1 numbering. Captured is 0 for none.
  void ApplyOpponentMove(uint8_t PieceId, uint8_t From, uint8_t To, uint8_t Captured);
  void ShowLostBanner() { FLostBanner = 1; }
  void AskDrawAnswer() { FDrawAsked = 1; }
  void ShowDrawAnswer(uint8_t Answer);
  void EndGame(int32_t PlayerId, uint8_t Reason);
  void SyncClocks(uint16_t Seconds1, uint8_t Moves1, uint16_t Seconds2, uint8_t Moves2);
  void StartNewGame(int32_t SideOneId, int32_t Coins1, int32_t Coins2);
  void AskContinue() { FContinueAsked = 1; }
  void SetCheck() { FCheck = 1; }
  // Sub-code 198 with game kind 2 ([2][player id][reason]); also while no
  // chess game runs (then only the notice).
  static void HandlePlayerLeft(const std::string& Payload);

  // The move rules in screen numbering, own pieces moving up the screen. The
  // first three always apply an accepted move; the others only with
  // TestOnly 0 (with 1 only the piece's shape is tested).
  bool CanMoveGeneral(int32_t From, int32_t To);
  bool CanMoveAdvisor(int32_t From, int32_t To);
  bool CanMoveElephant(int32_t From, int32_t To);
  bool CanMoveChariot(int32_t From, int32_t To, bool TestOnly);
  bool CanMoveHorse(int32_t From, int32_t To, bool TestOnly);
  bool CanMoveCannon(int32_t From, int32_t To, bool TestOnly);
  bool CanMoveSoldier(int32_t From, int32_t To, bool TestOnly);
  // The own and the enemy general on one column with nothing between them.
  bool GeneralsFace() const;
  // The cell of that side's general, 0 when it is off the board.
  int32_t GeneralCellOfSide1() const { return FPieces[1].Cell; }
  int32_t GeneralCellOfSide2() const { return FPieces[17].Cell; }
  static int32_t MirrorCell(int32_t Cell) { return 91 - Cell; }
  static TPieceKind KindOf(int32_t PieceId);
  // The start cell of a piece in the own screen numbering.
  static int32_t StartCell(int32_t PieceId, bool SideOne);
  // "m分s秒" of a remaining time (GBK).
  static std::string ClockText(uint32_t RemainingMs);

  // Puts piece Id on screen cell Cell (0 takes it off the board), with the
  // cell's side and general flags; for laying out positions.
  void PlacePiece(int32_t Id, int32_t Cell);

  std::unique_ptr<Tvr_Mem8bit> FBoard, FMarker, FHanziOverlay;
  TRect FDrawBtnRect{702, 186, 788, 234};
  uint8_t FDrawBtnDown = 0, FDrawBtnHover = 0;
  std::unique_ptr<Tvr_Mem8bit> FDrawBtnPic;
  TRect FResignBtnRect{702, 250, 788, 298};
  uint8_t FResignBtnDown = 0, FResignBtnHover = 0;
  std::unique_ptr<Tvr_Mem8bit> FResignBtnPic;
  uint8_t FTimedOut = 0;
  uint8_t FSelected = 0;
  uint8_t FCapturedId = 0;
  int32_t FBoxPic = -1, FYesPic = -1, FNoPic = -1;
  // The turn prompt's 500 ms interval: its start and whether it is idle.
  uint32_t FBlinkStart = 0;
  uint8_t FBlinkIdle = 1;
  // Index 0 unused: pieces 1..32, cells 1..90.
  std::array<Rtolv_ChessPiece, kPieces + 1> FPieces{};
  std::array<Rtolv_ChessCell, kCells + 1> FCells{};
  uint8_t FSideOne = 0;
  uint8_t FTableNo = 0;
  uint8_t FMoveMinutes = 0;
  uint32_t FMyTurnStart = 0, FHisTurnStart = 0;
  uint8_t FMyMoves = 0, FHisMoves = 0;
  std::string FMyName, FHisName;  // GBK
  uint8_t FGameOver = 0;
  uint32_t FGameOverTime = 0;
  uint8_t FDrawAsked = 0;
  uint8_t FContinueAsked = 0;
  uint8_t FMyTurn = 0;
  std::string FIdleClock;  // GBK
  int32_t FOverPlayerId = 0;
  uint8_t FOverReason = 0;
  uint8_t FLastMoved = 1;
  uint8_t FCheck = 0;
  int32_t FHisCoins = 0, FMyCoins = 0;
  std::array<uint8_t, 8> FOverMsg{};
  uint8_t FLostBanner = 0;
  // Entries 0 and 1: answer 1 (agreed) and 2 (refused).
  std::array<uint8_t, 2> FDrawAnswer{};
  uint32_t FDrawAnswerTime = 0;
  // The concession on time went out in this game.
  uint8_t FTimeConceded = 0;

  struct TPanel {
    TRect StatusPos, StatusTipRect, PortraitRect;
  };
  // 0 own, 1 opponent; built by the first new game.
  std::array<TPanel, 2> FPanels{};
  uint8_t FPanelsBuilt = 0;
  std::unique_ptr<Tvr_Mem8bit> FStatusPic, FMyPortrait, FHisPortrait;
  std::array<uint8_t, 2> FPortraitHover{}, FStatusHover{};

 private:
  bool ApplyRule(int32_t PieceId, int32_t From, int32_t To, bool TestOnly);
  // Moves the mover's side from From to To and keeps it unless the
  // generals then face each other; takes off the piece on To.
  bool AcceptMove(int32_t From, int32_t To);
  void Capture(int32_t Id);
  void CheckScan();
  void ResetGame();
  void DrawTexts();
  void DrawTip(const std::string& Text, const TRect& Rect);
  int32_t PieceOnCell(int32_t Cell) const;
  bool OwnPiece(int32_t Id) const { return FSideOne ? Id <= 16 : Id >= 17; }
};

// The running chess game; none while it does not run.
inline Ttolv_ChessMan* vr_ChessMan = nullptr;

// The game-over texts by reason 1..4, own and opponent's (UTF-8); nullptr
// outside.
const char* ChessResultText(int32_t Reason, bool Own);
