/*
 * Shows a board of covered cells, lets the player choose one, and sends the choice to the server
 * after a confirmation. LoadHappyPokeBoard fills the window and opens it; a click stores the cell
 * and asks, PokeConfirmed sends the request and locks the board, and PokeAnswered unlocks it.
 * Cells are only marked opened by server messages, never by the click itself. FBoardId ties each
 * message to the board on show.
 */
#include "features/minigames/sivo_happy_poke.h"

#include "features/events/event_window_kit.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"

namespace happy_poke_detail {

// The pitch is larger than the cell, leaving gaps of 11 pixels across and 2 down in which a click
// hits nothing.
constexpr int32_t kPokeColumnPitch = 65, kPokeRowPitch = 40;
constexpr int32_t kPokeCellW = 54, kPokeCellH = 38;

bool PokeCellInBoard(int32_t C, int32_t R) {
  return C >= 1 && C <= TSivo_HappyPoke::kSide && R >= 1 && R <= TSivo_HappyPoke::kSide;
}

// Simplified Chinese uses a picture of the same name with an s appended, such as HaPoke2s.
std::string PokeTitleName(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}

}  // namespace happy_poke_detail

using namespace happy_poke_detail;

TSivo_HappyPoke::TSivo_HappyPoke() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(120, 10, 680, 520);
  SetBorder(8);
  Picture = canvas.PictureId("HaPoke1");
  FTitlePicture = canvas.PictureId(PokeTitleName("HaPoke2"));
  FOpenedPicture = canvas.PictureId(PokeTitleName("HaPoke6"));
  FCloseButton = AddEventCloseButton(this, 640, 12, [this] { CloseWindow(); });
}

TSivo_HappyPoke::~TSivo_HappyPoke() {
  // Only the registered window clears the global, so destroying another instance leaves it intact.
  if (vr_HappyPoke == this) vr_HappyPoke = nullptr;
}

// Absolute screen coordinates: cell (1, 1) is at (140, 96) and cell (10, 10) at (725, 456).
TPoint TSivo_HappyPoke::CellPlace(int32_t C, int32_t R) {
  return TPoint{140 + kPokeColumnPitch * (C - 1), 96 + kPokeRowPitch * (R - 1)};
}

// Write access refuses a cell off the board by throwing, whereas Cell reads it as 0. Column 3, row
// 4 is index 2 * 10 + 3 = 23.
uint8_t& TSivo_HappyPoke::CellRef(int32_t C, int32_t R) {
  if (!PokeCellInBoard(C, R))
    throw vd::RangeError("poke game: cell (" + std::to_string(C) + ", " + std::to_string(R) + ") off the board");
  return FBoard[static_cast<size_t>((C - 1) * kSide + R - 1)];
}

uint8_t TSivo_HappyPoke::Cell(int32_t C, int32_t R) const {
  return PokeCellInBoard(C, R) ? FBoard[static_cast<size_t>((C - 1) * kSide + R - 1)] : 0;
}

void TSivo_HappyPoke::Open() {
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TSivo_HappyPoke::CloseWindow() {
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x47});
  // Closed from its own button or from a message: freed after the handler.
  CloseEventWindow(vr_HappyPoke, this);
}

void TSivo_HappyPoke::LoadBoard(const std::string& Board, uint16_t GameId, uint32_t BoardId) {
  // Checked before anything is stored, so a short board leaves the previous one untouched. Bytes
  // beyond the first 100 are ignored.
  if (Board.size() < kBoardBytes) throw vd::RangeError("poke game: short board");
  for (size_t k = 0; k < kBoardBytes; ++k) FBoard[k] = static_cast<uint8_t>(Board[k]);
  FGameId = GameId;
  FBoardId = BoardId;
  Open();
}

void TSivo_HappyPoke::UpdateBoard(uint32_t BoardId, uint8_t Column, uint8_t Row, uint8_t Hidden, uint8_t White,
                                  uint8_t Red) {
  if (BoardId != FBoardId) return;
  // A bad cell throws here, before any counter has changed.
  if (Column != 0) CellRef(Column, Row) = 1;
  FCountHidden = Hidden;
  FCountWhite = White;
  FCountRed = Red;
}

void TSivo_HappyPoke::PokeAnswered(uint32_t BoardId, uint8_t Result, uint8_t Column, uint8_t Row) {
  if (BoardId != FBoardId) return CloseWindow();
  // Ready again first: a bad cell in the answer must not leave the board locked.
  FCanPoke = 1;
  if (Result >= 2 && Result <= 4) CellRef(Column, Row) = 1;
}

// The window was hidden for the question and returns whatever the answer. A refusal sends nothing
// and leaves the board ready.
void TSivo_HappyPoke::PokeConfirmed(bool OK) {
  SetVisible(true);
  if (!OK) return;
  // The request is the two code bytes, the game number as a word, the board number as a double
  // word, both little-endian, then column and row.
  std::string request{0x31, 0x46};
  request += PackWordLE(FGameId);
  request += PackDWordLE(FBoardId);
  request += static_cast<char>(FPokeColumn);
  request += static_cast<char>(FPokeRow);
  if (vr_Commute) vr_Commute->QueueMessage(request);
  // Blocks further clicks until PokeAnswered sets it again, so one request is outstanding at a
  // time.
  FCanPoke = 0;
}

void TSivo_HappyPoke::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(FTitlePicture, Left + 14, Top + 24, Rect(200, 0, 400, 50), true);
  c.DrawPictureRect(FTitlePicture, Left + 344, Top + 24, Rect(400, 0, 560, 50), true);
  c.DrawText(2, Left + 200, Top + 39, 0, 0xFFFF, 0, 100, 12, std::to_string(FCountWhite), true);
  c.DrawText(2, Left + 510, Top + 39, 0, 0xF800, 0, 100, 12, std::to_string(FCountRed), true);
  for (int32_t col = 1; col <= kSide; ++col)
    for (int32_t row = 1; row <= kSide; ++row)
      if (Cell(col, row) == 1) {
        const TPoint p = CellPlace(col, row);
        c.DrawPicture(FOpenedPicture, p.X, p.Y, true);
      }
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TSivo_HappyPoke::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void TSivo_HappyPoke::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FCanPoke != 1) return;
  for (int32_t col = 1; col <= kSide; ++col)
    for (int32_t row = 1; row <= kSide; ++row) {
      const TPoint p = CellPlace(col, row);
      // Only cells with value 0 can be chosen, so an opened cell does not raise the question
      // again.
      if (!Rect(p.X, p.Y, p.X + kPokeCellW, p.Y + kPokeCellH).Contains(X, Y) || Cell(col, row) != 0) continue;
      // Kept in fields because the confirmation arrives later, through a callback that carries
      // only the answer.
      FPokeColumn = static_cast<uint8_t>(col);
      FPokeRow = static_cast<uint8_t>(row);
      SetVisible(false);
      // The callback looks the window up through vr_HappyPoke instead of capturing it, so an
      // answer that comes after the window has gone is dropped.
      if (vr_ConfirmForm)
        vr_ConfirmForm->ConfirmText({}, GBK("「戳戳乐」确定使用,游戏点数消费这一格？"),
                                    [](bool OK, const std::string&) {
                                      if (vr_HappyPoke) vr_HappyPoke->PokeConfirmed(OK);
                                    });
      return;
    }
}

TSivo_HappyPoke& LoadHappyPokeBoard(const std::string& Board, uint16_t GameId, uint32_t BoardId) {
  TSivo_HappyPoke& poke = EventWindowOnFirstUse(vr_HappyPoke);
  poke.LoadBoard(Board, GameId, BoardId);
  return poke;
}
