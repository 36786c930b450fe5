/*
 * Runs a jigsaw in which pieces are dragged from a shuffled tray onto a board of the same grid.
 * The constructor picks and loads the pictures, but the grid and pieces exist only after
 * SetupGrid; until then FCount is 0 and the mouse methods and DrawGrid do nothing. A mouse press
 * selects a piece, the release moves or swaps it and then tests for completion, which leads to the
 * next picture or the win. Update keeps the time and sets FEnded, while Draw acts on it by setting
 * the result and ending the game.
 */
#include "features/minigames/jigsaw.h"

#include <algorithm>
#include <string>

#include "platform/random.h"
#include "resources/display_surfaces.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kJigsawSecondMs = 1000, kJigsawLostEndMs = 3000, kJigsawWonEndMs = 4000;
// The board is 320 wide, so its right edge at 354 is also the left edge of the tray.
constexpr int32_t kJigsawBoardX = 34, kJigsawTrayX = 354, kJigsawTop = 4;
constexpr uint16_t kJigsawGridGreen = 0x0400, kJigsawGridRed = 0xF800;  // the canvas's $008000 and $0000FF
constexpr uint16_t kJigsawItem = 58464;

const char* const kJigsawModeZeroNames[15] = {"1Y1", "1Y2", "1Y3", "1Y4", "1Y5", "2Y1", "2Y2", "2Y3",
                                        "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y4", "3Y5"};
const char* const kJigsawOtherNames[9] = {"2Y1", "2Y2", "2Y3", "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y5"};

// In each grid Columns times CellW is 320, Rows times CellH is 480, and Columns times Rows is
// Count. A new grid must keep this, or the pieces would not cover the picture.
struct JigsawGrid {
  uint8_t Count, CellW, CellH, Columns, Rows;
};
// Mode 0 by picture index 1..3, then modes 1..3.
constexpr JigsawGrid kJigsawGrids[6] = {{50, 64, 48, 5, 10}, {75, 64, 32, 5, 15}, {100, 32, 48, 10, 10},
                                  {32, 80, 60, 4, 8},  {48, 40, 80, 8, 6},  {64, 40, 60, 8, 8}};

void JigsawText(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, 0xFFE0, 0, 300, 20, Text, BackBuffer, true);
}

}  // namespace

int32_t FindThirdBagItem(uint16_t ItemId) {
  if (!vr_Role1) return -1;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i)
    if (bag.Entries[static_cast<size_t>(i)].ItemId == ItemId) return i;
  return -1;
}

TMarn_Jigsaw::TMarn_Jigsaw(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FMode = static_cast<uint8_t>(FArgs.empty() ? 0 : std::clamp(FArgs[0], 0, 3));
  const bool modeZero = FMode == 0;
  // The size must match the name table chosen below, as it bounds the random index.
  const uint32_t size = modeZero ? 15 : 9;
  std::string before;
  for (size_t i = 0; i < 3; ++i) {
    std::string name;
    // Only the name just before is refused, so neighbouring pictures differ but the first and
    // third may be the same.
    do name = (modeZero ? kJigsawModeZeroNames : kJigsawOtherNames)[vd::Rng().Next(size)];
    while (name == before);
    before = name;
    FPictureNames[i] = name;
    // The thumbnail's name swaps the middle letter: 2Y4 becomes 2S4.
    FThumbNames[i] = std::string{name[0], 'S', name[2]};
  }
  // Modes 1 to 3 start at the last picture, so completing it wins at once instead of loading
  // another.
  FPictureIndex = modeZero ? 1 : 3;
  LoadPicture();
  static constexpr int16_t kSeconds[4] = {300, 180, 240, 600};
  FSecondsLeft = kSeconds[FMode];
  FStepTick = vr_NowTime;
}

TMarn_Jigsaw::~TMarn_Jigsaw() = default;

void TMarn_Jigsaw::LoadPicture() {
  const size_t i = static_cast<size_t>(FPictureIndex - 1);
  FPicture = LoadStageJpeg("pic\\MarnGB3.mrg", FPictureNames[i], 320, 480);
  FThumbnail = Pell::LoadMrgPicture8("pic\\MarnGame4.mrg", FThumbNames[i]);
}

void TMarn_Jigsaw::SetupGrid() {
  // Mode 0 uses entries 0 to 2 by picture, and modes 1 to 3 use entries 3 to 5; mode 2 gives entry
  // 4 with 48 pieces.
  const JigsawGrid& g = kJigsawGrids[FMode == 0 ? FPictureIndex - 1 : FMode + 2];
  FCount = g.Count;
  FCellW = g.CellW;
  FCellH = g.CellH;
  FColumns = g.Columns;
  FRows = g.Rows;
  // The numbers already held keep their places: only the new ones are drawn.
  while (FOrder.size() < FCount) {
    // Going from 50 to 75 pieces, the first 50 slots already hold the numbers 0 to 49, so only 50
    // to 74 are accepted for the new slots. FOrder stays a permutation because the counts grow
    // from picture to picture.
    const auto n = static_cast<uint8_t>(vd::Rng().Next(FCount));
    if (std::find(FOrder.begin(), FOrder.end(), n) == FOrder.end()) FOrder.push_back(n);
  }
  BuildPieces();
}

void TMarn_Jigsaw::BuildPieces() {
  // FTray is indexed by piece number and reached from a slot through FOrder, while FBoard is
  // indexed by cell.
  FTray.assign(FCount, JigsawPiece{});
  FBoard.assign(FCount, JigsawPiece{});
  for (uint8_t p = 0; p < FCount; ++p) {
    // With 5 columns of 64 x 48, piece 7 lies in column 2, row 1 and covers (128, 48) to (192, 96)
    // of the picture.
    const auto r = static_cast<uint8_t>(p / FColumns), c = static_cast<uint8_t>(p % FColumns);
    const TRect rect{c * FCellW, r * FCellH, (c + 1) * FCellW, (r + 1) * FCellH};
    FTray[p] = JigsawPiece{p, c, r, 1, rect};
    FBoard[p] = JigsawPiece{0, 0, 0, 0, rect};
  }
}

bool TMarn_Jigsaw::IsComplete() const {
  for (size_t s = 0; s < FBoard.size(); ++s)
    if (!FBoard[s].Present || FBoard[s].Number != s) return false;
  return !FBoard.empty();
}

void TMarn_Jigsaw::MovePieceToBoard(uint8_t Slot, uint8_t Cell) {
  // The caller must make sure that the tray piece is present and the cell empty, since the cell's
  // record is overwritten.
  JigsawPiece& from = FTray[FOrder[Slot]];
  FBoard[Cell] = from;
  from.Number = from.Column = from.Row = from.Present = 0;
}

void TMarn_Jigsaw::SwapBoardPieces(uint8_t A, uint8_t B) {
  // Swapping with an empty cell simply moves the piece, as the empty record goes the other way.
  std::swap(FBoard[A], FBoard[B]);
}

TPoint TMarn_Jigsaw::TrayPlace(int32_t S) const {
  // Slots fill row by row: with 5 columns of 64 x 48, slot 7 is at x 354 + 128 = 482 and y 4 + 48
  // = 52.
  return TPoint{kJigsawTrayX + S % FColumns * FCellW, kJigsawTop + S / FColumns * FCellH};
}

TPoint TMarn_Jigsaw::BoardPlace(int32_t S) const {
  return TPoint{kJigsawBoardX + S % FColumns * FCellW, kJigsawTop + S / FColumns * FCellH};
}

uint8_t TMarn_Jigsaw::TraySlotAt(int32_t X, int32_t Y) const {
  for (int32_t s = 0; s < FCount; ++s) {
    const TPoint p = TrayPlace(s);
    // A slot is reported even when its piece has left the tray, so the caller tests Present
    // itself.
    if (TRect{p.X, p.Y, p.X + FCellW, p.Y + FCellH}.Contains(X, Y)) return static_cast<uint8_t>(s);
  }
  return kNone;
}

uint8_t TMarn_Jigsaw::BoardCellAt(int32_t X, int32_t Y) const {
  for (int32_t s = 0; s < FCount; ++s) {
    const TPoint p = BoardPlace(s);
    if (TRect{p.X, p.Y, p.X + FCellW, p.Y + FCellH}.Contains(X, Y)) return static_cast<uint8_t>(s);
  }
  return kNone;
}

void TMarn_Jigsaw::MouseDownAt(int32_t X, int32_t Y) {
  if (FLost || FCount == 0) return;
  const uint8_t slot = TraySlotAt(X, Y);
  if (slot != kNone && FTray[FOrder[slot]].Present) {
    // Returning here keeps a press from selecting both a slot and a cell.
    FSelectedSlot = slot;
    return;
  }
  const uint8_t cell = BoardCellAt(X, Y);
  if (cell != kNone && FBoard[cell].Present) FSelectedCell = cell;
}

void TMarn_Jigsaw::MouseUpAt(int32_t X, int32_t Y) {
  if (FLost || FCount == 0) return;
  if (FSelectedSlot != kNone) {
    const uint8_t cell = BoardCellAt(X, Y);
    const uint8_t slot = FSelectedSlot;
    // The selection is cleared before the drop is judged. A drop outside the board or on a taken
    // cell thus leaves the piece in the tray, and a new grid starts with nothing selected.
    FSelectedSlot = kNone;
    if (cell != kNone && !FBoard[cell].Present) {
      MovePieceToBoard(slot, cell);
      CompletionStep();
    }
  }
  if (FSelectedCell != kNone) {
    const uint8_t cell = BoardCellAt(X, Y);
    const uint8_t selected = FSelectedCell;
    FSelectedCell = kNone;
    // A board piece dropped outside the board stays in its cell; pieces do not go back to the
    // tray.
    if (cell != kNone) {
      SwapBoardPieces(cell, selected);
      CompletionStep();
    }
  }
}

void TMarn_Jigsaw::CompletionStep() {
  if (!IsComplete()) return;
  if (FPictureIndex > 2) {
    FWon = 1;
    return;
  }
  // The index must advance first, because both LoadPicture and SetupGrid read it. Only mode 0 gets
  // this far, hence the fixed 300 seconds.
  ++FPictureIndex;
  LoadPicture();
  SetupGrid();
  FSecondsLeft = 300;
}

void TMarn_Jigsaw::Update() {
  const uint32_t now = vr_NowTime;
  if (FLost) {
    if (now - FStepTick > kJigsawLostEndMs) FEnded = 1;
  } else if (FWon) {
    // Winning does not touch FStepTick, so the wait counts from the last second step and not from
    // the winning drop. A loss sets the tick in the same frame and gets its full wait.
    if (now - FStepTick > kJigsawWonEndMs) FEnded = 1;
  } else if (now - FStepTick > kJigsawSecondMs) {
    if (--FSecondsLeft <= 0) FLost = 1;
    FStepTick = now;
  }
}

void TMarn_Jigsaw::Draw() {
  if (FEndAsked) return;
  if (FPicture) {
    for (int32_t s = 0; s < FCount; ++s) {
      const JigsawPiece& t = FTray[FOrder[static_cast<size_t>(s)]];
      if (s != FSelectedSlot && t.Present) {
        const TPoint p = TrayPlace(s);
        BackBuffer.DrawPicRect(p.X, p.Y, *FPicture, t.Rect, 0);
      }
      const JigsawPiece& b = FBoard[static_cast<size_t>(s)];
      if (s != FSelectedCell && b.Present) {
        const TPoint p = BoardPlace(s);
        BackBuffer.DrawPicRect(p.X, p.Y, *FPicture, b.Rect, 0);
      }
    }
  }
  if (FThumbnail) BackBuffer.DrawPic(674, 272, *FThumbnail, 1);
  // The selected piece was left out at its own place above and is drawn last, centred on the
  // mouse, so that it passes over the others and the thumbnail.
  const JigsawPiece* dragged = nullptr;
  if (FSelectedSlot != kNone) dragged = &FTray[FOrder[FSelectedSlot]];
  else if (FSelectedCell != kNone) dragged = &FBoard[FSelectedCell];
  if (dragged && FPicture && MenuHandler)
    BackBuffer.DrawPicRect(MenuHandler->FMouseX - FCellW / 2, MenuHandler->FMouseY - FCellH / 2, *FPicture,
                           dragged->Rect, 0);
  if (FLost) JigsawText(684, 29, "Loser!");
  else if (FWon) JigsawText(684, 29, "Winner!");
  else JigsawText(694, 9, std::to_string(FSecondsLeft));
  if (!FEnded) return;
  // Set before the game is ended, so that the result and the item are handled only once.
  FEndAsked = true;
  // Winning game 50 uses up the bag entry holding the item, if there is one. UseBagEntry takes 3
  // for the bag that FindThirdBagItem reads at index 2.
  if (FWon && vr_SceneCtrl && vr_SceneCtrl->FStageGame == 50) {
    const int32_t entry = FindThirdBagItem(kJigsawItem);
    if (entry >= 0 && vr_Role1) vr_Role1->UseBagEntry(3, entry, 0);
  }
  vr_GameResult = FWon ? 1 : 0;
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void TMarn_Jigsaw::DrawGrid() const {
  if (!BackSurface || FCount == 0) return;
  // Both loops include the upper bound, since n cells need n + 1 lines.
  for (int32_t a = 0; a <= FRows; ++a) {
    const int32_t y = kJigsawTop + a * FCellH;
    FillSurfaceRect(*BackSurface, TRect{kJigsawBoardX, y, kJigsawTrayX, y + 1}, kJigsawGridGreen);
    FillSurfaceRect(*BackSurface, TRect{kJigsawTrayX, y, kJigsawTrayX + 320, y + 1}, kJigsawGridRed);
  }
  for (int32_t b = 0; b <= FColumns; ++b) {
    const int32_t x = b * FCellW;
    // The last board line and the first tray line share x 354. The board's is drawn later, so that
    // line ends up green.
    FillSurfaceRect(*BackSurface, TRect{kJigsawBoardX + x, kJigsawTop, kJigsawBoardX + x + 1, 484}, kJigsawGridGreen);
    FillSurfaceRect(*BackSurface, TRect{kJigsawTrayX + x, kJigsawTop, kJigsawTrayX + x + 1, 484}, kJigsawGridRed);
  }
}
