// The Chinese chess table: set-up, drawing, the drag of the own pieces with
// the move rules and the check scan, the clocks, the dialogs and the
// server's chess messages.
#include "features/tablegames/tolv_chess_man.h"

#include <cstdio>

#include "base/file_log.h"
#include "features/tablegames/b_class.h"
#include "features/tablegames/b_go_game.h"
#include "features/tablegames/table_game_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace chess_man_detail {

// Plays one Chinese chess table from the own player's view, with the own pieces always at the
// bottom. The position is held twice: FPieces says where each piece stands, FCells which side
// occupies a cell and whether a general is on it, and every move must update both. A drag runs
// from MouseDown to MouseUp, through ApplyRule to the move message and CheckScan; the reply
// arrives in ApplyOpponentMove, which hands the turn back. Messages carry cells in side 1's view,
// so side 2 mirrors them in both directions. Draw also runs the clocks, concedes on a timeout and
// leaves the table after a refusal to continue.
constexpr std::array<int32_t, 9> kColumnX = {269, 316, 363, 411, 460, 507, 553, 603, 650};
// Pixel tops of the rows, top to bottom. The spacing varies between 45 and 50 pixels, so positions
// must come from these tables and not from a fixed step.
constexpr std::array<int32_t, 10> kRowY = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
// Start cells of pieces 1..32 for the player holding side 1.
constexpr std::array<uint8_t, 32> kSideOneStart = {86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71,
                                                   55, 57, 59, 61, 63, 5,  4,  6,  3,  7,  1,
                                                   9,  2,  8,  20, 26, 28, 30, 32, 34, 36};
constexpr int32_t kOffBoard = -100;
constexpr TRect kYesRect{480, 300, 528, 320}, kNoRect{563, 300, 611, 320};

// Cells run 1..90 row by row from the top left, nine to a row. Cell 86 is row 9, column 4, the
// start of the own general.
int32_t RowOf(int32_t Cell) {
  return (Cell - 1) / 9;
}
int32_t ColumnOf(int32_t Cell) {
  return (Cell - 1) % 9;
}
// Rows 7 to 9 and columns 3 to 5, that is cells 67 to 69, 76 to 78 and 85 to 87. This holds for
// either side because the own pieces are always at the bottom.
bool InOwnPalace(int32_t Cell) {
  return RowOf(Cell) >= 7 && ColumnOf(Cell) >= 3 && ColumnOf(Cell) <= 5;
}
bool InEnemyPalace(int32_t Cell) {
  return Cell >= 1 && RowOf(Cell) <= 2 && ColumnOf(Cell) >= 3 && ColumnOf(Cell) <= 5;
}
bool ValidCell(int32_t Cell) {
  return Cell >= 1 && Cell <= Ttolv_ChessMan::kCells;
}

std::string PieceEntry(int32_t Number) {
  // Room for a number of any size: the name is never cut.
  char name[24];
  std::snprintf(name, sizeof name, "chess%.3d", Number);
  return name;
}

uint8_t Byte(int32_t V) {
  return static_cast<uint8_t>(V);
}

// Each value is cut to its low 8 bits, so whatever goes into a message must fit in one byte.
std::string Body(std::initializer_list<int32_t> Bytes) {
  std::string s;
  for (int32_t b : Bytes) s.push_back(static_cast<char>(Byte(b)));
  return s;
}

// Texts of the 16-pixel font in the chess style: transparent, style 1 unless
// given, line height 30, wrap width 300 unless given.
void ChessText16(const std::string& Text, int32_t X, int32_t Y, uint16_t Colour, uint8_t Style = 1,
                 int32_t Wrap = 300) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, Style, Colour, 0, Wrap, 30, Text, BackBuffer, true);
}
void ChessText24(const std::string& Text, int32_t X, int32_t Y, uint16_t Colour, int32_t Wrap = 300) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, Colour, 0, Wrap, 30, Text, BackBuffer, true);
}

std::string PlayerName(int32_t Id) {
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return player ? player->GetName() : std::string();
}

// Returns null when the player is not known or the face has no portrait entry; Draw skips a null
// portrait.
std::unique_ptr<Tvr_Mem8bit> PortraitOf(int32_t Id) {
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  const std::string entry = player ? FaceAvatarEntry(player->FFaceCode) : std::string();
  return entry.empty() ? nullptr : Pell::LoadMrgPicture8("pic\\PellGame.mrg", entry);
}

// The other table player than Id, 0 when none.
int32_t OtherSeat(int32_t Id) {
  if (!vr_SceneCtrl) return 0;
  for (int32_t seat : vr_SceneCtrl->FTableSeats)
    if (seat != Id) return seat;
  return 0;
}

}  // namespace chess_man_detail

// The first index is the reason less one, the second is 0 for the own player and 1 for the
// opponent. These literals are UTF-8, unlike the GBK() texts elsewhere, so Draw converts them
// before painting. Any other reason yields null, which the caller must not convert.
const char* ChessResultText(int32_t Reason, bool Own) {
  static const char* const kTexts[4][2] = {
      {"你不合法移动将被认定输了这盘棋", "对方不合法移动将被认定输了这盘棋"},
      {"你不愿意继续 即将离开游戏", "对方不愿意继续 即将离开游戏"},
      {"你已认输 被认定输了这盘棋", "对方已认输 这盘棋你赢了喔!"},
      {"你时间到未完成出手数 被认定输了这盘棋", "对方时间到未完成出手数 这盘棋你赢了喔!"},
  };
  if (Reason < 1 || Reason > 4) return nullptr;
  return kTexts[Reason - 1][Own ? 0 : 1];
}

Ttolv_ChessMan::TPieceKind Ttolv_ChessMan::KindOf(int32_t PieceId) {
  static constexpr TPieceKind kKinds[16] = {pkGeneral, pkAdvisor, pkAdvisor, pkElephant, pkElephant, pkChariot,
                                            pkChariot, pkHorse,   pkHorse,   pkCannon,   pkCannon,   pkSoldier,
                                            pkSoldier, pkSoldier, pkSoldier, pkSoldier};
  // Pieces 1..16 belong to side 1 and 17..32 to side 2, in the same order of kinds. Piece 26 gives
  // index 25 % 16 = 9, a cannon. Ids start at 1; 0 would index before the table.
  return kKinds[(PieceId - 1) % 16];
}

int32_t Ttolv_ChessMan::StartCell(int32_t PieceId, bool SideOne) {
  const int32_t cell = chess_man_detail::kSideOneStart[static_cast<size_t>(PieceId - 1)];
  // Side 2 gets the mirrored table, which puts its own pieces at the bottom too.
  return SideOne ? cell : MirrorCell(cell);
}

std::string Ttolv_ChessMan::ClockText(uint32_t RemainingMs) {
  // Part seconds are dropped and nothing is padded: 125000 ms reads 2分5秒.
  const uint32_t seconds = RemainingMs / 1000;
  return std::to_string(seconds / 60) + GBK("分") + std::to_string(seconds % 60) + GBK("秒");
}

Ttolv_ChessMan::Ttolv_ChessMan(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  using namespace chess_man_detail;
  // The message form is a global that this game replaces, so the previous one is freed first;
  // deleting a null pointer does nothing.
  delete vr_SGameMsgForm;
  vr_SGameMsgForm = new TB_SGameMsgForm();
  const int32_t own = TableOwnId();
  FSideOne = vr_SceneCtrl && !vr_SceneCtrl->FTableSeats.empty() && vr_SceneCtrl->FTableSeats.front() == own ? 1 : 0;
  // Side 1 has the first move.
  FMyTurn = FSideOne;
  FMyName = PlayerName(own);
  FHisName = PlayerName(OtherSeat(own));
  FTableNo = TableNumber();
  FMoveMinutes = vr_SceneCtrl ? vr_SceneCtrl->FTableMinutes : 0;
  // The cells need their coordinates before ResetGame below, because PlacePiece copies them into
  // the pieces.
  for (int32_t c = 1; c <= kCells; ++c) {
    Rtolv_ChessCell& cell = FCells[c];
    cell.Id = Byte(c);
    cell.X = kColumnX[static_cast<size_t>(ColumnOf(c))];
    cell.Y = kRowY[static_cast<size_t>(RowOf(c))];
    // The drop area is 29 by 31 pixels, well under the distance between cells. Cell 1 accepts
    // 276..305 by 14..45, and a drop in the gap between two cells finds no target.
    cell.DropRect = TRect{cell.X + 7, cell.Y + 8, cell.X + 36, cell.Y + 39};
  }
  const std::unique_ptr<Tvr_MrgFile> boardArchive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  FBoard = Pell::LoadMrgPicture8(*boardArchive, "ChessBg");
  const std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  for (int32_t id = 1; id <= kPieces; ++id) {
    // The same kind has its side 2 picture seven numbers after the side 1 picture, one for each of
    // the seven kinds.
    const int32_t number = static_cast<int32_t>(KindOf(id)) + (id <= 16 ? 1 : 8);
    FPieces[id].Picture = Pell::LoadMrgPicture8(*archive, PieceEntry(number));
  }
  ResetGame();
  FMarker = Pell::LoadMrgPicture8(*archive, "chess015");
  const bool simplified = IsSimplifiedChinese(false);
  if (simplified) FHanziOverlay = Pell::LoadMrgPicture8(*archive, "chess1");
  FDrawBtnPic = Pell::LoadMrgPicture8(*archive, simplified ? "chess2s" : "chess2");
  FResignBtnPic = Pell::LoadMrgPicture8(*archive, simplified ? "chess3s" : "chess3");
  if (vr_CachePicDB) {
    FBoxPic = vr_CachePicDB->GetPictureId("add004");
    FYesPic = vr_CachePicDB->GetPictureId("yes001");
    FNoPic = vr_CachePicDB->GetPictureId("yes002");
  }
}

Ttolv_ChessMan::~Ttolv_ChessMan() = default;

// Puts all 32 pieces on their start cells and clears the flags of the last game. FSideOne must be
// set beforehand, since it decides the view, and FMyTurn is left to the caller.
void Ttolv_ChessMan::ResetGame() {
  FMyTurnStart = FHisTurnStart = vr_NowTime;
  FTimedOut = FTimeConceded = 0;
  FMyMoves = FHisMoves = 0;
  FCapturedId = 0;
  FGameOver = FDrawAsked = FContinueAsked = FCheck = FLostBanner = 0;
  FOverMsg.fill(0);
  FDrawAnswer.fill(0);
  FLastMoved = 1;
  FSelected = 0;
  for (int32_t c = 1; c <= kCells; ++c) FCells[c].Side = FCells[c].General = 0;
  // Every piece gives up its old cell before the first one is placed. PlacePiece then has no
  // previous cell to release and cannot clear one that another piece has just taken.
  for (int32_t id = 1; id <= kPieces; ++id) FPieces[id].Cell = 0;
  for (int32_t id = 1; id <= kPieces; ++id) {
    Rtolv_ChessPiece& piece = FPieces[id];
    piece.Id = chess_man_detail::Byte(id);
    piece.Captured = piece.Held = piece.Marked = 0;
    PlacePiece(id, StartCell(id, FSideOne != 0));
  }
}

// Puts a piece on a cell and keeps both records in step; cell 0 takes it off the board. An id or
// cell out of range throws before anything changes.
void Ttolv_ChessMan::PlacePiece(int32_t Id, int32_t Cell) {
  using namespace chess_man_detail;
  if (Id < 1 || Id > kPieces || Cell < 0 || Cell > kCells) throw vd::RangeError("chess piece or cell outside");
  Rtolv_ChessPiece& piece = FPieces[Id];
  // The old cell is released only while this piece is the one found there, so a cell already taken
  // over by another piece keeps its flags.
  if (ValidCell(piece.Cell) && PieceOnCell(piece.Cell) == Id) FCells[piece.Cell].Side = FCells[piece.Cell].General = 0;
  if (Cell == 0) {
    piece.Cell = 0;
    piece.X = piece.Y = kOffBoard;
    piece.PressRect = {};
    piece.Captured = 1;
    return;
  }
  piece.Captured = 0;
  piece.Cell = Byte(Cell);
  piece.X = FCells[Cell].X;
  piece.Y = FCells[Cell].Y;
  piece.PressRect = TRect{piece.X, piece.Y, piece.X + 43, piece.Y + 47};
  FCells[Cell].Side = Id <= 16 ? 1 : 2;
  FCells[Cell].General = Id == 1 || Id == 17 ? 1 : 0;
}

// Searches the pieces, not the cell flags, and returns the lowest id or 0 for none. Captured
// pieces have cell 0, so ask only about cells 1..90.
int32_t Ttolv_ChessMan::PieceOnCell(int32_t Cell) const {
  for (int32_t id = 1; id <= kPieces; ++id)
    if (FPieces[id].Cell == Cell) return id;
  return 0;
}

// --- Move rules ----------------------------------------------------------------

bool Ttolv_ChessMan::GeneralsFace() const {
  using namespace chess_man_detail;
  // The generals are found through FPieces, which a trial move in AcceptMove leaves alone; only
  // the Side flags read below reflect the trial.
  const int32_t own = FPieces[FSideOne ? 1 : 17].Cell, enemy = FPieces[FSideOne ? 17 : 1].Cell;
  if (!ValidCell(own) || !ValidCell(enemy) || !InOwnPalace(own) || !InEnemyPalace(enemy)) return false;
  if (ColumnOf(own) != ColumnOf(enemy)) return false;
  // The enemy general is above the own one, so the walk goes down the column. With generals on 5
  // and 86 it looks at 14, 23, 32 and so on to 77, and one piece of either side is enough to
  // block.
  for (int32_t c = enemy + 9; c < own; c += 9)
    if (FCells[c].Side != 0) return false;
  return true;
}

// Takes a piece out of play without touching FCells: by then the cell already carries the flags of
// the piece that captured it. PlacePiece with cell 0 differs in that it releases the cell.
void Ttolv_ChessMan::Capture(int32_t Id) {
  Rtolv_ChessPiece& piece = FPieces[Id];
  piece.Captured = 1;
  piece.PressRect = {};
  piece.Held = piece.Marked = 0;
  piece.Cell = 0;
  piece.X = piece.Y = chess_man_detail::kOffBoard;
}

// Last step for every kind but the general. It moves the side flag as a trial, undoes it if the
// two generals would then face each other, and otherwise removes the piece that was hit. The
// mover's own record is not changed here; MouseUp does that after success.
bool Ttolv_ChessMan::AcceptMove(int32_t From, int32_t To) {
  const uint8_t targetSide = FCells[To].Side;
  FCells[To].Side = FCells[From].Side;
  FCells[From].Side = 0;
  // A move onto the enemy general skips the facing test, since that general is being taken.
  if (!FCells[To].General && GeneralsFace()) {
    // The origin must get its side back before the target is overwritten, because the target holds
    // the only copy of it.
    FCells[From].Side = FCells[To].Side;
    FCells[To].Side = targetSide;
    return false;
  }
  // The mover's record still names the origin cell, so a piece found on the target can only be the
  // one being captured. Its id waits in FCapturedId for the move message.
  if (const int32_t taken = PieceOnCell(To)) {
    FCapturedId = chess_man_detail::Byte(taken);
    Capture(taken);
  }
  return true;
}

bool Ttolv_ChessMan::CanMoveGeneral(int32_t From, int32_t To) {
  using namespace chess_man_detail;
  if (FCells[To].Side == FCells[From].Side) return false;
  if (!InOwnPalace(To)) return false;
  // A step of 1 cannot wrap round the board edge here, as the target has already been confined to
  // the palace.
  const int32_t step = To - From;
  if (step != 1 && step != -1 && step != 9 && step != -9) return false;
  if (!FCells[To].General && ColumnOf(To) >= 3 && ColumnOf(To) <= 5) {
    const int32_t column = ColumnOf(To);
    // GeneralsFace cannot be used for this move, as the general's record still names the old cell.
    // Instead the top three cells of the target column are searched: for column 4 these are 5, 14
    // and 23. An enemy general there with nothing between it and the target forbids the move.
    for (int32_t g = column + 1; g <= column + 19; g += 9) {
      if (!FCells[g].General || FCells[g].Side == FCells[From].Side) continue;
      bool open = true;
      for (int32_t c = g + 9; c < To && open; c += 9) open = FCells[c].Side == 0;
      if (open) return false;
    }
  }
  FCells[To].Side = FCells[From].Side;
  FCells[From].Side = 0;
  // The general flag has to travel with the piece; CheckScan and the facing tests depend on
  // knowing where the generals are.
  FCells[To].General = FCells[From].General;
  FCells[From].General = 0;
  if (const int32_t taken = PieceOnCell(To)) {
    FCapturedId = Byte(taken);
    Capture(taken);
  }
  return true;
}

bool Ttolv_ChessMan::CanMoveAdvisor(int32_t From, int32_t To) {
  if (FCells[To].Side == FCells[From].Side) return false;
  // An advisor has five points, the palace corners 67, 69, 85 and 87 and the centre 77, and each
  // move joins the centre with a corner.
  const bool corner = From == 67 || From == 69 || From == 85 || From == 87;
  const bool toCorner = To == 67 || To == 69 || To == 85 || To == 87;
  if (!((corner && To == 77) || (From == 77 && toCorner))) return false;
  return AcceptMove(From, To);
}

bool Ttolv_ChessMan::CanMoveElephant(int32_t From, int32_t To) {
  if (FCells[To].Side == FCells[From].Side) return false;
  struct TStep {
    int32_t A, B, Eye;
  };
  // The eight diagonals between the seven points an elephant can reach, each usable both ways,
  // with the cell halfway as its eye: 84 to 64 passes 74. No point lies above row 5, so the piece
  // never crosses the river.
  static constexpr TStep kSteps[] = {{84, 64, 74}, {84, 68, 76}, {88, 68, 78}, {88, 72, 80},
                                     {64, 48, 56}, {72, 52, 62}, {48, 68, 58}, {52, 68, 60}};
  for (const TStep& s : kSteps) {
    if (!((From == s.A && To == s.B) || (From == s.B && To == s.A))) continue;
    // A piece of either side on the eye blocks the move.
    if (FCells[s.Eye].Side != 0) return false;
    return AcceptMove(From, To);
  }
  return false;
}

namespace chess_man_detail {

// Pieces strictly between two cells of one row or column; -1 when the cells
// share neither.
int32_t PiecesBetween(const std::array<Rtolv_ChessCell, Ttolv_ChessMan::kCells + 1>& Cells, int32_t From,
                      int32_t To) {
  // The step is 1 along a row and 9 along a column. From 10 to 37 the cells looked at are 19 and
  // 28; the two end cells are never counted.
  int32_t step = 0;
  if (RowOf(From) == RowOf(To))
    step = 1;
  else if (ColumnOf(From) == ColumnOf(To))
    step = 9;
  else
    return -1;
  const int32_t low = From < To ? From : To, high = From < To ? To : From;
  int32_t count = 0;
  for (int32_t c = low + step; c < high; c += step)
    if (Cells[c].Side != 0) ++count;
  return count;
}

}  // namespace chess_man_detail

bool Ttolv_ChessMan::CanMoveChariot(int32_t From, int32_t To, bool TestOnly) {
  if (FCells[To].Side == FCells[From].Side) return false;
  // This one comparison refuses both a blocked path (1 or more) and cells that share no line (-1).
  if (chess_man_detail::PiecesBetween(FCells, From, To) != 0) return false;
  // A test stops before AcceptMove, so it changes neither the board nor FCapturedId.
  return TestOnly || AcceptMove(From, To);
}

bool Ttolv_ChessMan::CanMoveHorse(int32_t From, int32_t To, bool TestOnly) {
  using namespace chess_man_detail;
  if (FCells[To].Side == FCells[From].Side) return false;
  // Comparing rows and columns, and not cell numbers, keeps a jump from wrapping round the board
  // edge.
  const int32_t dr = RowOf(To) - RowOf(From), dc = ColumnOf(To) - ColumnOf(From);
  int32_t leg = 0;
  if ((dr == 2 || dr == -2) && (dc == 1 || dc == -1))
    leg = From + (dr > 0 ? 9 : -9);
  else if ((dr == 1 || dr == -1) && (dc == 2 || dc == -2))
    leg = From + (dc > 0 ? 1 : -1);
  else
    return false;
  // The leg is the neighbour of the origin in the longer direction. From 83 to 66 the horse goes
  // two rows up and one column right, so a piece on 74 stops it.
  if (FCells[leg].Side != 0) return false;
  return TestOnly || AcceptMove(From, To);
}

bool Ttolv_ChessMan::CanMoveCannon(int32_t From, int32_t To, bool TestOnly) {
  if (FCells[To].Side == FCells[From].Side) return false;
  // With nothing between, the target must be empty; with exactly one piece between, it must hold
  // an enemy. Two or more pieces, or no shared line, refuse the move.
  const int32_t between = chess_man_detail::PiecesBetween(FCells, From, To);
  if (between == 0 && FCells[To].Side != 0) return false;
  if (between == 1 && FCells[To].Side == 0) return false;
  if (between != 0 && between != 1) return false;
  return TestOnly || AcceptMove(From, To);
}

bool Ttolv_ChessMan::CanMoveSoldier(int32_t From, int32_t To, bool TestOnly) {
  using namespace chess_man_detail;
  if (FCells[To].Side == FCells[From].Side) return false;
  // Soldiers start in row 6 (cells 55..63) and never move back, so no target can lie in the three
  // rows below.
  if (To > 63) return false;
  bool shape = false;
  // Forward is up the board, nine cells less. In rows 5 and 6 that is the only move; from cell 45
  // upward, across the river, one step sideways is allowed too. The row comparison there stops 36
  // from stepping to 37.
  if (From >= 46 && From <= 63)
    shape = To == From - 9;
  else if (From <= 45)
    shape = To == From - 9 || (RowOf(To) == RowOf(From) && (To == From - 1 || To == From + 1));
  if (!shape) return false;
  return TestOnly || AcceptMove(From, To);
}

// Checks one move and, unless TestOnly is set, also carries it out on the cell flags and removes a
// captured piece. A true result without TestOnly must therefore be followed by updating the moved
// piece, as MouseUp does.
bool Ttolv_ChessMan::ApplyRule(int32_t PieceId, int32_t From, int32_t To, bool TestOnly) {
  using namespace chess_man_detail;
  if (!ValidCell(From) || !ValidCell(To)) return false;
  switch (KindOf(PieceId)) {
    case pkGeneral:
      // General, advisor and elephant answer no to every test: their own rules keep them in their
      // half, so they cannot reach the enemy general on its cell.
      return !TestOnly && CanMoveGeneral(From, To);
    case pkAdvisor:
      return !TestOnly && CanMoveAdvisor(From, To);
    case pkElephant:
      return !TestOnly && CanMoveElephant(From, To);
    case pkChariot:
      return CanMoveChariot(From, To, TestOnly);
    case pkHorse:
      return CanMoveHorse(From, To, TestOnly);
    case pkCannon:
      return CanMoveCannon(From, To, TestOnly);
    case pkSoldier:
      return CanMoveSoldier(From, To, TestOnly);
  }
  return false;
}

void Ttolv_ChessMan::CheckScan() {
  using namespace chess_man_detail;
  // The side comes from FSelected, so the scan has to run while the dropped piece is still
  // selected.
  const uint8_t side = FSelected <= 16 ? 1 : 2;
  const int32_t general = side == 1 ? GeneralCellOfSide2() : GeneralCellOfSide1();
  if (!ValidCell(general)) return;
  for (int32_t c = 1; c <= kCells; ++c) {
    if (FCells[c].Side != side) continue;
    const int32_t id = PieceOnCell(c);
    // The flag and the piece list must agree on the side before the piece is tried.
    if (id == 0 || (id <= 16 ? 1 : 2) != side) continue;
    const TPieceKind kind = KindOf(id);
    if (kind != pkChariot && kind != pkHorse && kind != pkCannon && kind != pkSoldier) continue;
    if (!ApplyRule(id, c, general, true)) continue;
    // The first attacker found is reported, in side 1's view, and the scan stops there; a double
    // check sends one message.
    const int32_t from = side == 2 ? MirrorCell(c) : c, target = side == 2 ? MirrorCell(general) : general;
    if (vr_MsgSender) vr_MsgSender->SendCmd152_66(Body({FTableNo, id, from, target}));
    return;
  }
}

// --- Input -------------------------------------------------------------------

void Ttolv_ChessMan::MouseMove(uint32_t, int32_t X, int32_t Y) {
  FResignBtnHover = FResignBtnRect.Contains(X, Y) ? 1 : 0;
  FDrawBtnHover = FDrawBtnRect.Contains(X, Y) ? 1 : 0;
  for (size_t p = 0; p < 2; ++p) {
    FPortraitHover[p] = FPanels[p].PortraitRect.Contains(X, Y) ? 1 : 0;
    FStatusHover[p] = FPanels[p].StatusTipRect.Contains(X, Y) ? 1 : 0;
  }
}

void Ttolv_ChessMan::MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  using namespace chess_man_detail;
  if (Button != 0) return;
  PressLightObject(Shift, X, Y);
  FSelected = 0;
  // An open question takes the click: only its yes and no boxes react, and everything else on the
  // table is ignored. If both questions are open, the draw is answered first.
  if (FDrawAsked || FContinueAsked) {
    const bool yes = kYesRect.Contains(X, Y), no = kNoRect.Contains(X, Y);
    if (!yes && !no) return;
    const uint8_t answer = yes ? 1 : 2;
    if (FDrawAsked) {
      if (vr_MsgSender) vr_MsgSender->SendCmd152_62(Body({FTableNo, answer}));
      FDrawAsked = 0;
      return;
    }
    if (vr_MsgSender) vr_MsgSender->SendCmd152_65(Body({FTableNo, answer}));
    FContinueAsked = 0;
    // Leaving frees the game after the frame; nothing more is done with it.
    if (no && vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 3) LeaveTableGame();
    return;
  }
  if (FGameOver) return;
  if (FResignBtnRect.Contains(X, Y)) {
    FResignBtnDown = 1;
    FResignBtnHover = 0;
    // The last byte tells the cases of this message apart: 1 for resigning here, 2 for running out
    // of time in DrawTexts.
    if (vr_MsgSender) vr_MsgSender->SendCmd152_63(Body({FTableNo, 1}));
  } else if (FDrawBtnRect.Contains(X, Y)) {
    FDrawBtnDown = 1;
    FDrawBtnHover = 0;
    if (vr_MsgSender) vr_MsgSender->SendCmd152_61(Body({FTableNo}));
  }
  // The buttons above work on the opponent's turn as well; picking up a piece does not.
  if (!FMyTurn) return;
  for (int32_t id = 1; id <= kPieces; ++id) FPieces[id].Held = FPieces[id].Marked = 0;
  // Overlapping press rectangles: the highest id wins.
  for (int32_t id = kPieces; id >= 1; --id) {
    Rtolv_ChessPiece& piece = FPieces[id];
    if (!OwnPiece(id) || !piece.PressRect.Contains(X, Y)) continue;
    FSelected = Byte(id);
    piece.Held = piece.Marked = 1;
    return;
  }
}

void Ttolv_ChessMan::MouseUp(int32_t, uint32_t, int32_t X, int32_t Y) {
  using namespace chess_man_detail;
  FDrawBtnDown = FDrawBtnHover = FResignBtnDown = FResignBtnHover = 0;
  if (FSelected == 0) return;
  Rtolv_ChessPiece& piece = FPieces[FSelected];
  if (!piece.Held) return;
  // 0 stands for no cell, so a drop outside all drop areas skips the rules and the piece stays
  // where it was.
  int32_t target = 0;
  for (int32_t c = 1; c <= kCells && target == 0; ++c)
    if (FCells[c].DropRect.Contains(X, Y)) target = c;
  if (target != 0 && ApplyRule(FSelected, piece.Cell, target, false)) {
    // The origin has to be converted before piece.Cell is overwritten below.
    const int32_t from = FSideOne ? piece.Cell : MirrorCell(piece.Cell);
    const int32_t to = FSideOne ? target : MirrorCell(target);
    if (vr_MsgSender) vr_MsgSender->SendCmd152_60(Body({FTableNo, FSelected, from, to, FCapturedId}));
    // Cleared once sent, or the next quiet move would report the same capture again.
    FCapturedId = 0;
    // The turn ends here without waiting for an answer; ApplyOpponentMove gives it back.
    FMyTurn = 0;
    FCheck = 0;
    piece.Cell = Byte(target);
    piece.X = FCells[target].X;
    piece.Y = FCells[target].Y;
    piece.PressRect = TRect{piece.X, piece.Y, piece.X + 43, piece.Y + 47};
  }
  // After a refused move the coordinates are unchanged, so letting go of the piece draws it back
  // on its old cell, still marked.
  piece.Held = 0;
  piece.Marked = 1;
  CheckScan();
}

// --- Drawing -------------------------------------------------------------------

void Ttolv_ChessMan::DrawTip(const std::string& Text, const TRect& Rect) {
  DrawTableTip(Text, Rect.Left, Rect.Top);
}

void Ttolv_ChessMan::DrawTexts() {
  using namespace chess_man_detail;
  // The clocks: the side to move runs, the other shows the idle clock.
  const uint32_t limit = uint32_t{FMoveMinutes} * 60000;
  // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps
  // round.
  const uint32_t elapsed = vr_NowTime - (FMyTurn ? FMyTurnStart : FHisTurnStart);
  const bool over = limit < elapsed;
  std::string running;
  if (over) {
    FTimedOut = 1;
    running = ClockText(0);
  }
  if (FTimedOut) {
    if (FMyTurn) {
      // Once per game, and not after the game has ended.
      if (!FTimeConceded && !FGameOver && vr_MsgSender) vr_MsgSender->SendCmd152_63(Body({FTableNo, 2}));
      // Set even when nothing was sent, so a timeout noticed after the end of the game is not
      // reported later; ResetGame clears it.
      FTimeConceded = 1;
      FMyTurn = 0;
    }
  } else {
    running = ClockText(limit - elapsed);
  }
  ChessText16(GBK("第") + std::to_string(FMyMoves) + GBK("手"), 702, 302, 0xFFFF);
  ChessText16(GBK("剩余时间"), 702, 319, 0xFFFF);
  ChessText16(FMyTurn ? running : FIdleClock, 702, 336, 0xFFFF);
  ChessText16(GBK("第") + std::to_string(FHisMoves) + GBK("手"), 702, 128, 0xFFFF);
  ChessText16(GBK("剩余时间"), 702, 145, 0xFFFF);
  ChessText16(FMyTurn ? FIdleClock : running, 702, 162, 0xFFFF);
  if (FMyTurn) {
    // The text shows for 500 ms and is left out for a single frame; the next frame restarts the
    // period.
    if (FBlinkIdle) {
      FBlinkStart = vr_NowTime;
      FBlinkIdle = 0;
    }
    if (vr_NowTime - FBlinkStart >= 500) {
      FBlinkIdle = 1;
    } else {
      ChessText16(GBK("该你啦"), 719, 235, 0x07FF, 1, 296);
      if (FCheck) ChessText16(GBK("将军"), 729, 448, 0x07E0, 1, 296);
    }
  }
}

void Ttolv_ChessMan::Draw() {
  using namespace chess_man_detail;
  if (FBoard) BackBuffer.DrawPic(260, 0, *FBoard, 1);
  // The panels have no positions until StartNewGame has filled them in.
  if (FPanelsBuilt) {
    if (FStatusPic) {
      BackBuffer.DrawPic(FPanels[0].StatusPos.Left, FPanels[0].StatusPos.Top, *FStatusPic, 1);
      BackBuffer.DrawPic(FPanels[1].StatusPos.Left, FPanels[1].StatusPos.Top, *FStatusPic, 1);
    }
    if (FMyPortrait) BackBuffer.DrawPic(716, 389, *FMyPortrait, 1);
    if (FHisPortrait) BackBuffer.DrawPic(716, 49, *FHisPortrait, 1);
  }
  DrawTexts();
  if (FHanziOverlay) BackBuffer.DrawPic(292, 220, *FHanziOverlay, 1);
  const auto button = [](const std::unique_ptr<Tvr_Mem8bit>& Pic, const TRect& Rect, uint8_t Down, uint8_t Hover) {
    if (!Pic) return;
    // The button picture holds three states side by side: hover from x 0, normal from 87 and
    // pressed from 173. Pressed wins over hover.
    const TRect part = Down ? TRect{173, 0, 258, 48} : Hover ? TRect{0, 0, 86, 48} : TRect{87, 0, 172, 48};
    BackBuffer.DrawPicRect(Rect.Left, Rect.Top, *Pic, part, 1);
  };
  button(FDrawBtnPic, FDrawBtnRect, FDrawBtnDown, FDrawBtnHover);
  button(FResignBtnPic, FResignBtnRect, FResignBtnDown, FResignBtnHover);
  for (int32_t id = 1; id <= kPieces; ++id) {
    const Rtolv_ChessPiece& piece = FPieces[id];
    // A held piece is left out here and drawn after the others under the mouse, so that it stays
    // on top.
    if (piece.Captured || piece.Held) continue;
    if (piece.Picture) BackBuffer.DrawPic(piece.X, piece.Y, *piece.Picture, 1);
    if (piece.Marked && FMarker) BackBuffer.DrawPic(piece.X - 2, piece.Y - 4, *FMarker, 1);
  }
  if (FSelected != 0) {
    const Rtolv_ChessPiece& piece = FPieces[FSelected];
    const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0, my = MenuHandler ? MenuHandler->FMouseY : 0;
    if (piece.Held) {
      // The offset of 22 and 24 centres the 43 by 47 piece on the mouse; the marker sits 2 left
      // and 4 up from it, as it does on the board.
      if (piece.Picture) BackBuffer.DrawPic(mx - 22, my - 24, *piece.Picture, 1);
      if (FMarker) BackBuffer.DrawPic(mx - 24, my - 28, *FMarker, 1);
    } else if (piece.Marked && FMarker) {
      BackBuffer.DrawPic(piece.X - 2, piece.Y - 4, *FMarker, 1);
    }
  }
  const auto dialog = [this] {
    if (!vr_CachePicDB) return;
    vr_CachePicDB->DrawToPic(FBoxPic, BackBuffer, 450, 200, true);
    vr_CachePicDB->DrawRectToPic(FYesPic, BackBuffer, 480, 300, TRect{0, 0, 48, 20}, true);
    vr_CachePicDB->DrawRectToPic(FNoPic, BackBuffer, 563, 300, TRect{0, 0, 48, 20}, true);
  };
  if (FDrawAsked) {
    dialog();
    ChessText16(FHisName, 467, 230, 0x0841, 0);
    ChessText24(GBK("要求和局..."), 467, 260, 0x0540);
  }
  if (FContinueAsked) {
    dialog();
    ChessText16(GBK("是否愿意继续下一盘"), 467, 245, 0x0841, 0);
  }
  if (FLostBanner) ChessText24(GBK("这盘棋你输了喔! 下一盘加油"), 313, 56, 0x07FF, 480);
  const auto centred = [](const std::string& Text) {
    // Centres on x 482, counting 13 pixels a byte: a text of 30 bytes starts at 482 - 195 = 287.
    ChessText24(Text, 482 - static_cast<int32_t>(Text.size()) * 13 / 2, 56, 0x07FF, 480);
  };
  for (int32_t i = 0; i < 8; ++i) {
    if (!FOverMsg[static_cast<size_t>(i)]) continue;
    // Slots 0 to 3 are the own player's reasons 1 to 4 and slots 4 to 7 the opponent's. Slot 6
    // gives reason 3 for the opponent.
    centred(platform::Utf8ToGbk(ChessResultText(i % 4 + 1, i < 4)));
    break;
  }
  for (size_t i = 0; i < 2; ++i) {
    if (!FDrawAnswer[i]) continue;
    // Only the refusal fades by itself; the agreement stays until EndGame or ResetGame clears it.
    if (vr_NowTime - FDrawAnswerTime > kLeaveDelayMs) FDrawAnswer[1] = 0;
    centred(i == 0 ? GBK("对方愿意和局 是否愿意继续下一局") : GBK("对方拒绝和局"));
    break;
  }
  if (vr_SGameMsgForm && MenuHandler) vr_SGameMsgForm->Paint(*MenuHandler);
  // Reason 2 means someone would not go on. The text stays up for the delay before the table is
  // left.
  if (FGameOver && FOverReason == 2 && vr_NowTime - FGameOverTime > kLeaveDelayMs) {
    // Leaving frees the game after the frame; nothing more is done with it.
    LeaveTableGame();
    return;
  }
  if (!FPanelsBuilt || !MenuHandler || vr_NowTime - MenuHandler->FHoverTime <= kHintDelayMs) return;
  for (size_t p = 0; p < 2; ++p) {
    if (FPortraitHover[p]) DrawTip(p == 0 ? FMyName : FHisName, FPanels[p].PortraitRect);
    if (FStatusHover[p])
      DrawTip(StakeCoinName() + ":" + std::to_string(p == 0 ? FMyCoins : FHisCoins), FPanels[p].StatusTipRect);
  }
}

// --- Server messages ---------------------------------------------------------

void Ttolv_ChessMan::ApplyOpponentMove(uint8_t PieceId, uint8_t From, uint8_t To, uint8_t Captured) {
  using namespace chess_man_detail;
  // All four bytes are checked before the first change, so a bad message leaves the position as it
  // was.
  if (PieceId < 1 || PieceId > kPieces || Captured > kPieces) throw vd::RangeError("chess move: piece outside 1..32");
  if (!ValidCell(From) || !ValidCell(To)) throw vd::RangeError("chess move: cell outside 1..90");
  // Incoming cells are in side 1's view, and the same mirroring used for sending turns them into
  // the own view. ApplyRule is not used, as its geometry fits only pieces moving up the board.
  const int32_t from = FSideOne ? From : MirrorCell(From), to = FSideOne ? To : MirrorCell(To);
  FCells[to].Side = FCells[from].Side;
  FCells[from].Side = 0;
  // The target takes the mover's flag, which also wipes the mark of a general captured there.
  FCells[to].General = FCells[from].General;
  FCells[from].General = 0;
  if (FLastMoved >= 1 && FLastMoved <= kPieces) FPieces[FLastMoved].Marked = 0;
  Rtolv_ChessPiece& piece = FPieces[PieceId];
  piece.Marked = 1;
  piece.Cell = Byte(to);
  piece.X = FCells[to].X;
  piece.Y = FCells[to].Y;
  piece.PressRect = TRect{piece.X, piece.Y, piece.X + 43, piece.Y + 47};
  FLastMoved = PieceId;
  // Capture works by piece id and leaves the cells alone, so the target keeps the side just
  // written for the mover.
  if (Captured != 0) Capture(Captured);
  FMyTurn = 1;
}

void Ttolv_ChessMan::ShowDrawAnswer(uint8_t Answer) {
  if (Answer < 1 || Answer > 2) throw vd::RangeError("chess draw answer outside 1..2");
  // Answer 1, agreed, sets slot 0 and answer 2, refused, sets slot 1; Draw picks the text by slot.
  FDrawAnswer[Answer - 1] = 1;
  FDrawAnswerTime = vr_NowTime;
}

void Ttolv_ChessMan::EndGame(int32_t PlayerId, uint8_t Reason) {
  FOverPlayerId = PlayerId;
  FOverReason = Reason;
  FGameOver = 1;
  FGameOverTime = vr_NowTime;
  FOverMsg.fill(0);
  FDrawAnswer[0] = 0;
  // The server has ended the game whatever the reason; only reasons 1..4
  // have a text.
  if (Reason < 1 || Reason > 4) {
    WriteErrorLog("chess game over: reason " + std::to_string(Reason) + " has no text");
    return;
  }
  // Reason 3 lands in slot 2 for the own player and in slot 6 for the opponent, matching how Draw
  // reads the slots back.
  FOverMsg[static_cast<size_t>(PlayerId == TableOwnId() ? Reason - 1 : Reason + 3)] = 1;
  if (Reason == 2) FContinueAsked = 0;
}

void Ttolv_ChessMan::SyncClocks(uint16_t Seconds1, uint8_t Moves1, uint16_t Seconds2, uint8_t Moves2) {
  const uint16_t own = FSideOne ? Seconds1 : Seconds2, his = FSideOne ? Seconds2 : Seconds1;
  // The used seconds are turned into a start time in the past, so DrawTexts arrives at the same
  // elapsed time: 90 seconds used means a start 90000 ms ago.
  FMyTurnStart = vr_NowTime - uint32_t{own} * 1000;
  FHisTurnStart = vr_NowTime - uint32_t{his} * 1000;
  FMyMoves = FSideOne ? Moves1 : Moves2;
  FHisMoves = FSideOne ? Moves2 : Moves1;
  // The idle clock belongs to the side not moving. With 10 minutes and 90 seconds used it reads
  // 8分30秒. Signed 64-bit arithmetic lets an overrun go negative, and it is then shown as zero.
  const int64_t left = int64_t{FMoveMinutes} * 60000 - int64_t{FMyTurn ? his : own} * 1000;
  FIdleClock = ClockText(left > 0 ? static_cast<uint32_t>(left) : 0);
}

void Ttolv_ChessMan::StartNewGame(int32_t SideOneId, int32_t Coins1, int32_t Coins2) {
  using namespace chess_man_detail;
  const int32_t own = TableOwnId();
  const bool ownFirstSeat = vr_SceneCtrl && !vr_SceneCtrl->FTableSeats.empty() && vr_SceneCtrl->FTableSeats.front() == own;
  // The coins go by seat order while the sides go by SideOneId, so the first seat may well play
  // side 2.
  FMyCoins = ownFirstSeat ? Coins1 : Coins2;
  FHisCoins = ownFirstSeat ? Coins2 : Coins1;
  const int32_t other = OtherSeat(own);
  FSideOne = SideOneId == own ? 1 : 0;
  FMyTurn = FSideOne;
  FMyName = PlayerName(own);
  FHisName = PlayerName(other);
  // Has to come after FSideOne is set, because the start cells depend on it.
  ResetGame();
  FStatusPic = Pell::LoadMrgPicture8("pic\\PellGame.mrg", "F_status");
  FMyPortrait = PortraitOf(own);
  FHisPortrait = other != 0 ? PortraitOf(other) : nullptr;
  FPortraitHover = {0, 0};
  FStatusHover = {0, 0};
  FPanels[0] = TPanel{TRect{707, 362, 787, 378}, TRect{709, 361, 784, 381}, TRect{716, 389, 781, 453}};
  FPanels[1] = TPanel{TRect{707, 23, 787, 39}, TRect{709, 29, 784, 49}, TRect{716, 49, 781, 113}};
  FPanelsBuilt = 1;
}

void Ttolv_ChessMan::HandlePlayerLeft(const std::string& Payload) {
  Ttolv_ChessMan* game = vr_ChessMan;
  // The lambda reads game without a test. That works because BoardPlayerLeft passes no name
  // function on when game is null.
  const auto name = [game](int32_t Id) { return Id == TableOwnId() ? game->FMyName : game->FHisName; };
  BoardPlayerLeft(Payload, name, game != nullptr);
}
