// Server message 184: the board games of the game hall. Chinese chess
// (70..78), Go (100..109), five-in-a-row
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

// A side sent as 1 or 2, as its index 0 or 1.
int32_t SideIndex(uint8_t Side) {
  // Zero is refused before the subtraction, which would turn it into index -1. A sent 1 gives 0, a
  // sent 2 gives 1, and 3 throws, so the result can be used as a seat index without another test.
  if (Side < 1 || Side > 2) throw vd::RangeError("board side outside 1..2");
  return Side - 1;
}

// A line of the Go board, 0..18.
int32_t GoLine(uint8_t Line) {
  // Line is unsigned, so the upper bound alone is enough. The five-in-a-row handler uses this
  // limit for its stones too.
  if (Line >= TB_GoGame::kLines) throw vd::RangeError("go point outside the board");
  return Line;
}

}  // namespace leisure_board_detail

// Makes its own reader from the start of Body and tests the board itself, so it does not depend on
// what HandleChessMessage has done before the call.
void HandleChessMove(Tvr_StageCtrl&, const std::string& Body) {
  if (!vr_ChessMan) return;
  TPayloadReader in(Body);
  // The initialisers of one declaration run from left to right, which fixes the byte order as
  // piece, from, to. Reads placed inside the argument list of a call would have no fixed order.
  const uint8_t piece = in.Byte(), from = in.Byte(), to = in.Byte();
  // The fourth byte is optional: a three-byte body moves the piece with captured 0, a four-byte
  // body passes its last byte on.
  const uint8_t captured = in.Left() >= 1 ? in.Byte() : 0;
  vr_ChessMan->ApplyOpponentMove(piece, from, to, captured);
}

void HandleChessMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body) {
  // A message that comes without the board (a game already left) is dropped.
  if (!vr_ChessMan) return;
  Ttolv_ChessMan& board = *vr_ChessMan;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 70:
      HandleChessMove(Controller, Body);
      return;
    case 71:
      board.ShowLostBanner();
      return;
    case 72:
      board.AskDrawAnswer();
      return;
    case 73:
      board.ShowDrawAnswer(in.Byte());
      return;
    case 74: {
      // The id is read into a local first, because two reads within one argument list could run in
      // either order and swap the fields.
      const int32_t player = in.Int32();
      board.EndGame(player, in.Byte());
      return;
    }
    case 75: {
      // Six bytes in wire order: 2, 1, 2 and 1. Only the last read may stay inside the call, since
      // the other three are finished by then.
      const uint16_t seconds1 = in.UInt16();
      const uint8_t moves1 = in.Byte();
      const uint16_t seconds2 = in.UInt16();
      board.SyncClocks(seconds1, moves1, seconds2, in.Byte());
      return;
    }
    case 76: {
      const int32_t sideOne = in.Int32(), coins1 = in.Int32(), coins2 = in.Int32();
      board.StartNewGame(sideOne, coins1, coins2);
      return;
    }
    case 77:
      board.AskContinue();
      return;
    case 78:
      board.SetCheck();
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
      // The whole message is read and checked before the board is touched, so a wrong side or line
      // throws with no stone placed and no clock changed. For example, side 2, column 3, row 15
      // becomes seat 1 at (3, 15), while column 19 throws.
      const int32_t seat = SideIndex(in.Byte());
      const uint8_t stone = in.Byte();
      const int32_t column = GoLine(in.Byte()), row = GoLine(in.Byte());
      const uint16_t seconds = in.UInt16();
      go.PlaceStone(seat, column, row, stone);
      go.SetClock(seat, seconds);
      return;
    }
    case 102:
      // GoLine is called only for its throw. Every byte is checked before the list is handed over,
      // so a single 19 among good values removes no stone at all. An empty body passes the loop
      // and reaches the board as an empty list.
      for (size_t i = 0; i < Body.size(); ++i) GoLine(static_cast<uint8_t>(Body[i]));
      go.RemoveCaptured(Body);
      return;
    case 103:
      go.OpponentPassed(in.Byte());
      return;
    case 104:
      // Two bytes are asked for although only the side is read here. The board receives the whole
      // Body, with the side still as 1 or 2 and not as an index.
      in.Need(2);
      SideIndex(in.Byte());
      go.HandleRequest(Body);
      return;
    case 105:
      go.ShowGameOver();
      return;
    case 106:
      // Both coordinates must be lines from 0 to 18. The converted values are dropped, because
      // SetKoPoint takes the raw body.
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
      const uint8_t flag = in.Byte();
      const int32_t score0 = in.Int32(), score1 = in.Count32();
      board.NewGame(flag, score0, score1);
      return;
    }
    case 111: {
      // Same layout and checks as the Go stone in sub-code 101, again completed before the board
      // changes.
      const int32_t seat = SideIndex(in.Byte());
      const uint8_t stone = in.Byte();
      const int32_t column = GoLine(in.Byte()), row = GoLine(in.Byte());
      const uint16_t seconds = in.UInt16();
      board.PlaceStone(seat, column, row, stone);
      board.SetClock(seat, seconds);
      return;
    }
    case 112:
      // The winner is sent as a side, 1 or 2, and handed over as seat 0 or 1.
      board.WinAnnounced(SideIndex(in.Byte()));
      return;
    case 113:
      board.HandleRequest(Body);
      return;
    case 114:
      board.ShowGameOver();
      return;
    default:
      // 115..119 reach the board and do nothing.
      return;
  }
}

void HandleTileCardTableMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  // Every path of the inner switch returns, so a tile message cannot run on into the card table
  // below. Each half tests only its own object, so a card table is served whether or not a tile
  // table exists. Sub-code 198 lies between the two ranges, and HandleLeisureMessage sends it to
  // HandleTableQuit before its range test.
  if (SubCode <= 197) {
    if (!vr_ChessMJ) return;
    TPell_ChessMJ& table = *vr_ChessMJ;
    switch (SubCode) {
      case 186:
        table.HandleSeats(Body);
        return;
      case 187:
        table.HandleNewHand();
        return;
      case 188:
        table.HandleDealer(Body);
        return;
      case 189:
        table.HandleChips(Body);
        return;
      case 190:
        table.HandleOwnTiles(Body);
        return;
      case 191:
        table.HandleTurn(Body);
        return;
      case 192:
        table.HandleResult(Body);
        return;
      case 193:
        table.HandleAction(Body);
        return;
      case 194:
        table.HandleDrawnTile(Body);
        return;
      case 195:
        table.HandleDiscard(Body);
        return;
      case 196:
        table.HandleShowHands(Body);
        return;
      case 197:
        table.HandleEmote(Body);
        return;
      default:
        return;
    }
  }
  if (!vr_Poker) return;
  TPell_Poker& table = *vr_Poker;
  switch (SubCode) {
    case 199:
      table.HandleSeating(Body);
      return;
    case 200:
      table.HandleState(Body);
      return;
    case 201:
      table.HandleScores(Body);
      return;
    case 202:
      table.HandleDeal(Body);
      return;
    case 203:
      table.HandleTurn(Body);
      return;
    case 204:
      table.HandleDealOver(Body);
      return;
    case 205:
      table.HandlePlay(Body);
      return;
    case 206:
      table.HandleEmotes(Body);
      return;
    default:
      return;
  }
}

void HandleTableQuit(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader in(Body);
  // The length is asked for before the kind is looked at, so a notice for a kind without a board
  // must be complete too.
  in.Need(6);  // game kind, player id, reason
  // Only the kind byte is consumed here. Each class gets the whole Body, in which the player id
  // starts at offset 1. The calls are static, so they are made even when no board object exists.
  switch (in.Byte()) {
    case 1:
      TB_GoGame::PlayerLeft(Body);
      return;
    case 2:
      Ttolv_ChessMan::HandlePlayerLeft(Body);
      return;
    case 4:
      TB_GoBang::PlayerLeft(Body);
      return;
    case 5:
      TPell_ChessMJ::HandlePlayerLeft(Body);
      return;
    case 6:
      TPell_Poker::HandleLeaveNotice(Body);
      return;
    default:
      // Kind 3 and others have no board of their own here.
      return;
  }
}
