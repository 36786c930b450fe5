// Server message 184: the board games of the game hall. Chinese chess
// (70..78) writes the board object's fields; Go (100..109), five-in-a-row
// (110..119), the tile table (186..197) and the card table (199..206) hand
// the moves to their board objects; 198 is a player quitting any of them.
// Nothing happens to a board that does not run. The sub-code's body starts
// after the sub-code byte.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/tablegames/b_go_bang.h"
#include "features/tablegames/b_go_game.h"
#include "features/tablegames/pell_chess_mj.h"
#include "features/tablegames/pell_poker.h"
#include "features/tablegames/tolv_chess_man.h"
#include "handlers/leisure_sub_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/now_time.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace leisure_board_detail {

// A captured piece goes off the board to this point.
constexpr int32_t kOffBoard = -100;
// The hit rectangle of a piece, from its point.
constexpr int32_t kPieceWidth = 43, kPieceHeight = 47;

int32_t OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

int32_t CheckedCell(int32_t Cell) {
  if (Cell < 1 || Cell > Ttolv_ChessMan::kCells) throw vd::RangeError("chess move: cell outside the board");
  return Cell;
}

int32_t CheckedPiece(int32_t Piece) {
  if (Piece < 1 || Piece > Ttolv_ChessMan::kPieces) throw vd::RangeError("chess move: piece outside 1..32");
  return Piece;
}

// A side sent as 1 or 2, as its index 0 or 1.
int32_t SideIndex(uint8_t Side) {
  if (Side < 1 || Side > 2) throw vd::RangeError("board side outside 1..2");
  return Side - 1;
}

// A line of the Go board, 0..18.
int32_t GoLine(uint8_t Line) {
  if (Line >= TB_GoGame::kLines) throw vd::RangeError("go point outside the board");
  return Line;
}

// "m分s秒" of what is left of the turn limit after UsedSeconds, never below 0.
std::string ClockText(int32_t LimitMinutes, int32_t UsedSeconds) {
  int64_t left = int64_t{LimitMinutes} * 60000 - int64_t{UsedSeconds} * 1000;
  if (left < 0) left = 0;
  return std::to_string(left / 60000) + GBK("分") + std::to_string(left % 60000 / 1000) + GBK("秒");
}

void ChessClocks(Ttolv_ChessMan& Board, TPayloadReader& In) {
  const uint16_t secondsA = In.UInt16();
  const uint8_t movesA = In.Byte();
  const uint16_t secondsB = In.UInt16();
  const uint8_t movesB = In.Byte();
  // The first pair is the first mover's.
  const bool ownFirst = Board.FOwnFirst != 0;
  const uint16_t ownSeconds = ownFirst ? secondsA : secondsB, otherSeconds = ownFirst ? secondsB : secondsA;
  Board.FClockStarts[0] = vr_NowTime - uint32_t{ownSeconds} * 1000;
  Board.FClockStarts[1] = vr_NowTime - uint32_t{otherSeconds} * 1000;
  Board.FMoveCounts = {ownFirst ? movesA : movesB, ownFirst ? movesB : movesA};
  const int32_t limit = Board.FTurnMinutes != 0 ? Board.FTurnMinutes : (vr_SceneCtrl ? vr_SceneCtrl->FTableMinutes : 0);
  Board.FClockText = ClockText(limit, Board.FYourMove ? ownSeconds : otherSeconds);
}

void ChessEnd(Ttolv_ChessMan& Board, TPayloadReader& In) {
  const int32_t player = In.Int32();
  const uint8_t kind = In.Byte();
  Board.FEndPlayerId = player;
  Board.FEndKind = kind;
  Board.FEnded = 1;
  Board.FEndTime = vr_NowTime;
  Board.FResults.fill(0);
  Board.FDrawAnswer[0] = 0;
  if (kind >= 1 && kind <= 4) Board.FResults[static_cast<size_t>(2 * (kind - 1) + (player == OwnManId() ? 0 : 1))] = 1;
  // After a refusal to go on the board leaves the table 5000 ms later (its
  // frame does it).
  if (kind == 2) Board.FContinueAsk = 0;
}

void ChessStart(Ttolv_ChessMan& Board, TPayloadReader& In) {
  const int32_t first = In.Int32();
  int32_t a = In.Int32(), b = In.Int32();
  const bool ownListedFirst =
      vr_SceneCtrl && !vr_SceneCtrl->FTableSeats.empty() && vr_SceneCtrl->FTableSeats.front() == OwnManId();
  if (ownListedFirst) std::swap(a, b);
  Board.StartGame(first, a, b);
}

}  // namespace leisure_board_detail

void HandleChessMove(Tvr_StageCtrl&, const std::string& Body) {
  using namespace leisure_board_detail;
  if (!vr_ChessMan) return;
  Ttolv_ChessMan& board = *vr_ChessMan;
  TPayloadReader in(Body);
  const int32_t piece = CheckedPiece(in.Byte());
  int32_t from = in.Byte(), to = in.Byte();
  const int32_t captured = in.Left() >= 1 ? in.Byte() : 0;
  if (captured != 0) CheckedPiece(captured);
  // The second player sees the board turned round.
  if (board.FOwnFirst == 0) {
    from = 91 - from;
    to = 91 - to;
  }
  CheckedCell(from);
  CheckedCell(to);

  Ttolv_ChessMan::TCell& source = board.FCells[static_cast<size_t>(from - 1)];
  Ttolv_ChessMan::TCell& target = board.FCells[static_cast<size_t>(to - 1)];
  target.Piece = source.Piece;
  source.Piece = 0;
  if (board.FLastMoved >= 1 && board.FLastMoved <= Ttolv_ChessMan::kPieces)
    board.FPieces[static_cast<size_t>(board.FLastMoved - 1)].Moved = 0;
  Ttolv_ChessMan::TPiece& moved = board.FPieces[static_cast<size_t>(piece - 1)];
  moved.Moved = 1;
  moved.Cell = static_cast<uint8_t>(to);
  moved.X = target.X;
  moved.Y = target.Y;
  moved.Hit = {target.X, target.Y, target.X + kPieceWidth, target.Y + kPieceHeight};
  board.FLastMoved = static_cast<uint8_t>(piece);
  if (captured != 0) {
    Ttolv_ChessMan::TPiece& taken = board.FPieces[static_cast<size_t>(captured - 1)];
    taken.Captured = 1;
    taken.Hit = {};
    taken.Moved = 0;
    taken.Cell = 0;
    taken.X = kOffBoard;
    taken.Y = kOffBoard;
  }
  board.FYourMove = 1;
}

void HandleChessMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_board_detail;
  // The board object exists whenever the server sends these; one that comes
  // without it (a game already left) is dropped.
  if (!vr_ChessMan) return;
  Ttolv_ChessMan& board = *vr_ChessMan;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 70:
      HandleChessMove(Controller, Body);
      return;
    case 71:
      board.FLost = 1;
      return;
    case 72:
      board.FDrawOffer = 1;
      return;
    case 73: {
      const uint8_t answer = in.Byte();
      if (answer == 1) board.FDrawAnswer[0] = 1;
      if (answer == 2) board.FDrawAnswer[1] = 1;
      board.FDrawAnswerTime = vr_NowTime;
      return;
    }
    case 74:
      ChessEnd(board, in);
      return;
    case 75:
      ChessClocks(board, in);
      return;
    case 76:
      ChessStart(board, in);
      return;
    case 77:
      board.FContinueAsk = 1;
      return;
    case 78:
      board.FCheck = 1;
      return;
    default:
      return;
  }
}

void HandleGoMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_board_detail;
  if (!vr_GoGame) return;
  TB_GoGame& go = *vr_GoGame;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 100: {
      const uint8_t flag = in.Byte();
      const int32_t score0 = in.Int32(), score1 = in.Count32();
      go.NewGame(flag, score0, score1);
      return;
    }
    case 101: {
      const int32_t seat = SideIndex(in.Byte());
      const uint8_t stone = in.Byte();
      const int32_t column = GoLine(in.Byte()), row = GoLine(in.Byte());
      const uint16_t seconds = in.UInt16();
      go.PlaceStone(seat, column, row, stone);
      go.SetClock(seat, seconds);
      return;
    }
    case 102:
      for (size_t i = 0; i < Body.size(); ++i) GoLine(static_cast<uint8_t>(Body[i]));
      go.RemoveCaptured(Body);
      return;
    case 103:
      go.OpponentPassed(in.Byte());
      return;
    case 104:
      in.Need(2);
      SideIndex(in.Byte());
      go.HandleRequest(Body);
      return;
    case 105:
      go.ShowGameOver();
      return;
    case 106:
      in.Need(2);
      GoLine(in.Byte());
      GoLine(in.Byte());
      go.SetKoPoint(Body);
      return;
    default:
      // 107..109 reach the board and do nothing.
      return;
  }
}

void HandleGobangMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_board_detail;
  if (!vr_GoBang) return;
  TB_GoBang& board = *vr_GoBang;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 110: {
      const uint8_t first = in.Byte();
      const int32_t a = in.Count32(), b = in.Count32();
      board.StartGame(first, a, b);
      return;
    }
    case 111: {
      const int32_t side = SideIndex(in.Byte());
      const uint8_t stone = in.Byte(), column = in.Byte(), row = in.Byte();
      const uint16_t time = in.UInt16();
      board.PlaceStone(side, column, row, stone);
      board.SetClock(side, time);
      return;
    }
    case 112:
      board.ShowWinner(SideIndex(in.Byte()));
      return;
    case 113:
      board.OnRequest(Body);
      return;
    case 114:
      board.OnGameEnd();
      return;
    default:
      // 115..119 reach the board and do nothing.
      return;
  }
}

void HandleTileCardTableMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  if (SubCode <= 197) {
    if (!vr_ChessMJ) return;
    TPell_ChessMJ& table = *vr_ChessMJ;
    switch (SubCode) {
      case 186:
        table.LoadSeats(Body);
        return;
      case 187:
        table.BeginGame();
        return;
      case 188:
        table.SetActiveSeat(Body);
        return;
      case 189:
        table.SetChipTexts(Body);
        return;
      case 190:
        table.LoadTiles(Body);
        return;
      case 191:
        table.SetTurn(Body);
        return;
      case 192:
        table.ShowResult(Body);
        return;
      case 193:
        table.OnSeatAction(Body);
        return;
      case 194:
        table.OnTileOffered(Body);
        return;
      case 195:
        table.OnTilePlayed(Body);
        return;
      case 196:
        table.RevealHands(Body);
        return;
      case 197:
        table.ShowFeelings(Body);
        return;
      default:
        return;
    }
  }
  if (!vr_Poker) return;
  TPell_Poker& table = *vr_Poker;
  switch (SubCode) {
    case 199:
      table.LoadSeats(Body);
      return;
    case 200:
      table.SetPhase(Body);
      return;
    case 201:
      table.SetChipTexts(Body);
      return;
    case 202:
      table.DealHand(Body);
      return;
    case 203:
      table.SetTurn(Body);
      return;
    case 204:
      table.ShowResult(Body);
      return;
    case 205:
      table.OnPlay(Body);
      return;
    case 206:
      table.ShowFeelings(Body);
      return;
    default:
      return;
  }
}

void HandleTableQuit(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader in(Body);
  in.Need(6);  // game kind, player id, reason
  switch (in.Byte()) {
    case 1:
      TB_GoGame::PlayerLeft(Body);
      return;
    case 2:
      Ttolv_ChessMan::OnPlayerQuit(Body);
      return;
    case 4:
      TB_GoBang::OnPlayerQuit(Body);
      return;
    case 5:
      TPell_ChessMJ::OnPlayerQuit(Body);
      return;
    case 6:
      TPell_Poker::OnPlayerQuit(Body);
      return;
    default:
      // Kind 3 and others have no board of their own here.
      return;
  }
}
