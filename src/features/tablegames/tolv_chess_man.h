#pragma once
// The Chinese chess game (stage mini-game 37): the board, the pieces and the
// flags of the texts the board shows, as the server's chess messages keep
// them.
//
// Cells are numbered 1..90 and pieces 1..32 (index 0 of the arrays is number
// 1). A piece reference of 0 marks an empty cell.
//
// Placeholder: StartGame records its values and resets the board's state
// without the start positions; the screen points of the cells are left at 0
// until the board is laid out; nothing is drawn.
// TODO(table, board and lottery games): the start positions and the screen
// layout, the drawing, the own moves and their requests.
#include <array>
#include <cstdint>
#include <string>

#include "features/minigames/stage_game_stand_in.h"
#include "features/tablegames/table_game_kit.h"

class Ttolv_ChessMan : public TStageGameStandIn, public TTableGameCalls {
 public:
  using TStageGameStandIn::TStageGameStandIn;

  static constexpr int32_t kCells = 90;
  static constexpr int32_t kPieces = 32;
  // The board leaves the table this long after a refusal to go on (end kind
  // 2), and the draw refusal text shows as long.
  static constexpr uint32_t kLeaveDelayMs = 5000;

  struct TCell {
    uint16_t Piece = 0;  // 0 empty
    int32_t X = 0, Y = 0;
  };
  struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  struct TPiece {
    uint8_t Captured = 0;
    uint8_t Moved = 0;  // carries the moved mark
    uint8_t Cell = 0;
    int32_t X = 0, Y = 0;
    TRect Hit;
  };

  // Resets the game for the first mover; the own-first and your-move flags
  // are set when the own character moves first.
  void StartGame(int32_t FirstMoverId, int32_t Value1, int32_t Value2);
  // The quit of a player (body from the game kind on).
  static void OnPlayerQuit(const std::string& Body);
  // The frame: the draw refusal's text ends after 5000 ms, and 5000 ms after
  // an end of kind 2 the leave falls due (FLeaveDue).
  void Update();

  uint8_t FOwnFirst = 0;
  std::array<TCell, kCells> FCells{};
  std::array<TPiece, kPieces> FPieces{};
  uint8_t FLastMoved = 0;
  uint8_t FYourMove = 0;     // "该你啦"
  uint8_t FCheck = 0;        // "将军"
  uint8_t FDrawOffer = 0;    // "要求和局..."
  uint8_t FContinueAsk = 0;  // "是否愿意继续下一盘"
  uint8_t FLost = 0;         // "这盘棋你输了喔! 下一盘加油"
  std::array<uint8_t, 2> FDrawAnswer{};
  uint32_t FDrawAnswerTime = 0;
  // Result flags: kind k (1..4) own at 2k - 2, other at 2k - 1.
  std::array<uint8_t, 8> FResults{};
  uint8_t FEnded = 0;
  uint32_t FEndTime = 0;
  int32_t FEndPlayerId = 0;
  uint8_t FEndKind = 0;
  std::array<uint32_t, 2> FClockStarts{};  // own, opponent
  std::array<uint8_t, 2> FMoveCounts{};
  std::string FClockText;  // GBK
  int32_t FTurnMinutes = 0;
  // What StartGame was given (first mover, value 1, value 2).
  int32_t FFirstMoverId = 0, FStartValue1 = 0, FStartValue2 = 0;
  // Set once the board's leave after an end of kind 2 fell due; the host
  // clears FLeaveDue when it leaves the table.
  uint8_t FLeft = 0;
  uint8_t FLeaveDue = 0;
};

// The result texts by end kind 1..4, own and other column (UTF-8).
const char* ChessResultText(int32_t Kind, bool Own);

// The game's object; none while it does not run.
inline Ttolv_ChessMan* vr_ChessMan = nullptr;
